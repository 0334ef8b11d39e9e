#pragma once
// Temporary folders for tests: each is removed with all it holds when its
// object goes, so tests never see another test's files.

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

class TempFolder {
 public:
  // A folder that cannot be made throws: GoogleTest fails the test with the
  // message, and a benchmark stops with it.
  explicit TempFolder(const char* prefix = "falakin") {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(templ.data()))
      throw std::runtime_error("cannot make a temporary folder " + templ + ": " + std::strerror(errno));
    path_ = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A temporary run folder that is the current directory while it lives, as
// the program's own run folder is.
class RunFolder : public TempFolder {
 public:
  explicit RunFolder(const char* prefix = "falakin-run") : TempFolder(prefix), old_(std::filesystem::current_path()) {
    std::filesystem::current_path(Path());
  }
  // Runs before the folder is removed: a folder is never removed while current.
  ~RunFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};
