#pragma once
// Failures of the water engine. Each computing window catches EWaterError (and
// the number-conversion error of the text routines) around the whole
// computation and shows its Persian message; ESalinityLimit gets its own
// message asking for more leaching, and EWaterInput carries the name of the
// window field that holds the offending value so the message can point at it.

#include <stdexcept>
#include <string>

struct EWaterError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The floating-point faults that abort a computation. C++ does not trap them,
// so every place that could produce one checks for it and raises these.
struct EDivisionByZero : EWaterError {
  using EWaterError::EWaterError;
};
struct ESqrtOfNegative : EWaterError {
  using EWaterError::EWaterError;
};
struct EArcCosDomain : EWaterError {
  using EWaterError::EWaterError;
};
struct ENegativePowerBase : EWaterError {
  using EWaterError::EWaterError;
};
// Any other value that left the finite range (overflow, 0 * inf, ...).
struct ENonFiniteResult : EWaterError {
  using EWaterError::EWaterError;
};

// The irrigation water is too salty for the leaching percentage given.
struct ESalinityLimit : EWaterError {
  using EWaterError::EWaterError;
};

// No station to average.
struct EEmptyStationList : EWaterError {
  using EWaterError::EWaterError;
};

// A listed station that is not in the province's table, or whose daily rows
// do not cover the year.
struct EStationData : EWaterError {
  EStationData(const std::string& what, std::string station) : EWaterError(what), Station(std::move(station)) {}
  std::string Station;
};

// A value the engine cannot use: month, day, stage length, climate class,
// method, interval, listed day, missing depth row, a season too long for the
// period tables. Field names the window control or crop field that holds it
// ("edtTime3", "ARoshd", "cmbEghlim", ...), empty when no single field is to
// blame.
struct EWaterInput : EWaterError {
  EWaterInput(const std::string& what, std::string field) : EWaterError(what), Field(std::move(field)) {}
  std::string Field;
};
