#pragma once
// A read-only query over one table of a session, in the small SQL the
// program uses: SELECT * FROM "table" [WHERE (field = :param | literal)]
// [ORDER BY field [, field ...]]. Parameters are bound as typed values,
// never pasted into the text.

#include <memory>
#include <string>
#include <vector>

#include "platform/bde/DataSet.h"

// The lines of the SQL text.
class TStrings {
 public:
  void Add(const std::string& line) { lines_.push_back(line); }
  void Clear() { lines_.clear(); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<size_t>(i)); }
  std::string Text() const;  // the lines, each ended by a line break

 private:
  std::vector<std::string> lines_;
};

class TParam {
 public:
  std::string Name;
  TFieldType DataType = TFieldType::ftInteger;
  Variant Value;

  void SetAsInteger(int32_t v) { Value = Variant(static_cast<int>(v)); }
  int32_t AsInteger() const { return Value.AsInteger(); }
  TParam& operator=(const Variant& v) {
    Value = v;
    return *this;
  }
};

class TQuery : public TDataSet {
 public:
  TQuery() = default;
  ~TQuery() override;

  std::string DatabaseName;
  std::string SessionName;
  TStrings SQL;

  // The parameters named in the SQL text, in order of appearance; they are
  // found again (by name) every time the text changes.
  std::vector<TParam>& Params();
  TParam& ParamByName(const std::string& name);

 protected:
  void InternalOpen() override;
  void InternalClose() override;
  const char* RowData(int row) const override;

 private:
  void SyncParams();
  std::string paramsFor_;
  std::vector<TParam> params_;
  std::unique_ptr<TParadoxFile> file_;
};
