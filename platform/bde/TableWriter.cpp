#include "platform/bde/TableWriter.h"

#include <sys/stat.h>

#include <cctype>
#include <mutex>
#include <set>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Table.h"

TTableWriter::TTableWriter(const std::string& path, const std::vector<TFieldDef>& fields, int keyFields,
                           const std::string& password) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) throw EDatabaseError("Table " + path + " already exists");
  CreateParadoxTable(path, fields, keyFields, password);
  file_ = TParadoxFile::Open(path, true, [](uint32_t) { return true; });
  row_.assign(static_cast<size_t>(file_->RecordSize()), 0);
}

TTableWriter::~TTableWriter() {
  try {
    Finish();
  } catch (...) {
  }
}

TTableWriter& TTableWriter::Set(const std::string& field, const Variant& value) {
  const auto& defs = file_->Fields();
  for (size_t i = 0; i < defs.size(); ++i) {
    const std::string& n = defs[i].Name;
    bool same = n.size() == field.size();
    for (size_t k = 0; same && k < n.size(); ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(field[k]));
    if (same) {
      EncodeParadoxField(row_.data() + file_->FieldOffsets()[i], defs[i], value);
      return *this;
    }
  }
  throw EDatabaseError("Field '" + field + "' not found in " + file_->Path());
}

int32_t TTableWriter::Add() {
  file_->Append(row_.data(), false);
  int32_t counter = 0;
  if (int f = file_->AutoIncField(); f >= 0)
    counter = DecodeParadoxField(row_.data() + file_->FieldOffsets()[f], file_->Fields()[f]).AsInteger();
  std::fill(row_.begin(), row_.end(), 0);
  return counter;
}

void TTableWriter::Finish() {
  if (file_) file_->Flush();
}

namespace {

// The folders with a batch running in this program.
std::mutex batchFoldersLock;
std::set<std::string> batchFolders;

}  // namespace

TTableBatch::TTableBatch(std::vector<TTable*> tables) : tables_(std::move(tables)) {
  for (TTable* t : tables_) {
    if (!t->Active()) throw EDatabaseError(t->Name + ": a batch needs the table open");
    const std::string name = t->file_->Path();
    const std::string folder = name.substr(0, name.find_last_of('/'));
    if (folder_.empty())
      folder_ = folder;
    else if (folder != folder_)
      throw EDatabaseError(t->Name + ": a batch stays in one folder");
  }
  {
    std::lock_guard<std::mutex> lock(batchFoldersLock);
    if (!batchFolders.insert(folder_).second) throw EDatabaseError("another batch is running in " + folder_);
  }
  registered_ = true;
  size_t begun = 0;
  try {
    for (; begun < tables_.size(); ++begun)
      tables_[begun]->file_->BeginBatch();
  } catch (...) {
    // Nothing was written: the files only leave their batch.
    for (size_t i = 0; i < begun; ++i)
      tables_[i]->file_->DropBatch();
    Release();
    throw;
  }
}

TTableBatch::~TTableBatch() {
  if (!done_) {
    try {
      Rollback();
    } catch (...) {
      // Unwinding already: the first error is the one the user sees.
    }
  }
  Release();
}

void TTableBatch::Release() {
  if (!registered_) return;
  std::lock_guard<std::mutex> lock(batchFoldersLock);
  batchFolders.erase(folder_);
  registered_ = false;
}

void TTableBatch::Commit() {
  if (done_) throw EDatabaseError("the batch is over");
  for (TTable* t : tables_)
    if (!t->file_ || !t->file_->InBatch()) throw EDatabaseError(t->Name + ": table closed during a batch");
  // Held until the journal is gone, or by a failure until the rollback has
  // put the tables back.
  writing_ = std::make_unique<TFolderLock>(folder_, TFolderLock::TMode::Exclusive);
  for (TTable* t : tables_)
    t->file_->CheckUnchanged();
  ParadoxPause("checked");
  changes_.clear();
  for (TTable* t : tables_)
    changes_.push_back(t->file_->SealBatch());
  journal_ = std::make_unique<TParadoxJournal>(folder_, TParadoxJournal::kBatchName, changes_);
  for (TTable* t : tables_)
    t->file_->WriteBatch();
  for (TTable* t : tables_)
    t->file_->EndBatch();
  ParadoxPause("written");
  done_ = true;
  Release();
  // The rows are down whole; a journal that could not be removed describes
  // a complete batch, which the next open keeps.
  try {
    journal_->Remove();
  } catch (const EDatabaseError&) {
  }
  journal_.reset();
  writing_.reset();
}

void TTableBatch::Rollback() {
  done_ = true;
  std::string firstError;
  auto attempt = [&firstError](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      if (firstError.empty()) firstError = e.what();
    }
  };
  // Details first, so no detail follows a master that is being reset.
  for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
    attempt([&] {
      if ((*it)->State() == TDataSetState::dsInsert) (*it)->Cancel();
      (*it)->Close();
    });
  // Only a commit that got as far as its journal may have touched the files.
  if (journal_) {
    bool putBack = true;
    for (const TParadoxChange& change : changes_)
      attempt([&] {
        try {
          PutBackParadoxTail(folder_, change.before);
        } catch (...) {
          putBack = false;
          throw;
        }
      });
    // A journal that could not be acted on stays for the next open.
    if (putBack) attempt([&] { journal_->Remove(); });
    journal_.reset();
  }
  writing_.reset();
  Release();
  for (TTable* t : tables_)
    attempt([&] { t->Open(); });
  if (!firstError.empty()) throw EDatabaseError(firstError);
}
