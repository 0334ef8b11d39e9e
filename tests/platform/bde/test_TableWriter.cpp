// Batches of posts: the files a batch leaves are the ones single posts would
// have left, and a batch not committed leaves the files as they were.
#include "platform/bde/TableWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "tests/support/KilledAtStep.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"

namespace {

const char* kPw = "CCCCCCCCCCCCCC3";

// A station table and its daily rows, in one folder.
struct TFolder {
  // `like`: a folder whose tables, still empty, this one starts as copies of
  // (a new table's header carries the moment it was made).
  explicit TFolder(const char* session, const TFolder* like = nullptr) : session(session) {
    if (like) {
      for (const char* table : {"S.db", "D.db"})
        std::filesystem::copy_file(like->dir / table, dir / table);
    } else {
      CreateParadoxTable(dir / "S.db", {{"StCode", TFieldType::ftAutoInc, 0}, {"Name", TFieldType::ftString, 20}}, 0,
                         kPw);
      CreateParadoxTable(dir / "D.db", {{"StCode", TFieldType::ftInteger, 0}, {"V", TFieldType::ftFloat, 0}}, 0, kPw);
    }
    this->session.AddPassword(kPw);
    for (TTable* t : {&st, &day}) {
      t->SessionName = session;
      t->DatabaseName = dir.Path();
    }
    st.Name = "st";
    st.TableName = "S.db";
    day.Name = "day";
    day.TableName = "D.db";
    day.SetMasterSource(&dsSt);
    day.MasterFields = "StCode";
    day.IndexName = "StCodeID";
    st.Open();
    day.Open();
  }
  // One station of `days` rows; returns its StCode.
  int Station(const std::string& name, int days) {
    st.Append();
    st.FieldByName("Name") = name;
    st.Post();
    for (int d = 1; d <= days; ++d) {
      day.Append();
      day.FieldByName("V") = d * 0.5;
      day.Post();
    }
    return st.FieldByName("StCode").AsInteger();
  }

  TempFolder dir;
  TSession session;
  TTable st, day;
  TDataSource dsSt{&st};
};

TEST(TableBatch, LeavesTheFilesSinglePostsWouldHaveLeft) {
  // Before the batch the last block is absent or part full; the batch
  // fills it and adds blocks.
  for (int before : {0, 200}) {
    SCOPED_TRACE(before);
    TFolder single("Single"), batched("Batched", &single);
    for (TFolder* f : {&single, &batched})
      if (before) f->Station("old", before);
    single.Station("new", 250);
    {
      TTableBatch batch({&batched.st, &batched.day});
      batched.Station("new", 250);
      batch.Commit();
    }
    for (const char* table : {"S.db", "D.db"})
      EXPECT_EQ(ReadBytes(batched.dir / table), ReadBytes(single.dir / table)) << table;
    EXPECT_EQ(PxlibCount(batched.dir / "D.db"), before + 250);
    EXPECT_FALSE(std::filesystem::exists(TParadoxJournal::PathIn(batched.dir.Path())));
    // The open tables go on from the committed rows.
    batched.Station("after", 2);
    EXPECT_EQ(batched.day.RecordCount(), 2);
  }
}

TEST(TableBatch, NotCommittedLeavesTheFilesAsTheyWere) {
  TFolder f("Rollback");
  f.Station("old", 40);
  const auto st = ReadBytes(f.dir / "S.db"), day = ReadBytes(f.dir / "D.db");
  {
    TTableBatch batch({&f.st, &f.day});
    f.Station("new", 365);
    f.day.Append();
    f.day.FieldByName("V") = 1.0;  // a row still being typed
  }
  EXPECT_EQ(ReadBytes(f.dir / "S.db"), st);
  EXPECT_EQ(ReadBytes(f.dir / "D.db"), day);
  ASSERT_TRUE(f.st.Active());
  EXPECT_EQ(f.st.RecordCount(), 1);
  EXPECT_EQ(f.day.RecordCount(), 40) << "reopened on the first station";
  EXPECT_EQ(f.Station("next", 3), 2) << "the counter was put back too";
}

// A folder that cannot be synced cannot keep a journal's name through a
// power cut, so every kind of change fails there: it writes nothing and
// leaves no journal, and the same change works once the folder syncs again.
TEST(TableBatch, AFailedFolderSyncFailsTheChange) {
  const struct {
    const char* what;
    std::function<void(TFolder&)> change;
  } cases[] = {
      {"a single post", [](TFolder& f) { f.Station("new", 0); }},
      {"a batch of two tables",
       [](TFolder& f) {
         TTableBatch batch({&f.st, &f.day});
         f.Station("new", 30);
         batch.Commit();
       }},
      {"an emptying", [](TFolder& f) { f.day.EmptyTable(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFolder f("Unsynced");
    f.Station("old", 40);
    const auto st = ReadBytes(f.dir / "S.db"), day = ReadBytes(f.dir / "D.db");
    EXPECT_TRUE(FailsWithFolderSyncsFailing([&] { c.change(f); }));
    EXPECT_EQ(ReadBytes(f.dir / "S.db"), st);
    EXPECT_EQ(ReadBytes(f.dir / "D.db"), day);
    for (const auto& e : std::filesystem::directory_iterator(f.dir.Path()))
      EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
    EXPECT_NO_THROW(c.change(f));
    EXPECT_FALSE(ReadBytes(f.dir / "D.db") == day && ReadBytes(f.dir / "S.db") == st) << "the change is down";
  }
}

// A batch refused as it begins, its second table damaged since the open:
// the first table is left out of it too, so a post to it alone afterwards
// is on the disk when it returns, not kept in memory for a batch that
// never comes.
TEST(TableBatch, ABatchRefusedAtItsSecondTableLeavesNoTableInIt) {
  TFolder f("Refused");
  f.Station("old", 3);
  PutBytesAt(f.dir / "D.db", 0x06, {4});  // a row more than its blocks hold
  EXPECT_THROW(TTableBatch({&f.st, &f.day}), EDatabaseError);
  f.st.Append();
  f.st.FieldByName("Name") = "alone";
  f.st.Post();
  EXPECT_EQ(PxlibCount(f.dir / "S.db"), 2);
}

TEST(TableBatch, OneBatchAtATimeInAFolder) {
  TFolder f("Twice");
  TTableBatch first({&f.st});
  EXPECT_THROW(TTableBatch({&f.day}), EDatabaseError);
  f.Station("new", 3);
  first.Commit();
  EXPECT_EQ(PxlibCount(f.dir / "S.db"), 1);
  EXPECT_EQ(PxlibCount(f.dir / "D.db"), 3) << "posts outside the batch go down one by one";
}

}  // namespace
