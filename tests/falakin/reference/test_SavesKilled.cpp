// Every save the reference editors make, killed at each step it takes on
// the disk: whatever the kill left, a program that had the folder open all
// along saves after it, so does the next start of the program, and the
// killed save is in the folder whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "falakin/reference/AppendGuard.h"
#include "falakin/reference/DashtStore.h"
#include "falakin/reference/StationStore.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"
#include "tests/falakin/reference/ReferenceFolder.h"
#include "tests/support/KilledAtStep.h"
#include "tests/support/TableFiles.h"

namespace {

// A crop name or a province is a post to one table, a plain or a station
// a batch over the tables of its rows.
enum class TSave { Crop, Province, Plain, Station };

const char* SaveName(TSave save) {
  switch (save) {
    case TSave::Crop: return "a crop";
    case TSave::Province: return "a province";
    case TSave::Plain: return "a plain";
    case TSave::Station: return "a station";
  }
  return "";
}

// The rows a save adds, by table file.
using TRows = std::map<std::string, int>;

TRows RowsOf(TSave save) {
  switch (save) {
    case TSave::Crop: return {{"8.db", 1}};
    case TSave::Province: return {{"7.db", 1}};
    case TSave::Plain: return {{"3.db", 1}, {"5.db", 1}, {"6.db", 1}, {"4.db", 2}};
    case TSave::Station: return {{"1.db", 1}, {"2.db", DaysInYear}};
  }
  return {};
}

TRows Plus(TRows rows, const TRows& added) {
  for (const auto& [table, n] : added)
    rows[table] += n;
  return rows;
}

TDashtRecord Plain(int ostCode, const char* name) {
  TDashtRecord p;
  p.OstCode = ostCode;
  p.Name = Fa(name);
  p.Stations = {Fa("مهرآباد")};
  TDashtCrop wheat;
  wheat.Name = Fa("گندم");
  wheat.Date = 1205;
  wheat.ARoshd = 30, wheat.BRoshd = 140, wheat.CRoshd = 40, wheat.DRoshd = 30;
  TDashtCrop corn = wheat;
  corn.Name = Fa("ذرت");
  p.Crops = {wheat, corn};
  return p;
}

TStationRecord Station(int ostCode, const char* name) {
  TStationRecord s;
  s.Name = Fa(name);
  s.OstCode = ostCode;
  for (int d = 1; d <= DaysInYear; ++d)
    s.Days[static_cast<size_t>(d)].TMax = ScrambleValue(20 + d % 10);
  return s;
}

// The save as the editor's window makes it, of a name of its own.
void Save(TSave save, TfmDataModule& dm, const char* name) {
  const int tehran = OstCodeOf(dm, "تهران");
  switch (save) {
    case TSave::Crop: {
      dm.tbPlt.Append();
      dm.tbPlt.FieldByName("Name") = Variant(Fa(name));
      PostOrDrop(dm.tbPlt);
      break;
    }
    case TSave::Province: {
      dm.tbOstan.Append();
      dm.tbOstan.FieldByName("CName") = Variant(PersianSortKey(Fa(name)));
      dm.tbOstan.FieldByName("Name") = Variant(Fa(name));
      PostOrDrop(dm.tbOstan);
      break;
    }
    case TSave::Plain: AppendDasht(dm, Plain(tehran, name)); break;
    case TSave::Station: AppendStation(dm, Station(tehran, name)); break;
  }
}

// The rows of every table of the folder, as a fresh read of each file finds them.
TRows RowsIn(const std::string& data) {
  TRows rows;
  for (int n = 1; n <= 8; ++n) {
    const std::string name = std::to_string(n) + ".db";
    rows[name] = TParadoxFile::Open(data + "/" + name, false, [](uint32_t) { return true; })->RecordCount();
  }
  return rows;
}

TEST(SavesKilled, ASaveKilledAtAnyStepIsWholeOrAbsentAndEveryProgramSavesAfterIt) {
  for (const TSave killed : {TSave::Crop, TSave::Province, TSave::Plain, TSave::Station}) {
    SCOPED_TRACE(SaveName(killed));
    TReferenceFolder folder;
    const std::string data = folder.Path() + "/Data";
    // Another table than the killed post's own: its journal is of no
    // concern to that table's save.
    const TSave other = killed == TSave::Province ? TSave::Crop : TSave::Province;
    const TRows before = RowsIn(data);
    const TRows absent = Plus(Plus(before, RowsOf(other)), RowsOf(other));
    const TRows whole = Plus(absent, RowsOf(killed));
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().filename() != TFolderLock::kName) files[e.path().filename()] = ReadBytes(e.path());
    int wasAbsent = 0, wasWhole = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(testing::Message() << "killed at step " << step);
      for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().filename() != TFolderLock::kName) std::filesystem::remove(e.path());
      for (const auto& [name, bytes] : files)
        WriteBytes(data + "/" + name, bytes);
      auto running = folder.Reopen();
      const bool wasKilled = RunKilledAtStep(step, [&] {
        TfmDataModule dm;
        Save(killed, dm, "کشته");
      });
      ASSERT_NO_THROW(Save(other, *running, "پیوسته"));
      std::unique_ptr<TfmDataModule> next;
      ASSERT_NO_THROW(next = folder.Reopen());
      ASSERT_NO_THROW(Save(other, *next, "تازه"));
      for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
      const TRows found = RowsIn(data);
      if (found == absent) {
        EXPECT_TRUE(wasKilled) << "a save that finished is not there";
        ++wasAbsent;
      } else {
        EXPECT_EQ(found, whole);
        ++wasWhole;
      }
      if (!wasKilled) break;
    }
    EXPECT_GT(wasAbsent, 0);
    EXPECT_GT(wasWhole, 1) << "no kill fell after the save was down";
  }
}

}  // namespace
