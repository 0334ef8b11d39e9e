#pragma once
// One climate station as it travels through FALAKIN, and the fixed scramble
// through which its daily values are stored in 2.db.

#include <array>
#include <cstdint>
#include <string>

struct TStationDay {
  double TMin = 0;
  double TMax = 0;
  double RhMin = 0;
  double RhMax = 0;
  double Wind = 0;
  double NN = 0;    // relative sunshine duration
  double EPan = 0;  // pan evaporation
  double Pe = 0;    // precipitation
};

struct TStationRecord {
  std::string Name;        // Iran System text, at most 20 bytes
  int32_t Height = 0;      // m
  int32_t Arz = 0;         // latitude, degrees * 100 + minutes
  int32_t Tol = 0;         // longitude, degrees * 100 + minutes
  int32_t SiteLatDeg = 0;  // site latitude, whole degrees (averaged records only)
  int32_t SiteLatMin = 0;  // site latitude, minutes (averaged records only)
  int32_t OstCode = 0;     // province
  // Days[1] is the first day of the Persian year, Days[365] the last;
  // Days[0] is not used.
  std::array<TStationDay, 366> Days{};
};

constexpr int StationNameMaxLength = 20;
constexpr int DaysInYear = 365;

// Stored form of one day value and its inverse.
double ScrambleValue(double x);
double UnscrambleValue(double y);

// Target := source with every day value (days 1..365) scrambled or
// unscrambled; the head is copied unchanged. Source and target may be the
// same record.
void ScrambleStationData(const TStationRecord& Source, TStationRecord& Target);
void UnscrambleStationData(const TStationRecord& Source, TStationRecord& Target);
