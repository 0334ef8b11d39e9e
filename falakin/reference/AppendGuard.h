#pragma once
// A station or a plain is stored as one head row and many detail rows, each
// appended and posted on its own. A failure between the first and the last
// row would leave a station short of days or half a plain that no window can
// repair, since nothing deletes rows. The guard keeps each table file's
// bytes from before the save and, unless the save commits, puts them back and
// reopens the tables, so the save stores everything or nothing. No Qt.

#include <string>
#include <vector>

class TTable;

class TAppendGuard {
 public:
  // Masters before their details: reopening follows this order.
  explicit TAppendGuard(std::vector<TTable*> tables);
  ~TAppendGuard();
  TAppendGuard(const TAppendGuard&) = delete;
  TAppendGuard& operator=(const TAppendGuard&) = delete;

  void Commit() { committed_ = true; }
  // Back to the bytes taken at construction; the tables are open again
  // afterwards, each on its first row. Throws EDatabaseError when a file
  // cannot be written back.
  void Rollback();

 private:
  struct TSnapshot {
    TTable* table;
    std::string path;
    std::string bytes;
  };
  std::vector<TSnapshot> snapshots_;
  bool committed_ = false;
  bool rolledBack_ = false;
};
