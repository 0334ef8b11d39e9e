#pragma once
// A locale whose decimal sign is not ".", compiled by localedef into a
// scratch folder and made the C library's locale while the object lives, the
// way the window programs take the environment's locale at start-up. The
// machine's own locales are left alone: LOCPATH points at the scratch folder.

#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

class CommaLocale {
 public:
  // source: a locale source of the C library's (tg_TJ writes a comma, ps_AF
  // the Arabic decimal separator), compiled for UTF-8.
  explicit CommaLocale(const std::string& source = "tg_TJ")
      : name_(source + ".UTF-8"),
        savedLocale_(::setlocale(LC_ALL, nullptr)),
        savedLcAll_(Env("LC_ALL")),
        savedLocPath_(Env("LOCPATH")) {
    if (!OnPath("localedef")) {
      error_ = "localedef is not installed; the locales package brings it (scripts/install-deps.sh)";
      return;
    }
    const std::string log = dir_ / "localedef.log";
    const std::string command = "localedef -i '" + source + "' -f UTF-8 '" + (dir_ / name_) + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    ::setenv("LOCPATH", dir_.Path().c_str(), 1);
    ::setenv("LC_ALL", name_.c_str(), 1);
    if (!::setlocale(LC_ALL, "")) {
      error_ = "localedef (status " + std::to_string(status) + ") made no usable " + name_ + ": " + Read(log);
      Restore();
      return;
    }
    if (DecimalPoint() == ".") {
      error_ = name_ + " writes \".\" as its decimal sign; no test of a comma locale";
      Restore();
    }
  }
  ~CommaLocale() {
    if (error_.empty()) Restore();
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Empty when the locale is in force; otherwise why it is not.
  const std::string& Error() const { return error_; }
  const std::string& Name() const { return name_; }
  static std::string DecimalPoint() { return ::localeconv()->decimal_point; }

 private:
  static std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void SetEnv(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  static bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
      if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Restore() {
    SetEnv("LC_ALL", savedLcAll_);
    SetEnv("LOCPATH", savedLocPath_);
    ::setlocale(LC_ALL, savedLocale_.c_str());
  }

  TempFolder dir_{"falakin-locale"};
  std::string name_;
  std::string error_;
  std::string savedLocale_;
  std::optional<std::string> savedLcAll_, savedLocPath_;
};
