#pragma once
// Daily reference evapotranspiration of the 365 days of the Persian year from
// one averaged, unscrambled station record.

#include <array>
#include <cstdint>
#include <utility>

#include "falakin/data/StationRecord.h"

// ET0 in mm/day rounded to one decimal; element i belongs to record day i
// (1..365), element 0 is not used.
using TDailyET0 = std::array<double, DaysInYear + 1>;

// Method index: the item order of every window's method selector.
enum : uint8_t {
  EtPenmanMonteith = 0,
  EtHargreavesSamani = 1,
  EtJensenHaise = 2,
  EtPan = 3,
};

// Multiplier of climate class 0 arid, 1 semi-arid, 2 temperate, 3 humid.
// A class outside 0..3 raises EWaterInput (field "cmbEghlim").
double ClimateClassMultiplier(int ClimateClass);

// Atmospheric pressure (kPa) at height z (m), rounded to a whole kPa with
// halves to even: 101 at sea level.
float AtmosphericPressure(int z);
// Psychrometric constant (kPa/degree C) at pressure P.
float PsychrometricConstant(float P);

// Extraterrestrial radiation (MJ m-2 day-1) of day-of-year J at latitude phi
// (radians, already a 4-byte value). Raises EArcCosDomain where the sun
// never sets or never rises.
float ExtraterrestrialRadiation(int J, float phi);

// Mean TMax and mean TMin of the Persian month with the highest mean of
// (TMax + TMin) / 2; on a tie the earlier month.
std::pair<double, double> HottestMonthMeans(const TStationRecord& Climate);

// The 365 daily ET0 values by Method (0..3), for the site latitude and height
// of Climate. The whole array is computed before Result is touched, so a
// failure leaves Result as it was. Raises EWaterInput for a method or class
// outside 0..3 and the floating-point errors of WaterErrors.h.
void CalcDailyET0(uint8_t Method, const TStationRecord& Climate, int ClimateClass, double PanCoefficient,
                  TDailyET0& Result);
