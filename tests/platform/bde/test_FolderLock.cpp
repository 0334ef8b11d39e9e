// Several programs on one Data folder: two saves that meet never both
// succeed with one lost, and a table opened while another program saves
// is read as it stood before or after the save, never as damaged. Each
// program is a child process, held at a named step of its change until the
// test lets it go on.
#include "platform/bde/FolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/bde/TableWriter.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/FolderHeldElsewhere.h"
#include "tests/support/TempFolder.h"

namespace {

const char* kPw = "Lk9mN8bV7cX6zA5";
auto Any = [](uint32_t) { return true; };

// What a child reports through its exit status.
enum TOutcome { kSaved = 10, kChanged, kBusy, kRefused, kOpenedBefore, kOpenedAfter, kDamaged };

// A step a child reports reaching, in its order, and whether it holds there.
struct TStepAt {
  const char* step;
  bool holds;
};

// The child's end of the pipes and the steps it has still to report; the
// hook runs in the child only.
std::vector<TStepAt> stepsToCome;
int toParent = -1, fromParent = -1;
// The test's ends of the pipes of the children alive, which a later child
// must not keep open: a child is let go for good when its pipe closes.
std::vector<int> testEnds;

void PauseHook(const char* step) {
  if (stepsToCome.empty() || std::strcmp(step, stepsToCome.front().step) != 0) return;
  const bool holds = stepsToCome.front().holds;
  stepsToCome.erase(stepsToCome.begin());  // each the first time only
  char c = 'p';
  if (::write(toParent, &c, 1) != 1) ::_exit(1);
  // The test lets it go on by a byte, or for good by closing its end.
  if (holds) (void)!::read(fromParent, &c, 1);
}

// A process running work, which tells the test when it reaches each of its
// steps in turn and, where it holds, waits for Release.
class TChild {
 public:
  // Once let go from the step it holds at, the child reports `then` too,
  // holding nowhere.
  TChild(const char* step, bool holds, const std::function<int()>& work, const char* then = nullptr)
      : TChild(then ? std::vector<TStepAt>{{step, holds}, {then, false}} : std::vector<TStepAt>{{step, holds}}, work) {}
  TChild(std::vector<TStepAt> steps, const std::function<int()>& work) {
    std::erase_if(steps, [](const TStepAt& s) { return s.step == nullptr; });
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) ADD_FAILURE() << "pipe";
    pid_ = ::fork();
    if (pid_ == 0) {
      for (int fd : testEnds)
        ::close(fd);
      ::close(up[0]);
      ::close(down[1]);
      toParent = up[1];
      fromParent = down[0];
      stepsToCome = std::move(steps);
      SetParadoxPauseHook(PauseHook);
      int code = 1;
      try {
        code = work();
      } catch (...) {
      }
      ::_exit(code);
    }
    ::close(up[1]);
    ::close(down[0]);
    fromChild_ = up[0];
    toChild_ = down[1];
    testEnds.insert(testEnds.end(), {fromChild_, toChild_});
  }
  ~TChild() {
    Release();
    Wait();
    Close(fromChild_);
  }
  // True once the child is at its step; false when it ended without
  // reaching it.
  bool Reached() {
    char c;
    return ::read(fromChild_, &c, 1) == 1;
  }
  // Lets the child go from the step it holds at, and for good.
  void Release() {
    if (toChild_ < 0) return;
    Close(toChild_);
    toChild_ = -1;
  }
  // Lets the child go from the step it holds at, to hold at its next.
  void LetGo() {
    const char c = 'g';
    if (::write(toChild_, &c, 1) != 1) ADD_FAILURE() << "the child is gone";
  }
  int Wait() {
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  static void Close(int fd) {
    std::erase(testEnds, fd);
    ::close(fd);
  }
  pid_t pid_ = 0;
  int fromChild_ = -1, toChild_ = -1;
  int status_ = -1;
};

// Two tables of one row each, in one folder.
struct TTwoTables {
  TTwoTables() {
    for (const char* name : {"A.db", "B.db"}) {
      CreateParadoxTable(dir / name, {{"Name", TFieldType::ftString, 20}}, 0, kPw);
      Post(name, "first");
    }
  }
  // The rows of a table, as a fresh open reads them.
  std::vector<std::string> Rows(const char* name) const {
    auto f = TParadoxFile::Open(dir / name, false, Any);
    std::vector<std::string> rows;
    for (int i = 0; i < f->RecordCount(); ++i)
      rows.push_back(DecodeParadoxField(f->Record(i), f->Fields()[0]).AsString());
    return rows;
  }
  void Post(const char* name, const std::string& text) const {
    auto f = TParadoxFile::Open(dir / name, true, Any);
    std::vector<char> row = RowOfText(*f, text);
    f->Append(row.data());
  }
  TempFolder dir;
};

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int SaveOutcome(const std::function<void()>& save) {
  try {
    save();
    return kSaved;
  } catch (const EFolderBusy&) {
    return kBusy;
  } catch (const EDatabaseError& e) {
    return std::strstr(e.what(), "changed by another user") ? kChanged : kRefused;
  }
}

// Two saves meet: the second program opened its table before the first
// saved, and saves after the first's save is down or while the first holds
// the folder. Whether on the same table or another, the second saves after
// the first, and both rows are on the disk.
TEST(FolderLock, TwoSavesThatMeetNeverLoseOne) {
  struct TCase {
    bool during;  // the second save comes while the first holds the folder
    const char* secondTable;
    bool batch;  // the second save is a batch of the table layer, else a single post
  };
  std::vector<TCase> cases;
  for (bool during : {false, true})
    for (bool batch : {false, true})
      for (const char* table : {"A.db", "B.db"})
        cases.push_back({during, table, batch});
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.during ? "came during, " : "came after, ") + c.secondTable +
                 (c.batch ? " in a batch" : " alone"));
    TTwoTables folder;
    TSession session("Second");
    session.AddPassword(kPw);
    TTable second;
    second.SessionName = "Second";
    second.DatabaseName = folder.dir.Path();
    second.TableName = c.secondTable;
    second.Open();
    auto saveSecond = [&] {
      return SaveOutcome([&] {
        std::unique_ptr<TTableBatch> batch;
        if (c.batch) batch = std::make_unique<TTableBatch>(std::vector<TTable*>{&second});
        second.Append();
        second.FieldByName("Name") = "by the second";
        second.Post();
        if (batch) batch->Commit();
      });
    };
    auto saveFirst = [&] {
      folder.Post("A.db", "by the first");
      return kSaved;
    };
    int firstOutcome = 0, secondOutcome = 0;
    if (!c.during) {
      TChild firstChild(nullptr, false, saveFirst);
      firstOutcome = firstChild.Wait();
      TChild secondChild(nullptr, false, saveSecond);
      secondOutcome = secondChild.Wait();
    } else {
      TChild firstChild("checked", true, saveFirst);
      ASSERT_TRUE(firstChild.Reached());
      TChild secondChild("waiting", false, saveSecond);
      ASSERT_TRUE(secondChild.Reached()) << "the second save did not wait for the first";
      firstChild.Release();
      firstOutcome = firstChild.Wait();
      secondOutcome = secondChild.Wait();
    }
    EXPECT_EQ(firstOutcome, kSaved);
    EXPECT_EQ(secondOutcome, kSaved);
    std::vector<std::string> a = {"first", "by the first"}, b = {"first"};
    (c.secondTable == std::string("A.db") ? a : b).push_back("by the second");
    EXPECT_EQ(folder.Rows("A.db"), a);
    EXPECT_EQ(folder.Rows("B.db"), b);
  }
}

// A table keyed by a name, with a counter, and one row.
struct TKeyedTable {
  TKeyedTable() {
    CreateParadoxTable(dir / "K.db", {{"Name", TFieldType::ftString, 20}, {"Code", TFieldType::ftAutoInc, 0}}, 1, kPw);
    Post("a");
  }
  void Post(const std::string& name) const {
    auto f = TParadoxFile::Open(dir / "K.db", true, Any);
    std::vector<char> row = RowOfText(*f, name);
    f->Append(row.data());
  }
  // Name and code of every row, as a fresh open reads them.
  std::vector<std::pair<std::string, int>> Rows() const {
    auto f = TParadoxFile::Open(dir / "K.db", false, Any);
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < f->RecordCount(); ++i)
      rows.emplace_back(DecodeParadoxField(f->Record(i), f->Fields()[0]).AsString(),
                        DecodeParadoxField(f->Record(i) + f->FieldOffsets()[1], f->Fields()[1]).AsInteger());
    return rows;
  }
  TempFolder dir;
};

// A table open in a session of its own, as a program holds it.
struct TOpenTable {
  TOpenTable(const char* sessionName, const std::string& folder, const char* table) : session(sessionName) {
    session.AddPassword(kPw);
    t.SessionName = sessionName;
    t.DatabaseName = folder;
    t.TableName = table;
    t.Open();
  }
  TSession session;
  TTable t;
};

// A table open since before another program saved into it: moving to its
// first row, a locate, a lookup and a key lookup find the other's row; its own post
// goes on after it with a code of its own; and a key the other program
// took meanwhile is refused as a key held already.
TEST(FolderLock, ATableOpenBeforeAnotherProgramsSaveReadsItsRowAndSavesAfterIt) {
  for (const char* read : {"First", "Locate", "Lookup", "FindKey"}) {
    SCOPED_TRACE(read);
    TKeyedTable folder;
    TOpenTable open("Reader", folder.dir.Path(), "K.db");
    TTable& t = open.t;
    auto otherPosts = [&](const char* name) {
      TChild other(nullptr, false, [&] { return SaveOutcome([&] { folder.Post(name); }); });
      EXPECT_EQ(other.Wait(), kSaved);
    };
    otherPosts("b");
    if (read == std::string("First")) {
      t.First();
      t.Next();
      EXPECT_EQ(t.FieldByName("Name").AsString(), "b");
    } else if (read == std::string("Locate")) {
      EXPECT_TRUE(t.Locate("Name", Variant("b")));
    } else if (read == std::string("Lookup")) {
      EXPECT_EQ(t.Lookup("Name", Variant("b"), "Code").AsInteger(), 2);
    } else {
      EXPECT_TRUE(t.FindKey({Variant("b")}));
    }
    EXPECT_EQ(t.RecordCount(), 2);

    t.Append();
    t.FieldByName("Name") = "c";
    EXPECT_NO_THROW(t.Post());
    EXPECT_EQ(t.FieldByName("Code").AsInteger(), 3);

    otherPosts("d");
    t.Append();
    t.FieldByName("Name") = "d";
    EXPECT_THROW(t.Post(), EKeyViolation);
    t.Cancel();
    const std::vector<std::pair<std::string, int>> rows = {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(folder.Rows(), rows);
    EXPECT_EQ(t.RecordCount(), 4);
  }
}

// Another program saved and then holds the folder past the wait: a move
// neither fails nor shows a half-made change; it keeps the rows read
// before (a computation over them goes on), and once the folder is free
// the next move takes the other's row in.
TEST(FolderLock, AMoveMeetingALongHoldKeepsTheRowsReadBeforeAndFollowsOnceFree) {
  TKeyedTable folder;
  TOpenTable open("Reader", folder.dir.Path(), "K.db");
  TTable& t = open.t;
  TChild other(nullptr, false, [&] { return SaveOutcome([&] { folder.Post("b"); }); });
  ASSERT_EQ(other.Wait(), kSaved);
  {
    TFolderHeldElsewhere held(folder.dir.Path());
    EXPECT_NO_THROW(t.First());
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName("Name").AsString(), "a");
  }
  EXPECT_TRUE(t.Locate("Name", Variant("b")));
  EXPECT_EQ(t.RecordCount(), 2);
}

// Another program holds the folder past the wait when a save of each kind
// comes: it is refused as busy with nothing written and the table open,
// and the same save goes through once the folder is free.
TEST(FolderLock, ASaveMeetingALongHoldIsRefusedAsBusyAndTheNextGoesThrough) {
  enum TKind { kPost, kBatch, kEmptying };
  for (TKind kind : {kPost, kBatch, kEmptying}) {
    SCOPED_TRACE(kind == kPost ? "post" : kind == kBatch ? "batch" : "emptying");
    TTwoTables folder;
    TOpenTable open("Saver", folder.dir.Path(), "A.db");
    TTable& t = open.t;
    auto save = [&] {
      if (kind == kEmptying) return t.EmptyTable();
      std::unique_ptr<TTableBatch> batch;
      if (kind == kBatch) batch = std::make_unique<TTableBatch>(std::vector<TTable*>{&t});
      t.Append();
      t.FieldByName("Name") = "mine";
      try {
        t.Post();
      } catch (...) {
        t.Cancel();
        throw;
      }
      if (batch) batch->Commit();
    };
    const std::string before = FileBytes(folder.dir / "A.db");
    {
      TFolderHeldElsewhere held(folder.dir.Path());
      EXPECT_THROW(save(), EFolderBusy);
    }
    EXPECT_EQ(FileBytes(folder.dir / "A.db"), before) << "nothing written";
    ASSERT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_NO_THROW(save());
    const std::vector<std::string> after =
        kind == kEmptying ? std::vector<std::string>{} : std::vector<std::string>{"first", "mine"};
    EXPECT_EQ(folder.Rows("A.db"), after);
    EXPECT_EQ(t.RecordCount(), static_cast<int>(after.size()));
  }
}

// The folder's lock file removed, or replaced by a rename, while a save
// holds it: a second program that comes then locks the new file, but never
// writes beside the first. Caught before its journal is in place, the
// first sees the other's save and is refused as busy; caught writing, it
// is waited for.
// Whoever reports a save has it on the disk, the table opens, and the lock
// file is still there.
TEST(FolderLock, ALockFileRemovedOrReplacedUnderASaveLetsNoSaveBesideIt) {
  struct TCase {
    const char* step;
    bool replace;
    TOutcome first;
  };
  const TCase cases[] = {
      {"begun", false, kBusy},          {"begun", true, kBusy},          {"journal created", false, kBusy},
      {"journal created", true, kBusy}, {"rows written", false, kSaved}, {"rows written", true, kSaved},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.replace ? "replaced" : "removed") + " at " + c.step);
    TTwoTables folder;
    const std::filesystem::path lock = TFolderLock::PathIn(folder.dir.Path());
    TChild first(c.step, true, [&] { return SaveOutcome([&] { folder.Post("A.db", "by the first"); }); });
    ASSERT_TRUE(first.Reached());
    if (c.replace) {
      std::ofstream(folder.dir / "copy.lck") << "";
      std::filesystem::rename(folder.dir / "copy.lck", lock);
    } else {
      std::filesystem::remove(lock);
    }
    TChild second("waiting", false, [&] { return SaveOutcome([&] { folder.Post("A.db", "by the second"); }); });
    // At its wait for the first, or done.
    second.Reached();
    first.Release();
    EXPECT_EQ(first.Wait(), c.first);
    EXPECT_EQ(second.Wait(), kSaved);
    std::vector<std::string> rows = {"first"};
    if (c.first == kSaved) rows.push_back("by the first");
    rows.push_back("by the second");
    EXPECT_EQ(folder.Rows("A.db"), rows);
    EXPECT_TRUE(std::filesystem::exists(lock));
  }
}

// Whether the folder's lock file is free for another program to lock now.
bool LockFileFree(const std::string& folder) {
  const std::string path = TFolderLock::PathIn(folder);
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool taken = TakeFileLock(fd, false, TLockWait::kOnce, path);
  ::close(fd);
  return taken;
}

// The folder's lock belongs to the open file it was taken on: opening and
// closing the lock file again elsewhere in the program, as a look over the
// folder's files does, keeps the folder held.
TEST(FolderLock, ClosingTheLockFileElsewhereInTheProgramKeepsTheFolderHeld) {
  TTwoTables folder;
  TFolderLock held(folder.dir.Path(), TFolderLock::TMode::Exclusive);
  ::close(::open(TFolderLock::PathIn(folder.dir.Path()).c_str(), O_RDONLY | O_CLOEXEC));
  TChild other(nullptr, false, [&] { return LockFileFree(folder.dir.Path()) ? kSaved : kBusy; });
  EXPECT_EQ(other.Wait(), kBusy);
}

// The lock file replaced by a rename, or removed, while a save holds the
// folder, and another program meeting it: already waiting for the folder
// when the file is replaced; come since, holding the new file at "begun"
// while the first commits; or, posting from a view opened before or
// opening the table, kept out past the wait by the first's change still
// under way. No two ever hold the folder at once: the one holding it holds
// the file the folder names, the one that finds a change still running is
// told the folder is busy, and every save reported is on the disk.
TEST(FolderLock, AProgramMeetingAReplacedLockFileHoldsTheFolderOnlyAlone) {
  enum class TMeets { AlreadyWaiting, HeldWhileTheFirstCommits, PostPastTheWait, OpenPastTheWait };
  const struct {
    const char* what;
    TMeets meets;
  } cases[] = {
      {"already waiting when the lock file is replaced", TMeets::AlreadyWaiting},
      {"held at \"begun\" while the first commits", TMeets::HeldWhileTheFirstCommits},
      {"posting, kept out past the wait by the first's change under way", TMeets::PostPastTheWait},
      {"opening, kept out past the wait by the first's change under way", TMeets::OpenPastTheWait},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTwoTables folder;
    const std::string dir = folder.dir.Path();
    auto saveAs = [&folder](const char* text) {
      return [&folder, text] { return SaveOutcome([&] { folder.Post("A.db", text); }); };
    };
    auto replaceLockFile = [&] {
      std::ofstream(folder.dir / "copy.lck") << "";
      std::filesystem::rename(folder.dir / "copy.lck", TFolderLock::PathIn(dir));
    };
    // The second program, its view of A read before the first begins.
    auto second = [&](std::vector<TStepAt> steps) {
      return std::make_unique<TChild>(std::move(steps), [&]() -> int {
        auto view = TParadoxFile::Open(folder.dir / "A.db", true, Any);
        ParadoxPause("ready");
        if (c.meets == TMeets::OpenPastTheWait) {
          try {
            TParadoxFile::Open(folder.dir / "A.db", false, Any);
            return kOpenedAfter;
          } catch (const EFolderBusy&) {
            return kBusy;
          } catch (const EDatabaseError&) {
            return kDamaged;
          }
        }
        std::vector<char> row = RowOfText(*view, "by the second");
        return SaveOutcome([&] { view->Append(row.data()); });
      });
    };
    int firstOutcome = 0, secondOutcome = 0;
    if (c.meets == TMeets::AlreadyWaiting) {
      auto other = second({{"ready", true}, {"waiting", false}, {"begun", true}});
      ASSERT_TRUE(other->Reached());
      TChild first("checked", true, saveAs("by the first"));
      ASSERT_TRUE(first.Reached());
      other->LetGo();
      ASSERT_TRUE(other->Reached());
      replaceLockFile();
      first.Release();
      firstOutcome = first.Wait();
      if (other->Reached()) {
        EXPECT_FALSE(LockFileFree(dir)) << "the second holds a file the folder no longer names";
      }
      other->Release();
      secondOutcome = other->Wait();
    } else if (c.meets == TMeets::HeldWhileTheFirstCommits) {
      TChild first("begun", true, saveAs("by the first"), "waiting");
      ASSERT_TRUE(first.Reached());
      replaceLockFile();
      TChild other("begun", true, saveAs("by the second"));
      ASSERT_TRUE(other.Reached());
      first.Release();
      first.Reached();  // waits for the second, or has ended
      other.Release();
      firstOutcome = first.Wait();
      secondOutcome = other.Wait();
    } else {
      auto other = second({{"ready", true}});
      ASSERT_TRUE(other->Reached());
      TChild first("rows written", true, saveAs("by the first"));
      ASSERT_TRUE(first.Reached());
      std::filesystem::remove(TFolderLock::PathIn(dir));
      other->Release();
      secondOutcome = other->Wait();
      EXPECT_EQ(secondOutcome, kBusy);
      first.Release();
      firstOutcome = first.Wait();
    }
    for (const int outcome : {firstOutcome, secondOutcome})
      EXPECT_TRUE(outcome == kSaved || outcome == kBusy || outcome == kChanged || outcome == kRefused)
          << "a save ended with " << outcome;
    std::vector<std::vector<std::string>> allowed = {{"first"}, {"first"}};
    for (auto [text, saved] :
         {std::pair{"by the first", firstOutcome == kSaved}, std::pair{"by the second", secondOutcome == kSaved}})
      if (saved) allowed[0].push_back(text);
    for (auto [text, saved] :
         {std::pair{"by the second", secondOutcome == kSaved}, std::pair{"by the first", firstOutcome == kSaved}})
      if (saved) allowed[1].push_back(text);
    std::vector<std::string> rows;
    ASSERT_NO_THROW(rows = folder.Rows("A.db"));
    EXPECT_TRUE(rows == allowed[0] || rows == allowed[1])
        << "A holds " << testing::PrintToString(rows) << "; the first ended with " << firstOutcome
        << ", the second with " << secondOutcome;
  }
}

// The folder's lock file removed, or replaced by a rename, once a read (an
// open, a view following another program's save, a save's read of its
// table) locked it and found no journal: another program then locks the
// new file and writes its change. The read meets that change half made, and takes the lock
// again, waiting for the other, and reads again, rather than calling the
// table damaged: it reads the table as the other program's save left it,
// and the save goes on after that save.
TEST(FolderLock, AReadWhoseLockFileGoesTakesTheLockAgainAndReadsAgain) {
  enum TRead { kOpen, kFollow, kSave };
  for (TRead read : {kOpen, kFollow, kSave}) {
    for (bool replace : {false, true}) {
      SCOPED_TRACE(std::string(read == kOpen     ? "an open"
                               : read == kFollow ? "a view following"
                                                 : "a save") +
                   (replace ? ", lock file replaced" : ", lock file removed"));
      TTwoTables folder;
      const std::filesystem::path lock = TFolderLock::PathIn(folder.dir.Path());
      TOpenTable open("Reader", folder.dir.Path(), "A.db");
      std::vector<std::string> after = {"first"};
      // A view looks for the lock only once the table changed.
      if (read == kFollow) {
        folder.Post("A.db", "by another");
        after.push_back("by another");
      }
      after.push_back("by the writer");
      if (read == kSave) after.push_back("by the reader");
      TChild reader(
          "reading", true,
          [&]() -> int {
            if (read == kSave) {
              return SaveOutcome([&] {
                open.t.Append();
                open.t.FieldByName("Name") = "by the reader";
                open.t.Post();
              });
            }
            try {
              std::vector<std::string> rows;
              if (read == kOpen) {
                rows = folder.Rows("A.db");
              } else {
                for (open.t.First(); !open.t.Eof(); open.t.Next())
                  rows.push_back(open.t.FieldByName("Name").AsString());
              }
              return rows == after ? kOpenedAfter : kRefused;
            } catch (const EDatabaseError&) {
              return kDamaged;
            }
          },
          "waiting");
      ASSERT_TRUE(reader.Reached());
      if (replace) {
        std::ofstream(folder.dir / "copy.lck") << "";
        std::filesystem::rename(folder.dir / "copy.lck", lock);
      } else {
        std::filesystem::remove(lock);
      }
      TChild writer("rows written", true, [&] { return SaveOutcome([&] { folder.Post("A.db", "by the writer"); }); });
      ASSERT_TRUE(writer.Reached());
      reader.Release();
      EXPECT_TRUE(reader.Reached()) << "the read did not wait for the writer";
      writer.Release();
      EXPECT_EQ(writer.Wait(), kSaved);
      EXPECT_EQ(reader.Wait(), read == kSave ? kSaved : kOpenedAfter);
      EXPECT_EQ(folder.Rows("A.db"), after);
    }
  }
}

// A tool putting a new lock file in place each time the program has
// locked the one before: the program does not go on taking the new one for
// ever. Past the lock's wait, an open and a save are refused as busy, and
// the table is as it was.
std::string replacingIn;

void ReplaceTheLockFileOnceLocked(const char* step) {
  if (std::strcmp(step, "locked") != 0) return;
  const std::string lock = TFolderLock::PathIn(replacingIn);
  std::ofstream(lock + ".new") << "";
  std::filesystem::rename(lock + ".new", lock);
}

TEST(FolderLock, ALockFileReplacedOverAndOverLeavesTheFolderBusy) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "a save" : "an open");
    TTwoTables folder;
    TChild child(nullptr, false, [&] {
      // Killed, rather than left spinning, should the wait have no end.
      ::alarm(30);
      std::unique_ptr<TParadoxFile> f;
      if (save) f = TParadoxFile::Open(folder.dir / "A.db", true, Any);
      replacingIn = folder.dir.Path();
      SetParadoxPauseHook(ReplaceTheLockFileOnceLocked);
      return SaveOutcome([&] {
        if (!save) {
          TParadoxFile::Open(folder.dir / "A.db", false, Any);
          return;
        }
        std::vector<char> row = RowOfText(*f, "mine");
        f->Append(row.data());
      });
    });
    EXPECT_EQ(child.Wait(), kBusy);
    EXPECT_EQ(folder.Rows("A.db"), std::vector<std::string>{"first"});
  }
}

// An open meets a change at each of its steps: a post before its journal
// is locked, with its rows written before their header, and down whole
// before its journal goes; a report table's emptying before its journal is
// locked. The open waits and reads the table before or after the change,
// and the change is not disturbed.
TEST(FolderLock, AnOpenDuringAnotherProgramsChangeReadsItBeforeOrAfter) {
  struct TCase {
    bool empties;  // else posts a row
    const char* step;
  };
  const TCase cases[] = {
      {false, "journal created"},
      {false, "rows written"},
      {false, "written"},
      {true, "journal created"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.empties ? "emptying, " : "post, ") + c.step);
    TTwoTables folder;
    const std::vector<std::string> before = {"first"}, after = c.empties ? std::vector<std::string>{}
                                                                         : std::vector<std::string>{"first", "saved"};
    TChild changing(c.step, true, [&] {
      if (c.empties)
        TParadoxFile::Open(folder.dir / "A.db", true, Any)->Empty();
      else
        folder.Post("A.db", "saved");
      return kSaved;
    });
    ASSERT_TRUE(changing.Reached());
    TChild opening("waiting", false, [&] {
      try {
        const std::vector<std::string> rows = folder.Rows("A.db");
        return rows == before ? kOpenedBefore : rows == after ? kOpenedAfter : kRefused;
      } catch (const EDatabaseError&) {
        return kDamaged;
      }
    });
    // Reached or not (the open may finish without waiting), it is let go.
    opening.Reached();
    changing.Release();
    EXPECT_EQ(changing.Wait(), kSaved);
    const int opened = opening.Wait();
    EXPECT_TRUE(opened == kOpenedBefore || opened == kOpenedAfter) << "the open ended with " << opened;
    EXPECT_EQ(folder.Rows("A.db"), after);
  }
}

// A save that holds the folder past the bounded wait: the other program is
// told that the data are being saved, not that they are damaged.
TEST(FolderLock, PastTheWaitTheOpenSaysAnotherProgramIsSaving) {
  TTwoTables folder;
  TChild saving("written", true, [&] {
    folder.Post("A.db", "saved");
    return kSaved;
  });
  ASSERT_TRUE(saving.Reached());
  EXPECT_THROW(TParadoxFile::Open(folder.dir / "B.db", false, Any), EFolderBusy);
  saving.Release();
  EXPECT_EQ(saving.Wait(), kSaved);
}

// The kinds of change a program makes to the folder of TTwoTables, and its
// open of A.
enum class TKind { Post, Batch, Emptying, Open };

const char* KindName(TKind kind) {
  switch (kind) {
    case TKind::Post: return "a post";
    case TKind::Batch: return "a batch of both tables";
    case TKind::Emptying: return "an emptying";
    case TKind::Open: return "an open";
  }
  return "";
}

// The rows of A and of B.
using TFolderRows = std::pair<std::vector<std::string>, std::vector<std::string>>;

// The folder as a change of the kind leaves it: a post adds its row to A, a
// batch to A and B, an emptying empties A.
TFolderRows Applied(TKind kind, const std::string& text, TFolderRows rows) {
  if (kind == TKind::Post || kind == TKind::Batch) rows.first.push_back(text);
  if (kind == TKind::Batch) rows.second.push_back(text);
  if (kind == TKind::Emptying) rows.first.clear();
  return rows;
}

// A program that opens A and B through the table layer, holds at "ready"
// when asked to, and then saves its change of the kind, writing text.
int OpenThenSave(TKind kind, const std::string& dir, const std::string& text, bool ready) {
  TSession session(text);
  session.AddPassword(kPw);
  TTable a, b;
  for (auto [t, name] : {std::pair{&a, "A.db"}, std::pair{&b, "B.db"}}) {
    t->SessionName = text;
    t->DatabaseName = dir;
    t->TableName = name;
    t->Open();
  }
  if (ready) ParadoxPause("ready");
  auto post = [&text](TTable& t) {
    t.Append();
    t.FieldByName("Name") = text;
    t.Post();
  };
  return SaveOutcome([&] {
    if (kind == TKind::Emptying) {
      a.EmptyTable();
    } else if (kind == TKind::Post) {
      post(a);
    } else {
      TTableBatch batch({&a, &b});
      post(a);
      post(b);
      batch.Commit();
    }
  });
}

// Each kind of change held at each of its named steps while another program
// saves (a post, a batch) or opens, the other having opened its tables
// before: whichever goes first, a program that reports its save has it on
// the disk whole, nothing is lost or doubled, a refused save wrote nothing
// and says the folder is busy or was changed meanwhile, and the open reads
// the folder as it was before the held change or after it.
TEST(FolderLock, EveryChangeHeldAtEachStepMeetsAnotherProgramSafely) {
  const std::pair<TKind, std::vector<const char*>> held[] = {
      {TKind::Post, {"begun", "checked", "journal created", "rows written", "written"}},
      {TKind::Batch, {"begun", "checked", "journal created", "rows written", "written"}},
      {TKind::Emptying, {"journal created"}},
  };
  const TFolderRows before = {{"first"}, {"first"}};
  for (const auto& [kind, steps] : held) {
    for (const char* step : steps) {
      for (const TKind other : {TKind::Post, TKind::Batch, TKind::Open}) {
        SCOPED_TRACE(testing::Message() << KindName(kind) << " held at \"" << step << "\", " << KindName(other));
        TTwoTables folder;
        const std::string dir = folder.dir.Path();
        const TFolderRows afterHeld = Applied(kind, "held", before);
        TChild otherChild(
            "ready", true,
            [&]() -> int {
              if (other != TKind::Open) return OpenThenSave(other, dir, "other", true);
              ParadoxPause("ready");
              try {
                const std::vector<std::string> rows = folder.Rows("A.db");
                return rows == before.first ? kOpenedBefore : rows == afterHeld.first ? kOpenedAfter : kRefused;
              } catch (const EFolderBusy&) {
                return kBusy;
              } catch (const EDatabaseError&) {
                return kDamaged;
              }
            },
            "waiting");
        ASSERT_TRUE(otherChild.Reached());
        TChild heldChild(step, true, [&] { return OpenThenSave(kind, dir, "held", false); });
        ASSERT_TRUE(heldChild.Reached()) << "the change never reached its step";
        otherChild.Release();
        otherChild.Reached();  // waits for the held change, or has ended
        heldChild.Release();
        const int heldOutcome = heldChild.Wait(), otherOutcome = otherChild.Wait();

        for (const int outcome : {heldOutcome, otherOutcome}) {
          if (outcome == kOpenedBefore || outcome == kOpenedAfter) continue;
          EXPECT_TRUE(outcome == kSaved || outcome == kBusy || outcome == kChanged) << "a save ended with " << outcome;
        }
        const bool heldSaved = heldOutcome == kSaved, otherSaved = otherOutcome == kSaved;
        if (other == TKind::Open) {
          EXPECT_TRUE(otherOutcome == kOpenedBefore || (heldSaved && otherOutcome == kOpenedAfter))
              << "the open ended with " << otherOutcome;
        }
        // The folder is what the saves reported leave, in one order or the other.
        std::vector<TFolderRows> allowed;
        for (const bool heldFirst : {true, false}) {
          TFolderRows rows = before;
          for (const bool held : {heldFirst, !heldFirst}) {
            if (held && heldSaved) rows = Applied(kind, "held", rows);
            if (!held && otherSaved) rows = Applied(other, "other", rows);
          }
          allowed.push_back(rows);
        }
        try {
          const TFolderRows found = {folder.Rows("A.db"), folder.Rows("B.db")};
          EXPECT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end())
              << "A holds " << testing::PrintToString(found.first) << ", B " << testing::PrintToString(found.second)
              << "; the held change ended with " << heldOutcome << ", the other with " << otherOutcome;
        } catch (const EDatabaseError& e) {
          ADD_FAILURE() << "the folder no longer opens: " << e.what();
        }
      }
    }
  }
}

}  // namespace
