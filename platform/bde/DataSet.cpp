/*
 * Implements the cursor that tables and queries share: a subclass supplies field definitions,
 * offsets and raw row records, and TDataSet moves a cursor through rows_ and decodes fields on
 * demand through TField. Open makes one TField per definition after InternalOpen. Each move that
 * changes the current row, and Close, calls DataChanged. DataChanged tells every attached
 * TDataSource, and each source tells its followers and then its OnDataChange handler. Before
 * positioning, First, Last and Locate let the subclass post a pending insert (BeforeMove) and take
 * in rows saved on disk (FollowDisk).
 */
#include "platform/bde/DataSet.h"

#include <algorithm>
#include <cctype>

#include "platform/bde/DbErrors.h"

namespace {

// Only Latin letters have case: the bytes of the Persian codes are never
// folded, whatever locale the program runs under.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Comparing the lengths first skips both lowered copies when the names cannot match.
bool SameName(const std::string& a, const std::string& b) { return a.size() == b.size() && Lower(a) == Lower(b); }

}  // namespace

const std::string& TField::FieldName() const { return owner_->defs_[index_].Name; }
TFieldType TField::DataType() const { return owner_->defs_[index_].DataType; }
int TField::Size() const { return owner_->defs_[index_].Size; }

// In insert state the value comes from the subclass's edit buffer. On an empty set it is null.
// Otherwise the field is decoded from the current row's raw record at that field's offset.
Variant TField::Value() const {
  if (owner_->state_ == TDataSetState::dsInsert) return owner_->EditValue(index_);
  if (owner_->cursor_ < 0) return Variant();
  return DecodeParadoxField(owner_->RowData(owner_->rows_[owner_->cursor_]) + owner_->offsets_[index_],
                            owner_->defs_[index_]);
}

void TField::SetValue(const Variant& v) {
  if (owner_->state_ != TDataSetState::dsInsert) throw EDatabaseError(owner_->Name + ": not in insert mode");
  owner_->SetEditValue(index_, v);
}

TDataSet::TDataSet() = default;

// Sources are detached so that none points at a freed data set; they are not notified here.
TDataSet::~TDataSet() {
  for (TDataSource* s : sources_)
    s->dataSet_ = nullptr;
}

// State becomes browse before InitialRows, so sources notified from SetCursor find the set active
// and can read its fields.
void TDataSet::Open() {
  if (Active()) return;
  InternalOpen();
  fields_.clear();
  for (int i = 0; i < FieldCount(); ++i)
    fields_.push_back(std::make_unique<TField>(this, i));
  state_ = TDataSetState::dsBrowse;
  InitialRows();
}

// State goes inactive before InternalClose, so followers notified at the end see a closed set with
// no rows.
void TDataSet::Close() {
  if (!Active()) return;
  state_ = TDataSetState::dsInactive;
  InternalClose();
  rows_.clear();
  cursor_ = -1;
  eof_ = bof_ = true;
  DataChanged();
}

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError(Name + ": cannot perform this operation on a closed dataset");
}

void TDataSet::First() {
  CheckActive();
  BeforeMove();
  FollowDisk();
  SetCursor(0);
}

// On an empty set this asks for -1, which SetCursor turns into no current row.
void TDataSet::Last() {
  CheckActive();
  BeforeMove();
  FollowDisk();
  SetCursor(static_cast<int>(rows_.size()) - 1);
}

// Next and Prior move only within the rows already held, with no FollowDisk. Past either end only
// eof or bof is set, and sources are not told.
void TDataSet::Next() {
  CheckActive();
  BeforeMove();
  if (cursor_ + 1 < static_cast<int>(rows_.size())) {
    ++cursor_;
    bof_ = false;
    eof_ = false;
    DataChanged();
  } else {
    eof_ = true;
  }
}

void TDataSet::Prior() {
  CheckActive();
  BeforeMove();
  if (cursor_ > 0) {
    --cursor_;
    bof_ = false;
    eof_ = false;
    DataChanged();
  } else {
    bof_ = true;
  }
}

int TDataSet::RecordCount() const {
  CheckActive();
  return static_cast<int>(rows_.size());
}

// An empty set has cursor -1, so this gives 0.
int TDataSet::RecNo() const { return cursor_ + 1; }

TField& TDataSet::Fields(int i) {
  CheckActive();
  if (i < 0 || i >= FieldCount()) throw EDatabaseError(Name + ": field index out of range");
  return *fields_[i];
}

// Unlike FieldByName, this gives null instead of throwing, both for an unknown name and for a
// closed set.
TField* TDataSet::FindField(const std::string& name) {
  int i = FieldIndex(name);
  return i < 0 || !Active() ? nullptr : fields_[i].get();
}

TField& TDataSet::FieldByName(const std::string& name) {
  CheckActive();
  int i = FieldIndex(name);
  if (i < 0) throw EDatabaseError(Name + ": field '" + name + "' not found");
  return *fields_[i];
}

// Matching ignores case for Latin letters only; with duplicate names the first one wins.
int TDataSet::FieldIndex(const std::string& name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (SameName(defs_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

// "A; B;;C " gives A, B, C. The empty piece between the two semicolons is dropped, only spaces are
// trimmed, and an empty string gives no names.
std::vector<std::string> TDataSet::SplitFieldNames(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string n = names.substr(start, end - start);
    while (!n.empty() && n.front() == ' ')
      n.erase(n.begin());
    while (!n.empty() && n.back() == ' ')
      n.pop_back();
    if (!n.empty()) out.push_back(n);
    start = end + 1;
  }
  return out;
}

// Any unknown name throws, and so does an empty list, so callers always get at least one index.
std::vector<int> TDataSet::FieldIndexes(const std::string& names) const {
  std::vector<int> out;
  for (const std::string& n : SplitFieldNames(names)) {
    int i = FieldIndex(n);
    if (i < 0) throw EDatabaseError(Name + ": field '" + n + "' not found");
    out.push_back(i);
  }
  if (out.empty()) throw EDatabaseError(Name + ": no field named");
  return out;
}

// Only string fields use the options: exact, case-folded or prefix, so key "Ab" matches "Abc" but
// not "A". For other types, null matches only null, booleans compare by truth, and the rest
// compare as doubles.
bool TDataSet::RowMatches(int row, const std::vector<int>& fields, const std::vector<Variant>& values,
                          TLocateOptions options) const {
  const char* data = RowData(row);
  for (size_t k = 0; k < fields.size(); ++k) {
    const TFieldDef& def = defs_[fields[k]];
    Variant v = DecodeParadoxField(data + offsets_[fields[k]], def);
    const Variant& want = values[k];
    if (def.DataType == TFieldType::ftString) {
      std::string have = v.AsString(), key = want.AsString();
      if (options & loCaseInsensitive) {
        have = Lower(have);
        key = Lower(key);
      }
      if (options & loPartialKey ? have.compare(0, key.size(), key) != 0 : have != key) return false;
    } else if (want.IsNull() || v.IsNull()) {
      if (want.IsNull() != v.IsNull()) return false;
    } else if (def.DataType == TFieldType::ftBoolean) {
      if (v.AsBoolean() != want.AsBoolean()) return false;
    } else if (v.AsFloat() != want.AsFloat()) {
      return false;
    }
  }
  return true;
}

// Rows are scanned in the current order and the first match becomes current. When nothing matches,
// the cursor stays where it was and no source is told.
bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options) {
  CheckActive();
  BeforeMove();
  FollowDisk();
  std::vector<int> fields = FieldIndexes(keyFields);
  if (fields.size() != keyValues.size()) throw EDatabaseError(Name + ": wrong number of key values");
  for (size_t i = 0; i < rows_.size(); ++i)
    if (RowMatches(rows_[i], fields, keyValues, options)) {
      SetCursor(static_cast<int>(i));
      return true;
    }
  return false;
}

// There is no BeforeMove here because the cursor never moves. Matching is exact and
// case-sensitive, and only the first name in resultField is used.
Variant TDataSet::Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues,
                         const std::string& resultField) {
  CheckActive();
  FollowDisk();
  std::vector<int> fields = FieldIndexes(keyFields);
  if (fields.size() != keyValues.size()) throw EDatabaseError(Name + ": wrong number of key values");
  int result = FieldIndexes(resultField).at(0);
  for (int row : rows_)
    if (RowMatches(row, fields, keyValues, 0))
      return DecodeParadoxField(RowData(row) + offsets_[result], defs_[result]);
  return Variant();
}

// The base data set is read-only; a subclass that inserts rows must override both of these.
Variant TDataSet::EditValue(int) const { throw EDatabaseError(Name + ": cannot modify a read-only dataset"); }
void TDataSet::SetEditValue(int, const Variant&) { throw EDatabaseError(Name + ": cannot modify a read-only dataset"); }

void TDataSet::SetRows(std::vector<int> rows, int current) {
  rows_ = std::move(rows);
  SetCursor(current);
}

// With 3 rows, 5 clamps to 2 and -1 clamps to 0. Sources are told even when the position is
// unchanged.
void TDataSet::SetCursor(int pos) {
  if (rows_.empty()) {
    cursor_ = -1;
    eof_ = bof_ = true;
  } else {
    cursor_ = std::clamp(pos, 0, static_cast<int>(rows_.size()) - 1);
    eof_ = bof_ = false;
  }
  DataChanged();
}

void TDataSet::DataChanged() {
  // A handler may add or drop sources; walk a copy.
  std::vector<TDataSource*> sources = sources_;
  for (TDataSource* s : sources)
    s->Notify();
}

// SetDataSet(nullptr) notifies first, so followers get MasterChanged and then MasterGone.
TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  // A follower may drop itself as it is told; walk a copy.
  std::vector<TSourceFollower*> details = details_;
  for (TSourceFollower* d : details)
    d->MasterGone();
}

void TDataSource::AddFollower(TSourceFollower* follower) { details_.push_back(follower); }

// Removes every copy, since AddFollower accepts duplicates.
void TDataSource::RemoveFollower(TSourceFollower* follower) {
  details_.erase(std::remove(details_.begin(), details_.end(), follower), details_.end());
}

// Relinking the same set moves this source to the end of its list without duplicating it. Notify
// runs on every call, even with null.
void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet_) {
    auto& v = dataSet_->sources_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->sources_.push_back(this);
  Notify();
}

// Followers are told before OnDataChange, from a copy, since one may drop itself while it is told.
void TDataSource::Notify() {
  std::vector<TSourceFollower*> details = details_;
  for (TSourceFollower* d : details)
    d->MasterChanged();
  if (OnDataChange) OnDataChange();
}
