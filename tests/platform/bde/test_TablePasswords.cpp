// The passwords file: read back exactly, owner-only, and every kind of
// missing or damaged file is a data-files failure that names no password.
#include "platform/bde/TablePasswords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/bde/DbErrors.h"
#include "tests/support/TempFolder.h"

TEST(TablePasswords, WrittenOwnerOnlyAndReadBack) {
  TempFolder dir;
  std::string path = dir / "settings.ini";
  {
    std::ofstream out(path);
    out << "[Other]\nKey=1\n[TablePasswords]\nPassword1=old\n";
  }
  TTablePasswords pw = NewTablePasswords();
  for (const auto& p : pw)
    EXPECT_EQ(p.size(), 15u);
  EXPECT_NE(pw[0], pw[1]);
  WriteTablePasswords(path, pw);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadTablePasswords(path), pw);
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("[Other]\nKey=1\n"), std::string::npos) << "other groups are kept";
  EXPECT_EQ(text.find("old"), std::string::npos);
}

TEST(TablePasswords, MissingOrDamagedIsADataFilesFailure) {
  TempFolder dir;
  std::string path = dir / "settings.ini";
  EXPECT_THROW(ReadTablePasswords(path), EDataFilesFailure);
  std::string full = "[TablePasswords]\n";
  for (int k = 1; k <= 8; ++k)
    full += "Password" + std::to_string(k) + "=Secret" + std::to_string(k) + "xyz\n";
  const std::string cases[] = {
      "",
      "garbage\x01\x02",
      full.substr(0, full.find("Password8")),             // one missing
      "[Other]\n" + full.substr(full.find('\n') + 1),     // wrong group
      full + "Password3=\n",                              // emptied
      full + "Password4=" + std::string(16, 'x') + "\n",  // too long
  };
  for (const auto& text : cases) {
    std::ofstream(path, std::ios::trunc) << text;
    try {
      ReadTablePasswords(path);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EDataFilesFailure& e) {
      EXPECT_EQ(std::string(e.what()).find("Secret"), std::string::npos) << e.what();
    }
  }
  std::ofstream(path, std::ios::trunc) << full;
  EXPECT_EQ(ReadTablePasswords(path)[7], "Secret8xyz");
}

namespace {

std::string EightPasswords() {
  std::string full = "[TablePasswords]\n";
  for (int k = 1; k <= 8; ++k)
    full += "Password" + std::to_string(k) + "=Secret" + std::to_string(k) + "xyz\n";
  return full;
}

}  // namespace

// Saved by an editor that puts a byte-order mark first, or left open to
// other users: still the same passwords, and the file is owner-only after.
TEST(TablePasswords, ByteOrderMarkAndOpenModeAreMended) {
  TempFolder dir;
  const std::string path = dir / "settings.ini";
  std::ofstream(path) << "\xEF\xBB\xBF" << EightPasswords();
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_EQ(ReadTablePasswords(path)[0], "Secret1xyz");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Names that are no settings file end in the data-files failure at once,
// instead of blocking on a FIFO or reading a device without end.
TEST(TablePasswords, SpecialFilesAreRefusedAtOnce) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.ini");
  std::ofstream(dir / "huge.ini") << EightPasswords() << std::string(1 << 20, ';');
  for (const char* name : {"fifo.ini", "zero.ini", "huge.ini"})
    EXPECT_THROW(ReadTablePasswords(dir / name), EDataFilesFailure) << name;
}

// The new file is made next to the old one and renamed into place; a link
// planted under the temporary name is not written through.
TEST(TablePasswords, WriteDoesNotFollowALinkAtItsTemporaryName) {
  TempFolder dir, outside("outside");
  const std::string target = outside / "target";
  std::ofstream(target) << "keep";
  std::filesystem::create_symlink(target, dir / "settings.ini.new");
  WriteTablePasswords(dir / "settings.ini", NewTablePasswords());
  std::ifstream in(target);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
}
