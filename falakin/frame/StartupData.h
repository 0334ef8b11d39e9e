#pragma once
// Creating and freeing the two data modules at their places in the start-up
// order. A bad Data folder (missing, a missing or damaged table, a wrong or
// missing password) comes out as EDataFilesError, whatever layer found it.

#include <stdexcept>

struct EDataFilesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The Data folder stayed held by another program saving: nothing is wrong
// with it, the program is to be started again shortly.
struct EDataFilesBusyError : EDataFilesError {
  using EDataFilesError::EDataFilesError;
};

// The plain message of a bad Data folder; the program ends after it.
extern const char* const DataFilesErrorText;

void CreateMainDataModule();
void FreeMainDataModule();
void CreatePrintDataModule();
void FreePrintDataModule();
