#include "platform/bde/TableWriter.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/bde/DbErrors.h"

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
