#pragma once
// The rows a report walks for its detail band.
//
// A report reads its table through this small interface so that the layout
// does not depend on how the table is stored; the report tables of the data
// store are adapted to it, and a report over a plain list of rows needs no
// table at all.

#include <map>
#include <string>
#include <vector>

class TReportDataSet {
 public:
  virtual ~TReportDataSet() = default;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // The current row's field as text; an unknown field is an error of the
  // report's design and throws std::out_of_range.
  virtual std::string FieldText(const std::string& field) const = 0;
};

// Rows held in memory, field name -> text.
class TReportRows : public TReportDataSet {
 public:
  using TRow = std::map<std::string, std::string>;

  TReportRows() = default;
  explicit TReportRows(std::vector<TRow> rows) : Rows(std::move(rows)) {}

  void First() override { Current = 0; }
  void Next() override {
    if (Current < Rows.size()) ++Current;
  }
  bool Eof() const override { return Current >= Rows.size(); }
  std::string FieldText(const std::string& field) const override { return Rows.at(Current).at(field); }

  std::vector<TRow> Rows;

 private:
  std::size_t Current = 0;
};
