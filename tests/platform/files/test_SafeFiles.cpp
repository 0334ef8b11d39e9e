// What a name given from outside can point at, and what each read makes of it.
#include "platform/files/SafeFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

}  // namespace

TEST(ReadRegularFile, WhatEachKindOfNameGives) {
  TempFolder dir;
  std::ofstream(dir / "plain") << "abc";
  std::ofstream(dir / "big") << std::string(101, 'x');
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_symlink(dir / "plain", dir / "link-to-plain");

  const struct {
    const char* name;
    TFileStatus status;
    const char* text;
  } cases[] = {
      {"plain", TFileStatus::Ok, "abc"},       {"link-to-plain", TFileStatus::Ok, "abc"},
      {"absent", TFileStatus::Missing, ""},    {"big", TFileStatus::TooLarge, ""},
      {"fifo", TFileStatus::NotRegular, ""},   {"zero", TFileStatus::NotRegular, ""},
      {"folder", TFileStatus::NotRegular, ""}, {"plain/under", TFileStatus::Missing, ""},
  };
  for (const auto& c : cases) {
    std::string text = "left over";
    EXPECT_EQ(ReadRegularFile(dir / c.name, {100, false}, text), c.status) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
  }
}

TEST(ReadRegularFile, OwnerOnlyTakesAwayOtherUsersBits) {
  TempFolder dir;
  const std::string path = dir / "settings";
  std::ofstream(path) << "x";
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  std::string text;
  EXPECT_EQ(ReadRegularFile(path, {100, false}, text), TFileStatus::Ok);
  EXPECT_EQ(ModeOf(path), 0664u) << "left alone unless asked";
  EXPECT_EQ(ReadRegularFile(path, {100, true}, text), TFileStatus::Ok);
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(text, "x");
}

TEST(CreateFreshFile, ReplacesAFileOrLinkAndNeverWritesThrough) {
  TempFolder dir, outside("outside");
  const std::string target = outside / "target";
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, dir / "work");
  std::ofstream(dir / "old") << "old text";

  for (const char* name : {"work", "old", "new"}) {
    const int fd = CreateFreshFile(dir / name, 0600);
    ASSERT_GE(fd, 0) << name;
    EXPECT_TRUE(WriteAll(fd, "fresh"));
    ::close(fd);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << name;
    EXPECT_EQ(Slurp(dir / name), "fresh") << name;
  }
  EXPECT_EQ(Slurp(target), "keep");
}

TEST(CreateFreshFile, ADirectoryUnderTheNameIsLeftAndRefused) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "work");
  EXPECT_EQ(CreateFreshFile(dir / "work", 0600), -1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "work"));
}

// A folder is shared only with a group that may make files in it; a file
// there is the group's only where it is of the folder's group.
TEST(FolderSharing, GroupBitsFollowTheFoldersModeAndTheFilesGroup) {
  constexpr unsigned kTeam = 64010, kOwn = 64003;
  const struct {
    unsigned folder, fileGroup, bits;
  } cases[] = {
      {0700, kTeam, 0},   {0740, kTeam, 0},    {0760, kTeam, 0},  // the group cannot enter it
      {0750, kTeam, 0},   {0755, kTeam, 0},                       // the group may enter and read, not write
      {0770, kTeam, 060}, {02770, kTeam, 060}, {0775, kTeam, 060}, {0777, kTeam, 060},  // enter and write
      {0730, kTeam, 060},                                                               // enter and write, not list
      {0770, kOwn, 0},    {02770, kOwn, 0},    {0755, kOwn, 0},                         // a file of another group
  };
  for (const auto& c : cases)
    EXPECT_EQ(GroupBitsIn(c.folder, kTeam, c.fileGroup), c.bits)
        << std::oct << c.folder << " file of " << std::dec << c.fileGroup;
}

// What a program makes in a folder is shared as the folder is: with the
// folder's group where the group may make files there, never with others,
// whatever the umask; and a file read as private is narrowed to that.
TEST(FolderSharing, FilesAndFoldersMadeTakeTheFoldersSharing) {
  const struct {
    mode_t folder, file, subfolder;
  } cases[] = {
      {0700, 0600, 0700},   {0770, 0660, 0770}, {02770, 0660, 02770},
      {0750, 0600, 0700},   {0755, 0600, 0700},  // the group may only read
      {0777, 0660, 0770},   {0740, 0600, 0700},  // the group cannot enter it
      {02775, 0660, 02770}, {0775, 0660, 0770},
  };
  const mode_t umask = ::umask(077);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    TempFolder dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), c.folder), 0);
    const int fd = CreateFolderFile(dir / "made");
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ModeOf(dir / "made"), c.file);
    ASSERT_TRUE(MakeFolderShared(dir / "Data"));
    struct stat st {};
    ::stat((dir / "Data").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, c.subfolder);

    std::ofstream(dir / "settings") << "x";
    ASSERT_EQ(::chmod((dir / "settings").c_str(), 0666), 0);
    std::string text;
    EXPECT_EQ(ReadRegularFile(dir / "settings", {100, true}, text), TFileStatus::Ok);
    EXPECT_EQ(ModeOf(dir / "settings"), c.file);
  }
  ::umask(umask);
}

// A folder already there is kept as it is; a file under the name is no folder.
TEST(FolderSharing, MakingAFolderThatIsThere) {
  TempFolder dir;
  ASSERT_EQ(::mkdir((dir / "Data").c_str(), 0755), 0);
  EXPECT_TRUE(MakeFolderShared(dir / "Data"));
  EXPECT_EQ(ModeOf(dir / "Data"), 0755u);
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(MakeFolderShared(dir / "file"));
  EXPECT_EQ(errno, ENOTDIR);
}

// A file of another group than its folder's is its owner's alone however the
// folder is shared: that group was never given the folder. Needs a second
// group to hand the file: any for root, else one this user is also in.
TEST(FolderSharing, AFileOfAnotherGroupIsNarrowedToItsOwner) {
  std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  const auto other = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
  if (::geteuid() != 0 && other == groups.end()) GTEST_SKIP() << "needs root or a user in two groups";
  const gid_t another = ::geteuid() == 0 ? 64011 : *other;

  TempFolder dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 02770), 0);
  for (const char* name : {"settings", "ours"}) {
    std::ofstream(dir / name) << "x";
    ASSERT_EQ(::chmod((dir / name).c_str(), 0660), 0);
  }
  ASSERT_EQ(::chown((dir / "settings").c_str(), static_cast<uid_t>(-1), another), 0);
  std::string text;
  EXPECT_EQ(ReadRegularFile(dir / "settings", {100, true}, text), TFileStatus::Ok);
  EXPECT_EQ(ModeOf(dir / "settings"), 0600u);
  EXPECT_EQ(ReadRegularFile(dir / "ours", {100, true}, text), TFileStatus::Ok);
  EXPECT_EQ(ModeOf(dir / "ours"), 0660u) << "a file of the folder's group keeps its sharing";
}
