#pragma once
// Each test runs in a fresh current directory, where the solve keeps its
// work files, and returns to the old one afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class InTempWorkDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "solver-XXXXXX").string();
    dir_ = mkdtemp(templ.data());
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool WorkFilesLeft() const {
    return std::filesystem::exists(dir_ / "FALAKIN.Lng") ||
           std::filesystem::exists(dir_ / "FALAKIN.Log");
  }
  std::filesystem::path dir_, old_;
};
