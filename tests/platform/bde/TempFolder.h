/*
 * A unique folder is made by mkdtemp filling the X's of its template, and everything under it is
 * deleted when the object goes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "falakin-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal into ec instead of throwing from the
    // destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
