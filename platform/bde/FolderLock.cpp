#include "platform/bde/FolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>

#include "platform/files/SafeFiles.h"

struct TFolderLock::TEntry {
  dev_t dev = 0;
  ino_t ino = 0;
  std::string folder;
  int fd = -1;  // -1: a folder no one can write in, read without a lock
  int shared = 0, exclusive = 0;
};

namespace {

// Long enough for any save of these programs, short enough that a person
// is told rather than left waiting.
constexpr auto kWait = std::chrono::seconds(5);

std::mutex entriesLock;
// Made at its first use: a table may be opened while the program's statics
// are still being made.
std::list<TFolderLock::TEntry>& Entries() {
  static std::list<TFolderLock::TEntry> entries;
  return entries;
}
TPauseHook pauseHook = nullptr;

[[noreturn]] void LockFailed(const std::string& folder, const char* what) {
  throw EDatabaseError("Data folder " + folder + ": " + what + ": " + std::strerror(errno));
}

bool NoLocks(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL; }

bool TryLock(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0)
    if (errno != EINTR) return false;
  return true;
}

// A folder on a medium or with rights that let no one here write the lock
// file is read without it: only a program that can write there saves.
int OpenLockFile(const std::string& folder, TFolderLock::TMode mode) {
  const std::string path = TFolderLock::PathIn(folder);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0 || mode == TFolderLock::TMode::Exclusive || (errno != EACCES && errno != EROFS)) {
    if (fd < 0) LockFailed(folder, "cannot open its lock file");
    // Every program sharing the folder takes this lock, whoever made it.
    if (!ShareAsFolder(fd, path)) {
      ::close(fd);
      LockFailed(folder, "cannot share its lock file with the folder's group");
    }
    return fd;
  }
  fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) LockFailed(folder, "cannot open its lock file");
  return fd;
}

// Polled rather than waited on in the kernel, which gives no bound; with
// no wait, tried once.
bool TakeWithin(int fd, bool exclusive, TBoundedWait* wait, const std::string& path) {
  const short type = exclusive ? F_WRLCK : F_RDLCK;
  while (!TryLock(fd, type)) {
    if (NoLocks(errno))
      LockFailed(path, "its file system gives no locks, so programs sharing it cannot keep out of each other's saves");
    if (errno != EAGAIN && errno != EACCES) LockFailed(path, "cannot lock");
    if (!wait || !wait->Pause()) return false;
  }
  return true;
}

// Takes the lock on the lock file the folder names, opening it afresh as
// long as the file locked is no longer that one, within one bounded wait:
// a tool putting a new lock file in place over and over leaves the folder
// busy, as a program holding it does.
void Take(TFolderLock::TEntry& e, TFolderLock::TMode mode) {
  const std::string path = TFolderLock::PathIn(e.folder);
  TBoundedWait wait;
  while (e.fd >= 0) {
    if (!TakeWithin(e.fd, mode == TFolderLock::TMode::Exclusive, &wait, path)) FolderBusy(e.folder);
    ParadoxPause("locked");
    if (PathNamesFile(e.fd, path)) return;
    const int fd = OpenLockFile(e.folder, mode);
    ::close(e.fd);
    e.fd = fd;
    if (!wait.Pause()) FolderBusy(e.folder);
  }
}

}  // namespace

TBoundedWait::TBoundedWait() : deadline_(std::chrono::steady_clock::now() + kWait) {}

bool TBoundedWait::Pause() {
  if (std::chrono::steady_clock::now() >= deadline_) return false;
  if (!told_) {
    ParadoxPause("waiting");
    told_ = true;
  }
  ::usleep(pause_);
  pause_ = std::min<useconds_t>(pause_ * 2, 10000);
  return true;
}

bool TakeFileLock(int fd, bool exclusive, TLockWait wait, const std::string& path) {
  if (wait == TLockWait::kOnce) return TakeWithin(fd, exclusive, nullptr, path);
  TBoundedWait bounded;
  return TakeWithin(fd, exclusive, &bounded, path);
}

void FolderBusy(const std::string& folder) {
  throw EFolderBusy("Data folder " + folder + ": another program is saving the data");
}

bool PathNamesFile(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

TFolderLock::TFolderLock(const std::string& folder, TMode mode) : mode_(mode) {
  std::lock_guard<std::mutex> guard(entriesLock);
  std::list<TEntry>& entries = Entries();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) LockFailed(folder, "cannot lock");
  auto it = entries.begin();
  while (it != entries.end() && !(it->dev == st.st_dev && it->ino == st.st_ino))
    ++it;
  const bool fresh = it == entries.end();
  if (fresh) it = entries.insert(entries.end(), TEntry{st.st_dev, st.st_ino, folder, OpenLockFile(folder, mode), 0, 0});
  TEntry& e = *it;
  try {
    if (fresh || (mode == TMode::Exclusive && e.exclusive == 0)) Take(e, mode);
  } catch (...) {
    if (fresh) {
      if (e.fd >= 0) ::close(e.fd);
      entries.erase(it);
    }
    throw;
  }
  ++(mode == TMode::Exclusive ? e.exclusive : e.shared);
  entry_ = &e;
}

TFolderLock::~TFolderLock() {
  std::lock_guard<std::mutex> guard(entriesLock);
  TEntry& e = *entry_;
  --(mode_ == TMode::Exclusive ? e.exclusive : e.shared);
  if (e.shared + e.exclusive == 0) {
    if (e.fd >= 0) ::close(e.fd);
    Entries().remove_if([&](const TEntry& x) { return &x == &e; });
  } else if (mode_ == TMode::Exclusive && e.exclusive == 0 && e.fd >= 0) {
    // Back to the shared lock it nested in; taking less never waits.
    TryLock(e.fd, F_RDLCK);
  }
}

bool TFolderLock::StillHeld() {
  std::lock_guard<std::mutex> guard(entriesLock);
  TEntry& e = *entry_;
  if (e.fd < 0 || PathNamesFile(e.fd, PathIn(e.folder))) return true;
  const TMode mode = e.exclusive > 0 ? TMode::Exclusive : TMode::Shared;
  const int fd = OpenLockFile(e.folder, mode);
  ::close(e.fd);
  e.fd = fd;
  Take(e, mode);
  return false;
}

void SetParadoxPauseHook(TPauseHook hook) { pauseHook = hook; }

void ParadoxPause(const char* step) {
  if (pauseHook) pauseHook(step);
}
