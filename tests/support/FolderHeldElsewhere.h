#pragma once
// Another program holding a Data folder alone, as while it saves: a child
// process takes the folder's lock and keeps it until this object goes. The
// constructor returns once the lock is held, so whatever the test does next
// meets a held folder.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/bde/FolderLock.h"

// Another program holding something of the folder's (its lock, a journal's
// file lock) until this object goes: take runs in a child process, which
// keeps what it took until it is let go, and returns false when it could
// not take it. The constructor returns once it is held.
class THeldElsewhere {
 public:
  THeldElsewhere(const char* what, const std::function<bool()>& take) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {
      ::close(held[0]);
      ::close(release[1]);
      if (!take()) ::_exit(1);
      const char c = 'h';
      (void)!::write(held[1], &c, 1);
      char got;
      (void)!::read(release[0], &got, 1);
      ::_exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    release_ = release[1];
    char c;
    if (::read(held[0], &c, 1) != 1) ADD_FAILURE() << "the other program did not take " << what;
    ::close(held[0]);
  }
  // Lets the other program go and waits until it has let go of what it held.
  ~THeldElsewhere() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  THeldElsewhere(const THeldElsewhere&) = delete;
  THeldElsewhere& operator=(const THeldElsewhere&) = delete;

 private:
  pid_t child_ = -1;
  int release_ = -1;
};

class TFolderHeldElsewhere : public THeldElsewhere {
 public:
  // The lock is never released in the child: it ends with the child.
  explicit TFolderHeldElsewhere(const std::string& folder)
      : THeldElsewhere("the folder", [folder] {
          new TFolderLock(folder, TFolderLock::TMode::Exclusive);
          return true;
        }) {}
};
