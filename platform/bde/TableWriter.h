#pragma once
// Fills a new table row by row, flushing once at the end: for the tools
// that make Data folders, never for the program's own posts. And the batch
// through which the program stores many rows in several tables at once.

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"
#include "platform/bde/TableChange.h"

class TTableWriter {
 public:
  // Creates the table (refusing an existing file) and opens it.
  TTableWriter(const std::string& path, const std::vector<TFieldDef>& fields, int keyFields,
               const std::string& password);
  ~TTableWriter();

  TTableWriter& Set(const std::string& field, const Variant& value);
  // Appends the row set so far and starts an empty one; returns the value
  // the table gave the auto-increment field (0 when there is none).
  int32_t Add();
  // Flushes to the disk; also done by the destructor.
  void Finish();

 private:
  std::unique_ptr<TParadoxFile> file_;
  std::vector<char> row_;
};

class TTable;

// Posts to open tables of one folder that reach the disk together: a
// change of the table layer (TTableChange) over their files. It takes the
// folder alone when it begins and holds it until Commit or Rollback, so the
// tables go on from what every program saved and a counter given at Post
// (read back and written into detail rows) is the one stored. The rows
// wait in memory until Commit, which journals the change once, writes
// every table and syncs each once. Until Commit returns, a failure or a
// crash at any moment leaves the tables as they were before the batch (the
// folder's journal puts them back at the next open). Single posts outside a
// batch still reach the disk before they return.
class TTableBatch {
 public:
  // One batch per folder at a time. Raises EFolderBusy, with nothing begun
  // and the tables as they were, when another program holds the folder.
  explicit TTableBatch(std::vector<TTable*> tables);
  // Neither committed nor rolled back: rolls back, swallowing its errors.
  ~TTableBatch();
  TTableBatch(const TTableBatch&) = delete;
  TTableBatch& operator=(const TTableBatch&) = delete;

  void Commit();
  // Cancels a pending insert and drops the rows kept in memory; the tables
  // stay open, each on its first row, following the file each name leads
  // to now. Raises EDatabaseError when a failed commit could not put a
  // file back, so that what it holds is not known; else ETableReplaced
  // when a table's name leads to no sound table of its structure any more,
  // a file the batch never wrote on.
  void Rollback();

 private:
  void Release();
  void Follow();  // the tables' rows and order as their files hold them

  std::vector<TTable*> tables_;
  std::string folder_;
  std::unique_ptr<TTableChange> change_;
  bool registered_ = false;
  bool done_ = false;
};
