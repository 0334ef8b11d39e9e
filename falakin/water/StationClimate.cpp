/*
 * Builds one averaged climate year for a site. Each of the eight daily fields is summed over every
 * station for days 1..DaysInYear, and each sum is then divided by the station count. Result is
 * assigned only once the whole average is built.
 */
#include "falakin/water/StationClimate.h"

#include "falakin/water/WaterErrors.h"

void AverageStationRecords(const std::vector<TStationRecord>& Stations, int Height, int LatitudeMinutes,
                           int LatitudeDegrees, TStationRecord& Result) {
  if (Stations.empty()) throw EEmptyStationList("no station to average");
  TStationRecord average;
  average.Height = Height;
  average.SiteLatDeg = LatitudeDegrees;
  average.SiteLatMin = LatitudeMinutes;
  for (const TStationRecord& station : Stations) {
    for (int i = 1; i <= DaysInYear; ++i) {
      TStationDay& sum = average.Days[i];
      const TStationDay& d = station.Days[i];
      sum.EPan += d.EPan;
      sum.NN += d.NN;
      sum.Wind += d.Wind;
      sum.RhMin += d.RhMin;
      sum.RhMax += d.RhMax;
      sum.TMin += d.TMin;
      sum.TMax += d.TMax;
      sum.Pe += d.Pe;
    }
  }
  const double n = static_cast<double>(Stations.size());
  for (int i = 1; i <= DaysInYear; ++i) {
    TStationDay& d = average.Days[i];
    d.TMin /= n;
    d.TMax /= n;
    d.RhMin /= n;
    d.RhMax /= n;
    d.Wind /= n;
    d.NN /= n;
    d.EPan /= n;
    d.Pe /= n;
  }
  // Assigning only here leaves Result untouched when the empty-list check throws.
  Result = average;
}
