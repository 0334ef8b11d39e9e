#pragma once
// What an open of a table costs a fresh process, so that a test can see a
// refusal that came only after reading or holding what it should not have.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxFile.h"

// The processor time, the growth of the resident memory, the bytes read
// from files, and whether the open refused the file.
struct TOpenCost {
  bool refused = false;
  double cpuSeconds = 0;
  long memoryKb = 0;
  long long readBytes = 0;
};

// The bytes this process has read through read calls so far.
inline long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long n = 0;
  while (io >> key >> n)
    if (key == "rchar:") return n;
  return -1;
}

inline TOpenCost CostOfOpen(const std::string& path) {
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFd[0]);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    rusage before{}, after{};
    const long long readBefore = BytesReadSoFar();
    ::getrusage(RUSAGE_SELF, &before);
    TOpenCost cost;
    try {
      TParadoxFile::Open(path, false, [](uint32_t) { return true; });
    } catch (const EDatabaseError&) {
      cost.refused = true;
    }
    ::getrusage(RUSAGE_SELF, &after);
    cost.cpuSeconds =
        seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime);
    cost.memoryKb = after.ru_maxrss - before.ru_maxrss;
    cost.readBytes = BytesReadSoFar() - readBefore;
    const bool sent = ::write(pipeFd[1], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeFd[1]);
  TOpenCost cost;
  const bool got = ::read(pipeFd[0], &cost, sizeof cost) == static_cast<ssize_t>(sizeof cost);
  ::close(pipeFd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(got) << "the open's process did not report";
  return cost;
}
