#include "falakin/data/StationsCentroid.h"

#include <cmath>
#include <cstdint>

#include "falakin/data/DataModl.h"

namespace {

// The mean of count positions whose minutes add up to totalMinutes, as whole
// degrees (cut off) and minutes rounded with halves to even. Kept in whole
// minutes throughout: a mean like 33.5 minutes has no exact binary form once
// it has passed through a fraction of a degree, and would round either way.
void MeanDegreesMinutes(int64_t totalMinutes, int64_t count, double& degrees, double& minutes) {
  const int64_t perDegree = 60 * count;
  const int64_t wholeDegrees = totalMinutes / perDegree;
  const int64_t rest = totalMinutes - wholeDegrees * perDegree;  // count times the mean's minutes
  int64_t wholeMinutes = rest / count;
  const int64_t twiceFraction = 2 * std::abs(rest % count);
  const int64_t away = rest < 0 ? -1 : 1;
  if (twiceFraction > count || (twiceFraction == count && wholeMinutes % 2 != 0)) wholeMinutes += away;
  degrees = static_cast<double>(wholeDegrees);
  minutes = static_cast<double>(wholeMinutes);
}

}  // namespace

void StationsCentroid(const std::vector<std::string>& names, double& height, double& tolDeg, double& tolMin,
                      double& arzDeg, double& arzMin) {
  height = tolDeg = tolMin = arzDeg = arzMin = 0;
  if (names.empty()) return;
  TTable& stations = fmDataModule->tbmStation;
  int64_t tolSum = 0, arzSum = 0, heightSum = 0;
  for (const std::string& name : names) {
    if (!stations.Locate("Name", Variant(name), loCaseInsensitive))
      throw EStationNotFound("Station not found in the current province");
    const int64_t tol = stations.FieldByName("Tol").AsInteger();
    const int64_t arz = stations.FieldByName("Arz").AsInteger();
    tolSum += (tol / 100) * 60 + tol % 100;
    arzSum += (arz / 100) * 60 + arz % 100;
    heightSum += stations.FieldByName("Height").AsInteger();
  }
  const auto n = static_cast<int64_t>(names.size());
  MeanDegreesMinutes(tolSum, n, tolDeg, tolMin);
  MeanDegreesMinutes(arzSum, n, arzDeg, arzMin);
  height = static_cast<double>(heightSum / n);  // integer division cuts the fraction off
}
