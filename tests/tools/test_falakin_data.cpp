// falakin-data as built: the folders it makes open with the programs' data
// modules, hold a year per demo station, keep their passwords to the owner
// (and a team's folder's group) and out of the tool's output, and are never
// made over an existing one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "falakin/data/DataModl.h"
#include "falakin/data/PrintDM.h"
#include "tests/support/TempFolder.h"
#ifdef FALAKIN_HAVE_ZEHKAN
#include "zehkan/DataModule.h"
#endif

namespace {

struct ToolRun {
  int status;
  std::string output;
};

ToolRun RunTool(const std::string& args) {
  std::string command = std::string("'") + FALAKIN_DATA_TOOL + "' " + args + " 2>&1";
  ToolRun run{-1, {}};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return run;
  char buf[256];
  while (size_t n = std::fread(buf, 1, sizeof buf, p))
    run.output.append(buf, n);
  int raw = ::pclose(p);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

void ExpectNoPasswordIn(const std::string& text, const std::string& settings) {
  for (const std::string& pw : ReadTablePasswords(settings))
    EXPECT_EQ(text.find(pw), std::string::npos) << "a password in the tool's output";
}

}  // namespace

TEST(FalakinDataTool, DemoFolderOpensWithBothModulesAndAYearPerStation) {
  RunFolder run;
  ToolRun made = RunTool("create '" + run.Path() + "' --demo");
  ASSERT_EQ(made.status, 0) << made.output;
  struct stat st {};
  ASSERT_EQ(::stat((run / "settings.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ExpectNoPasswordIn(made.output, run / "settings.ini");

  TfmDataModule dm;
  TPrintDataModule pm;
  pm.tbAlgo.Open();
  pm.tbResult.Open();
  EXPECT_TRUE(pm.tbAlgo.IsEmpty() && pm.tbResult.IsEmpty());
  int stations = 0;
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next(), ++stations)
      EXPECT_EQ(dm.tbdStation.RecordCount(), 365) << dm.tbmStation.FieldByName("StCode").AsInteger();
  EXPECT_EQ(stations, 6);
  EXPECT_EQ(dm.tbOstan.RecordCount(), 3);
  EXPECT_FALSE(dm.tbPlt.IsEmpty());

  const auto size = std::filesystem::file_size(run / "Data/2.db");
  ToolRun again = RunTool("create '" + run.Path() + "'");
  EXPECT_EQ(again.status, 1) << "an existing Data folder is never made over";
  EXPECT_EQ(std::filesystem::file_size(run / "Data/2.db"), size);
  ExpectNoPasswordIn(again.output, run / "settings.ini");
}

// The settings with the passwords, the tables and the Data folder are the
// group's only where the run folder lets its group work in it; one made as
// most are, under the usual umask, keeps them all its owner's.
TEST(FalakinDataTool, FilesAreTheGroupsOnlyWhereItMayWriteTheRunFolder) {
  const struct {
    mode_t run, file, data;
  } cases[] = {
      {0755, 0600, 0700},
      {0750, 0600, 0700},
      {02770, 0660, 02770},
  };
  const mode_t umask = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    TempFolder run;
    ASSERT_EQ(::chmod(run.Path().c_str(), c.run), 0);
    ASSERT_EQ(RunTool("create '" + run.Path() + "'").status, 0);
    struct stat st {};
    ASSERT_EQ(::stat((run / "Data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.data);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.Path())) {
      ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
      if (!S_ISREG(st.st_mode)) continue;
      ++files;
      EXPECT_EQ(st.st_mode & 07777, c.file) << entry.path();
    }
    EXPECT_EQ(files, 12) << "settings, ten tables and the lock";
  }
  ::umask(umask);
}

TEST(FalakinDataTool, EmptyFolderOpensAndBadUsageIsRefused) {
  RunFolder run;
  ASSERT_EQ(RunTool("create '" + run.Path() + "'").status, 0);
  TfmDataModule dm;
  for (TTable* t : {&dm.tbOstan, &dm.tbmStation, &dm.tbdStation, &dm.tbPlt})
    EXPECT_TRUE(t->IsEmpty()) << t->Name;
  for (const char* args : {"", "make x", "create", "create x --both"})
    EXPECT_EQ(RunTool(args).status, 2) << args;
}

#ifdef FALAKIN_HAVE_ZEHKAN
TEST(FalakinDataTool, ZehkanDemoFolderOpensWithItsModule) {
  RunFolder run;
  ToolRun made = RunTool("create '" + run.Path() + "' --zehkan --demo");
  ASSERT_EQ(made.status, 0) << made.output;
  ExpectNoPasswordIn(made.output, run / "settings.ini");
  zehkan::TfmDataModule dm;
  int crops = 0;
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    for (dm.tbDasht.First(); !dm.tbDasht.Eof(); dm.tbDasht.Next())
      for (dm.tbMPlant.First(); !dm.tbMPlant.Eof(); dm.tbMPlant.Next(), ++crops)
        EXPECT_EQ(dm.tbDPlant.RecordCount(), 36);
  EXPECT_GT(crops, 0);
}
#endif
