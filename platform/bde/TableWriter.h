#pragma once
// Fills a new table row by row, flushing once at the end: for the tools
// that make Data folders, never for the program's own posts. And the batch
// through which the program stores many rows in several tables at once.

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"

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

// Posts to open tables of one folder that reach the disk together. The
// rows wait in memory until Commit, which journals the change once, writes
// every table and syncs each once. Until Commit returns, a failure or a
// crash at any moment leaves the tables as they were before the batch (the
// folder's journal puts them back at the next open). Single posts outside a
// batch still reach the disk before they return.
class TTableBatch {
 public:
  // Masters before their details: reopening follows this order. One batch
  // per folder at a time.
  explicit TTableBatch(std::vector<TTable*> tables);
  // Neither committed nor rolled back: rolls back, swallowing its errors.
  ~TTableBatch();
  TTableBatch(const TTableBatch&) = delete;
  TTableBatch& operator=(const TTableBatch&) = delete;

  void Commit();
  // Cancels a pending insert, closes the tables, puts their files back if
  // the commit had begun writing them, and reopens them, each on its first
  // row. Raises EDatabaseError when a file cannot be put back or a table not
  // reopened.
  void Rollback();

 private:
  void Release();

  std::vector<TTable*> tables_;
  std::vector<TParadoxChange> changes_;
  std::string folder_;
  std::unique_ptr<TFolderLock> writing_;  // from the commit's check until its journal is gone
  std::unique_ptr<TParadoxJournal> journal_;
  bool registered_ = false;
  bool done_ = false;
};
