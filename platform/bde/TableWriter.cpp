#include "platform/bde/TableWriter.h"

#include <sys/stat.h>

#include <cctype>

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
  try {
    for (TTable* t : tables_)
      tails_.push_back(t->file_->BeginBatch());
    journal_ = std::make_unique<TParadoxJournal>(folder_, tails_);
  } catch (...) {
    // Nothing was written yet: the files only leave their batch.
    for (TTable* t : tables_)
      if (t->file_ && t->file_->InBatch()) {
        t->Close();
        t->Open();
      }
    throw;
  }
}

TTableBatch::~TTableBatch() {
  if (done_) return;
  try {
    Rollback();
  } catch (...) {
    // Unwinding already: the first error is the one the user sees.
  }
}

void TTableBatch::Commit() {
  if (done_) throw EDatabaseError("the batch is over");
  for (TTable* t : tables_)
    if (!t->file_ || !t->file_->InBatch()) throw EDatabaseError(t->Name + ": table closed during a batch");
  for (TTable* t : tables_)
    t->file_->WriteBatchRows();
  for (TTable* t : tables_)
    t->file_->WriteBatchHeader();
  journal_->Remove();
  done_ = true;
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
  bool putBack = true;
  for (const TParadoxTail& tail : tails_)
    attempt([&] {
      try {
        PutBackParadoxTail(folder_, tail);
      } catch (...) {
        putBack = false;
        throw;
      }
    });
  // A journal that could not be acted on stays for the next open.
  if (putBack && journal_) attempt([&] { journal_->Remove(); });
  journal_.reset();
  for (TTable* t : tables_)
    attempt([&] { t->Open(); });
  if (!firstError.empty()) throw EDatabaseError(firstError);
}
