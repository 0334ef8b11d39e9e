#pragma once
// A change to tables of one folder, in the one order every change keeps,
// whether it is a single post, a batch or an emptying: the folder is taken
// alone, journals left over are acted on, each table's view is brought up
// to date with what other programs saved, and the change begins; rows are
// then appended in memory, their counters given from the disk; at the
// commit the change is sealed, journaled, written and synced, and its
// journal removed, or, when that fails, put back. The folder is held from
// the beginning to the end, so whatever the change was given (a counter
// read back and written into other rows) stays true.

#include <optional>
#include <string>
#include <vector>

#include "platform/bde/FolderLock.h"

class TParadoxFile;

class TTableChange {
 public:
  // Raises EFolderBusy, with nothing begun, when another program holds
  // the folder past the wait or a change of another program still runs in
  // it.
  explicit TTableChange(std::vector<TParadoxFile*> files);
  // Not committed: the rows kept in memory are dropped.
  ~TTableChange();
  TTableChange(const TTableChange&) = delete;
  TTableChange& operator=(const TTableChange&) = delete;

  // Raises EFolderBusy, writing nothing, when the folder's lock was lost
  // meanwhile and another program changed a table; any other failure puts
  // the files back as they were (or, when even that fails, leaves the
  // journal to do it at the next open) and raises.
  void Commit();
  // Drops the rows kept in memory; nothing was written.
  void Drop();
  bool Open() const { return open_; }

 private:
  // Begins every file, acting first on journals left over; false, with
  // none begun, when the folder's lock was lost meanwhile and is taken
  // again.
  bool Begin();
  bool FilesStillNamed() const;

  std::vector<TParadoxFile*> files_;
  std::string folder_;
  std::optional<TFolderLock> lock_;
  bool open_ = false;
};
