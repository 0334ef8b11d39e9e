#include "tests/support/KilledAtStep.h"

#include <dlfcn.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <string>

namespace {

// The changes the child may still make; 0 when nothing counts.
int stepsLeft = 0;
// The child's folder syncs fail, as on a disk that reports an error.
bool folderSyncsFail = false;

// The child ends with this when a journal would not be found whole after a
// power cut at this moment.
constexpr int kJournalNotOnDisk = 3;

void Step() {
  if (stepsLeft > 0 && --stepsLeft == 0) ::raise(SIGKILL);
}

// What the child has done to each journal file, by inode: a journal guards
// its tables only once its bytes are synced and its name is in place and
// synced with its folder. A table is written, or a journal's name made,
// only under a journal on the disk whole.
struct TJournal {
  bool bytesSynced = true;
  bool inPlace = false;
  bool nameSynced = false;
};
std::map<ino_t, TJournal> journals;

std::string PathOf(int fd) {
  char link[64], path[4096];
  ::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// A journal's name or the name it is written under first; an open file
// whose name went since is shown with " (deleted)" after it.
bool IsJournal(std::string path) {
  if (path.ends_with(" (deleted)")) path.resize(path.size() - 10);
  return path.ends_with(".jnl") || path.ends_with(".jnl.new");
}

bool IsTable(const std::string& path) { return path.ends_with(".db"); }

ino_t InodeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_ino : 0;
}

[[noreturn]] void JournalNotOnDisk(const char* what) {
  ::fprintf(stderr, "%s\n", what);
  ::_exit(kJournalNotOnDisk);
}

void Written(int fd) {
  if (stepsLeft == 0) return;
  const std::string path = PathOf(fd);
  if (IsJournal(path)) {
    journals[InodeOf(fd)].bytesSynced = false;
  } else if (IsTable(path)) {
    for (const auto& [inode, j] : journals)
      if (j.inPlace && (!j.bytesSynced || !j.nameSynced))
        JournalNotOnDisk("a table was written before its journal was on the disk whole");
  }
}

void Synced(int fd) {
  if (stepsLeft == 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    for (auto& [inode, j] : journals)
      if (j.inPlace) j.nameSynced = true;
  } else if (auto j = journals.find(st.st_ino); j != journals.end()) {
    j->second.bytesSynced = true;
  }
}

void Named(const char* to) {
  if (stepsLeft == 0 || !IsJournal(to)) return;
  struct stat st {};
  if (::stat(to, &st) != 0) return;
  TJournal& j = journals[st.st_ino];
  if (!j.bytesSynced) JournalNotOnDisk("a journal was given its name before its bytes were on the disk");
  j.inPlace = true;
  j.nameSynced = false;
}

void Unnamed(const char* path) {
  if (stepsLeft == 0 || !IsJournal(path)) return;
  struct stat st {};
  if (::stat(path, &st) == 0 && st.st_nlink <= 1) journals.erase(st.st_ino);
}

// The table writes still to come before one fails; 0 when none fails.
int tableWritesLeft = 0;
int tableWriteError = 0;
bool tableWritesFailAfter = false;
bool tableWriteFailed = false;

// Whether this change of a table's file fails, as TTableWritesFailing asks.
bool TableWriteFails(int fd) {
  if (tableWritesLeft == 0 && !tableWriteFailed) return false;
  if (!IsTable(PathOf(fd))) return false;
  if (tableWriteFailed) {
    if (!tableWritesFailAfter) return false;
  } else if (--tableWritesLeft > 0) {
    return false;
  }
  tableWriteFailed = true;
  errno = tableWriteError;
  return true;
}

template <typename F>
F Next(F, const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// The system's own calls, each counted as a step first.
extern "C" {

ssize_t pwrite(int fd, const void* data, size_t n, off_t at) {
  static const auto next = Next(&pwrite, "pwrite");
  Written(fd);
  Step();
  if (TableWriteFails(fd)) return -1;
  return next(fd, data, n, at);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off64_t at) {
  static const auto next = Next(&pwrite64, "pwrite64");
  Written(fd);
  Step();
  if (TableWriteFails(fd)) return -1;
  return next(fd, data, n, at);
}

int ftruncate(int fd, off_t n) noexcept {
  static const auto next = Next(&ftruncate, "ftruncate");
  Written(fd);
  Step();
  if (TableWriteFails(fd)) return -1;
  return next(fd, n);
}

int ftruncate64(int fd, off64_t n) noexcept {
  static const auto next = Next(&ftruncate64, "ftruncate64");
  Written(fd);
  Step();
  if (TableWriteFails(fd)) return -1;
  return next(fd, n);
}

int fdatasync(int fd) {
  static const auto next = Next(&fdatasync, "fdatasync");
  Step();
  if (TableWriteFails(fd)) return -1;
  const int r = next(fd);
  if (r == 0) Synced(fd);
  return r;
}

int fsync(int fd) {
  static const auto next = Next(&fsync, "fsync");
  Step();
  if (TableWriteFails(fd)) return -1;
  struct stat st {};
  if (folderSyncsFail && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EIO;
    return -1;
  }
  const int r = next(fd);
  if (r == 0) Synced(fd);
  return r;
}

int link(const char* from, const char* to) noexcept {
  static const auto next = Next(&link, "link");
  Step();
  const int r = next(from, to);
  if (r == 0) Named(to);
  return r;
}

int unlink(const char* path) noexcept {
  static const auto next = Next(&unlink, "unlink");
  Unnamed(path);
  Step();
  return next(path);
}

int rename(const char* from, const char* to) noexcept {
  static const auto next = Next(&rename, "rename");
  Step();
  const int r = next(from, to);
  if (r == 0) Named(to);
  return r;
}

}  // extern "C"

namespace {

// Runs work in a child process; its exit status.
int RunInChild(int step, bool failFolderSyncs, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    stepsLeft = step;
    folderSyncsFail = failFolderSyncs;
    try {
      work();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace

bool RunKilledAtStep(int step, const std::function<void()>& work) {
  const int status = RunInChild(step, false, work);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == kJournalNotOnDisk)
      << "a journal was not on the disk whole when it had to be, killed at step " << step;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the work failed, killed at step " << step;
  return false;
}

bool FailsWithFolderSyncsFailing(const std::function<void()>& work) {
  // Steps are counted, and never reached, so that journals are watched too.
  const int status = RunInChild(INT_MAX, true, work);
  EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2))
      << "the work ended otherwise than by finishing or raising";
  return WIFEXITED(status) && WEXITSTATUS(status) == 2;
}

TTableWritesFailing::TTableWritesFailing(int n, int error, bool andAfter) {
  tableWritesLeft = n;
  tableWriteError = error;
  tableWritesFailAfter = andAfter;
  tableWriteFailed = false;
}

TTableWritesFailing::~TTableWritesFailing() {
  tableWritesLeft = 0;
  tableWriteFailed = false;
}

bool TTableWritesFailing::Failed() const { return tableWriteFailed; }
