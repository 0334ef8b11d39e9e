// AverageStationClimate over the data module's station tables.

#include "falakin/data/DataModl.h"
#include "falakin/water/StationClimate.h"
#include "falakin/water/WaterErrors.h"

void AverageStationClimate(const std::vector<std::string>& Stations, int Height, int LatitudeMinutes,
                           int LatitudeDegrees, TStationRecord& Result) {
  // Checked before any cursor moves, so an empty list fails without touching the tables.
  if (Stations.empty()) throw EEmptyStationList("no station to average");
  TTable& stations = fmDataModule->tbmStation;
  TTable& days = fmDataModule->tbdStation;
  // Every station's year is read into its own record first. A missing station or a short daily
  // table therefore throws before any averaging, and Result keeps its old value.
  std::vector<TStationRecord> stored(Stations.size());
  for (std::size_t s = 0; s < Stations.size(); ++s) {
    const std::string& name = Stations[s];
    // A name missing from the province would otherwise average whatever
    // station the cursor happens to stand on.
    if (!stations.Locate("Name", Variant(name), loCaseInsensitive))
      throw EStationData("station not found in the current province", name);
    // Rewinds the daily rows after each Locate; rows past day DaysInYear are never read.
    days.First();
    TStationRecord& record = stored[s];
    for (int i = 1; i <= DaysInYear; ++i) {
      // A table that runs out early raises EStationData naming the station: with 300 rows the
      // check fails on day 301.
      if (days.Eof()) throw EStationData("station has fewer than 365 daily rows", name);
      TStationDay& d = record.Days[i];
      d.EPan = days.FieldByName("EPan").AsFloat();
      d.NN = days.FieldByName("NN").AsFloat();
      d.Wind = days.FieldByName("Wind").AsFloat();
      d.RhMin = days.FieldByName("RhMin").AsFloat();
      d.RhMax = days.FieldByName("RhMax").AsFloat();
      d.TMin = days.FieldByName("TMin").AsFloat();
      d.TMax = days.FieldByName("TMax").AsFloat();
      d.Pe = days.FieldByName("Pe").AsFloat();
      days.Next();
    }
  }
  AverageStationRecords(stored, Height, LatitudeMinutes, LatitudeDegrees, Result);
}
