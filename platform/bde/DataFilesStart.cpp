/*
 * Runs open; if it throws a std::exception, close runs and the failure is rethrown as a data-files
 * error, busy only for EFolderBusy.
 */
#include "platform/bde/DataFilesStart.h"

#include <exception>

#include "platform/bde/DbErrors.h"

void OpenDataFiles(const std::function<void()>& open, const std::function<void()>& close) {
  try {
    open();
  } catch (const EFolderBusy& e) {
    close();
    throw EDataFilesBusy(e.what());
  } catch (const std::exception& e) {
    close();
    throw EDataFilesFailure(e.what());
  }
}
