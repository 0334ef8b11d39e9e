#include "falakin/data/StationsCentroid.h"

#include <cmath>

#include "falakin/data/DataModl.h"

void StationsCentroid(const std::vector<std::string>& names, double& height, double& tolDeg, double& tolMin,
                      double& arzDeg, double& arzMin) {
  height = tolDeg = tolMin = arzDeg = arzMin = 0;
  const auto n = static_cast<double>(names.size());
  if (names.empty()) return;
  TTable& stations = fmDataModule->tbmStation;
  double tolSum = 0, arzSum = 0, heightSum = 0;
  for (const std::string& name : names) {
    if (!stations.Locate("Name", Variant(name), loCaseInsensitive))
      throw EStationNotFound("Station not found in the current province");
    const int32_t tol = stations.FieldByName("Tol").AsInteger();
    const int32_t arz = stations.FieldByName("Arz").AsInteger();
    tolSum += (tol / 100) * 60 + tol % 100;
    arzSum += (arz / 100) * 60 + arz % 100;
    heightSum += stations.FieldByName("Height").AsInteger();
  }
  // Whole degrees are cut off, minutes are rounded with halves to even (the
  // default rounding mode of nearbyint).
  const double tolMean = tolSum / (n * 60);
  const double arzMean = arzSum / (n * 60);
  tolDeg = std::trunc(tolMean);
  tolMin = std::nearbyint((tolMean - tolDeg) * 60);
  arzDeg = std::trunc(arzMean);
  arzMin = std::nearbyint((arzMean - arzDeg) * 60);
  height = std::trunc(heightSum / n);
}
