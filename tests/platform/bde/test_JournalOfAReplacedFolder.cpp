// A change whose Data folder is replaced while it runs (renamed away, and
// another folder renamed into its place) finds a journal of its own name in
// the folder there: another program's, whose change still needs it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/ParadoxJournal.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* kPw = "Jr7nLq2wXv9cTb4";

bool Any(uint32_t) { return true; }

void PostTo(const std::string& table, const std::string& text) {
  auto f = TParadoxFile::Open(table, true, Any);
  std::vector<char> row = RowOfText(*f, text);
  f->Append(row.data());
}

std::vector<std::string> RowsOf(const std::string& table) {
  auto f = TParadoxFile::Open(table, false, Any);
  std::vector<std::string> rows;
  for (int i = 0; i < f->RecordCount(); ++i)
    rows.push_back(DecodeParadoxField(f->Record(i), f->Fields()[0]).AsString());
  return rows;
}

// The pipes between this program and the other one, as the other's pause
// hook sees them.
int stoppedAt = -1, toldToFinish = -1;

// In the other program: its post stops once its rows are down, its journal
// still there, until it is told to finish.
void StopWhenWritten(const char* step) {
  if (std::string(step) != "written") return;
  const char c = 'w';
  (void)!::write(stoppedAt, &c, 1);
  char got;
  (void)!::read(toldToFinish, &got, 1);
}

// Another program that, once told, posts "other" to a table, and stops with
// its change written and its journal on the disk until told to finish.
class TOtherProgram {
 public:
  explicit TOtherProgram(const std::string& table) {
    int go[2], stopped[2], finish[2];
    if (::pipe(go) != 0 || ::pipe(stopped) != 0 || ::pipe(finish) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {
      ::close(go[1]);
      ::close(stopped[0]);
      ::close(finish[1]);
      stoppedAt = stopped[1];
      toldToFinish = finish[0];
      char c;
      if (::read(go[0], &c, 1) != 1) ::_exit(2);
      SetParadoxPauseHook(StopWhenWritten);
      int code = 0;
      try {
        PostTo(table, "other");
      } catch (...) {
        code = 1;
      }
      ::_exit(code);
    }
    ::close(go[0]);
    ::close(stopped[1]);
    ::close(finish[0]);
    go_ = go[1];
    stopped_ = stopped[0];
    finish_ = finish[1];
  }
  ~TOtherProgram() { Finish(); }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;

  // Returns once its change is written, its journal down.
  bool PostUntilWritten() {
    const char c = 'g';
    char got;
    return ::write(go_, &c, 1) == 1 && ::read(stopped_, &got, 1) == 1;
  }
  // Lets it finish; whether its post went through.
  bool Finish() {
    if (child_ <= 0) return false;
    for (int* fd : {&go_, &stopped_, &finish_})
      if (*fd >= 0) ::close(std::exchange(*fd, -1));
    int status = 0;
    ::waitpid(std::exchange(child_, -1), &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t child_ = -1;
  int go_ = -1, stopped_ = -1, finish_ = -1;
};

// What the rename at this program's step does.
struct TReplacement {
  std::string data, gone, other;
  TOtherProgram* program = nullptr;
  bool otherWritten = false;
  ino_t journal = 0;  // the other program's journal, as it stood
};
TReplacement* replacement = nullptr;

void ReplaceWhenWritten(const char* step) {
  if (!replacement || std::string(step) != "written") return;
  TReplacement& r = *replacement;
  replacement = nullptr;
  fs::rename(r.data, r.gone);
  fs::rename(r.other, r.data);
  r.otherWritten = r.program->PostUntilWritten();
  struct stat st {};
  if (::stat((r.data + "/A.db.jnl").c_str(), &st) == 0) r.journal = st.st_ino;
}

}  // namespace

// This program's post has written its rows when the folder is replaced;
// another program, in the folder put in its place, is at the same step of a
// post to the table of the same name. The post here is refused as busy and
// removes nothing by its journal's name, which now leads into the new
// folder: the other program's journal stays, and its post goes through.
TEST(JournalOfAReplacedFolder, AChangeLeavesAnotherProgramsJournalOfItsNameAlone) {
  TempFolder root;
  TReplacement r{root / "Data", root / "Data.gone", root / "Other"};
  for (const std::string& folder : {r.data, r.other}) {
    fs::create_directory(folder);
    CreateParadoxTable(folder + "/A.db", {{"Name", TFieldType::ftString, 20}}, 0, kPw);
    PostTo(folder + "/A.db", "first");
  }
  // It posts to the table the folder holds once replaced.
  TOtherProgram other(r.data + "/A.db");
  r.program = &other;
  auto table = TParadoxFile::Open(r.data + "/A.db", true, Any);
  std::vector<char> row = RowOfText(*table, "mine");

  replacement = &r;
  SetParadoxPauseHook(ReplaceWhenWritten);
  EXPECT_THROW(table->Append(row.data()), EFolderBusy);
  SetParadoxPauseHook(nullptr);
  ASSERT_TRUE(r.otherWritten) << "the other program's post never reached its step";

  struct stat st {};
  ASSERT_EQ(::stat((r.data + "/A.db.jnl").c_str(), &st), 0) << "the other program's journal was removed";
  EXPECT_EQ(st.st_ino, r.journal);
  EXPECT_TRUE(other.Finish());
  EXPECT_FALSE(fs::exists(r.data + "/A.db.jnl"));
  EXPECT_EQ(RowsOf(r.data + "/A.db"), (std::vector<std::string>{"first", "other"}));
}
