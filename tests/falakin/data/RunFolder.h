#pragma once
// A temporary run folder that is the current directory while it lives, as
// the program's own run folder is.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class RunFolder {
 public:
  RunFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "falakin-run-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~RunFolder() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::filesystem::path old_;
};
