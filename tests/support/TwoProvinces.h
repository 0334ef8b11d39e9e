#pragma once
// An empty FALAKIN run folder as the current directory, the data module over
// it, and two provinces "P1" and "P2" for a test's stations to go under.

#include <gtest/gtest.h>

#include <memory>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "tests/support/TempFolder.h"

class TwoProvincesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFalakinDataFolder(run.Path(), false);
    dm = std::make_unique<TfmDataModule>();
    fmDataModule = dm.get();
    for (const char* p : {"P1", "P2"}) {
      dm->tbOstan.Append();
      dm->tbOstan.FieldByName("Name") = p;
      dm->tbOstan.FieldByName("CName") = p;
      dm->tbOstan.Post();
    }
  }
  void TearDown() override { fmDataModule = nullptr; }

  RunFolder run;
  std::unique_ptr<TfmDataModule> dm;
};
