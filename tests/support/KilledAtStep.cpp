#include "tests/support/KilledAtStep.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The changes the child may still make; 0 when nothing counts.
int stepsLeft = 0;

void Step() {
  if (stepsLeft > 0 && --stepsLeft == 0) ::raise(SIGKILL);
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
  Step();
  return next(fd, data, n, at);
}

ssize_t pwrite64(int fd, const void* data, size_t n, off64_t at) {
  static const auto next = Next(&pwrite64, "pwrite64");
  Step();
  return next(fd, data, n, at);
}

int ftruncate(int fd, off_t n) noexcept {
  static const auto next = Next(&ftruncate, "ftruncate");
  Step();
  return next(fd, n);
}

int ftruncate64(int fd, off64_t n) noexcept {
  static const auto next = Next(&ftruncate64, "ftruncate64");
  Step();
  return next(fd, n);
}

int fdatasync(int fd) {
  static const auto next = Next(&fdatasync, "fdatasync");
  Step();
  return next(fd);
}

int fsync(int fd) {
  static const auto next = Next(&fsync, "fsync");
  Step();
  return next(fd);
}

int link(const char* from, const char* to) noexcept {
  static const auto next = Next(&link, "link");
  Step();
  return next(from, to);
}

int unlink(const char* path) noexcept {
  static const auto next = Next(&unlink, "unlink");
  Step();
  return next(path);
}

int rename(const char* from, const char* to) noexcept {
  static const auto next = Next(&rename, "rename");
  Step();
  return next(from, to);
}

}  // extern "C"

bool RunKilledAtStep(int step, const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    stepsLeft = step;
    try {
      work();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the work failed, killed at step " << step;
  return false;
}
