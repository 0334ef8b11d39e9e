/*
 * Tests the arithmetic that prepares the optimal cropping-pattern model and reads its answer back.
 * The cases cover typed whole numbers, monthly water spread over ten-day periods, per-hectare net
 * values, share bounds, per-period water needs, and rounded result rows. Each builder is called
 * alone on hand-made crops; the last test chains every builder into SolveCroppingModel and checks
 * its optimum against a grid search. All vectors are 1-based with slot 0 left at 0: periods run
 * 1..36, crop i's needs sit at 36*(i-1)+j, and share vectors carry their sum after the last crop.
 */
#include "falakin/planning/OptimalPatternModel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TempFolder.h"

namespace {

// Sets month 1 apart from the other eleven, so a test can give month 1 a value while the rest
// share a common one ("0" unless given).
std::array<std::string, MonthsInYear> MonthTexts(const std::string& first, const std::string& rest = "0") {
  std::array<std::string, MonthsInYear> t;
  t.fill(rest);
  t[0] = first;
  return t;
}

// Fills only the five fields the value and share builders read; net value a hectare is yield times
// price less cost, and least and largest are whole percentages.
TOptimalPlantData Crop(int32_t yield, int64_t price, int64_t cost, int32_t least, int32_t largest) {
  TOptimalPlantData c;
  c.Tolid = yield;
  c.Gheimat = price;
  c.Hazineh = cost;
  c.MinKesht = least;
  c.MaxKesht = largest;
  return c;
}

}  // namespace

// Spaces between digits are skipped. The value stops at INT64_MAX, one more fails, and a sign,
// empty text or the '/' the other tests type as a decimal point each give a value that tests
// false.
TEST(ReadWholeNumber, DigitsOnly) {
  EXPECT_EQ(ReadWholeNumber("25"), 25);
  EXPECT_EQ(ReadWholeNumber(" 2 5 "), 25);
  EXPECT_EQ(ReadWholeNumber("\x82\x85"), 25);  // Iran System digits
  EXPECT_EQ(ReadWholeNumber("9223372036854775807"), INT64_MAX);
  EXPECT_FALSE(ReadWholeNumber("9223372036854775808"));
  EXPECT_FALSE(ReadWholeNumber(""));
  EXPECT_FALSE(ReadWholeNumber("-3"));
  EXPECT_FALSE(ReadWholeNumber("2/5"));
}

// One typed month value, its unit, and the rounded volume each of that month's three periods
// should get.
struct WaterCase {
  const char* typed;
  TWaterUnit unit;
  double perPeriod;
};

class AvailableWater : public ::testing::TestWithParam<WaterCase> {};

// Round after converting: 4 l/s is 4 x 2618 / 3 = 3490.67 m3 a period, and
// 1 l/s still brings water.
TEST_P(AvailableWater, MonthSplitOverItsThreePeriods) {
  const WaterCase c = GetParam();
  const TDoubles WA = BuildAvailableWater(MonthTexts(c.typed), c.unit);
  // 37 entries are slot 0 plus 36 periods; with only month 1 non-zero, periods 1..3 carry its
  // split and period 4, the first of month 2, stays 0.
  ASSERT_EQ(WA.size(), 37u);
  EXPECT_EQ(WA[0], 0);
  for (int j = 1; j <= 3; ++j)
    EXPECT_EQ(WA[j], c.perPeriod) << c.typed << " period " << j;
  EXPECT_EQ(WA[4], 0);
}

// Cubic metres are the month's volume over three, then rounded: 100 / 3 = 33.33 -> 33 and 5 / 3 =
// 1.67 -> 2; 300 l/s is 300 x 2618 / 3 = 261800 exactly.
INSTANTIATE_TEST_SUITE_P(Cases, AvailableWater,
                         ::testing::Values(WaterCase{"300", TWaterUnit::LitresPerSecond, 261800},
                                           WaterCase{"4", TWaterUnit::LitresPerSecond, 3491},
                                           WaterCase{"1", TWaterUnit::LitresPerSecond, 873},
                                           WaterCase{"100", TWaterUnit::CubicMetres, 33},
                                           WaterCase{"5", TWaterUnit::CubicMetres, 2},
                                           // 7.5 / 3 = 2.5: ties go to the even neighbour.
                                           WaterCase{"7/5", TWaterUnit::CubicMetres, 2}));

TEST(AvailableWater, UnreadableMonthIsNamed) {
  auto texts = MonthTexts("10", "10");
  // Month 7 is index 6: the exception's Month is 1-based, and a letter in the text refuses the
  // build just as empty text does.
  texts[6] = "";
  try {
    BuildAvailableWater(texts, TWaterUnit::CubicMetres);
    FAIL() << "an empty month was accepted";
  } catch (const EAvailableWater& e) {
    EXPECT_EQ(e.Month, 7);
  }
  texts[6] = "1a";
  EXPECT_THROW(BuildAvailableWater(texts, TWaterUnit::CubicMetres), EAvailableWater);
}

// A yield of 5000 at a price of 50 (held as 500000) is 2.5e9 a hectare,
// beyond 32 bits; it must stay positive and exact.
TEST(CropPrices, SixtyFourBitNetValue) {
  const std::vector<TOptimalPlantData> crops = {Crop(5000, 500000, 1200000, 0, 100), Crop(3, 10000, 50000, 0, 100)};
  // PRICE holds slot 0 and one net value per crop: 5000 x 500000 - 1200000 = 2498800000, and 3 x
  // 10000 - 50000 = -20000, so a loss stays negative.
  const TDoubles PRICE = BuildCropPrices(crops);
  ASSERT_EQ(PRICE.size(), 3u);
  EXPECT_EQ(PRICE[1], 2498800000.0);
  EXPECT_EQ(PRICE[2], -20000.0);
  // INT32_MAX times a price near INT64_MAX cannot fit in 64 bits, so the net value is refused and
  // the build throws rather than storing a wrapped number.
  const auto huge = Crop(INT32_MAX, INT64_MAX / 10000 * 10000, 0, 0, 100);
  EXPECT_FALSE(CropNetValue(huge));
  EXPECT_THROW(BuildCropPrices({huge}), ECropValue);
}

TEST(Shares, WholePercentSums) {
  // 6 + 57 + 37 is 100 percent, though 0.06 + 0.57 + 0.37 is not 1 in doubles.
  const std::vector<TOptimalPlantData> upper = {Crop(1, 1, 0, 0, 6), Crop(1, 1, 0, 0, 57), Crop(1, 1, 0, 0, 37)};
  // Upper bounds must reach 100 in all, so 30 + 60 fails. Lower bounds of 40 + 60 fail while 40 +
  // 59 pass. Slot n+1 holds the sum, exactly 1.0 here.
  EXPECT_TRUE(UpperSharesReach(upper));
  EXPECT_EQ(BuildUpperShares(upper)[4], 1.0);
  EXPECT_FALSE(UpperSharesReach({Crop(1, 1, 0, 0, 30), Crop(1, 1, 0, 0, 60)}));
  EXPECT_FALSE(LowerSharesFit({Crop(1, 1, 0, 40, 100), Crop(1, 1, 0, 60, 100)}));
  EXPECT_TRUE(LowerSharesFit({Crop(1, 1, 0, 40, 100), Crop(1, 1, 0, 59, 100)}));
  EXPECT_FALSE(UpperSharesReach({}));  // no crop chosen

  // Two crops give slots 1 and 2 plus the sum in slot 3: 0.25 + 0.10 = 0.35.
  const TDoubles L = BuildLowerShares({Crop(1, 1, 0, 25, 50), Crop(1, 1, 0, 10, 70)});
  EXPECT_EQ(L, (TDoubles{0, 0.25, 0.10, 0.35}));
}

TEST(WaterNeeds, RoundedPerHectare) {
  // The need over the efficiency percent is rounded to whole millimetres, then times 10: 37.4 / 70
  // x 100 = 53.43 -> 53 -> 530.
  EXPECT_EQ(PeriodWaterNeed(37.4, 70), 530);  // 53.43 -> 53
  EXPECT_EQ(PeriodWaterNeed(0, 70), 0);
  EXPECT_EQ(PeriodWaterNeed(12.5, 100), 120);  // 12.5 -> 12, ties to even

  TOptimalPlantData a, b;
  TReals R(37, 0.0);
  R[1] = 37.4;
  R[36] = 7;
  // R is reused for b, so b keeps R[36] = 7; at efficiency 100 that is 70 in WN[72], while a's 7
  // at 70 % is 10 -> 100 in WN[36].
  SetCropNeeds(a, R, 70);
  R[1] = 10;
  SetCropNeeds(b, R, 100);
  EXPECT_EQ(a.Efficiency, 70);
  const TDoubles WN = BuildWaterNeeds({a, b});
  // One slot 0 plus 36 periods for each of the two crops; b's periods start at 37.
  ASSERT_EQ(WN.size(), 73u);
  EXPECT_EQ(WN[1], 530);
  EXPECT_EQ(WN[36], 100);
  EXPECT_EQ(WN[37], 100);
  EXPECT_EQ(WN[72], 70);
}

TEST(PatternResult, SharesAreasWaterAndBenefit) {
  TOptimalPlantData a = Crop(5000, 500000, 1200000, 0, 100);  // 2498800000 a hectare
  a.Name = "A";
  a.Needs[1] = 600;
  a.Needs[2] = 400;                                    // 1000 m3/ha
  TOptimalPlantData b = Crop(4000, 20000, 0, 0, 100);  // 80000000 a hectare
  b.Name = "B";
  b.Needs[5] = 250;

  // h 801 ha: 12.5 % -> 12 (ties to even), 12 x 801 / 100 = 96.12 -> 96 ha.
  const TCropselResultData r = BuildPatternResult({a, b}, 800.6, {0, 0.125, 0.875}, 3);
  ASSERT_EQ(r.Rows.size(), 2u);
  EXPECT_EQ(r.Rows[0].Name, "A");
  EXPECT_EQ(r.Rows[0].Share, 12);
  EXPECT_EQ(r.Rows[0].Area, 96);
  EXPECT_EQ(r.Rows[0].Water, 96000);
  // (2498800000 - 3 x 1000) x 96 / 10000 = 23988451.2 -> 23988451
  EXPECT_EQ(r.Rows[0].Benefit, 23988451);
  // 0.875 is 87.5 %, which rounds to the even 88, and 88 x 801 / 100 = 704.88 -> 705 ha.
  EXPECT_EQ(r.Rows[1].Share, 88);
  EXPECT_EQ(r.Rows[1].Area, 705);  // 704.88
  EXPECT_EQ(r.Rows[1].Water, 250.0 * 705);
  // (80000000 - 750) x 705 / 10000 = 5639947.125
  EXPECT_EQ(r.Rows[1].Benefit, 5639947);
  EXPECT_EQ(r.TotalArea, 801);
  EXPECT_EQ(r.TotalBenefit, 23988451 + 5639947);
}

TEST(PatternResult, BenefitHalvesGoToEven) {
  // Benefit divides by 10000, so a value of 5000 on 1 ha is exactly one half; the three cases show
  // halves going to the even neighbour on both signs.
  TOptimalPlantData a = Crop(1, 5000, 0, 0, 100);  // 5000 a ha, 1 ha -> 0.5
  EXPECT_EQ(BuildPatternResult({a}, 1, {0, 1}, 0).Rows[0].Benefit, 0);
  a.Gheimat = 15000;  // 1.5 -> 2
  EXPECT_EQ(BuildPatternResult({a}, 1, {0, 1}, 0).Rows[0].Benefit, 2);
  a.Gheimat = 0;
  a.Hazineh = 5000;  // -0.5 -> 0
  EXPECT_EQ(BuildPatternResult({a}, 1, {0, 1}, 0).Rows[0].Benefit, 0);
}

TEST(ResultNumberText, WholeNumbersWithoutDecimals) {
  // Whole values print with no decimal part, even past 32-bit range; a fraction keeps its digits.
  EXPECT_EQ(ResultNumberText(0), "0");
  EXPECT_EQ(ResultNumberText(96000), "96000");
  EXPECT_EQ(ResultNumberText(2.5), "2.5");
  EXPECT_EQ(ResultNumberText(123456789012345.0), "123456789012345");
}

// The optimum of the real solver library, checked against a search over the
// shares: for given shares the largest area is set by the tightest period,
// and the benefit is that area times the mean net value.
TEST(SolveThroughLibrary, OptimumMatchesBruteForce) {
  RunFolder work("optimal-pattern");
  std::vector<TOptimalPlantData> crops = {Crop(4000, 50000, 30000000, 10, 70),  // 170000000 a ha, thirsty early
                                          Crop(30000, 10000, 60000000, 0, 60),  // 240000000 a ha, thirsty late
                                          Crop(2000, 40000, 5000000, 5, 100)};  // 75000000 a ha, modest
  // Crop 1 is thirsty in periods 1..18 and crop 2 in 19..36, while months 7..12, which are periods
  // 19..36, get less water. No single crop's share fills every period's limit, so the optimum is a
  // mix.
  for (int j = 1; j <= 36; ++j) {
    crops[0].Needs[j] = j <= 18 ? 900 : 100;
    crops[1].Needs[j] = j <= 18 ? 200 : 1100;
    crops[2].Needs[j] = 300;
  }
  auto texts = MonthTexts("600000", "600000");
  for (int m = 7; m <= 12; ++m)
    texts[m - 1] = "450000";
  const TDoubles WA = BuildAvailableWater(texts, TWaterUnit::CubicMetres);
  const TDoubles PRICE = BuildCropPrices(crops);
  const TDoubles L = BuildLowerShares(crops), U = BuildUpperShares(crops);
  const TDoubles WN = BuildWaterNeeds(crops);

  // h and X are outputs; the solver's benefit is h times the share-weighted net value.
  double h = 0;
  TDoubles X;
  std::string message;
  ASSERT_TRUE(SolveCroppingModel(PRICE, L, U, WA, WN, h, X, message)) << message;
  double solved = 0;
  for (int i = 1; i <= 3; ++i)
    solved += h * PRICE[i] * X[i];

  // Scores one share pattern whose third share makes the sum 1. A pattern outside the bounds
  // scores -1 and never wins; the 1e-12 slack lets grid points on a bound count. The area is the
  // least WA[j] over need across periods with any need.
  auto best = [&](double x1, double x2) {
    const double x[4] = {0, x1, x2, 1 - x1 - x2};
    for (int i = 1; i <= 3; ++i)
      if (x[i] < L[i] - 1e-12 || x[i] > U[i] + 1e-12) return -1.0;
    double area = 1e300;
    for (int j = 1; j <= 36; ++j) {
      double need = 0;
      for (int i = 1; i <= 3; ++i)
        need += WN[36 * (i - 1) + j] * x[i];
      if (need > 0) area = std::min(area, WA[j] / need);
    }
    double value = 0;
    for (int i = 1; i <= 3; ++i)
      value += PRICE[i] * x[i];
    return area * value;
  };
  double searched = 0;
  // A 0.001 step over every pair with a + b <= 1000 visits 501501 patterns.
  for (int a = 0; a <= 1000; ++a)
    for (int b = 0; a + b <= 1000; ++b)
      searched = std::max(searched, best(a / 1000.0, b / 1000.0));
  ASSERT_GT(searched, 0);
  // No share pattern does better than the solver, and the solver's is one
  // the search comes within a step of.
  EXPECT_GE(solved, searched * (1 - 1e-9));
  // The 0.2 % room above covers the grid's step; the slack below covers rounding in the solver.
  EXPECT_LE(solved, searched * 1.002);
  // The pattern is a real mix, not a bound everywhere.
  EXPECT_GT(X[1], 0.1 + 1e-6);
  EXPECT_GT(X[2], 1e-6);
}
