#pragma once
// Fills a new table row by row, flushing once at the end: for the tools
// that make Data folders, never for the program's own posts.

#include <memory>
#include <string>
#include <vector>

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
