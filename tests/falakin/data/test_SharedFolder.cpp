// A run folder a team of planners shares under accounts of their own: what
// one program makes there takes the folder's sharing, so a colleague's
// program opens the folder and saves, and the first reads that save and
// takes up the journal of one cut short; a folder of one owner, even one its
// group may enter and read, stays that owner's alone.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "platform/bde/FolderLock.h"
#include "tests/falakin/data/YearStation.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

// Two planners and the group they share; neither is in the other's own group.
constexpr uid_t kFirst = 64001, kSecond = 64002;
constexpr gid_t kFirstOwn = 64003, kSecondOwn = 64004, kTeam = 64010;

void Signal(int fd) { (void)!::write(fd, "x", 1); }
bool Await(int fd) {
  char c;
  return ::read(fd, &c, 1) == 1;
}

// Runs body in a child process under the planner's account; returns its pid.
template <class Body>
pid_t AsPlanner(uid_t uid, gid_t own, const std::string& run, Body body) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  int code = 90;
  if (::setgroups(1, &kTeam) == 0 && ::setgid(own) == 0 && ::setuid(uid) == 0 && ::chdir(run.c_str()) == 0) {
    try {
      code = body();
    } catch (...) {
      code = 91;
    }
  }
  ::_exit(code);
}

int ExitCode(pid_t pid) {
  int status = -1;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(SharedFolder, WhatAProgramMakesTakesTheRunFoldersSharing) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root: the second planner is a child process that takes another account's user id";
  const struct {
    const char* what;
    mode_t run;
    gid_t group;
    mode_t file, data;
    bool colleague;
  } cases[] = {
      {"shared with the team, setgid", 02770, kTeam, 0660, 02770, true},
      {"shared with the team, files of the first planner's own group", 0770, kTeam, 0660, 0770, true},
      {"the first planner's alone", 0700, kFirstOwn, 0600, 0700, false},
      {"the first planner's, its group may read it", 0755, kFirstOwn, 0600, 0700, false},
      {"the first planner's, its group may enter it", 0750, kFirstOwn, 0600, 0700, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder base;
    ASSERT_EQ(::chmod(base.Path().c_str(), 0711), 0);
    const std::string run = base / "run";
    ASSERT_EQ(::mkdir(run.c_str(), 0700), 0);
    ASSERT_EQ(::chown(run.c_str(), kFirst, c.group), 0);
    ASSERT_EQ(::chmod(run.c_str(), c.run), 0);

    int toFirst[2], fromFirst[2];
    ASSERT_EQ(::pipe(toFirst), 0);
    ASSERT_EQ(::pipe(fromFirst), 0);
    const pid_t first = AsPlanner(kFirst, kFirstOwn, run, [&] {
      ::umask(022);
      CreateFalakinDataFolder(run, true);
      TfmDataModule dm;
      Signal(fromFirst[1]);
      if (!Await(toFirst[0])) return 1;  // the colleague has saved
      if (c.colleague) {
        if (!dm.tbOstan.Locate("Name", Variant(Fa("قم")))) return 2;
        if (dm.tbmStation.RecordCount() != 1 || dm.tbdStation.RecordCount() != 365) return 3;
      }
      SaveYearStation(dm, Fa("یزد"));
      return 0;
    });
    ASSERT_TRUE(Await(fromFirst[0])) << "the first planner's program did not open the folder";
    if (c.colleague) {
      const pid_t second = AsPlanner(kSecond, kSecondOwn, run, [] {
        TfmDataModule dm;
        dm.tbOstan.Append();
        dm.tbOstan.FieldByName("Name") = Fa("قم");
        dm.tbOstan.FieldByName("CName") = PersianSortKey(Fa("قم"));
        dm.tbOstan.Post();
        SaveYearStation(dm, Fa("قم"));
        // A later save ended, as by a kill, once its tables are written:
        // its journal is left for the first planner's program to take up.
        SetParadoxPauseHook([](const char* step) {
          if (std::string(step) == "written") ::_exit(0);
        });
        dm.tbPlt.Append();
        dm.tbPlt.FieldByName("Name") = Fa("گندم");
        dm.tbPlt.Post();
        return 4;
      });
      EXPECT_EQ(ExitCode(second), 0) << "the colleague's program opens the folder and saves";
    }
    Signal(toFirst[1]);
    EXPECT_EQ(ExitCode(first), 0) << "the first program reads the colleague's save and saves after it";
    for (int fd : {toFirst[0], toFirst[1], fromFirst[0], fromFirst[1]})
      ::close(fd);

    struct stat data {};
    ASSERT_EQ(::stat((run + "/Data").c_str(), &data), 0);
    EXPECT_EQ(data.st_mode & 07777, c.data);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run)) {
      struct stat st {};
      ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
      if (!S_ISREG(st.st_mode)) continue;
      ++files;
      EXPECT_EQ(st.st_mode & 07777, c.file) << entry.path();
      EXPECT_EQ(st.st_gid, c.group) << entry.path();
    }
    EXPECT_EQ(files, 12) << "settings, ten tables and the lock";
  }
}
