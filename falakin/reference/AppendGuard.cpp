#include "falakin/reference/AppendGuard.h"

#include "falakin/data/DataModl.h"
#include "platform/bde/Bde.h"

TAppendGuard::TAppendGuard(std::vector<TTable*> tables) : batch_(std::move(tables)) {}

TAppendGuard::~TAppendGuard() {
  if (committed_ || rolledBack_) return;
  try {
    Rollback();
  } catch (...) {
    // Unwinding already: the first error is the one the user sees.
  }
}

void TAppendGuard::Rollback() {
  rolledBack_ = true;
  try {
    batch_.Rollback();
  } catch (const ETableReplaced&) {
    // Every table the save wrote on is back; the one the folder names now
    // is a file it never wrote on, which the person is to put right.
    throw;
  } catch (const std::exception& e) {
    throw ERestoreError(e.what());
  }
}

void PostOrDrop(TTable& t) {
  try {
    t.Post();
  } catch (...) {
    t.Cancel();
    throw;
  }
}

void LocateProvince(TfmDataModule& dm, int32_t ostCode) {
  if (!dm.tbOstan.Locate("OstCode", Variant(static_cast<int>(ostCode))))
    throw EDatabaseError("province " + std::to_string(ostCode) + " not found");
}
