#pragma once
// The arithmetic of an optimal-pattern solve, apart from the window: the
// solver's vectors from the window's inputs and the crops' economic records,
// and the result rows from the solver's answer. No control is read here.
//
// Money is kept in whole numbers of 64 bits: a yield of 5000 at a price of
// 50 (held x 10000) is already beyond 32 bits.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/solver/LingoSolver.h"

// A whole number typed into an edit: ASCII or Iran System digits, blanks
// ignored. Empty text, any other character or a value beyond 64 bits gives
// nothing.
std::optional<int64_t> ReadWholeNumber(const std::string& text);

enum class TWaterUnit : uint8_t { CubicMetres, LitresPerSecond };

// Cubic metres that 1 l/s delivers in a month.
constexpr int64_t LitresPerSecondFactor = 2618;

// Raised when the water of a month does not read as a number.
struct EAvailableWater : std::runtime_error {
  explicit EAvailableWater(int month) : std::runtime_error("available water of a month"), Month(month) {}
  int Month;  // 1..12
};

// WA[1..36], cubic metres per ten-day period: each month's value (in its
// unit) converted to cubic metres and split over its three periods, rounded
// once after converting (ties to even), so that 4 l/s gives 3491 and 1 l/s
// still gives 873.
TDoubles BuildAvailableWater(const std::array<std::string, MonthsInYear>& Texts, TWaterUnit Unit);

// Net value of one hectare of a crop: yield x price - cost (currency), or
// nothing when it does not fit 64 bits.
std::optional<int64_t> CropNetValue(const TOptimalPlantData& Crop);

// Raised when a crop's net value does not fit 64 bits (the dialog refuses
// such records, so only a record made elsewhere gets here).
struct ECropValue : std::runtime_error {
  explicit ECropValue(int row) : std::runtime_error("crop value beyond 64 bits"), Row(row) {}
  int Row;  // 0-based
};

// PRICE[1..n], the net value per hectare of each crop.
TDoubles BuildCropPrices(const std::vector<TOptimalPlantData>& Crops);

// Shares are compared as whole percents: a sum of decimal fractions misses
// 100 by a rounding (6 + 57 + 37 percent would add up to 0.99999999999999989).
int64_t LowerShareSum(const std::vector<TOptimalPlantData>& Crops);
int64_t UpperShareSum(const std::vector<TOptimalPlantData>& Crops);
bool LowerSharesFit(const std::vector<TOptimalPlantData>& Crops);    // sum < 100 %
bool UpperSharesReach(const std::vector<TOptimalPlantData>& Crops);  // sum >= 100 %

// L[1..n] and U[1..n] as fractions, with the sum at n + 1.
TDoubles BuildLowerShares(const std::vector<TOptimalPlantData>& Crops);
TDoubles BuildUpperShares(const std::vector<TOptimalPlantData>& Crops);

// Water need of a period in cubic metres per hectare from the net need in mm
// and the method's efficiency in percent: 10 x Round(100 x mm / efficiency).
double PeriodWaterNeed(double NetNeedMm, int Efficiency);

// Fills the crop's Needs[1..36] and Efficiency from the balance's net needs
// by calendar slot (R[1..36], mm).
void SetCropNeeds(TOptimalPlantData& Crop, const TReals& R, int Efficiency);

// WN[1..36n], crop after crop, from the records' needs.
TDoubles BuildWaterNeeds(const std::vector<TOptimalPlantData>& Crops);

// One row of the result: the crop's share, area, water and benefit.
struct TCropselRow {
  std::string Name;     // BSFarsiFont glyph code
  int64_t Share = 0;    // %
  int64_t Area = 0;     // ha
  double Water = 0;     // m3 over the year
  int64_t Benefit = 0;  // units of 10,000 of the currency
};

struct TCropselResultData {
  std::vector<TCropselRow> Rows;
  int64_t TotalArea = 0;
  int64_t TotalBenefit = 0;
};

// Raised when a benefit or a total leaves 64 bits.
struct EResultRange : std::runtime_error {
  EResultRange() : std::runtime_error("result beyond 64 bits") {}
};

// The result rows from the solver's total area h and shares X[1..n]. The
// water price lowers the benefit shown, not what the solver maximised.
TCropselResultData BuildPatternResult(const std::vector<TOptimalPlantData>& Crops, double h, const TDoubles& X,
                                      int64_t WaterPrice);

// A real as the result grid shows it: whole numbers without a decimal part.
std::string ResultNumberText(double x);
