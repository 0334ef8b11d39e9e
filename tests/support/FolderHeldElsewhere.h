#pragma once
// Another program holding a Data folder alone, as while it saves: a child
// process takes the folder's lock and keeps it until this object goes. The
// constructor returns once the lock is held, so whatever the test does next
// meets a held folder.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/bde/FolderLock.h"

class TFolderHeldElsewhere {
 public:
  explicit TFolderHeldElsewhere(const std::string& folder) {
    int held[2], release[2];
    if (::pipe(held) != 0 || ::pipe(release) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    child_ = ::fork();
    if (child_ == 0) {
      ::close(held[0]);
      ::close(release[1]);
      TFolderLock lock(folder, TFolderLock::TMode::Exclusive);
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
    if (::read(held[0], &c, 1) != 1) ADD_FAILURE() << "the other program did not take the folder";
    ::close(held[0]);
  }
  // Lets the other program go and waits until it has let the folder go.
  ~TFolderHeldElsewhere() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  TFolderHeldElsewhere(const TFolderHeldElsewhere&) = delete;
  TFolderHeldElsewhere& operator=(const TFolderHeldElsewhere&) = delete;

 private:
  pid_t child_ = -1;
  int release_ = -1;
};
