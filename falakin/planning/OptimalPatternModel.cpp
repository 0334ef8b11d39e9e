/*
 * Turns the window's typed inputs and the crops' records into the 1-based vectors the solver
 * takes, and turns the solver's total area and shares back into result rows. Slot 0 of every
 * vector is left at zero. Water and needs run over periods 1..36, prices and shares over crops
 * 1..n, and the share bounds carry their sum at n + 1. Money is worked out in 128-bit integers and
 * narrowed to 64 bits only through FitsInt64 or Checked. A value that will not fit surfaces as
 * ECropValue or EResultRange instead of wrapping. BuildCropPrices and BuildPatternResult both take
 * a crop's value from CropNetValue, so the solver and the result agree on it.
 */
#include "falakin/planning/OptimalPatternModel.h"

#include <cmath>
#include <limits>

#include "base/cnumbertext/CNumberText.h"

namespace {

using Int128 = __int128;

// The 64-bit bounds are held as 128-bit values so that a sum or product can be compared with them
// before it is narrowed.
constexpr Int128 Int64Max = std::numeric_limits<int64_t>::max();
constexpr Int128 Int64Min = std::numeric_limits<int64_t>::min();

bool FitsInt64(Int128 v) { return v >= Int64Min && v <= Int64Max; }

// num / den rounded to the nearest whole number, halves to even; den > 0.
Int128 RoundedQuotient(Int128 num, Int128 den) {
  // Division truncates toward zero, so a negative numerator leaves a negative remainder. Adding
  // den to r and taking 1 from q turns this into floor division with 0 <= r < den. For example, -7
  // / 2 gives q = -3, r = -1, which becomes q = -4, r = 1.
  Int128 q = num / den;
  Int128 r = num % den;
  if (r < 0) {
    r += den;
    q -= 1;
  }
  // Twice the remainder is compared with den: above half rounds up, and exactly half rounds up
  // only from an odd q. For example, 5 / 2 stays at 2, 7 / 2 goes to 4, and -7 / 2 stays at -4.
  const Int128 twice = 2 * r;
  if (twice > den || (twice == den && (q & 1) != 0)) q += 1;
  return q;
}

// Narrows a 128-bit result to 64 bits, or throws EResultRange.
int64_t Checked(Int128 v) {
  if (!FitsInt64(v)) throw EResultRange();
  return static_cast<int64_t>(v);
}

// The sum of the 36 needs of a crop, m3 per hectare (whole numbers).
int64_t NeedSum(const TOptimalPlantData& Crop) {
  // The needs are summed in double over slots 1..36 and rounded once at the end, so rounding is
  // not repeated per period.
  double q = 0;
  for (int j = 1; j <= PeriodsInYear; ++j)
    q += Crop.Needs[static_cast<size_t>(j)];
  return Round(q);
}

}  // namespace

// Blanks are stripped and Persian digits mapped to ASCII before each character is checked, so a
// sign or a decimal point gives nothing. The bound is tested after every digit, so v never exceeds
// Int64Max * 10 + 9, which fits easily in 128 bits.
std::optional<int64_t> ReadWholeNumber(const std::string& text) {
  const std::string digits = PersianDigitsToAscii(StripBlanks(text));
  if (digits.empty()) return std::nullopt;
  Int128 v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > Int64Max) return std::nullopt;
  }
  return static_cast<int64_t>(v);
}

// Each month's text is read in its unit and multiplied by 2618 for l/s. The result is divided over
// three periods, then rounded once. Any failure, including an empty text, a negative value or NaN
// (which fails v >= 0), is rethrown as EAvailableWater carrying the 1-based month.
TDoubles BuildAvailableWater(const std::array<std::string, MonthsInYear>& Texts, TWaterUnit Unit) {
  const double factor = Unit == TWaterUnit::LitresPerSecond ? static_cast<double>(LitresPerSecondFactor) : 1.0;
  TDoubles WA(PeriodsInYear + 1, 0.0);
  for (int m = 1; m <= MonthsInYear; ++m) {
    const std::string& text = Texts[static_cast<size_t>(m - 1)];
    double v = 0;
    int64_t w = 0;
    try {
      if (StripBlanks(text).empty()) throw EConvertError("empty");
      v = PersianTextToFloat(text);
      if (!(v >= 0)) throw EConvertError("negative");
      w = Round(v * factor / 3);
    } catch (const std::exception&) {
      throw EAvailableWater(m);
    }
    // Month m fills slots 3m - 2 to 3m; month 2, for instance, fills 4, 5 and 6.
    for (int t = 0; t < 3; ++t)
      WA[static_cast<size_t>(3 * m - 2 + t)] = static_cast<double>(w);
  }
  return WA;
}

std::optional<int64_t> CropNetValue(const TOptimalPlantData& Crop) {
  // The product is formed in 128 bits and checked only after the cost is subtracted. A product
  // beyond 64 bits can therefore still give a value that fits.
  const Int128 v = static_cast<Int128>(Crop.Tolid) * Crop.Gheimat - Crop.Hazineh;
  if (!FitsInt64(v)) return std::nullopt;
  return static_cast<int64_t>(v);
}

// PRICE[k + 1] is crop k. A crop whose value does not fit stops the build with ECropValue,
// carrying its 0-based index.
TDoubles BuildCropPrices(const std::vector<TOptimalPlantData>& Crops) {
  TDoubles PRICE(Crops.size() + 1, 0.0);
  for (size_t k = 0; k < Crops.size(); ++k) {
    const auto v = CropNetValue(Crops[k]);
    if (!v) throw ECropValue(static_cast<int>(k));
    PRICE[k + 1] = static_cast<double>(*v);
  }
  return PRICE;
}

int64_t LowerShareSum(const std::vector<TOptimalPlantData>& Crops) {
  int64_t sum = 0;
  for (const auto& c : Crops)
    sum += c.MinKesht;
  return sum;
}

int64_t UpperShareSum(const std::vector<TOptimalPlantData>& Crops) {
  int64_t sum = 0;
  for (const auto& c : Crops)
    sum += c.MaxKesht;
  return sum;
}

// The test is strict: lower bounds adding to exactly 100 do not fit, while upper bounds adding to
// exactly 100 do reach.
bool LowerSharesFit(const std::vector<TOptimalPlantData>& Crops) { return LowerShareSum(Crops) < 100; }
bool UpperSharesReach(const std::vector<TOptimalPlantData>& Crops) { return UpperShareSum(Crops) >= 100; }

TDoubles BuildLowerShares(const std::vector<TOptimalPlantData>& Crops) {
  const size_t n = Crops.size();
  // For example, minima of 10 and 20 percent give L = {0, 0.1, 0.2, 0.3}.
  TDoubles L(n + 2, 0.0);
  for (size_t k = 0; k < n; ++k)
    L[k + 1] = Crops[k].MinKesht / 100.0;
  L[n + 1] = static_cast<double>(LowerShareSum(Crops)) / 100.0;
  return L;
}

TDoubles BuildUpperShares(const std::vector<TOptimalPlantData>& Crops) {
  const size_t n = Crops.size();
  TDoubles U(n + 2, 0.0);
  for (size_t k = 0; k < n; ++k)
    U[k + 1] = Crops[k].MaxKesht / 100.0;
  U[n + 1] = static_cast<double>(UpperShareSum(Crops)) / 100.0;
  return U;
}

// One mm over a hectare is 10 m3, so the gross depth is rounded to a whole mm before it is scaled.
// For example, 25 mm at 70 percent gives Round(35.71) = 36, which is 360 m3.
double PeriodWaterNeed(double NetNeedMm, int Efficiency) {
  return 10.0 * static_cast<double>(Round(100.0 * NetNeedMm / Efficiency));
}

void SetCropNeeds(TOptimalPlantData& Crop, const TReals& R, int Efficiency) {
  // R must reach slot 36; its slot 0 is ignored.
  if (R.size() < PeriodsInYear + 1) throw std::invalid_argument("net needs of 36 periods expected");
  for (int j = 1; j <= PeriodsInYear; ++j)
    Crop.Needs[static_cast<size_t>(j)] = PeriodWaterNeed(R[static_cast<size_t>(j)], Efficiency);
  Crop.Efficiency = Efficiency;
}

TDoubles BuildWaterNeeds(const std::vector<TOptimalPlantData>& Crops) {
  // Crop k occupies slots 36k + 1 to 36k + 36, so the second crop's first period sits at 37.
  TDoubles WN(PeriodsInYear * Crops.size() + 1, 0.0);
  for (size_t k = 0; k < Crops.size(); ++k)
    for (int j = 1; j <= PeriodsInYear; ++j)
      WN[PeriodsInYear * k + static_cast<size_t>(j)] = Crops[k].Needs[static_cast<size_t>(j)];
  return WN;
}

TCropselResultData BuildPatternResult(const std::vector<TOptimalPlantData>& Crops, double h, const TDoubles& X,
                                      int64_t WaterPrice) {
  if (X.size() < Crops.size() + 1) throw std::invalid_argument("a share for every crop expected");
  // The total area is rounded once. Each share is rounded to a whole percent, and its area is
  // rounded half to even. For example, a 33 percent share of 250 ha gives 82.5, which becomes 82.
  const int64_t hectares = Round(h);
  TCropselResultData result;
  Int128 totalArea = 0;
  Int128 totalBenefit = 0;
  for (size_t k = 0; k < Crops.size(); ++k) {
    const TOptimalPlantData& crop = Crops[k];
    TCropselRow row;
    row.Name = crop.Name;
    row.Share = Round(100.0 * X[k + 1]);
    row.Area = Checked(RoundedQuotient(static_cast<Int128>(row.Share) * hectares, 100));
    const int64_t q = NeedSum(crop);
    // Water is kept as a double, so the product of need and area is not range-checked.
    row.Water = static_cast<double>(q) * static_cast<double>(row.Area);
    const auto value = CropNetValue(crop);
    if (!value) throw ECropValue(static_cast<int>(k));
    // The benefit per hectare is the net value less the water price times the crop's yearly need.
    // Multiplied by the area, it is reported in units of 10,000. A 128-bit overflow in that
    // product throws EResultRange.
    const Int128 perHectare = static_cast<Int128>(*value) - static_cast<Int128>(WaterPrice) * q;
    Int128 product = 0;
    if (__builtin_mul_overflow(perHectare, static_cast<Int128>(row.Area), &product)) throw EResultRange();
    row.Benefit = Checked(RoundedQuotient(product, 10000));
    // The totals accumulate in 128 bits, so adding many 64-bit rows cannot wrap before Checked
    // narrows the result.
    totalArea += row.Area;
    totalBenefit += row.Benefit;
    result.Rows.push_back(std::move(row));
  }
  result.TotalArea = Checked(totalArea);
  result.TotalBenefit = Checked(totalBenefit);
  return result;
}

std::string ResultNumberText(double x) {
  // Fifteen significant digits, as the run-time library's shortest form.
  return CGeneralText(x, 15);
}
