// Tables of a session: passwords, order by key and index, master/detail
// ranges, counters given at Post, Locate/Lookup/FindKey, EmptyTable, and
// that a posted row is on the disk for anyone who opens the table later.
#include "platform/bde/Table.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "platform/bde/DataFilesStart.h"
#include "platform/bde/DbErrors.h"
#include "platform/bde/Session.h"
#include "platform/bde/TableWriter.h"
#include "tests/support/TempFolder.h"

namespace {

const char* kPw1 = "AAAAAAAAAAAAAA1";
const char* kPw2 = "BBBBBBBBBBBBBB2";

// A province table keyed on its collation key, its stations through
// OstCodeID, and their daily rows through StCodeID.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateParadoxTable(dir / "P.db",
                       {{"CName", TFieldType::ftString, 40},
                        {"OstCode", TFieldType::ftAutoInc, 0},
                        {"Name", TFieldType::ftString, 40}},
                       1, kPw1);
    CreateParadoxTable(dir / "S.db",
                       {{"StCode", TFieldType::ftAutoInc, 0},
                        {"Name", TFieldType::ftString, 20},
                        {"OstCode", TFieldType::ftInteger, 0},
                        {"Visible", TFieldType::ftBoolean, 0}},
                       0, kPw2);
    CreateParadoxTable(dir / "D.db", {{"StCode", TFieldType::ftInteger, 0}, {"V", TFieldType::ftFloat, 0}}, 0, kPw2);
    session.AddPassword(kPw1);
    session.AddPassword(kPw2);
    for (TTable* t : {&ost, &st, &day}) {
      t->SessionName = "Test";
      t->DatabaseName = dir.Path();
    }
    ost.Name = "ost";
    ost.TableName = "P.db";
    st.Name = "st";
    st.TableName = "S.db";
    st.SetMasterSource(&dsOst);
    st.MasterFields = "OstCode";
    st.IndexName = "OstCodeID";
    day.Name = "day";
    day.TableName = "D";
    day.SetMasterSource(&dsSt);
    day.MasterFields = "StCode";
    day.IndexName = "StCodeID";
  }

  // Provinces b, c, a (posted in that order), two stations each, three days
  // per station.
  void Fill() {
    ost.Open();
    st.Open();
    day.Open();
    for (const char* p : {"b", "c", "a"}) {
      ost.Append();
      ost.FieldByName("CName") = std::string(p);
      ost.FieldByName("Name") = std::string("Province ") + p;
      ost.Post();
      for (int s = 1; s <= 2; ++s) {
        st.Append();
        st.FieldByName("Name") = std::string(p) + std::to_string(s);
        st.FieldByName("Visible") = false;
        st.Post();
        for (int d = 1; d <= 3; ++d) {
          day.Append();
          day.FieldByName("V") = st.FieldByName("StCode").AsInteger() * 10.0 + d;
          day.Post();
        }
      }
    }
  }

  std::vector<std::string> Walk(TDataSet& t, const char* field) {
    std::vector<std::string> out;
    for (t.First(); !t.Eof(); t.Next())
      out.push_back(t.FieldByName(field).AsString());
    return out;
  }

  TempFolder dir;
  TSession session{"Test"};
  TTable ost, st, day;
  TDataSource dsOst{&ost}, dsSt{&st};
};

}  // namespace

TEST_F(TableTest, CountersAreGivenByTheTableAndReadAfterPost) {
  Fill();
  ASSERT_TRUE(ost.FindKey({Variant("a")}));
  EXPECT_EQ(ost.FieldByName("OstCode").AsInteger(), 3);
  st.Append();
  EXPECT_EQ(st.FieldByName("OstCode").AsInteger(), 3) << "link field comes from the master";
  EXPECT_TRUE(st.FieldByName("StCode").IsNull());
  EXPECT_THROW(st.FieldByName("StCode") = 99, EDatabaseError);
  ost.FindKey({Variant("b")});  // an untouched new row is dropped
  EXPECT_EQ(st.RecordCount(), 2);
  st.Append();
  st.FieldByName("Name") = ost.FieldByName("Name");  // copies the value
  st.Post();
  EXPECT_EQ(st.FieldByName("Name").AsString(), "Province b");
  ost.FindKey({Variant("a")});
  st.Append();
  st.FieldByName("Name") = "new";
  st.Post();
  EXPECT_EQ(st.FieldByName("StCode").AsInteger(), 8);
  EXPECT_EQ(st.FieldByName("Name").AsString(), "new") << "the new row stays current";
  EXPECT_EQ(day.RecordCount(), 0) << "the detail follows the new master row";
}

// One key short of the largest: the next row takes the last value there is,
// and the row after it is refused before anything reaches the file, then
// and after the table is opened again.
TEST_F(TableTest, ARowPastTheLargestCounterIsRefusedAndNothingWritten) {
  {
    std::fstream f(dir / "S.db", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0x49);
    const uint32_t v = INT32_MAX - 1;
    const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(bytes, 4);
  }
  st.SetMasterSource(nullptr);
  st.IndexName.clear();
  st.Open();
  st.Append();
  st.FieldByName("Name") = "last";
  st.Post();
  EXPECT_EQ(st.FieldByName("StCode").AsInteger(), INT32_MAX);
  auto bytes = [&] {
    std::ifstream in(dir / "S.db", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string before = bytes();
  st.Append();
  st.FieldByName("Name") = "one too many";
  EXPECT_THROW(st.Post(), EDatabaseError);
  st.Cancel();
  EXPECT_EQ(st.RecordCount(), 1);
  EXPECT_EQ(bytes(), before);
  // The table the last key left opens again, and still gives no key past it.
  st.Close();
  ASSERT_NO_THROW(st.Open());
  EXPECT_EQ(st.RecordCount(), 1);
  st.Append();
  st.FieldByName("Name") = "after a reopen";
  EXPECT_THROW(st.Post(), EDatabaseError);
  st.Cancel();
  EXPECT_EQ(bytes(), before);
}

TEST_F(TableTest, PrimaryKeyOrdersTheTableAndFindKeyFindsIt) {
  Fill();
  EXPECT_EQ(Walk(ost, "CName"), (std::vector<std::string>{"a", "b", "c"}));
  ost.Last();
  EXPECT_TRUE(ost.FindKey({Variant("b")}));
  EXPECT_EQ(ost.FieldByName("Name").AsString(), "Province b");
  EXPECT_FALSE(ost.FindKey({Variant("bb")}));
  EXPECT_EQ(ost.FieldByName("Name").AsString(), "Province b") << "a failed FindKey does not move";
  ost.Append();
  ost.FieldByName("CName") = "c";
  EXPECT_THROW(ost.Post(), EKeyViolation) << "key violation";
  ost.Cancel();
  EXPECT_EQ(ost.RecordCount(), 3);
}

// An index orders its rows as their values, whatever their bytes: names
// in a Persian code page have bytes above 0x7F, and numbers differ in bytes
// of every size and sign.
TEST_F(TableTest, KeysOrderByTheirValuesOverEveryByte) {
  ost.Open();
  for (const char* name : {"\240b", "z", "\200", "a", "\377", "\240a"}) {
    ost.Append();
    ost.FieldByName("CName") = std::string(name);
    ost.Post();
  }
  EXPECT_EQ(Walk(ost, "CName"), (std::vector<std::string>{"a", "z", "\200", "\240a", "\240b", "\377"}));

  auto openOn = [this](TTable& t, const char* table, const char* index) {
    t.SessionName = "Test";
    t.DatabaseName = dir.Path();
    t.TableName = table;
    t.IndexName = index;
    t.Open();
  };
  TTable byProvince;
  openOn(byProvince, "S.db", "OstCodeID");
  for (int code : {300, -5, 200, 129, 128, 127, 1, 0, -300, 65536, 255, 256}) {
    byProvince.Append();
    byProvince.FieldByName("OstCode") = code;
    byProvince.Post();
  }
  EXPECT_EQ(Walk(byProvince, "OstCode"), (std::vector<std::string>{"-300", "-5", "0", "1", "127", "128", "129", "200",
                                                                   "255", "256", "300", "65536"}));

  // An index on another field goes on by the key where that field's values
  // are equal.
  TTable byName;
  openOn(byName, "P.db", "NameID");
  for (const auto& [key, name] :
       std::vector<std::pair<const char*, const char*>>{{"b1", "x"}, {"a1", "x"}, {"c1", "w"}, {"\2401", "x"}}) {
    byName.Append();
    byName.FieldByName("CName") = std::string(key);
    byName.FieldByName("Name") = std::string(name);
    byName.Post();
  }
  // The names of the first rows are empty: they come first, by their key.
  EXPECT_EQ(Walk(byName, "CName"),
            (std::vector<std::string>{"a", "z", "\200", "\240a", "\240b", "\377", "c1", "a1", "b1", "\2401"}));
}

TEST_F(TableTest, PositioningAMasterSelectsItsDetailsDownTheChain) {
  Fill();
  ASSERT_TRUE(ost.FindKey({Variant("c")}));
  EXPECT_EQ(Walk(st, "Name"), (std::vector<std::string>{"c1", "c2"}));
  st.First();
  EXPECT_EQ(Walk(day, "V"), (std::vector<std::string>{"31", "32", "33"})) << "kept in the order appended";
  ASSERT_TRUE(ost.Locate("Name", Variant("province a"), loCaseInsensitive));
  EXPECT_EQ(st.RecordCount(), 2);
  EXPECT_EQ(st.FieldByName("Name").AsString(), "a1");
  EXPECT_EQ(day.FieldByName("V").AsFloat(), 51.0);
  ASSERT_TRUE(st.Locate("Name", Variant("a2")));
  EXPECT_EQ(day.GetRecordCount(), 3);
  EXPECT_EQ(day.FieldByName("V").AsFloat(), 61.0);
  EXPECT_FALSE(st.Locate("Name", Variant("c1"))) << "another province's station is not in range";
}

TEST_F(TableTest, LocateAndLookupOnSeveralFieldsIgnoringCase) {
  Fill();
  ost.FindKey({Variant("b")});
  EXPECT_TRUE(st.Locate("Name;OstCode", {Variant("B2"), Variant(1)}, loCaseInsensitive));
  EXPECT_EQ(st.FieldByName("StCode").AsInteger(), 2);
  EXPECT_FALSE(st.Locate("Name;OstCode", {Variant("B2"), Variant(1)}));
  EXPECT_FALSE(st.Locate("Name;OstCode", {Variant("b2"), Variant(2)}, loCaseInsensitive));
  ost.First();
  EXPECT_EQ(ost.Lookup("Name", Variant("Province c"), "OstCode").AsInteger(), 2);
  EXPECT_EQ(ost.FieldByName("CName").AsString(), "a") << "Lookup does not move";
  EXPECT_TRUE(ost.Lookup("Name", Variant("nowhere"), "OstCode").IsNull());
  EXPECT_THROW(ost.Locate("Nothing", Variant(1)), EDatabaseError);
}

// A start-up that fails part way, a table of it missing, closes the tables
// it had opened and comes back as a data-files failure.
TEST_F(TableTest, AFailedStartUpClosesWhatItOpened) {
  TTable missing;
  missing.SessionName = "Test";
  missing.DatabaseName = dir.Path();
  missing.TableName = "None.db";
  EXPECT_THROW(OpenDataFiles(
                   [&] {
                     for (TTable* t : {&ost, &st, &missing})
                       t->Open();
                   },
                   [&] {
                     for (TTable* t : {&ost, &st, &missing})
                       t->Close();
                   }),
               EDataFilesFailure);
  EXPECT_FALSE(ost.Active());
  EXPECT_FALSE(st.Active());
}

TEST_F(TableTest, APasswordNotRegisteredRefusesTheTable) {
  Fill();
  ost.Close();
  st.Close();
  TSession other("Other");
  other.AddPassword(kPw1);
  other.AddPassword("BBBBBBBBBBBBBB3");
  st.SessionName = "Other";
  EXPECT_THROW(st.Open(), EDatabaseError) << "wrong password";
  TSession none("None");
  st.SessionName = "None";
  EXPECT_THROW(st.Open(), EDatabaseError) << "no password";
  st.SessionName = "Missing";
  EXPECT_THROW(st.Open(), EDatabaseError) << "no such session";
  ost.SessionName = "Other";
  EXPECT_NO_THROW(ost.Open());
  EXPECT_FALSE(st.Active());
}

TEST_F(TableTest, APostedRowIsOnDiskForAnotherProcess) {
  ost.Open();
  ost.Append();
  ost.FieldByName("CName") = "k";
  ost.FieldByName("Name") = "\x81\x82\xFE";
  bool onDisk = false;
  ost.AfterPost = [&](TDataSet*) {
    // A new process with a session of its own sees the row.
    pid_t pid = fork();
    if (pid == 0) {
      TSession fresh("Fresh");
      fresh.AddPassword(kPw1);
      TTable t;
      t.SessionName = "Fresh";
      t.DatabaseName = dir.Path();
      t.TableName = "P.db";
      try {
        t.Open();
        bool ok = t.RecordCount() == 1 && t.FieldByName("Name").AsString() == "\x81\x82\xFE";
        _exit(ok ? 0 : 1);
      } catch (...) {
        _exit(2);
      }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    onDisk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  ost.Post();
  EXPECT_TRUE(onDisk);
}

TEST_F(TableTest, MovingAwayFromAFilledNewRowPostsIt) {
  Fill();
  ost.FindKey({Variant("a")});
  st.Append();
  st.FieldByName("Name") = "kept";
  ost.FindKey({Variant("c")});
  EXPECT_EQ(st.State(), TDataSetState::dsBrowse);
  ost.FindKey({Variant("a")});
  EXPECT_TRUE(st.Locate("Name", Variant("kept")));
  st.Append();
  st.FieldByName("Name") = "also";
  st.First();
  EXPECT_EQ(st.RecordCount(), 4);
}

TEST_F(TableTest, EmptyTableOpenOrClosed) {
  Fill();
  day.EmptyTable();
  EXPECT_EQ(day.RecordCount(), 0);
  day.Close();
  st.Close();
  st.EmptyTable();
  st.Open();
  day.Open();
  EXPECT_EQ(st.RecordCount(), 0);
  st.Append();
  st.FieldByName("Name") = "x";
  st.Post();
  EXPECT_EQ(st.RecordCount(), 1);
  EXPECT_EQ(day.RecordCount(), 0);
}

TEST_F(TableTest, NavigationAndClosedTableErrors) {
  EXPECT_THROW(ost.First(), EDatabaseError);
  EXPECT_THROW(ost.FieldByName("Name"), EDatabaseError);
  ost.Open();
  EXPECT_TRUE(ost.Eof());
  EXPECT_TRUE(ost.IsEmpty());
  EXPECT_EQ(ost.FieldByName("Name").AsString(), "");
  EXPECT_THROW(ost.FieldByName("Name") = "x", EDatabaseError) << "not inserting";
  ost.DatabaseName = dir / "nowhere";
  ost.Close();
  EXPECT_THROW(ost.Open(), EDatabaseError);
  ost.DatabaseName = dir.Path();
  ost.IndexName = "NoSuchID";
  EXPECT_THROW(ost.Open(), EDatabaseError);
}

// A table ordered by an index that repeats values follows another
// program's save into the order a fresh open gives: a new row after the
// rows of its value read before it, whether the rows went into the last
// block, into new blocks, into a table emptied since, or came in with the
// view's own post, and whether the rows read again (those of the last
// block) lead the order or not; at once, before any move. 100 rows at
// first: blocks of 70 and 30.
TEST_F(TableTest, AnIndexedTableFollowingAnotherProgramsSaveOrdersItsRowsAsAFreshOpen) {
  const struct {
    const char* what;
    std::vector<int> codes;  // of the rows the other program appends
    bool emptied = false;    // by the other program first
    bool ownPost = false;    // the view takes the rows in posting one of its own
    bool lowLast = false;    // the first block holds the highest value, the last block the lowest
  } cases[] = {
      {"a few rows into the last block", {4, 0, 2, 2, 1}},
      {"rows into a new block",
       [] {
         std::vector<int> codes;
         for (int i = 0; i < 50; ++i)
           codes.push_back(4 - i / 10);
         return codes;
       }()},
      {"rows into the table emptied", {3, 1, 3}, true},
      {"rows taken in by a post of the view's own", {2, 0}, false, true},
      {"low rows into a last block of low rows", {0, 1, 0}, false, false, true},
      {"low rows taken in by a post of the view's own, into a last block of low rows", {1, 0}, false, true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "O" + std::to_string(n++) + ".db";
    CreateParadoxTable(dir / name,
                       {{"StCode", TFieldType::ftAutoInc, 0},
                        {"Name", TFieldType::ftString, 20},
                        {"OstCode", TFieldType::ftInteger, 0},
                        {"Visible", TFieldType::ftBoolean, 0}},
                       0, kPw2);
    TTable view, other, fresh;
    for (TTable* t : {&view, &other, &fresh}) {
      t->SessionName = "Test";
      t->DatabaseName = dir.Path();
      t->TableName = name;
    }
    view.IndexName = fresh.IndexName = "OstCodeID";
    auto add = [](TTable& t, const std::string& rowName, int code) {
      t.Append();
      t.FieldByName("Name") = rowName;
      t.FieldByName("OstCode") = code;
      t.Post();
    };
    view.Open();
    {
      TTableBatch batch({&view});
      for (int i = 0; i < 100; ++i)
        add(view, "s" + std::to_string(i), c.lowLast ? (i < 70 ? 4 : 0) : i % 5);
      batch.Commit();
    }
    view.First();
    other.Open();
    if (c.emptied) other.EmptyTable();
    for (size_t i = 0; i < c.codes.size(); ++i)
      add(other, "o" + std::to_string(i), c.codes[i]);
    if (c.ownPost)
      add(view, "own", 2);
    else
      view.First();
    fresh.Open();
    EXPECT_EQ(view.RecordCount(), fresh.RecordCount());
    EXPECT_EQ(Walk(view, "Name"), Walk(fresh, "Name"));
  }
}
