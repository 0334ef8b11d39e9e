#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "WaterFixtures.h"
#include "falakin/water/ReferenceEt.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"

namespace {

constexpr double DegToRad = 0.017453292519943295;

TDailyET0 Et0(uint8_t method, const TStationRecord& r, int climateClass = 3, double pan = 0.66) {
  TDailyET0 et0{};
  CalcDailyET0(method, r, climateClass, pan, et0);
  return et0;
}

// The daily example of FAO Irrigation and Drainage Paper 56 (example 17):
// 6 July at 50 deg 48 min N, 100 m, Tmax 21.5, Tmin 12.3, RHmax 84, RHmin 63,
// wind 10 km/h at 10 m, 9.25 h of 16.1 h possible sunshine: ET0 3.9 mm/day.
TStationRecord BrusselsJuly() {
  TStationRecord r;
  r.Height = 100;
  r.SiteLatDeg = 50;
  r.SiteLatMin = 48;
  for (int i = 1; i <= DaysInYear; ++i)
    r.Days[i] = {12.3, 21.5, 63, 84, 10 / 3.6, 9.25 / 16.1, 0, 0};
  return r;
}

}  // namespace

TEST(WaterReferenceEt, PressureAndPsychrometricConstantAtSeaLevel) {
  EXPECT_EQ(AtmosphericPressure(0), 101.0f);  // rounded to a whole kPa, not 101.3
  EXPECT_EQ(PsychrometricConstant(101.0f), static_cast<float>(0.067165));
  EXPECT_EQ(AtmosphericPressure(100), 100.0f);  // 100.1 kPa in the FAO example
  EXPECT_EQ(AtmosphericPressure(1800), 82.0f);  // 81.8 kPa
}

TEST(WaterReferenceEt, ExtraterrestrialRadiationOfTheFaoExamples) {
  // Example 8: 3 September (day 246) at 20 degrees south: 32.2 MJ m-2 day-1.
  EXPECT_NEAR(ExtraterrestrialRadiation(246, static_cast<float>(-20 * DegToRad)), 32.2, 0.05);
  // Example 17: 6 July (day 187) at 50 deg 48 min north: 41.09.
  EXPECT_NEAR(ExtraterrestrialRadiation(187, static_cast<float>((50 + 48 / 60.0) * DegToRad)), 41.09, 0.02);
}

TEST(WaterReferenceEt, PenmanMonteithMatchesTheFaoDailyExample) {
  const int recordDay = 108;
  ASSERT_EQ(DayOfYear(recordDay), 187);
  const TDailyET0 et0 = Et0(EtPenmanMonteith, BrusselsJuly());
  EXPECT_NEAR(et0[recordDay], 3.9, 1e-9);
}

// The plain year (35 deg 30 min N, 1000 m, TMin 10, TMax 30, RH 45/80, wind 2,
// sunshine 0.7), worked out apart from this code with every working quantity
// narrowed to 4 bytes. The year's total in tenths moves with any of the
// methods' constants: Jensen-Haise with 237.3 in place of 237.2 totals 1604.3,
// Hargreaves-Samani with 17.9 in place of 17.8 totals 2802.8.
TEST(WaterReferenceEt, MethodsOnThePlainYear) {
  const struct {
    uint8_t method;
    double day1, day100;
    long tenths;
  } cases[] = {
      {EtPenmanMonteith, 4.0, 5.2, 14085},
      {EtHargreavesSamani, 7.9, 10.7, 27962},
      {EtJensenHaise, 4.5, 6.1, 16052},
  };
  for (const auto& c : cases) {
    const TDailyET0 et0 = Et0(c.method, PlainYear());
    EXPECT_DOUBLE_EQ(et0[1], c.day1) << int(c.method);
    EXPECT_DOUBLE_EQ(et0[100], c.day100) << int(c.method);
    long tenths = 0;
    for (int i = 1; i <= DaysInYear; ++i)
      tenths += std::lround(et0[i] * 10);
    EXPECT_EQ(tenths, c.tenths) << int(c.method);
  }
}

TEST(WaterReferenceEt, PanMethodAndRoundingHalvesToEven) {
  TStationRecord r = PlainYear();
  r.Days[1].EPan = 10;
  r.Days[2].EPan = 0.25;  // tenfold 2.5 -> 2
  r.Days[3].EPan = 0.75;  // tenfold 7.5 -> 8
  r.Days[4].EPan = 1.25;  // tenfold 12.5 -> 12
  const TDailyET0 et0 = Et0(EtPan, r, 3, 0.66);
  EXPECT_DOUBLE_EQ(et0[1], 6.6);
  const TDailyET0 unit = Et0(EtPan, r, 3, 1.0);
  EXPECT_DOUBLE_EQ(unit[2], 0.2);
  EXPECT_DOUBLE_EQ(unit[3], 0.8);
  EXPECT_DOUBLE_EQ(unit[4], 1.2);
  EXPECT_EQ(et0[0], 0.0);  // element 0 is not used
}

TEST(WaterReferenceEt, ClimateClassMultipliers) {
  TStationRecord r = PlainYear();
  const double expected[4] = {8.5, 9.0, 9.5, 10.0};
  for (int c = 0; c < 4; ++c) {
    r.Days[1].EPan = 10;
    EXPECT_DOUBLE_EQ(Et0(EtPan, r, c, 1.0)[1], expected[c]) << c;
  }
  // Every method scales by the same factor before rounding.
  for (uint8_t method : {EtPenmanMonteith, EtHargreavesSamani, EtJensenHaise}) {
    const TDailyET0 arid = Et0(method, r, 0), humid = Et0(method, r, 3);
    for (int i = 1; i <= DaysInYear; i += 30)
      EXPECT_NEAR(arid[i], 0.85 * humid[i], 0.1) << int(method) << " " << i;
  }
}

TEST(WaterReferenceEt, EveryResultIsAWholeNumberOfTenths) {
  const TStationRecord r = PlainYear();
  for (uint8_t method : {EtPenmanMonteith, EtHargreavesSamani, EtJensenHaise, EtPan}) {
    const TDailyET0 et0 = Et0(method, r, 2);
    for (int i = 1; i <= DaysInYear; ++i) {
      EXPECT_NEAR(et0[i] * 10, std::round(et0[i] * 10), 1e-9) << int(method) << " " << i;
      EXPECT_GT(et0[i], 0) << int(method) << " " << i;
    }
    // Summer days (record day 90, late June) need more than winter days.
    if (method != EtPan) {
      EXPECT_GT(et0[90], et0[280]) << int(method);
    }
  }
}

TEST(WaterReferenceEt, HottestMonthTieGoesToTheEarlierMonth) {
  TStationRecord r = PlainYear();
  // Month 2 (days 32..62) and month 5 (days 125..155) share the highest mean
  // of 25 degrees, with different maxima and minima.
  for (int i = 32; i <= 62; ++i)
    r.Days[i].TMax = 36, r.Days[i].TMin = 14;
  for (int i = 125; i <= 155; ++i)
    r.Days[i].TMax = 40, r.Days[i].TMin = 10;
  const auto [tx, tn] = HottestMonthMeans(r);
  EXPECT_DOUBLE_EQ(tx, 36);
  EXPECT_DOUBLE_EQ(tn, 14);
}

TEST(WaterReferenceEt, FaultsAbortTheWholeYear) {
  TStationRecord equal = PlainYear();
  equal.Days[200].TMax = equal.Days[200].TMin = 20;
  TStationRecord reversed = PlainYear();
  reversed.Days[17].TMax = 5;
  TStationRecord polar = PlainYear();
  polar.SiteLatDeg = 80;

  TDailyET0 et0{};
  et0[1] = -1;  // must survive every failed call
  EXPECT_THROW(CalcDailyET0(EtJensenHaise, equal, 3, 0.66, et0), EDivisionByZero);
  EXPECT_THROW(CalcDailyET0(EtHargreavesSamani, reversed, 3, 0.66, et0), ESqrtOfNegative);
  EXPECT_THROW(CalcDailyET0(EtJensenHaise, reversed, 3, 0.66, et0), ESqrtOfNegative);
  for (uint8_t method : {EtPenmanMonteith, EtHargreavesSamani, EtJensenHaise})
    EXPECT_THROW(CalcDailyET0(method, polar, 3, 0.66, et0), EArcCosDomain) << int(method);
  EXPECT_EQ(et0[1], -1);

  // The same days are fine where the method does not need them.
  EXPECT_NO_THROW(CalcDailyET0(EtHargreavesSamani, equal, 3, 0.66, et0));
  EXPECT_NO_THROW(CalcDailyET0(EtPan, polar, 3, 0.66, et0));
}

TEST(WaterReferenceEt, MethodAndClimateClassOutsideTheirListsAreRefused) {
  TDailyET0 et0{};
  const TStationRecord r = PlainYear();
  EXPECT_THROW(CalcDailyET0(4, r, 3, 0.66, et0), EWaterInput);
  for (int c : {-1, 4}) {
    try {
      CalcDailyET0(EtPan, r, c, 0.66, et0);
      ADD_FAILURE() << c;
    } catch (const EWaterInput& e) {
      EXPECT_EQ(e.Field, "cmbEghlim");
    }
  }
}

// Random sites and years, now and then with a latitude where the sun never
// sets, a day with TMax at or below TMin, or a method or class outside the
// lists: a year is either wholly computed and finite or refused with a typed
// error that leaves the caller's array alone.
TEST(WaterReferenceEt, RandomYearsGiveFiniteResultsOrTypedErrors) {
  std::mt19937 rng(1405);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int finished = 0;
  for (int run = 0; run < 400; ++run) {
    TStationRecord r;
    r.Height = pick(-500, 9999);
    r.SiteLatDeg = pick(0, 15) == 0 ? pick(-99, 99) : pick(-60, 60);
    r.SiteLatMin = pick(0, 99);
    for (int i = 1; i <= DaysInYear; ++i) {
      const double tmin = real(-30, 30);
      const double spread = pick(0, 2000) == 0 ? real(-2, 0) : real(0.5, 25);
      r.Days[i] = {tmin, tmin + spread, real(0, 100), real(0, 100), real(0, 20), real(0, 1), real(0, 20), 0};
    }
    const auto method = static_cast<uint8_t>(pick(0, 15) == 0 ? 4 : pick(0, 3));
    const int climateClass = pick(0, 15) == 0 ? 4 - 5 * pick(0, 1) : pick(0, 3);
    TDailyET0 et0{};
    et0[0] = -1;
    try {
      CalcDailyET0(method, r, climateClass, real(0, 1.2), et0);
      for (int i = 1; i <= DaysInYear; ++i) {
        ASSERT_TRUE(std::isfinite(et0[i])) << run << " day " << i;
        ASSERT_NEAR(et0[i] * 10, std::round(et0[i] * 10), 1e-6) << run << " day " << i;
      }
      ++finished;
    } catch (const EWaterError&) {
      ASSERT_EQ(et0[0], -1) << run;
      for (int i = 1; i <= DaysInYear; ++i)
        ASSERT_EQ(et0[i], 0) << run;
    }
  }
  EXPECT_GT(finished, 100);
}
