#include "platform/bde/TableChange.h"

#include <algorithm>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxDisk.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/ParadoxJournal.h"

using namespace paradox_disk;

namespace {

[[noreturn]] void Busy(const std::string& folder) {
  throw EFolderBusy("Data folder " + folder + ": another program is saving the data");
}

}  // namespace

TTableChange::TTableChange(std::vector<TParadoxFile*> files) : files_(std::move(files)) {
  if (files_.empty()) throw EDatabaseError("a change needs a table");
  folder_ = FolderOf(files_.front()->Path());
  for (const TParadoxFile* f : files_)
    if (FolderOf(f->Path()) != folder_) throw EDatabaseError("Table " + f->Path() + ": a change stays in one folder");
  lock_.emplace(folder_, TFolderLock::TMode::Exclusive);
  // Holding the folder alone, only a change that got round its lock can
  // still be running: its journal stays, and this change waits for it.
  const std::string& any = files_.front()->Path();
  if (TParadoxJournal::AnyLeftFor(any)) {
    TParadoxJournal::RecoverFor(any);
    if (TParadoxJournal::AnyLeftFor(any)) Busy(folder_);
  }
  size_t begun = 0;
  try {
    for (; begun < files_.size(); ++begun)
      files_[begun]->Begin(false, true);
  } catch (...) {
    for (size_t i = 0; i < begun; ++i)
      files_[i]->DropBatch();
    throw;
  }
  open_ = true;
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
  TParadoxJournal journal(folder_, name, changes);
  // The lock counts only while its file is still the folder's: one removed
  // or replaced meanwhile let another program in. With the journal down,
  // any program coming now waits for this change; one that came before
  // may have saved, and then this change is not written.
  if (!lock_->StillHeld() &&
      !std::all_of(files_.begin(), files_.end(), [](const TParadoxFile* f) { return f->StandsAsBegun(); })) {
    journal.Remove();
    Drop();
    Busy(folder_);
  }
  try {
    for (TParadoxFile* f : files_)
      f->WriteBatch();
    for (TParadoxFile* f : files_)
      f->EndBatch();
    ParadoxPause("written");
  } catch (...) {
    bool putBack = true;
    for (const TParadoxChange& c : changes) {
      try {
        PutBackParadoxTail(folder_, c.before);
      } catch (...) {
        putBack = false;
      }
    }
    if (putBack) {
      try {
        journal.Remove();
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
    journal.Remove();
  } catch (const EDatabaseError&) {
  }
  lock_.reset();
}
