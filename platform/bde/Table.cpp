#include "platform/bde/Table.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/bde/DbErrors.h"
#include "platform/bde/Session.h"

namespace {

std::string WithExtension(const std::string& name) {
  auto dot = name.find_last_of('.');
  auto slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".db";
  return name;
}

}  // namespace

TTable::~TTable() {
  if (masterSource_) SetMasterSource(nullptr);
}

void TTable::SetMasterSource(TDataSource* source) {
  if (masterSource_) masterSource_->RemoveFollower(this);
  masterSource_ = source;
  if (masterSource_) masterSource_->AddFollower(this);
  if (Active()) MasterChanged();
}

std::string TTable::FileName() const {
  std::string folder = DatabaseName.empty() ? "." : DatabaseName;
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder + "/" + WithExtension(TableName);
}

void TTable::InternalOpen() {
  TSession* session = TSession::FindSession(SessionName);
  if (!session) throw EDatabaseError(Name + ": session '" + SessionName + "' not found");
  if (!session->Active()) session->Open();
  if (TableName.empty()) throw EDatabaseError(Name + ": no table name");
  struct stat st {};
  std::string folder = DatabaseName.empty() ? "." : DatabaseName;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw EDatabaseError(Name + ": folder " + folder + " not found");

  file_ = TParadoxFile::Open(FileName(), true, [session](uint32_t c) { return session->CanOpen(c); });
  defs_ = file_->Fields();
  offsets_ = file_->FieldOffsets();

  indexFields_.clear();
  if (!IndexName.empty()) {
    std::string field = IndexName;
    if (field.size() > 2 && std::toupper(static_cast<unsigned char>(field[field.size() - 2])) == 'I' &&
        std::toupper(static_cast<unsigned char>(field.back())) == 'D')
      field.resize(field.size() - 2);
    int i = FieldIndex(field);
    if (i < 0) {
      file_.reset();
      throw EDatabaseError(Name + ": index '" + IndexName + "' not found");
    }
    indexFields_.push_back(i);
  }
  for (int k = 0; k < file_->KeyFieldCount(); ++k)
    if (std::find(indexFields_.begin(), indexFields_.end(), k) == indexFields_.end()) indexFields_.push_back(k);
  JoinKeyRuns();
  OrderRows();
  edit_.clear();
}

// The index's fields that follow each other in the record are compared as
// one run of bytes: a large table's order is checked row by row at open.
void TTable::JoinKeyRuns() {
  keyRuns_.clear();
  for (int f : indexFields_) {
    const int at = offsets_[f];
    const int n = ParadoxFieldSize(defs_[f]);
    if (!keyRuns_.empty() && keyRuns_.back().first + keyRuns_.back().second == at)
      keyRuns_.back().second += n;
    else
      keyRuns_.emplace_back(at, n);
  }
}

// The rows from `first` on, in the index's order; rows of one key stay in
// the file's order.
std::vector<int> TTable::RowsInOrder(int first) const {
  std::vector<int> rows(static_cast<size_t>(file_->RecordCount() - first));
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = first + static_cast<int>(i);
  // Rows are mostly appended in key order already; sorting them again
  // would cost a large table most of its open.
  auto less = [this](int a, int b) { return RowLess(a, b); };
  if (!std::is_sorted(rows.begin(), rows.end(), less)) std::stable_sort(rows.begin(), rows.end(), less);
  return rows;
}

void TTable::OrderRows() {
  order_ = RowsInOrder(0);
  generation_ = file_->Generation();
  rowsStale_ = true;
}

// Following the disk, the rows the file kept in place keep their order:
// only the rows after them are ordered and merged in, each after the kept
// rows of its key, as a stable sort of them all would place it. The merge
// runs in place from the back, so that rows taken in after all the kept
// ones (another program's new station) cost what they are, not what the
// table holds.
void TTable::OrderFollowed() {
  if (file_->Generation() != generation_ + 1) {
    OrderRows();
    return;
  }
  const int kept = file_->RowsKept();
  // The order holds each row read before once: when all of them are kept,
  // none is to go.
  if (static_cast<size_t>(kept) < order_.size()) std::erase_if(order_, [kept](int row) { return row >= kept; });
  const std::vector<int> fresh = RowsInOrder(kept);
  auto less = [this](int a, int b) { return RowLess(a, b); };
  size_t from = order_.size(), taken = fresh.size(), to = from + taken;
  order_.resize(to);
  while (taken > 0)
    order_[--to] = from > 0 && less(fresh[taken - 1], order_[from - 1]) ? order_[--from] : fresh[--taken];
  generation_ = file_->Generation();
  rowsStale_ = true;
}

int TTable::CurrentRow() const {
  return cursor_ >= 0 && cursor_ < static_cast<int>(rows_.size()) ? rows_[cursor_] : -1;
}

bool TTable::CatchUp() {
  if (!file_) return false;
  // A move never fails for the disk: a table that cannot be read again now
  // (held past the wait, damaged since) keeps the rows read before, and the
  // next save or open says what is wrong.
  if (state_ != TDataSetState::dsInsert) {
    try {
      file_->Follow();
    } catch (const EDatabaseError&) {
    }
  }
  if (file_->Generation() == generation_) return false;
  OrderFollowed();
  return true;
}

// The current row stays current when it is still there.
void TTable::FollowDisk() {
  if (state_ == TDataSetState::dsInsert) return;
  CatchUp();
  if (!rowsStale_) return;
  Refresh(CurrentRow());
}

void TTable::InitialRows() { Refresh(-1); }

void TTable::InternalClose() {
  file_.reset();
  order_.clear();
  edit_.clear();
}

const char* TTable::RowData(int row) const { return file_->Record(row); }

bool TTable::RowLess(int a, int b) const {
  // The file's encoding orders bytes as it orders values.
  const char* ra = file_->Record(a);
  const char* rb = file_->Record(b);
  for (const auto& [at, n] : keyRuns_) {
    // Byte by byte, as memcmp orders them: a key's runs are a few bytes,
    // shorter than a call costs.
    const auto* x = reinterpret_cast<const unsigned char*>(ra + at);
    const auto* y = reinterpret_cast<const unsigned char*>(rb + at);
    for (int i = 0; i < n; ++i)
      if (x[i] != y[i]) return x[i] < y[i];
  }
  return false;
}

std::vector<int> TTable::MasterLinkFields() const {
  std::vector<std::string> names = SplitFieldNames(MasterFields);
  if (names.size() > indexFields_.size()) throw EDatabaseError(Name + ": the index does not cover the master fields");
  return {indexFields_.begin(), indexFields_.begin() + static_cast<long>(names.size())};
}

void TTable::Refresh(int preferRow) {
  rowsStale_ = false;
  std::vector<int> rows;
  if (!masterSource_) {
    rows = order_;
  } else {
    TDataSet* master = masterSource_->DataSet();
    std::vector<std::string> names = SplitFieldNames(MasterFields);
    if (master && master->Active() && (master->State() == TDataSetState::dsInsert || !master->IsEmpty()) &&
        !names.empty()) {
      std::vector<int> link = MasterLinkFields();
      std::vector<char> key(static_cast<size_t>(file_->RecordSize()), 0);
      for (size_t i = 0; i < link.size(); ++i)
        EncodeParadoxField(key.data() + offsets_[link[i]], defs_[link[i]], master->FieldByName(names[i]).Value());
      auto cmp = [&](const char* r, const char* k) {
        for (int f : link) {
          int c = std::memcmp(r + offsets_[f], k + offsets_[f], static_cast<size_t>(ParadoxFieldSize(defs_[f])));
          if (c != 0) return c;
        }
        return 0;
      };
      auto lo = std::lower_bound(order_.begin(), order_.end(), 0,
                                 [&](int row, int) { return cmp(file_->Record(row), key.data()) < 0; });
      auto hi =
          std::upper_bound(lo, order_.end(), 0, [&](int, int row) { return cmp(file_->Record(row), key.data()) > 0; });
      rows.assign(lo, hi);
    }
  }
  int pos = 0;
  if (preferRow >= 0) {
    auto it = std::find(rows.begin(), rows.end(), preferRow);
    pos = it == rows.end() ? std::max(0, cursor_) : static_cast<int>(it - rows.begin());
  }
  SetRows(std::move(rows), pos);
}

void TTable::MasterChanged() {
  if (!Active()) return;
  BeforeMove();
  CatchUp();
  Refresh(-1);
}

bool TTable::FindKey(const std::vector<Variant>& keyValues) {
  CheckActive();
  BeforeMove();
  FollowDisk();
  if (keyValues.empty() || keyValues.size() > indexFields_.size())
    throw EDatabaseError(Name + ": wrong number of key values");
  std::vector<char> key(static_cast<size_t>(file_->RecordSize()), 0);
  for (size_t i = 0; i < keyValues.size(); ++i)
    EncodeParadoxField(key.data() + offsets_[indexFields_[i]], defs_[indexFields_[i]], keyValues[i]);
  auto cmp = [&](const char* r) {
    for (size_t i = 0; i < keyValues.size(); ++i) {
      int f = indexFields_[i];
      int c = std::memcmp(r + offsets_[f], key.data() + offsets_[f], static_cast<size_t>(ParadoxFieldSize(defs_[f])));
      if (c != 0) return c;
    }
    return 0;
  };
  auto it = std::lower_bound(rows_.begin(), rows_.end(), 0, [&](int row, int) { return cmp(file_->Record(row)) < 0; });
  if (it == rows_.end() || cmp(file_->Record(*it)) != 0) return false;
  SetCursor(static_cast<int>(it - rows_.begin()));
  return true;
}

void TTable::Append() {
  CheckActive();
  BeforeMove();
  edit_.assign(static_cast<size_t>(file_->RecordSize()), 0);
  if (masterSource_ && masterSource_->DataSet() && masterSource_->DataSet()->Active()) {
    std::vector<std::string> names = SplitFieldNames(MasterFields);
    std::vector<int> link = MasterLinkFields();
    for (size_t i = 0; i < link.size(); ++i)
      EncodeParadoxField(edit_.data() + offsets_[link[i]], defs_[link[i]],
                         masterSource_->DataSet()->FieldByName(names[i]).Value());
  }
  state_ = TDataSetState::dsInsert;
  modified_ = false;
  DataChanged();
}

Variant TTable::EditValue(int field) const { return DecodeParadoxField(edit_.data() + offsets_[field], defs_[field]); }

void TTable::SetEditValue(int field, const Variant& v) {
  if (defs_[field].DataType == TFieldType::ftAutoInc)
    throw EDatabaseError(Name + ": field '" + defs_[field].Name + "' cannot be modified");
  EncodeParadoxField(edit_.data() + offsets_[field], defs_[field], v);
  modified_ = true;
}

void TTable::Post() {
  CheckActive();
  if (state_ != TDataSetState::dsInsert) return;
  // The post brings the file up to date with other programs' saves first,
  // and checks the key against those rows too.
  int row = 0;
  try {
    row = file_->Append(edit_.data());
  } catch (...) {
    if (file_->Generation() != generation_) OrderFollowed();
    throw;
  }
  if (file_->Generation() != generation_) {
    OrderFollowed();
  } else {
    auto at = std::upper_bound(order_.begin(), order_.end(), row, [this](int a, int b) { return RowLess(a, b); });
    order_.insert(at, row);
  }
  edit_.clear();
  state_ = TDataSetState::dsBrowse;
  Refresh(row);
  if (AfterPost) AfterPost(this);
}

void TTable::Cancel() {
  if (state_ != TDataSetState::dsInsert) return;
  edit_.clear();
  state_ = TDataSetState::dsBrowse;
  // A post refused after taking in other programs' rows shows them now.
  if (rowsStale_)
    Refresh(CurrentRow());
  else
    DataChanged();
}

// Leaving a new row posts it when something was assigned, as the data-aware
// code expects; an untouched new row is dropped.
void TTable::BeforeMove() {
  if (state_ != TDataSetState::dsInsert) return;
  if (modified_)
    Post();
  else
    Cancel();
}

void TTable::EmptyTable() {
  if (Active()) {
    Cancel();
    file_->Empty();
    OrderRows();
    Refresh(-1);
    return;
  }
  TSession* session = TSession::FindSession(SessionName);
  if (!session) throw EDatabaseError(Name + ": session '" + SessionName + "' not found");
  auto file = TParadoxFile::Open(FileName(), true, [session](uint32_t c) { return session->CanOpen(c); });
  file->Empty();
}

void TTable::FlushBuffers() {
  if (file_) file_->Flush();
}

void TTable::CheckStructure(const std::vector<TFieldDef>& fields, int keyFields) const {
  CheckActive();
  const std::vector<TFieldDef>& have = file_->Fields();
  bool same = have.size() == fields.size() && file_->KeyFieldCount() == keyFields;
  for (size_t i = 0; same && i < fields.size(); ++i) {
    same = have[i].Name == fields[i].Name && have[i].DataType == fields[i].DataType &&
           ParadoxFieldSize(have[i]) == ParadoxFieldSize(fields[i]);
  }
  if (!same) throw EDatabaseError("Table " + FileName() + ": not the structure this program keeps there");
  // A header that says otherwise was damaged; in a table without rows there
  // is no block whose reading would show it.
  if (file_->Encryption() == 0) throw EDatabaseError("Table " + FileName() + " is damaged: not password-protected");
}
