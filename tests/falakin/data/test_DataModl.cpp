// FALAKIN's data modules over a real Data folder: what they open, how the
// tables follow each other, every field written and read back through a
// fresh module, and every kind of bad Data folder ending as a data-files
// failure.
#include "falakin/data/DataModl.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "platform/bde/TableWriter.h"
#include "tests/falakin/data/YearStation.h"
#include "tests/support/TempFolder.h"

namespace {

// Converts a UTF-8 literal to Iran System bytes and strips its blanks, so an expected name
// compares byte for byte with what a table field returns.
std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

std::vector<std::string> Walk(TDataSet& t, const char* field) {
  std::vector<std::string> out;
  // Moves the cursor from the first row until Eof, collecting one field as text. It leaves the
  // table at Eof. On a detail table it sees only the rows that the master's current row lets
  // through.
  for (t.First(); !t.Eof(); t.Next())
    out.push_back(t.FieldByName(field).AsString());
  return out;
}

// Fills a report table as the report writers do: emptied, then the rows in
// one batch.
void FillReport(TTable& t, const char* field, const std::vector<std::string>& rows) {
  // The table is closed, emptied, then reopened empty. The rows are then appended inside one batch
  // and reach the file together at Commit.
  t.Close();
  t.EmptyTable();
  t.Open();
  TTableBatch batch({&t});
  for (const std::string& row : rows) {
    t.Append();
    t.FieldByName(field) = Variant(row);
    t.Post();
  }
  batch.Commit();
}

void Signal(int fd) {
  const char c = 's';
  (void)!::write(fd, &c, 1);
}

void Await(int fd) {
  char c;
  // Blocks until one byte arrives. End of file or an error is recorded as a non-fatal failure, and
  // the caller carries on.
  if (::read(fd, &c, 1) != 1) ADD_FAILURE() << "the other program did not answer";
}

}  // namespace

TEST(DataModl, DemoFolderOpensWithTheTablesFollowingTheirMasters) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), true);
  TfmDataModule dm;
  EXPECT_EQ(Walk(dm.tbOstan, "Name"), (std::vector<std::string>{Fa("اصفهان"), Fa("تهران"), Fa("خراسان رضوی")}))
      << "provinces in Persian alphabetical order";
  // The province index is keyed on the Persian sort key of the name, not the name itself. That is
  // why the saves below put PersianSortKey into CName.
  ASSERT_TRUE(dm.tbOstan.FindKey({Variant(PersianSortKey(Fa("تهران")))}));
  const int tehran = dm.tbOstan.FieldByName("OstCode").AsInteger();
  // With Tehran current, stations and plains each show Tehran's two rows, and every station
  // carries Tehran's OstCode.
  EXPECT_EQ(dm.tbmStation.RecordCount(), 2);
  EXPECT_EQ(dm.tbDasht.RecordCount(), 2);
  for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next())
    EXPECT_EQ(dm.tbmStation.FieldByName("OstCode").AsInteger(), tehran);
  // The days follow the current station: one row per day of the year.
  EXPECT_EQ(dm.tbdStation.RecordCount(), 365);

  // Moving the province with Locate moves every detail table with it. That includes the plains,
  // and, through the first plain, the crops, soil and other tables.
  ASSERT_TRUE(dm.tbOstan.Locate("Name", Variant(Fa("خراسان رضوی")), loCaseInsensitive));
  EXPECT_EQ(Walk(dm.tbDasht, "Name"), (std::vector<std::string>{Fa("مشهد")}));
  EXPECT_EQ(dm.tbPlant.RecordCount(), 5);
  EXPECT_EQ(dm.tbBaftKhak.RecordCount(), 1);
  EXPECT_EQ(Walk(dm.tbMoaref, "Name"), (std::vector<std::string>{Fa("مشهد"), Fa("سبزوار")}));

  ASSERT_TRUE(dm.tbOstan.Locate("Name", Variant(Fa("تهران"))));
  // Choosing a plain inside Tehran narrows the crops to three and the soil table to that plain's
  // single row.
  ASSERT_TRUE(dm.tbDasht.Locate("Name", Variant(Fa("شهریار"))));
  EXPECT_EQ(Walk(dm.tbPlant, "Name"), (std::vector<std::string>{Fa("گندم"), Fa("گوجه فرنگی"), Fa("سیب زمینی")}));
  EXPECT_DOUBLE_EQ(dm.tbBaftKhak.FieldByName("ZRotobat").AsFloat(), 0.28);
  EXPECT_EQ(dm.tbMoaref.RecordCount(), 2);
  // tbPlt shows 8 rows in the demo folder. The last test adds two crop names to reach 10.
  EXPECT_EQ(dm.tbPlt.RecordCount(), 8);
}

TEST(DataModl, StationQueryListsAProvinceInCollationOrder) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), true);
  TfmDataModule dm;
  // The query is not opened when the module is built. Its parameter is bound first, and only then
  // is it opened.
  EXPECT_FALSE(dm.qryChooseStation.Active()) << "the query is not opened at start-up";
  const int tehran = dm.tbOstan.Lookup("Name", Variant(Fa("تهران")), "OstCode").AsInteger();
  dm.qryChooseStation.ParamByName("Param1").SetAsInteger(tehran);
  dm.qryChooseStation.Open();
  // The two Tehran stations come back in collation order, not in the order they were stored.
  EXPECT_EQ(Walk(dm.qryChooseStation, "Name"), (std::vector<std::string>{Fa("کرج"), Fa("مهرآباد")}));
  dm.qryChooseStation.Close();
}

// Every field of every table written through the modules, then read back
// through new ones (the report tables, which are the program's own, by the
// module that wrote them): byte-exact text, integers, reals, booleans,
// counters.
TEST(DataModl, EveryFieldRoundTripsThroughFreshModules) {
  RunFolder run;
  // An empty Data folder is used, so each counter starts from 1, as the checks of OstCode and
  // StCode expect.
  CreateFalakinDataFolder(run.Path(), false);
  // These bytes are not valid UTF-8, so any conversion on the way to or from the file would change
  // them.
  const std::string high = "\x80\x8F\xA0\xFE\xFF";  // 8-bit codes, not UTF-8
  // Codes are kept outside the block and checked against what the fresh module reads after the
  // first modules are gone.
  int stCode = 0, dstCode = 0, counter = 0;
  {
    TfmDataModule dm;
    TPrintDataModule pm;
    dm.tbOstan.Append();
    dm.tbOstan.FieldByName("Name") = high;
    dm.tbOstan.FieldByName("CName") = "key";
    dm.tbOstan.Post();
    EXPECT_EQ(dm.tbOstan.FieldByName("OstCode").AsInteger(), 1);

    dm.tbmStation.Append();
    for (auto [f, v] : {std::pair{"Name", Variant(high)},
                        {"eName", Variant("ek")},
                        {"Tol", Variant(5130)},
                        {"Arz", Variant(3541)},
                        {"Height", Variant(-28)},
                        {"Visible", Variant(false)}})
      dm.tbmStation.FieldByName(f) = v;
    dm.tbmStation.Post();
    stCode = dm.tbmStation.FieldByName("StCode").AsInteger();
    EXPECT_EQ(stCode, 1);
    // OstCode is never set here. Posting takes it from the current province through the master
    // link.
    EXPECT_EQ(dm.tbmStation.FieldByName("OstCode").AsInteger(), 1) << "set through the master link";
    for (int d = 1; d <= 365; ++d) {
      dm.tbdStation.Append();
      dm.tbdStation.FieldByName("StCode") = stCode;
      for (const char* f : {"TMax", "TMin", "RhMax", "RhMin", "Wind", "NN", "EPan", "Pe"})
        dm.tbdStation.FieldByName(f) = d + 0.001 * f[1] - 400.0;
      dm.tbdStation.Post();
    }

    dm.tbDasht.Append();
    for (auto [f, v] : {std::pair{"Name", Variant(high)},
                        {"HozehAbriz", Variant("h b")},
                        {"Eghlim", Variant(3)},
                        {"Goal", Variant(70.25)},
                        {"Mojod", Variant(-1e-9)}})
      dm.tbDasht.FieldByName(f) = v;
    dm.tbDasht.Post();
    dstCode = dm.tbDasht.FieldByName("DstCode").AsInteger();
    // DstCode is not set here. The check after the reopen finds the plain's code, filled through
    // the link to the plain posted just before.
    dm.tbBaftKhak.Append();
    dm.tbBaftKhak.FieldByName("BftCode") = 8;
    dm.tbBaftKhak.FieldByName("ZRotobat") = 0.31;
    dm.tbBaftKhak.FieldByName("PRotobat") = 0.16;
    dm.tbBaftKhak.FieldByName("KhRotobat") = 50.0;
    dm.tbBaftKhak.Post();
    counter = dm.tbBaftKhak.FieldByName("Counter").AsInteger();
    dm.tbMoaref.Append();
    dm.tbMoaref.FieldByName("Name") = high;
    dm.tbMoaref.Post();
    dm.tbPlant.Append();
    dm.tbPlant.FieldByName("Name") = high;
    // 1231 is month 12, day 31, in the month × 100 + day form that the demo test decodes.
    dm.tbPlant.FieldByName("Date") = 1231;
    const char* ints[] = {"ARoshd", "BRoshd", "CRoshd", "DRoshd"};
    for (int i = 0; i < 4; ++i)
      dm.tbPlant.FieldByName(ints[i]) = 10 * (i + 1);
    const char* reals[] = {"FirstZarib", "MidleZarib", "EndZarib", "Height",   "FRishe",
                           "SRishe",     "TShori",     "HShori",   "AmalKard", "Takhlieh"};
    for (int i = 0; i < 10; ++i)
      dm.tbPlant.FieldByName(reals[i]) = 0.5 + i;
    dm.tbPlant.Post();
    dm.tbPlt.Append();
    dm.tbPlt.FieldByName("Name") = high;
    dm.tbPlt.Post();

    // Building the print module does not open the report tables.
    EXPECT_FALSE(pm.tbAlgo.Active()) << "report tables stay closed until a writer opens them";
    // The tables are emptied first, so only the rows written here are read back.
    for (TTable* t : {&pm.tbAlgo, &pm.tbResult}) {
      t->Close();
      t->EmptyTable();
      t->Open();
    }
    pm.tbAlgo.Append();
    pm.tbAlgo.FieldByName("day") = "31";
    pm.tbAlgo.FieldByName("L") = "12/5";
    pm.tbAlgo.FieldByName("Plant") = high;
    pm.tbAlgo.Post();
    pm.tbAlgo.Append();
    // Field names are found without regard to case: "Day" here and "DAY" below both reach the
    // field "day".
    pm.tbAlgo.FieldByName("Day") = "7";  // the same field as "day"
    pm.tbAlgo.Post();
    pm.tbResult.Append();
    pm.tbResult.FieldByName("Marhaleh") = high;
    pm.tbResult.FieldByName("Index") = "3";
    pm.tbResult.Post();
    // The report tables are this program's own: read back from their files
    // by the module that wrote them.
    for (TTable* t : {&pm.tbAlgo, &pm.tbResult}) {
      t->Close();
      t->Open();
    }
    // Both rows come back from the file in the order they were appended.
    EXPECT_EQ(Walk(pm.tbAlgo, "DAY"), (std::vector<std::string>{"31", "7"}));
    pm.tbAlgo.First();
    EXPECT_EQ(pm.tbAlgo.FieldByName("Plant").AsString(), high);
    EXPECT_EQ(pm.tbResult.FieldByName("Marhaleh").AsString(), high);
    pm.tbResult.Close();
    pm.tbResult.EmptyTable();
    pm.tbResult.Open();
    EXPECT_TRUE(pm.tbResult.IsEmpty()) << "a report shows only the last print's rows";
  }
  // A new module, built after the first modules are destroyed, reads only what reached the files.
  // Each table sits on its first row, which is the only row saved under the new province.
  TfmDataModule dm;
  EXPECT_EQ(dm.tbOstan.FieldByName("Name").AsString(), high);
  EXPECT_EQ(dm.tbmStation.FieldByName("Name").AsString(), high);
  EXPECT_EQ(dm.tbmStation.FieldByName("Tol").AsInteger(), 5130);
  EXPECT_EQ(dm.tbmStation.FieldByName("Arz").AsInteger(), 3541);
  EXPECT_EQ(dm.tbmStation.FieldByName("Height").AsInteger(), -28);
  EXPECT_FALSE(dm.tbmStation.FieldByName("Visible").AsBoolean());
  // false is stored as a value, not as a missing one.
  EXPECT_FALSE(dm.tbmStation.FieldByName("Visible").IsNull());
  ASSERT_EQ(dm.tbdStation.RecordCount(), 365);
  int d = 1;
  // ASSERT stops at the first mismatch instead of reporting up to 365 × 8 = 2920 failures.
  for (dm.tbdStation.First(); !dm.tbdStation.Eof(); dm.tbdStation.Next(), ++d)
    for (const char* f : {"TMax", "TMin", "RhMax", "RhMin", "Wind", "NN", "EPan", "Pe"})
      ASSERT_EQ(dm.tbdStation.FieldByName(f).AsFloat(), d + 0.001 * f[1] - 400.0) << f << " day " << d;
  EXPECT_EQ(dm.tbDasht.FieldByName("DstCode").AsInteger(), dstCode);
  EXPECT_EQ(dm.tbDasht.FieldByName("HozehAbriz").AsString(), "h b");
  EXPECT_EQ(dm.tbDasht.FieldByName("Eghlim").AsInteger(), 3);
  // Reals are compared exactly, so any rounding in storage would fail here.
  EXPECT_EQ(dm.tbDasht.FieldByName("Goal").AsFloat(), 70.25);
  EXPECT_EQ(dm.tbDasht.FieldByName("Mojod").AsFloat(), -1e-9);
  EXPECT_EQ(dm.tbBaftKhak.FieldByName("Counter").AsInteger(), counter);
  EXPECT_EQ(dm.tbBaftKhak.FieldByName("DstCode").AsInteger(), dstCode);
  EXPECT_EQ(dm.tbBaftKhak.FieldByName("BftCode").AsInteger(), 8);
  EXPECT_EQ(dm.tbBaftKhak.FieldByName("PRotobat").AsFloat(), 0.16);
  EXPECT_EQ(dm.tbMoaref.FieldByName("Name").AsString(), high);
  EXPECT_EQ(dm.tbPlant.FieldByName("Date").AsInteger(), 1231);
  EXPECT_EQ(dm.tbPlant.FieldByName("DRoshd").AsInteger(), 40);
  EXPECT_EQ(dm.tbPlant.FieldByName("Takhlieh").AsFloat(), 9.5);
  EXPECT_EQ(dm.tbPlt.FieldByName("Name").AsString(), high);
}

// Two programs on one Data folder print at the same time: each report
// shows the rows its own program wrote, whatever the other wrote meanwhile,
// and the next print fills the table again. The other program is a child
// process; the two take turns through pipes.
TEST(DataModl, EachProgramsReportTablesKeepItsOwnRows) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), false);
  // Pairs a pointer-to-member table with the field to fill, so one loop serves both report tables
  // of whichever module is passed in.
  struct Report {
    TTable TPrintDataModule::*table;
    const char* field;
  };
  const Report reports[] = {{&TPrintDataModule::tbAlgo, "Day"}, {&TPrintDataModule::tbResult, "Index"}};
  auto fillAll = [&](TPrintDataModule& pm, const std::vector<std::string>& rows) {
    for (const Report& r : reports)
      FillReport(pm.*r.table, r.field, rows);
  };
  // Read as a new preview does: from the file.
  auto allShow = [&](TPrintDataModule& pm, const std::vector<std::string>& rows) {
    // Returns false at the first table whose rows, read from its file, differ from the rows
    // expected.
    for (const Report& r : reports) {
      TTable& t = pm.*r.table;
      t.Close();
      t.Open();
      if (Walk(t, r.field) != rows) return false;
    }
    return true;
  };
  // The four row sets differ in values and in length, so rows from the wrong program or the wrong
  // print always show.
  const std::vector<std::string> mine{"1", "2"}, theirs{"7", "8", "9"}, theirsAgain{"5"}, mineAgain{"3", "4"};

  // toChild carries the parent's signal and toParent the child's. After the fork, each side closes
  // the ends it does not use, so a read sees end of file once the writer is gone.
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(toChild[1]);
    ::close(toParent[0]);
    int code = 0;
    try {
      // The child builds its own print module after the fork, so it gets its own report folder.
      TPrintDataModule pm;
      fillAll(pm, theirs);
      Signal(toParent[1]);
      Await(toChild[0]);  // the parent has filled and read its own
      if (!allShow(pm, theirs)) code = 1;
      fillAll(pm, theirsAgain);
      if (!allShow(pm, theirsAgain)) code = 2;
    } catch (...) {
      code = 3;
    }
    // This signal is sent whatever happened, so the parent's second wait returns. _exit keeps the
    // child from running the test framework's and the run folder's teardown.
    Signal(toParent[1]);
    ::_exit(code);
  }
  ::close(toChild[0]);
  ::close(toParent[1]);
  std::string scratch;
  {
    TPrintDataModule pm;
    // DatabaseName is the folder the report tables live in. It is kept for the check, after the
    // module is gone, that the folder was taken away.
    scratch = pm.tbAlgo.DatabaseName;
    EXPECT_NE(std::filesystem::weakly_canonical(scratch), std::filesystem::weakly_canonical(run / "Data"));
    EXPECT_EQ(std::filesystem::status(scratch).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "only this user reaches the report rows";
    // Waiting here means the child has already filled its tables when this program fills and reads
    // its own.
    Await(toParent[0]);  // the other program has filled its report
    fillAll(pm, mine);
    EXPECT_TRUE(allShow(pm, mine));
    Signal(toChild[1]);
    Await(toParent[0]);  // the other program has read and filled again
    // The child has by now read its rows and filled again, so these rows must have survived the
    // other program's print.
    EXPECT_TRUE(allShow(pm, mine)) << "the other program's print replaced this one's rows";
    fillAll(pm, mineAgain);
    EXPECT_TRUE(allShow(pm, mineAgain));
  }
  int status = 0;
  // The exit code tells which step failed in the child, as the message on the next line lists.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the other program lost its rows; 2: it could not fill again; 3: it failed";
  EXPECT_FALSE(std::filesystem::exists(scratch)) << "the report tables go with the program";
  ::close(toChild[1]);
  ::close(toParent[0]);
}

TEST(DataModl, ABadDataFolderIsADataFilesFailure) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
  } cases[] = {
      {"no Data folder", [](const std::string& d) { std::filesystem::remove_all(d + "/Data"); }},
      {"no settings", [](const std::string& d) { std::filesystem::remove(d + "/settings.ini"); }},
      {"a table missing", [](const std::string& d) { std::filesystem::remove(d + "/Data/6.db"); }},
      {"a table truncated", [](const std::string& d) { std::filesystem::resize_file(d + "/Data/2.db", 3000); }},
      {"a table not readable",
       [](const std::string& d) {
         // A directory now stands where the table file was: the name exists but cannot be read as
         // a table.
         std::filesystem::remove(d + "/Data/8.db");
         std::filesystem::create_directory(d + "/Data/8.db");
       }},
      {"one password changed",
       [](const std::string& d) {
         auto pw = ReadTablePasswords(d + "/settings.ini");
         // The fifth stored password is replaced, so the settings no longer hold a password that
         // opens that table.
         pw[4] = "Other5Password1";
         WriteTablePasswords(d + "/settings.ini", pw);
       }},
  };
  for (const auto& c : cases) {
    RunFolder run;
    CreateFalakinDataFolder(run.Path(), true);
    c.spoil(run.Path());
    // The module is built as a temporary inside EXPECT_THROW, so a constructor that does not throw
    // is destroyed at once.
    EXPECT_THROW(TfmDataModule(), EDataFilesFailure) << c.what;
  }
  // A new, empty run folder has no settings.ini, which the print module also needs.
  RunFolder run;
  EXPECT_THROW(TPrintDataModule(), EDataFilesFailure) << "print module without settings";
}

namespace {

// Saves the way the editors do: a province, a crop name, and a station of
// the province with its days in one batch. Returns the station's code.
int SaveProvinceCropAndStation(TfmDataModule& dm, const std::string& name) {
  // The new province becomes the current row. SaveYearStation reads OstCode from the current
  // province, so the station is filed under it.
  dm.tbOstan.Append();
  dm.tbOstan.FieldByName("Name") = Fa(name.c_str());
  // CName holds the sort key, matching the index that FindKey searches.
  dm.tbOstan.FieldByName("CName") = PersianSortKey(Fa(name.c_str()));
  dm.tbOstan.Post();
  dm.tbPlt.Append();
  dm.tbPlt.FieldByName("Name") = Fa(name.c_str());
  dm.tbPlt.Post();
  return SaveYearStation(dm, Fa(name.c_str()));
}

}  // namespace

// Two FALAKINs on one Data folder: the one open since before the other's
// saves finds the other's province, crop and station, and its own saves of
// each go on after them, with codes of their own.
TEST(DataModl, AModuleOpenBeforeAnotherProgramsSavesReadsThemAndSavesAfterThem) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), true);
  // This module is opened before the fork and stays open across the other program's saves.
  TfmDataModule dm;
  const pid_t other = ::fork();
  if (other == 0) {
    int rc = 1;
    try {
      // The child builds its own module. rc stays 1 if anything throws, so the parent can tell a
      // failed save apart.
      TfmDataModule theirs;
      SaveProvinceCropAndStation(theirs, "قم");
      rc = 0;
    } catch (...) {
    }
    ::_exit(rc);
  }
  int status = -1;
  ::waitpid(other, &status, 0);
  // The wait makes sure the other program's saves are finished before this module reads.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's save";

  // The module opened earlier finds the new province. Locating it also moves the station and day
  // tables to the new province's rows.
  ASSERT_TRUE(dm.tbOstan.Locate("Name", Variant(Fa("قم"))));
  const int theirProvince = dm.tbOstan.FieldByName("OstCode").AsInteger();
  ASSERT_EQ(dm.tbmStation.RecordCount(), 1) << "their station, under their province";
  const int theirStation = dm.tbmStation.FieldByName("StCode").AsInteger();
  EXPECT_EQ(dm.tbdStation.RecordCount(), 365);
  EXPECT_TRUE(dm.tbPlt.Locate("Name", Variant(Fa("قم"))));

  // Saves made after the other program's get codes that differ from the ones it took.
  const int ourStation = SaveProvinceCropAndStation(dm, "یزد");
  const int ourProvince = dm.tbOstan.FieldByName("OstCode").AsInteger();
  EXPECT_NE(ourStation, theirStation);
  EXPECT_NE(ourProvince, theirProvince);

  TfmDataModule fresh;
  // The 8 demo crop names plus one saved by each program make 10.
  EXPECT_EQ(fresh.tbPlt.RecordCount(), 10);
  for (const char* name : {"قم", "یزد"}) {
    // Each failure inside the loop names the province it was checking.
    SCOPED_TRACE(name);
    ASSERT_TRUE(fresh.tbOstan.Locate("Name", Variant(Fa(name))));
    ASSERT_EQ(fresh.tbmStation.RecordCount(), 1);
    EXPECT_EQ(fresh.tbdStation.RecordCount(), 365);
  }
}
