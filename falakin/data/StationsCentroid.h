#pragma once
// The mean position and height of a list of stations of the current
// province (the one tbOstan stands on), from 1.db.

#include <stdexcept>
#include <string>
#include <vector>

// A listed station is not among the current province's stations.
struct EStationNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Outputs: height (truncated mean), longitude and latitude as whole degrees
// and minutes (rounded, halves to even). All 0 for an empty list. tbmStation
// is left on the last station. A name that is not found raises
// EStationNotFound rather than counting whatever row happens to be current.
void StationsCentroid(const std::vector<std::string>& names, double& height, double& tolDeg, double& tolMin,
                      double& arzDeg, double& arzMin);
