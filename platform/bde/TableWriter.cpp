/*
 * Holds two tools. TTableWriter creates a new table and fills it through a single row buffer: Set
 * encodes fields into the buffer, Add appends and clears it, and Finish flushes. TTableBatch joins
 * open TTable objects of one folder under one TTableChange. It registers the folder in a
 * process-wide set so this program runs at most one batch per folder. Commit or Rollback ends the
 * batch and frees the registration.
 */
#include "platform/bde/TableWriter.h"

#include <sys/stat.h>

#include <cctype>
#include <exception>
#include <mutex>
#include <set>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Table.h"

// The stat check refuses any existing entry, so an existing table is never overwritten. The row
// buffer starts as RecordSize zero bytes.
TTableWriter::TTableWriter(const std::string& path, const std::vector<TFieldDef>& fields, int keyFields,
                           const std::string& password) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) throw EDatabaseError("Table " + path + " already exists");
  CreateParadoxTable(path, fields, keyFields, password);
  file_ = TParadoxFile::Open(path, true, [](uint32_t) { return true; });
  row_.assign(static_cast<size_t>(file_->RecordSize()), 0);
}

// Errors from Finish are swallowed here; call Finish directly to see them.
TTableWriter::~TTableWriter() {
  try {
    Finish();
  } catch (...) {
  }
}

// Field names are compared byte by byte without regard to case. The first match is encoded at its
// offset in the row buffer; an unknown name raises.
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
  // The counter is decoded from the row buffer after Append, before the buffer is cleared for the
  // next row. Fields never Set stay zero bytes.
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
// Guarded by batchFoldersLock.
std::set<std::string> batchFolders;

}  // namespace

TTableBatch::TTableBatch(std::vector<TTable*> tables) : tables_(std::move(tables)) {
  std::vector<TParadoxFile*> files;
  for (TTable* t : tables_) {
    if (!t->Active()) throw EDatabaseError(t->Name + ": a batch needs the table open");
    const std::string name = t->file_->Path();
    // The folder is the path up to its last '/', and the first table's folder sets it for the
    // rest.
    const std::string folder = name.substr(0, name.find_last_of('/'));
    if (folder_.empty())
      folder_ = folder;
    else if (folder != folder_)
      throw EDatabaseError(t->Name + ": a batch stays in one folder");
    files.push_back(t->file_.get());
  }
  {
    std::lock_guard<std::mutex> lock(batchFoldersLock);
    // A second batch on a registered folder fails here, before any folder lock is taken.
    if (!batchFolders.insert(folder_).second) throw EDatabaseError("another batch is running in " + folder_);
  }
  registered_ = true;
  try {
    change_ = std::make_unique<TTableChange>(std::move(files));
  } catch (...) {
    // A throwing constructor runs no destructor, so the registration must be undone here or the
    // folder stays blocked in this program.
    Release();
    throw;
  }
  // The change has begun and holds the folder at this point, so each table catches up with what
  // every program saved.
  Follow();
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

void TTableBatch::Follow() {
  for (TTable* t : tables_)
    if (t->Active()) {
      t->CatchUp();
      // Tables whose rows are stale are re-read at their current row.
      if (t->rowsStale_) t->Refresh(t->CurrentRow());
    }
}

void TTableBatch::Commit() {
  if (done_) throw EDatabaseError("the batch is over");
  for (TTable* t : tables_)
    if (!t->file_ || !t->file_->InBatch()) throw EDatabaseError(t->Name + ": table closed during a batch");
  // done_ is set only after success, so if Commit raises, the destructor still rolls the batch
  // back.
  change_->Commit();
  done_ = true;
  Release();
}

void TTableBatch::Rollback() {
  // Set first so the destructor never rolls back twice. Each step runs through attempt, which
  // keeps only the first std::exception, so every later step still runs.
  done_ = true;
  std::exception_ptr firstError;
  auto attempt = [&firstError](auto&& step) {
    try {
      step();
    } catch (const std::exception&) {
      if (!firstError) firstError = std::current_exception();
    }
  };
  // Details first, so no detail follows a master whose new row is going.
  for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
    attempt([&] {
      if ((*it)->State() == TDataSetState::dsInsert) (*it)->Cancel();
    });
  if (change_) change_->Drop();
  // The folder is freed for a new batch even if a later step raises.
  Release();
  for (TTable* t : tables_)
    attempt([&] {
      if (!t->file_) return;
      if (t->file_->Broken()) throw EDatabaseError(t->FileName() + " could not be put back after a failed save");
    });
  // Every table's order first: a master moving to its first row moves its
  // details, which must no longer count the dropped rows.
  for (TTable* t : tables_)
    attempt([&] {
      if (!t->Active()) return;
      t->CatchUp();
      t->OrderRows();
      // The follow took the file the name leads to now, where it is a
      // sound table of this one's structure.
      if (!t->file_->StillNamed()) throw ETableReplaced(t->FileName() + " is no longer the table this program opened");
    });
  for (TTable* t : tables_)
    attempt([&] {
      // Runs after every table has been reordered.
      if (t->Active()) t->Refresh(-1);
    });
  if (!firstError) return;
  // The table layer's own errors keep their kind, which tells the person
  // what to do.
  try {
    // An EDatabaseError is rethrown with its own type; any other std::exception is rethrown as an
    // EDatabaseError with the same message.
    std::rethrow_exception(firstError);
  } catch (const EDatabaseError&) {
    throw;
  } catch (const std::exception& e) {
    throw EDatabaseError(e.what());
  }
}
