#pragma once
// A station saved as the station editor saves it: its head row in the
// province the province table stands on, and a year of days, in one batch.

#include <string>

#include "falakin/data/DataModl.h"
#include "platform/bde/TableWriter.h"

// Returns the station's code.
inline int SaveYearStation(TfmDataModule& dm, const std::string& name) {
  const int ost = dm.tbOstan.FieldByName("OstCode").AsInteger();
  TTableBatch batch({&dm.tbmStation, &dm.tbdStation});
  dm.tbmStation.Append();
  dm.tbmStation.FieldByName("Name") = name;
  dm.tbmStation.FieldByName("eName") = name;
  dm.tbmStation.FieldByName("OstCode") = ost;
  dm.tbmStation.FieldByName("Visible") = false;
  dm.tbmStation.Post();
  const int code = dm.tbmStation.FieldByName("StCode").AsInteger();
  for (int day = 1; day <= 365; ++day) {
    dm.tbdStation.Append();
    dm.tbdStation.FieldByName("StCode") = code;
    for (const char* f : {"TMax", "TMin", "RhMax", "RhMin", "Wind", "NN", "EPan", "Pe"})
      dm.tbdStation.FieldByName(f) = day * 0.1;
    dm.tbdStation.Post();
  }
  batch.Commit();
  return code;
}
