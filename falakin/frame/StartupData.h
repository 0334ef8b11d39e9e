#pragma once
// Creating and freeing the two data modules at their places in the start-up
// order. A bad Data folder (missing, a missing or damaged table, a wrong or
// missing password) comes out as EDataFilesError, whatever layer found it.

#include <stdexcept>

struct EDataFilesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The plain message of a bad Data folder; the program ends after it.
extern const char* const DataFilesErrorText;

void CreateMainDataModule();
void FreeMainDataModule();
void CreatePrintDataModule();
void FreePrintDataModule();
