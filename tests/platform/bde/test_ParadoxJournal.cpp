// The journal of a change: a journal left by a change that never finished
// puts its tables back, or keeps a change that is down whole, at the next
// open, before a table of its folder is read; a journal that cannot be
// trusted refuses the open and writes nothing.
#include "platform/bde/ParadoxJournal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/bde/TableChange.h"
#include "platform/bde/TableWriter.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/CostOfOpen.h"
#include "tests/support/FolderHeldElsewhere.h"
#include "tests/support/KilledAtStep.h"
#include "tests/support/SixFieldTable.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFiles.h"

namespace {

const char* kPw = "CCCCCCCCCCCCCC3";

void Put(const std::string& path, const std::vector<unsigned char>& bytes, std::streamoff at) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A program that died during a commit leaves the journal and its tables as
// far as the disk got: a table down whole in every part is kept, anything
// less is put back byte for byte, and the journal goes.
TEST(ParadoxJournal, AJournalLeftBehindIsActedOnAtTheNextOpen) {
  auto any = [](uint32_t) { return true; };
  auto append = [](TParadoxFile& f, int n) {
    std::vector<char> row(static_cast<size_t>(f.RecordSize()));
    for (int i = 0; i < n; ++i) {
      EncodeParadoxField(row.data(), f.Fields()[0], Variant(i * 1.5));
      f.Append(row.data());
    }
  };
  const struct {
    const char* what;
    std::function<void(TParadoxFile&, const std::string& path, const TParadoxChange&)> getAsFar;
    int rows;
  } cases[] = {
      {"nothing written", [](TParadoxFile&, const std::string&, const TParadoxChange&) {}, 100},
      {"header written, rows not",
       [](TParadoxFile&, const std::string& path, const TParadoxChange& c) { Put(path, c.afterHeader, 0); }, 100},
      {"rows written, header not",
       [](TParadoxFile& f, const std::string& path, const TParadoxChange& c) {
         f.WriteBatch();
         Put(path, c.before.header, 0);
       },
       100},
      {"rows written but the last block",
       [](TParadoxFile& f, const std::string& path, const TParadoxChange& c) {
         f.WriteBatch();
         std::filesystem::resize_file(path, c.afterSize - 1024);
         std::filesystem::resize_file(path, c.afterSize);
       },
       100},
      {"everything written, not synced",
       [](TParadoxFile& f, const std::string&, const TParadoxChange&) { f.WriteBatch(); }, 600},
      {"synced, journal not yet removed",
       [](TParadoxFile& f, const std::string&, const TParadoxChange&) {
         f.WriteBatch();
         f.EndBatch();
       },
       600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir / "D.db";
    CreateParadoxTable(path, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
    append(*TParadoxFile::Open(path, true, any), 100);
    const auto before = ReadBytes(path);
    {
      auto f = TParadoxFile::Open(path, true, any);
      f->BeginBatch();
      append(*f, 500);
      const TParadoxChange change = f->SealBatch();
      TParadoxJournal journal(dir.Path(), TParadoxJournal::kBatchName, {change});
      c.getAsFar(*f, path, change);
    }
    ASSERT_TRUE(std::filesystem::exists(TParadoxJournal::PathIn(dir.Path())));
    auto f = TParadoxFile::Open(path, false, any);
    EXPECT_EQ(f->RecordCount(), c.rows);
    EXPECT_EQ(PxlibCount(path), c.rows);
    if (c.rows == 100) EXPECT_EQ(ReadBytes(path), before);
    EXPECT_DOUBLE_EQ(DecodeParadoxField(f->Record(c.rows - 1), f->Fields()[0]).AsFloat(),
                     (c.rows == 100 ? 99 : 499) * 1.5);
    EXPECT_FALSE(std::filesystem::exists(TParadoxJournal::PathIn(dir.Path())));
  }
}

// A journal of the earlier forms: the first held the tails alone, the second
// also, after each, the size, header and check sum the table has once its
// change is down.
void PutJournalOfAnEarlierForm(const std::string& path, const std::vector<TParadoxChange>& changes, char form) {
  std::string j = std::string("PXJ") + form;
  auto u64 = [&j](uint64_t v) {
    for (int i = 0; i < 8; ++i)
      j.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto bytes = [&](const void* p, size_t n) {
    u64(n);
    j.append(static_cast<const char*>(p), n);
  };
  u64(changes.size());
  for (const TParadoxChange& c : changes) {
    bytes(c.before.name.data(), c.before.name.size());
    u64(c.before.size);
    bytes(c.before.header.data(), c.before.header.size());
    u64(static_cast<uint64_t>(c.before.blockAt));
    bytes(c.before.block.data(), c.before.block.size());
    if (form == '1') continue;
    u64(c.afterSize);
    bytes(c.afterHeader.data(), c.afterHeader.size());
    u64(c.afterSum);
  }
  u64(ParadoxCheckSum(j.data(), j.size()));
  std::ofstream(path, std::ios::binary) << j;
}

// A batch down whole whose journal outlived it (a kill before its removal,
// or a power cut that lost the removal) is kept, also when it left one of
// its tables as it was: a plain saved without crops or stations.
TEST(ParadoxJournal, ABatchThatLeftATableAsItWasIsKeptWhenItsJournalOutlivesIt) {
  auto any = [](uint32_t) { return true; };
  for (char form : {'2', '3'}) {
    SCOPED_TRACE(testing::Message() << "journal of form " << form);
    TempFolder dir;
    const std::string st = dir / "S.db", day = dir / "D.db";
    CreateParadoxTable(st, {{"StCode", TFieldType::ftAutoInc, 0}}, 0, kPw);
    CreateParadoxTable(day, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
    std::vector<char> row(8, 0);
    for (int i = 0; i < 3; ++i)
      TParadoxFile::Open(st, true, any)->Append(row.data());
    TParadoxFile::Open(day, true, any)->Append(row.data());
    {
      auto s = TParadoxFile::Open(st, true, any), d = TParadoxFile::Open(day, true, any);
      s->BeginBatch();
      d->BeginBatch();
      s->Append(row.data());
      const std::vector<TParadoxChange> changes = {s->SealBatch(), d->SealBatch()};
      std::unique_ptr<TParadoxJournal> journal;
      if (form == '3')
        journal = std::make_unique<TParadoxJournal>(dir.Path(), TParadoxJournal::kBatchName, changes);
      else
        PutJournalOfAnEarlierForm(TParadoxJournal::PathIn(dir.Path()), changes, '2');
      for (auto* f : {s.get(), d.get()})
        f->WriteBatch();
      for (auto* f : {s.get(), d.get()})
        f->EndBatch();
    }
    ASSERT_TRUE(std::filesystem::exists(TParadoxJournal::PathIn(dir.Path())));
    EXPECT_EQ(TParadoxFile::Open(st, false, any)->RecordCount(), 4);
    EXPECT_EQ(TParadoxFile::Open(day, false, any)->RecordCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(TParadoxJournal::PathIn(dir.Path())));
  }
}

// A batch stopped with the station's head written and its days not leaves
// its journal; found under another journal's name, it is still acted on
// before the station table is read, which never shows the head without its
// days. So is a post's journal under another name, left by a post stopped
// with its row written and its header not.
TEST(ParadoxJournal, EveryJournalOfTheFolderIsActedOnBeforeATableIsRead) {
  auto any = [](uint32_t) { return true; };
  const struct {
    const char* what;
    bool batch;        // the journal is the batch's of both tables, else the station table's post's
    const char* name;  // where it is found
  } cases[] = {
      {"a batch's journal under the daily table's name", true, "D.db.jnl"},
      {"a post's journal under the daily table's name", false, "D.db.jnl"},
      {"a post's journal under a third table's name", false, "X.db.jnl"},
      {"a post's journal under the batch's name", false, TParadoxJournal::kBatchName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string st = dir / "S.db", day = dir / "D.db";
    CreateParadoxTable(st, {{"StCode", TFieldType::ftAutoInc, 0}}, 0, kPw);
    CreateParadoxTable(day, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
    std::vector<char> row(8, 0);
    for (int i = 0; i < 2; ++i)
      TParadoxFile::Open(st, true, any)->Append(row.data());
    const auto stBefore = ReadBytes(st), dayBefore = ReadBytes(day);
    {
      auto s = TParadoxFile::Open(st, true, any), d = TParadoxFile::Open(day, true, any);
      s->BeginBatch();
      d->BeginBatch();
      s->Append(row.data());
      for (int i = 0; i < 365; ++i)
        d->Append(row.data());
      std::vector<TParadoxChange> changes = {s->SealBatch()};
      if (c.batch) changes.push_back(d->SealBatch());
      TParadoxJournal left(dir.Path(), c.name, changes);
      s->WriteBatch();
      if (!c.batch) Put(st, changes[0].before.header, 0);
    }
    ASSERT_NE(ReadBytes(st), stBefore);
    EXPECT_EQ(TParadoxFile::Open(st, false, any)->RecordCount(), 2);
    EXPECT_EQ(ReadBytes(st), stBefore);
    EXPECT_FALSE(std::filesystem::exists(dir / c.name));
    EXPECT_EQ(TParadoxFile::Open(day, false, any)->RecordCount(), 0);
    EXPECT_EQ(ReadBytes(day), dayBefore);
  }
}

// A journal of the earlier form, which held the tails alone, is put back
// whatever the tables hold: that form stayed on the disk only while its
// batch had not finished.
TEST(ParadoxJournal, AJournalOfTheEarlierFormIsPutBack) {
  TempFolder dir;
  const std::string path = dir / "D.db";
  CreateParadoxTable(path, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
  auto any = [](uint32_t) { return true; };
  std::vector<char> row(8);
  {
    auto f = TParadoxFile::Open(path, true, any);
    for (int i = 0; i < 30; ++i)
      f->Append(row.data());
  }
  const auto before = ReadBytes(path);
  {
    auto f = TParadoxFile::Open(path, true, any);
    f->BeginBatch();
    for (int i = 0; i < 300; ++i)
      f->Append(row.data());
    PutJournalOfAnEarlierForm(TParadoxJournal::PathIn(dir.Path()), {f->SealBatch()}, '1');
    f->WriteBatch();
    f->EndBatch();
  }
  ASSERT_NE(ReadBytes(path), before);
  EXPECT_EQ(TParadoxFile::Open(path, false, any)->RecordCount(), 30);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(std::filesystem::exists(TParadoxJournal::PathIn(dir.Path())));
}

// A journal that does not read back whole is not acted on, and the tables
// of its folder are not opened.
TEST(ParadoxJournal, ADamagedJournalRefusesTheOpen) {
  TempFolder dir;
  const std::string path = dir / "D.db";
  CreateParadoxTable(path, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
  auto any = [](uint32_t) { return true; };
  {
    auto f = TParadoxFile::Open(path, true, any);
    f->BeginBatch();
    TParadoxJournal journal(dir.Path(), TParadoxJournal::kBatchName, {f->SealBatch()});
  }
  {
    std::fstream j(TParadoxJournal::PathIn(dir.Path()), std::ios::in | std::ios::out | std::ios::binary);
    j.seekp(20);
    j.put('\x7f');
  }
  EXPECT_THROW(TParadoxFile::Open(path, false, any), EDatabaseError);
}

// A journal left behind for a table that was since replaced (a copy put
// back from elsewhere) does not write on the table: it is set aside, kept
// under a name no reader takes for a journal, and the table opens as it is.
TEST(ParadoxJournal, AJournalForATableReplacedSinceIsSetAside) {
  TempFolder dir;
  const std::string path = dir / "D.db";
  CreateParadoxTable(path, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
  auto any = [](uint32_t) { return true; };
  std::vector<char> row(8);
  auto append = [&row](TParadoxFile& f, int n) {
    for (int i = 0; i < n; ++i)
      f.Append(row.data());
  };
  append(*TParadoxFile::Open(path, true, any), 100);
  {
    auto f = TParadoxFile::Open(path, true, any);
    f->BeginBatch();
    append(*f, 10);
    TParadoxJournal journal(dir.Path(), TParadoxJournal::kBatchName, {f->SealBatch()});
  }
  // The replacing copy has rows of its own, more than the journal knew of.
  const std::string journal = TParadoxJournal::PathIn(dir.Path());
  std::filesystem::rename(journal, dir / "kept");
  append(*TParadoxFile::Open(path, true, any), 200);
  std::filesystem::rename(dir / "kept", journal);
  const auto copy = ReadBytes(path);
  const auto left = ReadBytes(journal);
  std::unique_ptr<TParadoxFile> f;
  ASSERT_NO_THROW(f = TParadoxFile::Open(path, false, any));
  EXPECT_EQ(f->RecordCount(), 300);
  EXPECT_EQ(ReadBytes(path), copy);
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(ReadBytes(journal + ".outdated"), left);
}

// A journal that is there but cannot be read may stand for a change that
// never finished, so it is never taken for no journal: here a batch stopped
// with the station table written and the daily table not (the station's
// head would stay without its days), or a post down in its table before its
// journal went. Every table it may concern is refused, and none is written.
TEST(ParadoxJournal, AJournalThatCannotBeReadRefusesTheOpenAndWritesNothing) {
  auto any = [](uint32_t) { return true; };
  // Rows written unsynced, as a new table is filled: these tables are thrown away.
  auto append = [](TParadoxFile& f, int n) {
    std::vector<char> row(static_cast<size_t>(f.RecordSize()), 0);
    for (int i = 0; i < n; ++i)
      f.Append(row.data(), false);
  };
  for (bool folders : {true, false}) {
    for (TUnreadable how : kEveryUnreadable) {
      SCOPED_TRACE(testing::Message() << (folders ? "the folder's journal, " : "the table's own journal, ")
                                      << UnreadableName(how));
      TempFolder dir;
      const std::string st = dir / "S.db", day = dir / "D.db";
      CreateParadoxTable(st, {{"StCode", TFieldType::ftAutoInc, 0}}, 0, kPw);
      CreateParadoxTable(day, {{"V", TFieldType::ftFloat, 0}}, 0, kPw);
      append(*TParadoxFile::Open(st, true, any), 2);
      append(*TParadoxFile::Open(day, true, any), 100);
      const std::string journal = folders ? TParadoxJournal::PathIn(dir.Path()) : day + ".jnl";
      {
        auto s = TParadoxFile::Open(st, true, any), d = TParadoxFile::Open(day, true, any);
        if (folders) s->BeginBatch();
        d->BeginBatch();
        if (folders) append(*s, 1);
        append(*d, 50);
        std::vector<TParadoxChange> changes;
        if (folders) changes.push_back(s->SealBatch());
        changes.push_back(d->SealBatch());
        TParadoxJournal left(dir.Path(), folders ? TParadoxJournal::kBatchName : "D.db.jnl", changes);
        (folders ? s : d)->WriteBatch();
      }
      PutUnreadable(journal, how);
      const auto stBytes = ReadBytes(st), dayBytes = ReadBytes(day);
      {
        TPermissionBitsHold hold;
        EXPECT_EQ(std::ifstream(journal).get(), EOF) << "the journal reads as a file";
        if (folders) {
          EXPECT_THROW(TParadoxFile::Open(st, false, any), EDatabaseError);
        }
        EXPECT_THROW(TParadoxFile::Open(day, false, any), EDatabaseError);
      }
      EXPECT_EQ(ReadBytes(st), stBytes);
      EXPECT_EQ(ReadBytes(day), dayBytes);
    }
  }
}

// A journal stretched by a hole to 2 GB, under the folder's batch name or
// the table's own, empty or a real one at its start, is refused at once:
// it is far larger than the folder's tables could need, and is not read.
TEST(ParadoxJournal, AJournalLargerThanItsTablesCouldNeedIsRefusedUnread) {
  for (const char* name : {TParadoxJournal::kBatchName, "t.db.jnl"}) {
    for (const bool real : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (real ? ", a real journal at its start" : ", empty"));
      TempFolder dir;
      const std::string path = MakeTable(dir, 60);
      const auto table = ReadBytes(path);
      if (real) {
        auto f = TParadoxFile::Open(path, true, Any);
        f->BeginBatch();
        auto r = Record(*f, "lost", 1, 1, 1, true);
        f->Append(r.data());
        TParadoxJournal left(dir.Path(), name, {f->SealBatch()});
      } else {
        WriteBytes(dir / name, {});
      }
      std::filesystem::resize_file(dir / name, 2ull << 30);
      const TOpenCost cost = CostOfOpen(path);
      EXPECT_TRUE(cost.refused);
      EXPECT_LT(cost.cpuSeconds, 1.0);
      EXPECT_LT(cost.memoryKb, 16 * 1024) << "KB more in memory";
      EXPECT_EQ(ReadBytes(path), table);
    }
  }
}

// A post stopped after its row and before its header: whether it had begun
// a new block (and linked it) or written into the last block's free room,
// its journal puts the table back as it was, and the next post takes the
// row's place. Without the journal (a copy of the table taken then) the
// same file opens as its header counts, and the next post takes the row's
// place as well.
TEST(ParadoxJournal, APostCutOffBeforeItsHeaderIsPutBackByItsJournal) {
  for (int rows : {52, 10}) {  // one full block; room left in the last block
    for (bool journal : {true, false}) {
      SCOPED_TRACE(testing::Message() << rows << " rows, journal " << journal);
      TempFolder dir;
      std::string path = MakeTable(dir, rows);
      const auto before = ReadBytes(path);
      {
        auto f = TParadoxFile::Open(path, true, Any);
        f->BeginBatch();
        auto r = Record(*f, "lost", 1, 1, 1, true);
        f->Append(r.data());
        const TParadoxChange change = f->SealBatch();
        TParadoxJournal post(dir.Path(), TParadoxJournal::PostNameOf("t.db"), {change});
        f->WriteBatch();
        std::vector<unsigned char> cut = ReadBytes(path);
        ASSERT_NE(cut, before);
        std::copy(before.begin(), before.begin() + 0x78, cut.begin());
        WriteBytes(path, cut);
        if (!journal) std::filesystem::remove(dir / "t.db.jnl");
      }
      {
        auto f = TParadoxFile::Open(path, true, Any);
        EXPECT_EQ(f->RecordCount(), rows);
        if (journal) EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(dir / "t.db.jnl"));
        auto r = Record(*f, "kept", 2, 2, 2, false);
        f->Append(r.data());
      }
      auto f = TParadoxFile::Open(path, false, Any);
      ASSERT_EQ(f->RecordCount(), rows + 1);
      EXPECT_EQ(DecodeParadoxField(f->Record(rows) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "kept");
      EXPECT_EQ(DecodeParadoxField(f->Record(rows), f->Fields()[0]).AsInteger(), rows + 1);
      pxdoc_t* px = PX_new();
      ASSERT_EQ(PX_open_file(px, path.c_str()), 0);
      EXPECT_EQ(PX_get_num_records(px), rows + 1);
      PX_close(px);
      PX_delete(px);
    }
  }
}

// A journal put back later, as a restore from a backup would, finds the
// table holding a row its post never wrote, though the header is the one
// the post would have left: the journal is set aside, and the table opens
// with the later row.
TEST(ParadoxJournal, AJournalBroughtBackAfterALaterPostTakesNoRowAway) {
  for (int rows : {52, 10}) {  // the posts begin a block; they fill the last block's room
    SCOPED_TRACE(testing::Message() << rows << " rows");
    TempFolder dir;
    const std::string path = MakeTable(dir, rows);
    BringBackAJournalAfterALaterPost(path);
    const auto later = ReadBytes(path);
    std::unique_ptr<TParadoxFile> f;
    ASSERT_NO_THROW(f = TParadoxFile::Open(path, false, Any));
    EXPECT_EQ(ReadBytes(path), later);
    EXPECT_FALSE(std::filesystem::exists(dir / "t.db.jnl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "t.db.jnl.outdated"));
    EXPECT_EQ(f->RecordCount(), rows + 1);
    const int last = f->RecordCount() - 1;
    EXPECT_EQ(DecodeParadoxField(f->Record(last) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "later");
  }
}

// A table stretched by a hole, or one whose header's block-size byte says
// 32 KB, does not raise the bound on its folder's journals: the bound goes
// by what the tables' headers count and their files hold together, so a
// journal far larger than the table could need is refused unread, and
// nothing is written.
TEST(ParadoxJournal, AStretchedOrDamagedTableDoesNotLetAHugeJournalBeRead) {
  const struct {
    const char* what;
    std::function<void(const std::string& table)> spoil;
    uint64_t journalBytes;
  } cases[] = {
      {"the table stretched by a hole", [](const std::string& t) { std::filesystem::resize_file(t, 256ull << 20); },
       250ull << 20},
      {"the table's block-size byte damaged", [](const std::string& t) { PutBytesAt(t, 0x05, {32}); }, 24ull << 20},
  };
  for (const auto& c : cases) {
    for (const bool real : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (real ? ", a real journal at its start" : ", an empty journal"));
      TempFolder dir;
      const std::string path = MakeTable(dir, 60), journal = TParadoxJournal::PathIn(dir.Path());
      if (real) {
        auto f = TParadoxFile::Open(path, true, Any);
        f->BeginBatch();
        auto r = Record(*f, "lost", 1, 1, 1, true);
        f->Append(r.data());
        TParadoxJournal left(dir.Path(), TParadoxJournal::kBatchName, {f->SealBatch()});
      } else {
        WriteBytes(journal, {});
      }
      c.spoil(path);
      std::filesystem::resize_file(journal, c.journalBytes);
      // The table's blocks, before any hole.
      auto blocks = [&path] {
        std::vector<char> b(8192);
        std::ifstream(path, std::ios::binary).read(b.data(), static_cast<std::streamsize>(b.size()));
        return b;
      };
      const auto table = blocks();
      const uintmax_t size = std::filesystem::file_size(path);
      const TOpenCost cost = CostOfOpen(path);
      EXPECT_TRUE(cost.refused);
      EXPECT_LT(cost.readBytes, 1 << 20) << "bytes read";
      EXPECT_LT(cost.memoryKb, 16 * 1024) << "KB more in memory";
      EXPECT_EQ(blocks(), table);
      EXPECT_EQ(std::filesystem::file_size(path), size);
      EXPECT_EQ(std::filesystem::file_size(journal), c.journalBytes);
    }
  }
}

// A post or a batch of two tables killed before any of its steps: the next
// open finds each table as it was before or after the change, the same for
// both tables of the batch, and no journal left; so does a post, after the
// kill, of a view of the table opened before it, and a batch over a table
// holding a block past those its header counts (a copy taken while a
// program saved, put in place). The kill-at-step support
// also fails the run where a table is written before its journal is synced.
TEST(ParadoxJournal, APostOrABatchKilledAtAnyStepIsDownWholeOrNotAtAll) {
  const struct {
    const char* what;
    bool batch;
    bool viewPosts;         // a view opened before the kill posts after it
    bool longTail = false;  // the chain of the table posted to ends 3,000 free blocks before the file
    bool ahead = false;     // that table a copy holding a block past those its header counts
  } cases[] = {
      {"a post", false, false},
      {"a batch of two tables", true, false},
      {"a post, then a view opened before the kill posts", false, true},
      {"a batch, then a view opened before the kill posts", true, true},
      {"a post to a table whose chain ends early", false, false, true},
      {"a batch over a table copied with a block ahead of its header", true, false, false, true},
  };
  for (const auto& c : cases) {
    const bool batch = c.batch;
    SCOPED_TRACE(c.what);
    TempFolder dir;
    for (const char* name : {"A.db", "B.db"}) {
      CreateParadoxTable(dir / name, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
      auto f = TParadoxFile::Open(dir / name, true, Any);
      for (int i = 0; i < 52; ++i) {
        std::vector<char> row = RowOfText(*f, "old");
        f->Append(row.data());
      }
    }
    // Its journal then keeps every block from the chain's last on.
    if (c.longTail) GrowWithFreeBlocks(dir / "A.db", 3001);
    if (c.ahead) std::filesystem::resize_file(dir / "A.db", std::filesystem::file_size(dir / "A.db") + 2048);
    const std::vector<unsigned char> a = ReadBytes(dir / "A.db"), b = ReadBytes(dir / "B.db");
    auto change = [&] {
      TSession session("Killed");
      session.AddPassword(kPw);
      TTable ta, tb;
      for (auto [t, name] : {std::pair{&ta, "A.db"}, std::pair{&tb, "B.db"}}) {
        t->SessionName = "Killed";
        t->DatabaseName = dir.Path();
        t->TableName = name;
        t->Open();
      }
      std::unique_ptr<TTableBatch> together;
      if (batch) together = std::make_unique<TTableBatch>(std::vector<TTable*>{&ta, &tb});
      for (TTable* t : batch ? std::vector<TTable*>{&ta, &tb} : std::vector<TTable*>{&ta}) {
        t->Append();
        t->FieldByName("Name") = "new";
        t->Post();
      }
      if (together) together->Commit();
    };
    int before = 0, after = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(testing::Message() << "killed at step " << step);
      for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename() != TFolderLock::kName) std::filesystem::remove(e.path());
      WriteBytes(dir / "A.db", a);
      WriteBytes(dir / "B.db", b);
      std::unique_ptr<TParadoxFile> view;
      if (c.viewPosts) view = TParadoxFile::Open(dir / "A.db", true, Any);
      const bool killed = RunKilledAtStep(step, change);
      if (view) {
        std::vector<char> row = RowOfText(*view, "view");
        ASSERT_NO_THROW(view->Append(row.data()));
      }
      const int viewed = c.viewPosts ? 1 : 0;
      std::vector<int> rows;
      for (const char* name : {"A.db", "B.db"}) {
        std::unique_ptr<TParadoxFile> f;
        ASSERT_NO_THROW(f = TParadoxFile::Open(dir / name, false, Any)) << name;
        rows.push_back(f->RecordCount());
      }
      for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
      if (rows == std::vector<int>{52 + viewed, 52}) {
        EXPECT_TRUE(killed) << "a change that finished is not down";
        ++before;
      } else {
        EXPECT_EQ(rows, (std::vector<int>{53 + viewed, batch ? 53 : 52}));
        ++after;
      }
      if (!killed) break;
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 1) << "no kill fell after the change was down";
  }
}

// A post or an emptying of one table killed before each of its steps, and
// after its last: a view of another table of the folder opened before the
// kill saves after it, so does a fresh open of that table, and the table
// changed holds the change whole or not at all. No journal the kill left,
// under its second name neither, keeps the folder busy.
TEST(ParadoxJournal, AOneTableChangeKilledAtAnyStepKeepsNoOtherTableFromBeingSaved) {
  const struct {
    const char* what;
    bool empties;  // else posts a row
  } cases[] = {{"a post", false}, {"an emptying", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    for (const char* name : {"A.db", "C.db"}) {
      CreateParadoxTable(dir / name, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
      auto f = TParadoxFile::Open(dir / name, true, Any);
      for (int i = 0; i < 3; ++i) {
        std::vector<char> row = RowOfText(*f, "old");
        f->Append(row.data());
      }
    }
    const std::vector<unsigned char> a = ReadBytes(dir / "A.db"), other = ReadBytes(dir / "C.db");
    int absent = 0, whole = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(testing::Message() << "killed at step " << step);
      for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename() != TFolderLock::kName) std::filesystem::remove(e.path());
      WriteBytes(dir / "A.db", a);
      WriteBytes(dir / "C.db", other);
      auto running = TParadoxFile::Open(dir / "C.db", true, Any);
      const bool killed = RunKilledAtStep(step, [&] {
        auto f = TParadoxFile::Open(dir / "A.db", true, Any);
        if (c.empties) {
          f->Empty();
        } else {
          std::vector<char> row = RowOfText(*f, "killed");
          f->Append(row.data());
        }
      });
      std::vector<char> row = RowOfText(*running, "running");
      ASSERT_NO_THROW(running->Append(row.data()));
      std::unique_ptr<TParadoxFile> fresh;
      ASSERT_NO_THROW(fresh = TParadoxFile::Open(dir / "C.db", true, Any));
      row = RowOfText(*fresh, "fresh");
      ASSERT_NO_THROW(fresh->Append(row.data()));
      EXPECT_EQ(TParadoxFile::Open(dir / "C.db", false, Any)->RecordCount(), 5);
      for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
      const int rows = TParadoxFile::Open(dir / "A.db", false, Any)->RecordCount();
      if (rows == 3) {
        EXPECT_TRUE(killed) << "a change that finished is not down";
        ++absent;
      } else {
        EXPECT_EQ(rows, c.empties ? 0 : 4);
        ++whole;
      }
      if (!killed) break;
    }
    EXPECT_GT(absent, 0);
    EXPECT_GT(whole, 1) << "no kill fell after the change was down";
  }
}

// Another program holding a journal's file locked, as a change does from
// before its journal takes its name until the journal goes.
class TJournalHeldElsewhere : public THeldElsewhere {
 public:
  explicit TJournalHeldElsewhere(const std::string& path)
      : THeldElsewhere("the journal", [path] {
          const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
          struct flock lock {};
          lock.l_type = F_WRLCK;
          lock.l_whence = SEEK_SET;
          return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
        }) {}
};

// A journal still being made is another program's change running: while
// that program holds it, the folder is busy for an open and a post of any
// of its tables. Once the program is gone, the file it left is no reason
// for busy: the next open clears it away and reads.
TEST(ParadoxJournal, AJournalBeingMadeKeepsTheFolderBusyOnlyWhileItsProgramHoldsIt) {
  for (const char* name : {"C.db.jnl.new", "A.db.jnl.new", "batch.jnl.new"}) {
    SCOPED_TRACE(name);
    TempFolder dir;
    for (const char* table : {"A.db", "C.db"})
      CreateParadoxTable(dir / table, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
    auto view = TParadoxFile::Open(dir / "A.db", true, Any);
    std::vector<char> row = RowOfText(*view, "row");
    {
      TJournalHeldElsewhere running(dir / name);
      EXPECT_THROW(TParadoxFile::Open(dir / "A.db", false, Any), EFolderBusy);
      EXPECT_THROW(view->Append(row.data()), EFolderBusy);
      EXPECT_TRUE(std::filesystem::exists(dir / name));
    }
    ASSERT_TRUE(std::filesystem::exists(dir / name));
    EXPECT_EQ(TParadoxFile::Open(dir / "A.db", false, Any)->RecordCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / name));
    ASSERT_NO_THROW(view->Append(row.data()));
    EXPECT_EQ(TParadoxFile::Open(dir / "A.db", false, Any)->RecordCount(), 1);
  }
}

// A post or a batch of two tables whose n-th table write fails, a full or
// failing disk, for each n: the change is refused. Where putting the
// tables back works, they are byte for byte as before and no journal is
// left; where it fails too, the journal puts them back at the next read.
// Either way the views that made the change hold what a fresh open gives
// once they follow, and their next post goes down.
TEST(ParadoxJournal, AChangeWhoseTableWriteFailsLeavesNoViewAstray) {
  for (const int error : {ENOSPC, EIO}) {
    for (const bool putBackFails : {false, true}) {
      for (const bool batch : {false, true}) {
        TempFolder dir;
        for (const char* name : {"A.db", "B.db"}) {
          CreateParadoxTable(dir / name, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
          auto f = TParadoxFile::Open(dir / name, true, Any);
          for (int i = 0; i < 100; ++i) {
            std::vector<char> row = RowOfText(*f, "old");
            f->Append(row.data());
          }
        }
        const std::vector<unsigned char> a = ReadBytes(dir / "A.db"), b = ReadBytes(dir / "B.db");
        for (int n = 1;; ++n) {
          SCOPED_TRACE(testing::Message() << std::strerror(error) << (putBackFails ? ", putting back fails too" : "")
                                          << (batch ? ", a batch" : ", a post") << ", table write " << n << " fails");
          WriteBytes(dir / "A.db", a);
          WriteBytes(dir / "B.db", b);
          std::vector<std::unique_ptr<TParadoxFile>> views;
          for (const char* name : {"A.db", "B.db"})
            views.push_back(TParadoxFile::Open(dir / name, true, Any));
          bool failed = false, refused = false;
          {
            TTableWritesFailing failing(n, error, putBackFails);
            try {
              if (batch) {
                // Three rows to each table, the last one into a new block.
                TTableChange change({views[0].get(), views[1].get()});
                for (auto& v : views) {
                  for (int i = 0; i < 3; ++i) {
                    std::vector<char> row = RowOfText(*v, "new");
                    v->Append(row.data());
                  }
                }
                change.Commit();
              } else {
                std::vector<char> row = RowOfText(*views[0], "new");
                views[0]->Append(row.data());
              }
            } catch (const EDatabaseError&) {
              refused = true;
            }
            failed = failing.Failed();
          }
          if (!failed) break;
          EXPECT_TRUE(refused);
          if (!putBackFails) {
            EXPECT_EQ(ReadBytes(dir / "A.db"), a);
            EXPECT_EQ(ReadBytes(dir / "B.db"), b);
            for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
              EXPECT_EQ(e.path().string().find(".jnl"), std::string::npos) << e.path();
          }
          for (size_t t = 0; t < views.size(); ++t) {
            TParadoxFile& v = *views[t];
            ASSERT_NO_THROW(v.Follow());
            const auto fresh = TParadoxFile::Open(v.Path(), false, Any);
            const int rows = fresh->RecordCount();
            ASSERT_EQ(v.RecordCount(), rows) << v.Path();
            // A change down whole before its last sync failed is kept.
            const int after = t == 0 ? (batch ? 103 : 101) : (batch ? 103 : 100);
            EXPECT_TRUE(rows == 100 || (putBackFails && rows == after)) << v.Path() << " holds " << rows;
            std::vector<char> row = RowOfText(v, "later");
            ASSERT_NO_THROW(v.Append(row.data())) << v.Path();
            EXPECT_EQ(TParadoxFile::Open(v.Path(), false, Any)->RecordCount(), rows + 1) << v.Path();
          }
        }
      }
    }
  }
}

}  // namespace
