#pragma once
// The lock that orders the programs working on one Data folder at once. A
// change holds it alone from its check that the tables are as this program
// read them until its journal is gone; a reader shares it while it reads a
// table, so that it never meets a change half made. It is an open file
// description's lock on a file of the folder: the kind NFS carries to its
// server, that a second descriptor of the same program conflicts with, and
// that closing some other descriptor of the file does not drop.

#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/bde/DbErrors.h"

class TFolderLock {
 public:
  enum class TMode { Shared, Exclusive };
  static constexpr const char* kName = "tables.lck";

  // Waits a few seconds for the other programs (or for a lock file that
  // keeps being replaced to stay), then raises EFolderBusy;
  // raises EDatabaseError when the folder's file system gives no locks.
  // The lock belongs to the program: one held already in the folder is
  // shared by a nested one, and a shared one is made exclusive while an
  // exclusive one nests in it.
  TFolderLock(const std::string& folder, TMode mode);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  static std::string PathIn(const std::string& folder) { return folder + "/" + kName; }

  // Whether the lock still keeps the others out: true when the lock file
  // is still the one locked. Otherwise the lock is taken again on the file
  // the folder names now, waiting as the constructor does, and false tells
  // that another program may have changed the tables meanwhile.
  bool StillHeld();

  struct TEntry;  // the program's hold on one folder

 private:
  TEntry* entry_ = nullptr;
  TMode mode_;
};

// The wait of the table layer's locks: a few seconds, polled with back-off,
// shared by every try of one wait, so that a lock file replaced over and
// over ends the wait as surely as a program holding the lock does.
class TBoundedWait {
 public:
  TBoundedWait();
  // Waits a little longer each time, telling "waiting" the first time;
  // false, without waiting, once the few seconds are over.
  bool Pause();

 private:
  std::chrono::steady_clock::time_point deadline_;
  useconds_t pause_ = 500;
  bool told_ = false;
};

// The one rule of the table layer's locks, the folder's and a journal's:
// an open file description's lock on the whole file, polled with back-off
// for a few seconds (kBounded) or tried once. True once taken; false when
// another program holds it. Raises EDatabaseError when the file system
// gives no locks or the lock fails otherwise.
enum class TLockWait { kOnce, kBounded };
bool TakeFileLock(int fd, bool exclusive, TLockWait wait, const std::string& path);
// Whether path names the open file fd still: the same device and inode,
// and not removed. A lock counts only on such a file: one on a file that
// was removed or renamed over keeps no one out.
bool PathNamesFile(int fd, const std::string& path);

// Raises EFolderBusy: another program holds the folder, or keeps changing
// its lock file, past the wait.
[[noreturn]] void FolderBusy(const std::string& folder);

// Tests stop a change or a read at one of its named steps here, to meet it
// from another process. Nothing is set in the programs.
using TPauseHook = void (*)(const char* step);
void SetParadoxPauseHook(TPauseHook hook);
void ParadoxPause(const char* step);
