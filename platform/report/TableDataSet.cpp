/*
 * Adapts a data-store table to the report rows, passing each call to the table it refers to.
 */
#include "platform/report/TableDataSet.h"

#include "platform/bde/DataSet.h"

void TTableRows::First() {
  if (!table_.Active()) table_.Open();
  table_.First();
}

void TTableRows::Next() { table_.Next(); }

// A table not yet opened counts as having no rows.
bool TTableRows::Eof() const { return !table_.Active() || table_.Eof(); }

std::string TTableRows::FieldText(const std::string& field) const { return table_.FieldByName(field).AsString(); }
