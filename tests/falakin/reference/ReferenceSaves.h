#pragma once
// The saves the reference editors make, as their windows make them, and the
// rows each adds to the tables of the folder: for tests that cut them short
// or copy the folder while they run.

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
#include "tests/support/TableFiles.h"

namespace reference_saves {

// A crop name or a province is a post to one table, a plain or a station
// a batch over the tables of its rows.
enum class TSave { Crop, Province, Plain, Station };

inline const char* SaveName(TSave save) {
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

inline TRows RowsOf(TSave save) {
  switch (save) {
    case TSave::Crop: return {{"8.db", 1}};
    case TSave::Province: return {{"7.db", 1}};
    case TSave::Plain: return {{"3.db", 1}, {"5.db", 1}, {"6.db", 1}, {"4.db", 2}};
    case TSave::Station: return {{"1.db", 1}, {"2.db", DaysInYear}};
  }
  return {};
}

inline TRows Plus(TRows rows, const TRows& added) {
  for (const auto& [table, n] : added)
    rows[table] += n;
  return rows;
}

inline TDashtRecord Plain(int ostCode, const char* name) {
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

inline TStationRecord Station(int ostCode, const char* name) {
  TStationRecord s;
  s.Name = Fa(name);
  s.OstCode = ostCode;
  for (int d = 1; d <= DaysInYear; ++d)
    s.Days[static_cast<size_t>(d)].TMax = ScrambleValue(20 + d % 10);
  return s;
}

// The save as the editor's window makes it, of a name of its own.
inline void Save(TSave save, TfmDataModule& dm, const char* name) {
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
inline TRows RowsIn(const std::string& data) {
  TRows rows;
  for (int n = 1; n <= 8; ++n) {
    const std::string name = std::to_string(n) + ".db";
    rows[name] = TParadoxFile::Open(data + "/" + name, false, [](uint32_t) { return true; })->RecordCount();
  }
  return rows;
}

// The Data folder's files by name, its lock file left out.
using TFiles = std::map<std::string, std::vector<unsigned char>>;

inline TFiles FilesIn(const std::string& data) {
  TFiles files;
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename() != TFolderLock::kName) files[e.path().filename()] = ReadBytes(e.path());
  return files;
}

// The Data folder made to hold exactly these files, its lock file kept.
inline void LayFolder(const std::string& data, const TFiles& files) {
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().filename() != TFolderLock::kName) std::filesystem::remove(e.path());
  for (const auto& [name, bytes] : files)
    WriteBytes(data + "/" + name, bytes);
}

}  // namespace reference_saves
