/*
 * Creates and frees the main and print data modules at their places in the start-up. Each create
 * turns the modules' own busy and failure exceptions into EDataFilesBusyError and EDataFilesError.
 * Each free deletes the global pointer and sets it back to null, so a second free deletes nothing.
 */
#include "falakin/frame/StartupData.h"

#include "falakin/data/DataModl.h"
#include "falakin/data/PrintDM.h"

const char* const DataFilesErrorText = " Eroor in Data Files               ";

void CreateMainDataModule() {
  try {
    fmDataModule = new TfmDataModule();
  } catch (const EDataFilesBusy& e) {
    throw EDataFilesBusyError(e.what());
  } catch (const EDataFilesFailure& e) {
    throw EDataFilesError(e.what());
  }
}

void FreeMainDataModule() {
  delete fmDataModule;
  fmDataModule = nullptr;
}

void CreatePrintDataModule() {
  try {
    PrintDataModule = new TPrintDataModule();
  } catch (const EDataFilesBusy& e) {
    throw EDataFilesBusyError(e.what());
  } catch (const EDataFilesFailure& e) {
    throw EDataFilesError(e.what());
  }
}

void FreePrintDataModule() {
  delete PrintDataModule;
  PrintDataModule = nullptr;
}
