#include "platform/bde/TableChange.h"

#include <algorithm>
#include <optional>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxDisk.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/ParadoxJournal.h"

using namespace paradox_disk;

TTableChange::TTableChange(std::vector<TParadoxFile*> files) : files_(std::move(files)) {
  if (files_.empty()) throw EDatabaseError("a change needs a table");
  folder_ = FolderOf(files_.front()->Path());
  for (const TParadoxFile* f : files_)
    if (FolderOf(f->Path()) != folder_) throw EDatabaseError("Table " + f->Path() + ": a change stays in one folder");
  lock_.emplace(folder_, TFolderLock::TMode::Exclusive);
  for (TBoundedWait wait; !Begin();)
    if (!wait.Pause()) FolderBusy(folder_);
  open_ = true;
}

bool TTableChange::Begin() {
  size_t begun = 0;
  try {
    // Holding the folder alone, only a change that got round its lock can
    // still be running: its journal stays, and this change waits for it.
    const std::string& any = files_.front()->Path();
    if (TParadoxJournal::AnyLeftFor(any)) TParadoxJournal::RecoverFor(any);
    ParadoxPause("reading");
    // Each file is taken afresh first where its name now leads elsewhere.
    for (; begun < files_.size(); ++begun)
      files_[begun]->Begin(false, true);
    // What a save wrote ahead of its header, met with the lock lost, may
    // be another program's change still running: begin again behind it.
    // Met with the lock held, it is a copy's, taken while a program saved
    // and put in place since, and is cut off before the journal is made,
    // so that the journal finds each table as it knows it. The lock is
    // looked at only then, since a look that finds it lost takes it again,
    // and the commit must still learn of a loss after the beginning.
    if (std::any_of(files_.begin(), files_.end(), [](const TParadoxFile* f) { return f->AheadOfHeader(); })) {
      if (!lock_->StillHeld()) {
        for (size_t i = 0; i < begun; ++i)
          files_[i]->DropBatch();
        return false;
      }
      for (TParadoxFile* f : files_)
        f->CutAhead();
    }
  } catch (const EDatabaseError& e) {
    for (size_t i = 0; i < begun; ++i)
      files_[i]->DropBatch();
    // A lock lost meanwhile let another program's change in, which the
    // reads may have met half made: the lock is taken again, and the
    // tables read again, before one is called damaged.
    if (dynamic_cast<const EFolderBusy*>(&e) || lock_->StillHeld()) throw;
    return false;
  } catch (...) {
    for (size_t i = 0; i < begun; ++i)
      files_[i]->DropBatch();
    throw;
  }
  return true;
}

// Only a table whose name still leads to the file this change began on is
// written: a copy renamed over it, or the whole folder replaced, would
// otherwise take the rows into a file the folder no longer names.
bool TTableChange::FilesStillNamed() const {
  return std::all_of(files_.begin(), files_.end(), [](const TParadoxFile* f) { return f->StillNamed(); });
}

TTableChange::~TTableChange() { Drop(); }

void TTableChange::Drop() {
  if (!open_) return;
  open_ = false;
  for (TParadoxFile* f : files_)
    f->DropBatch();
  lock_.reset();
}

void TTableChange::Commit() {
  if (!open_) throw EDatabaseError("the change is over");
  ParadoxPause("checked");
  std::vector<TParadoxChange> changes;
  for (TParadoxFile* f : files_)
    changes.push_back(f->SealBatch());
  const std::string name =
      files_.size() == 1 ? TParadoxJournal::PostNameOf(NameOf(files_.front()->Path())) : TParadoxJournal::kBatchName;
  std::optional<TParadoxJournal> journal;
  try {
    journal.emplace(folder_, name, changes);
  } catch (const EFolderBusy&) {
    throw;
  } catch (const EDatabaseError&) {
    // Another program let in by a lock lost meanwhile may have cleared
    // away this change's journal in the making as one given up.
    if (!lock_->StillHeld()) FolderBusy(folder_);
    throw;
  }
  // The lock counts only while its file is still the folder's: one removed
  // or replaced meanwhile let another program in. With the journal down,
  // any program coming now waits for this change; one that came before
  // may have saved, and then this change is not written.
  const bool held = lock_->StillHeld();
  if (!FilesStillNamed() ||
      (!held && !std::all_of(files_.begin(), files_.end(), [](const TParadoxFile* f) { return f->StandsAsBegun(); }))) {
    journal->Remove();
    Drop();
    FolderBusy(folder_);
  }
  try {
    for (TParadoxFile* f : files_)
      f->WriteBatch();
    for (TParadoxFile* f : files_)
      f->EndBatch();
    ParadoxPause("written");
    // Renamed over while it was written, a table holds the rows in a file
    // the folder no longer names: the change is not done, and the tables
    // still named go back as they were.
    if (!FilesStillNamed()) FolderBusy(folder_);
  } catch (...) {
    bool putBack = true;
    for (size_t i = 0; i < changes.size(); ++i) {
      // A file renamed over the table meanwhile was never written on;
      // putting back into it would overwrite what it holds.
      if (!files_[i]->StillNamed()) continue;
      try {
        PutBackParadoxTail(folder_, changes[i].before);
      } catch (...) {
        putBack = false;
      }
    }
    if (putBack) {
      try {
        journal->Remove();
      } catch (const EDatabaseError&) {
        putBack = false;
      }
    }
    // Otherwise the journal stays and puts the tables back at their next
    // read; until then what the files hold here is not what the disk holds.
    if (!putBack)
      for (TParadoxFile* f : files_)
        f->MarkBroken();
    Drop();
    throw;
  }
  open_ = false;
  // The rows are down whole; a journal that could not be removed describes
  // a complete change, which the next read keeps.
  try {
    journal->Remove();
  } catch (const EDatabaseError&) {
  }
  lock_.reset();
}
