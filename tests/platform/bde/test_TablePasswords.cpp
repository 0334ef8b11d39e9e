// The passwords file: read back exactly, owner-only, and every kind of
// missing or damaged file is a data-files failure that names no password.
#include "platform/bde/TablePasswords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
