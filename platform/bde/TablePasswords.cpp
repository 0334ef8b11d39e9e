/*
 * Reads, writes and creates the eight table passwords kept in an INI-style settings file. Reading
 * goes through ReadRegularFile with Private set, strips a byte-order mark and splits the text into
 * lines. It then takes Password1 to Password8 only from the [TablePasswords] group, raising when
 * any value is invalid or any key is absent. Writing checks all eight values, keeps every line
 * outside that group and appends one new group. The result goes to a ".new" file that is synced
 * and then renamed over the old one.
 */
#include "platform/bde/TablePasswords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <sstream>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/files/SafeFiles.h"

namespace {

constexpr const char* kGroup = "TablePasswords";

// Strips spaces, tabs, CR and LF from both ends, so CRLF lines lose their '\r'; an all-blank line
// gives the empty string.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Accepts 1 to TablePasswordLength (15) bytes, each a visible ASCII character; a space, a control
// byte or any byte above 0x7E refuses the whole password.
bool ValidPassword(const std::string& p) {
  if (p.empty() || p.size() > TablePasswordLength) return false;
  for (unsigned char c : p)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}

// Far more than eight passwords and a few other settings ever need.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// getline drops each '\n' and keeps a last line that has none; empty text gives no lines at all.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    out.push_back(line);
  return out;
}

// A text editor may have saved the file with a UTF-8 byte-order mark.
std::string WithoutByteOrderMark(std::string text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

// The last return covers a status value outside the listed ones.
std::string Describe(TFileStatus status) {
  switch (status) {
    case TFileStatus::Ok: return "read";
    case TFileStatus::Missing: return "is missing";
    case TFileStatus::NotRegular: return "is not a regular file";
    case TFileStatus::TooLarge: return "is too large";
    case TFileStatus::Unreadable: return "is unreadable";
    case TFileStatus::NotPrivate: return "is open to more users than its folder and cannot be narrowed";
  }
  return "is unreadable";
}

}  // namespace

TTablePasswords ReadTablePasswords(const std::string& settingsPath) {
  std::string text;
  // With Private set, permission bits wider than the folder's sharing may be removed from the file
  // as a side effect of reading it.
  const TFileStatus status = ReadRegularFile(settingsPath, {kMaxSettingsBytes, /*Private=*/true}, text);
  if (status != TFileStatus::Ok) throw EDataFilesFailure("Settings file " + settingsPath + " " + Describe(status));
  std::vector<std::string> lines = SplitLines(WithoutByteOrderMark(std::move(text)));
  TTablePasswords out;
  // A key repeated in the group overwrites the earlier value, so the last one wins.
  std::array<bool, 8> seen{};
  bool inGroup = false;
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      // Header matching is exact and case-sensitive, so keys under "[tablepasswords]" are ignored.
      inGroup = line == std::string("[") + kGroup + "]";
      continue;
    }
    if (!inGroup) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    // Key matching is also case-sensitive: a "password1" line is skipped, and the check after the
    // loop then reports Password1 as missing.
    for (int k = 1; k <= 8; ++k)
      if (key == "Password" + std::to_string(k)) {
        if (!ValidPassword(value))
          throw EDataFilesFailure("Settings file " + settingsPath + ": Password" + std::to_string(k) + " is not valid");
        out[k - 1] = value;
        seen[k - 1] = true;
      }
  }
  for (int k = 0; k < 8; ++k)
    if (!seen[k])
      throw EDataFilesFailure("Settings file " + settingsPath + ": Password" + std::to_string(k + 1) + " is missing");
  return out;
}

void WriteTablePasswords(const std::string& settingsPath, const TTablePasswords& passwords) {
  // All eight are checked before the file is touched, so one bad password writes nothing.
  for (const auto& p : passwords)
    if (!ValidPassword(p)) throw EDatabaseError("A table password must be 1 to 15 visible characters");
  std::string old;
  const TFileStatus status = ReadRegularFile(settingsPath, {kMaxSettingsBytes, /*Private=*/false}, old);
  if (status != TFileStatus::Ok && status != TFileStatus::Missing)
    throw EDatabaseError("Settings file " + settingsPath + " " + Describe(status));
  std::vector<std::string> lines = SplitLines(WithoutByteOrderMark(std::move(old)));
  std::ostringstream text;
  bool inGroup = false;
  // Every [TablePasswords] group is dropped wherever it stood, and one new group goes at the end.
  // Example: "[A] x=1 [TablePasswords] … [B] y=2" becomes "[A] x=1 [B] y=2 [TablePasswords] …".
  // Kept lines are copied raw, with any '\r'.
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (!line.empty() && line.front() == '[') inGroup = line == std::string("[") + kGroup + "]";
    if (!inGroup) text << raw << "\n";
  }
  text << "[" << kGroup << "]\n";
  for (int k = 0; k < 8; ++k)
    text << "Password" << k + 1 << "=" << passwords[k] << "\n";

  std::string tmp = settingsPath + ".new";
  int fd = CreateFolderFile(tmp);
  if (fd < 0) throw EDatabaseError("Cannot write settings file " + settingsPath);
  bool ok = WriteAll(fd, text.str()) && ::fsync(fd) == 0;
  // The descriptor is closed even after a failed write; ok stays true only if the write, fsync and
  // close all succeed.
  ok = ::close(fd) == 0 && ok;
  // The settings file is replaced only by fully synced text; on any failure the ".new" file is
  // removed and the old file is left unchanged.
  if (!ok || std::rename(tmp.c_str(), settingsPath.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw EDatabaseError("Cannot write settings file " + settingsPath);
  }
}

TTablePasswords NewTablePasswords() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device rd;  // the system's entropy source
  // sizeof counts the terminating NUL: 62 characters give indices 0 to 61.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 2);
  TTablePasswords out;
  for (auto& p : out) {
    p.clear();
    for (int i = 0; i < TablePasswordLength; ++i)
      p += alphabet[pick(rd)];
  }
  return out;
}

TTablePasswords ReadOrCreateTablePasswords(const std::string& settingsPath) {
  struct stat st {};
  // Anything under the name that stat can see goes to ReadTablePasswords, which raises if it is
  // not a readable regular file; new passwords are written whenever stat fails.
  if (::stat(settingsPath.c_str(), &st) == 0) return ReadTablePasswords(settingsPath);
  TTablePasswords pw = NewTablePasswords();
  WriteTablePasswords(settingsPath, pw);
  return pw;
}
