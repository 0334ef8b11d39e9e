#pragma once
// A table or query of the data store as the rows of a report.

#include <string>

#include "platform/report/ReportDataSet.h"

class TDataSet;

class TTableRows : public TReportDataSet {
 public:
  explicit TTableRows(TDataSet& table) : table_(table) {}

  TDataSet& Table() const { return table_; }

  // A closed table is opened, as a report run opens its data set.
  void First() override;
  void Next() override;
  bool Eof() const override;
  // The field as the table gives it as text; an unknown field raises the
  // table's EDatabaseError.
  std::string FieldText(const std::string& field) const override;

 private:
  TDataSet& table_;
};
