#pragma once
// Each test runs in a fresh current directory, where the solve keeps its
// work files, and returns to the old one afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

class InTempWorkDir : public ::testing::Test {
 protected:
  void SetUp() override {
    run_ = std::make_unique<RunFolder>("solver");
    dir_ = run_->Path();
  }
  void TearDown() override { run_.reset(); }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool WorkFilesLeft() const {
    return std::filesystem::exists(dir_ / "FALAKIN.Lng") || std::filesystem::exists(dir_ / "FALAKIN.Log");
  }
  std::filesystem::path dir_;

 private:
  std::unique_ptr<RunFolder> run_;
};
