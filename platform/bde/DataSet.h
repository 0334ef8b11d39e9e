#pragma once
// What tables and queries share: a cursor over rows, fields by name, locate
// and lookup, and the data sources through which details follow a master.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Variant.h"

class TDataSet;
class TDataSource;

// What follows a data source's current row (a detail table). The source
// knows its followers only through this, so it never depends on the tables.
class TSourceFollower {
 public:
  // The source's data set moved to another row or changed its rows.
  virtual void MasterChanged() = 0;
  // The source is going; the follower must forget it.
  virtual void MasterGone() = 0;

 protected:
  ~TSourceFollower() = default;
};

enum class TDataSetState { dsInactive, dsBrowse, dsInsert };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// One field of a data set's current row.
class TField {
 public:
  TField(TDataSet* owner, int index) : owner_(owner), index_(index) {}
  const std::string& FieldName() const;
  TFieldType DataType() const;
  int Size() const;

  Variant Value() const;
  bool IsNull() const { return Value().IsNull(); }
  std::string AsString() const { return Value().AsString(); }
  int32_t AsInteger() const { return Value().AsInteger(); }
  double AsFloat() const { return Value().AsFloat(); }
  bool AsBoolean() const { return Value().AsBoolean(); }

  // Assignment needs the data set in insert state.
  void SetValue(const Variant& v);
  TField& operator=(const Variant& v) {
    SetValue(v);
    return *this;
  }
  // One field assigned from another copies the value, as in the data-aware
  // code; it never rebinds the field.
  TField(const TField&) = default;
  TField& operator=(const TField& other) {
    SetValue(other.Value());
    return *this;
  }
  operator Variant() const { return Value(); }

 private:
  TDataSet* owner_;
  int index_;
};

class TDataSet {
 public:
  TDataSet();
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  std::string Name;  // component name, for messages

  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool value) { value ? Open() : Close(); }
  TDataSetState State() const { return state_; }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecordCount() const;
  int GetRecordCount() const { return RecordCount(); }
  int RecNo() const;  // 1-based position in the current order; 0 when empty

  int FieldCount() const { return static_cast<int>(defs_.size()); }
  TField& Fields(int i);
  TField& FieldByName(const std::string& name);
  TField* FindField(const std::string& name);
  Variant FieldValues(const std::string& name) { return FieldByName(name).Value(); }

  // keyFields: one field name or several separated by ";", with as many
  // values. Locate moves to the first matching row in the current order;
  // Lookup returns resultField of that row (null when none) without moving.
  bool Locate(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = 0);
  bool Locate(const std::string& keyField, const Variant& keyValue, TLocateOptions options = 0) {
    return Locate(keyField, std::vector<Variant>{keyValue}, options);
  }
  Variant Lookup(const std::string& keyFields, const std::vector<Variant>& keyValues, const std::string& resultField);
  Variant Lookup(const std::string& keyField, const Variant& keyValue, const std::string& resultField) {
    return Lookup(keyField, std::vector<Variant>{keyValue}, resultField);
  }

  std::function<void(TDataSet*)> AfterPost;

 protected:
  friend class TField;
  friend class TDataSource;

  virtual void InternalOpen() = 0;  // sets defs_ and the rows
  virtual void InternalClose() = 0;
  virtual void InitialRows() { SetCursor(0); }     // rows_ as the open data set first shows them
  virtual const char* RowData(int row) const = 0;  // raw record of a row id
  virtual void BeforeMove() {}                     // a pending insert is posted first
  virtual void FollowDisk() {}                     // rows other programs saved since are taken in
  virtual Variant EditValue(int field) const;
  virtual void SetEditValue(int field, const Variant& v);

  void CheckActive() const;
  int FieldIndex(const std::string& name) const;  // -1 when missing
  // "A; B;C" as its names, blanks around each dropped, empty ones left out.
  static std::vector<std::string> SplitFieldNames(const std::string& names);
  std::vector<int> FieldIndexes(const std::string& names) const;
  bool RowMatches(int row, const std::vector<int>& fields, const std::vector<Variant>& values,
                  TLocateOptions options) const;
  // The rows visible now, in order, and the cursor into them.
  void SetRows(std::vector<int> rows, int current);
  void SetCursor(int pos);
  void DataChanged();  // tells the data sources (and through them the details)

  std::vector<TFieldDef> defs_;
  std::vector<int> offsets_;
  std::vector<int> rows_;
  int cursor_ = -1;
  bool eof_ = true, bof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;

 private:
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<TDataSource*> sources_;
};

// Links a data set to the controls and detail tables that follow it.
class TDataSource {
 public:
  explicit TDataSource(TDataSet* dataSet = nullptr) { SetDataSet(dataSet); }
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  std::string Name;
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);

  // Called after the data set's current row or rows change.
  std::function<void()> OnDataChange;

  void AddFollower(TSourceFollower* follower);
  void RemoveFollower(TSourceFollower* follower);

 private:
  friend class TDataSet;
  void Notify();
  TDataSet* dataSet_ = nullptr;
  std::vector<TSourceFollower*> details_;
};
