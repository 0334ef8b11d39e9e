// The private folder of a FALAKIN's report tables: made beside the program's
// settings where the temporary folder will not hold it, named in the failure
// where nothing will; taken away by the next start once its program no
// longer runs, however that ended, and never while it runs.
#include "falakin/data/ReportFolder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/PrintDM.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFiles.h"

namespace fs = std::filesystem;

namespace {

// TMPDIR for as long as it lives.
class TTemporaryFolderSet {
 public:
  explicit TTemporaryFolderSet(const std::string& path) {
    if (const char* was = std::getenv("TMPDIR")) was_ = was;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~TTemporaryFolderSet() {
    if (was_)
      ::setenv("TMPDIR", was_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> was_;
};

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ReportFolders(const std::string& place) {
  std::vector<std::string> found;
  for (const std::string& name : Names(place))
    if (name.starts_with("falakin-report-")) found.push_back(name);
  return found;
}

void Fill(const std::string& folder) { std::ofstream(folder + "/9.db") << "report rows"; }

// A program in a child process that makes its folder, tells its path and
// then waits on the pipe until the parent closes it (or kills it).
struct TProgram {
  pid_t pid = -1;
  int release = -1;
  std::string folder;

  explicit TProgram(const std::string& place) {
    int made[2], hold[2];
    if (::pipe(made) != 0 || ::pipe(hold) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(made[0]);
      ::close(hold[1]);
      {
        TReportFolder mine({place}, Fill);
        (void)!::write(made[1], mine.Path().data(), mine.Path().size());
        ::close(made[1]);
        char c;
        (void)!::read(hold[0], &c, 1);
      }
      ::_exit(0);
    }
    ::close(made[1]);
    ::close(hold[0]);
    release = hold[1];
    char path[4096];
    ssize_t n = 0, got;
    while ((got = ::read(made[0], path + n, sizeof path - n)) > 0)
      n += got;
    ::close(made[0]);
    folder.assign(path, static_cast<size_t>(n));
  }
  int End() {
    ::close(release);
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

}  // namespace

TEST(ReportFolder, AStartTakesAwayTheFoldersOfProgramsNoLongerRunningAndNeverALiveOnes) {
  TempFolder place;
  TProgram running(place.Path()), killed(place.Path());
  ASSERT_FALSE(running.folder.empty());
  ASSERT_FALSE(killed.folder.empty());
  ::kill(killed.pid, SIGKILL);
  killed.End();
  ASSERT_TRUE(fs::exists(killed.folder + "/9.db")) << "a killed program cannot take its folder away";
  // A start stopped between making its folder and marking it, or a program
  // of before the markers.
  ASSERT_EQ(::mkdir((place / "falakin-report-unmarked").c_str(), 0700), 0);
  Fill(place / "falakin-report-unmarked");
  std::ofstream(place / "falakin-report-notes") << "not a folder: not ours to take";

  {
    TReportFolder next({place.Path()}, Fill);
    EXPECT_TRUE(fs::exists(running.folder + "/9.db")) << "a running program's folder was touched";
    EXPECT_TRUE(fs::exists(running.folder + "/running"));
    EXPECT_FALSE(fs::exists(killed.folder));
    EXPECT_FALSE(fs::exists(place / "falakin-report-unmarked"));
    EXPECT_TRUE(fs::exists(place / "falakin-report-notes"));
    EXPECT_EQ(fs::status(next.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(next.Path() + "/9.db"));
  }
  const int status = running.End();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Names(place.Path()), std::vector<std::string>{"falakin-report-notes"});
}

// The temporary folder missing, a file, or not writable: the report tables
// go to a private folder beside the program's settings, and nothing of the
// program stays there after it.
TEST(ReportFolder, TheReportTablesFallBackBesideTheSettingsWhereTheTemporaryFolderFails) {
  const struct {
    const char* what;
    std::function<std::string(const TempFolder&)> make;
  } cases[] = {
      {"missing", [](const TempFolder& t) { return t / "gone"; }},
      {"a file",
       [](const TempFolder& t) {
         std::ofstream(t / "file") << "x";
         return t / "file";
       }},
      {"not writable",
       [](const TempFolder& t) {
         ::chmod(t.Path().c_str(), 0500);
         return t.Path();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunFolder run;
    CreateFalakinDataFolder(run.Path(), false);
    TempFolder tmp("falakin-tmp");
    TTemporaryFolderSet tmpdir(c.make(tmp));
    {
      TPermissionBitsHold asAUser;
      TPrintDataModule pm;
      const std::string scratch = pm.tbAlgo.DatabaseName;
      EXPECT_EQ(fs::path(scratch).parent_path(), fs::path(run.Path()));
      EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all);
      pm.tbResult.Open();
      EXPECT_TRUE(pm.tbResult.IsEmpty());
    }
    EXPECT_TRUE(ReportFolders(run.Path()).empty());
    ::chmod(tmp.Path().c_str(), 0700);
  }
}

// Where neither place holds the folder, the failure names both, and a start
// that failed while making the tables leaves nothing behind in either.
TEST(ReportFolder, WhereNothingCanBeMadeThePlacesTriedAreNamedAndNothingIsLeft) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), false);
  TempFolder tmp("falakin-tmp");
  {
    TTemporaryFolderSet tmpdir(tmp / "gone");
    ::chmod(run.Path().c_str(), 0500);
    TPermissionBitsHold asAUser;
    try {
      TPrintDataModule pm;
      ADD_FAILURE() << "started without a report folder";
    } catch (const EReportFolderFailure& e) {
      EXPECT_EQ(e.Tried, (std::vector<std::string>{tmp / "gone", fs::current_path().string()}));
    }
    ::chmod(run.Path().c_str(), 0700);
  }

  // Both places full: each folder is made, its tables are not.
  TTemporaryFolderSet tmpdir(tmp.Path());
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit small = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    try {
      TPrintDataModule pm;
    } catch (const EReportFolderFailure& e) {
      ::_exit(e.Tried.size() == 2 ? 0 : 2);
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(ReportFolders(tmp.Path()).empty());
  EXPECT_TRUE(ReportFolders(run.Path()).empty());
}

// A temporary folder on a full file system: the folder is made there, its
// tables are not, and they go beside the settings instead.
TEST(ReportFolder, AFullTemporaryFolderSendsTheTablesBesideTheSettings) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: a small file system is mounted for the temporary folder";
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), false);
  TempFolder tmp("falakin-tmp");
  TTemporaryFolderSet tmpdir(tmp.Path());
  int result[2];
  ASSERT_EQ(::pipe(result), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // Mounted in a namespace of this child alone, gone with it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", tmp.Path().c_str(), "tmpfs", 0, "size=16k") != 0)
      ::_exit(10);
    {
      std::ofstream fill(tmp / "filler");
      const std::string block(4096, 'x');
      while (fill << block << std::flush) {
      }
    }
    int code = 1;
    try {
      TPrintDataModule pm;
      const fs::path scratch = pm.tbAlgo.DatabaseName;
      code = scratch.parent_path() == fs::path(run.Path()) && ReportFolders(tmp.Path()).empty() ? 0 : 2;
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 10) GTEST_SKIP() << "no file system can be mounted here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(ReportFolders(run.Path()).empty());
}
