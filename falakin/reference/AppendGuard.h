#pragma once
// A station or a plain is stored as one head row and many detail rows. A
// failure or a crash between the first and the last row would leave a
// station short of days or half a plain that no window can repair, since
// nothing deletes rows. The guard posts them as one batch of the table
// layer, which reaches the disk whole or, after a failure or a crash, puts
// the tables back as they were. No Qt.

#include <cstdint>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/TableWriter.h"

class TTable;
class TfmDataModule;

// Puts 7.db on the province a new station or plain goes under, before
// anything is appended; throws EDatabaseError when there is no such province.
void LocateProvince(TfmDataModule& dm, int32_t ostCode);

// Posts the new row of t. A post that fails drops the row, so that the next
// move on the table does not store what the user was told was not saved.
void PostOrDrop(TTable& t);

class TAppendGuard {
 public:
  // Masters before their details: reopening follows this order.
  explicit TAppendGuard(std::vector<TTable*> tables);
  ~TAppendGuard();
  TAppendGuard(const TAppendGuard&) = delete;
  TAppendGuard& operator=(const TAppendGuard&) = delete;

  // Runs the save and commits it. When the save or its commit throws, the
  // tables go back to their rows first and the save's own error propagates,
  // or the one Rollback raises.
  template <class TSave>
  void Store(TSave&& save) {
    try {
      save();
      batch_.Commit();
    } catch (...) {
      Rollback();
      throw;
    }
    committed_ = true;
  }
  // Back to the rows from before the save; the tables are open again
  // afterwards, each on its first row. Throws ERestoreError when a file
  // cannot be put back, and ETableReplaced when a table's name leads to a
  // file that is no sound table of it any more, which the save never wrote.
  void Rollback();

 private:
  TTableBatch batch_;
  bool committed_ = false;
  bool rolledBack_ = false;
};
