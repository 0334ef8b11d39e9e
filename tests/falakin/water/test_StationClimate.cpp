/*
 * Checks the day-by-day averaging of whole station years. Each daily field is averaged over the
 * given records, while the head of the result takes the height and latitude passed in and has its
 * name, Arz, Tol and OstCode cleared. Stored values that are averaged and then unscrambled must
 * give the plain mean. An empty list must throw and leave the result untouched.
 */
#include <gtest/gtest.h>

#include "WaterFixtures.h"
#include "falakin/water/StationClimate.h"
#include "falakin/water/WaterErrors.h"

namespace {

// Each day holds base to base + 6 in TMin through EPan and base + i in Pe, so every field's mean
// is easy to predict and Pe tells the days apart.
TStationRecord Station(double base) {
  TStationRecord r;
  r.Name = "station";
  r.Height = 1500;
  r.Arz = 3530;
  r.Tol = 5120;
  r.OstCode = 7;
  for (int i = 1; i <= DaysInYear; ++i)
    r.Days[i] = {base, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + i};
  return r;
}

}  // namespace

TEST(WaterStationClimate, OneStationIsItsOwnAverageUnderTheSiteHead) {
  TStationRecord average;
  // After the list come the height, the latitude minutes and then the latitude degrees, so 45
  // lands in SiteLatMin and 36 in SiteLatDeg.
  AverageStationRecords({Station(3)}, 1234, 45, 36, average);
  EXPECT_EQ(average.Height, 1234);
  EXPECT_EQ(average.SiteLatDeg, 36);
  EXPECT_EQ(average.SiteLatMin, 45);
  EXPECT_EQ(average.Name, "");
  EXPECT_EQ(average.Arz, 0);
  EXPECT_EQ(average.Tol, 0);
  EXPECT_EQ(average.OstCode, 0);
  const TStationRecord one = Station(3);
  for (int i : {1, 200, 365}) {
    EXPECT_EQ(average.Days[i].TMin, one.Days[i].TMin);
    EXPECT_EQ(average.Days[i].Pe, one.Days[i].Pe);
    EXPECT_EQ(average.Days[i].EPan, one.Days[i].EPan);
  }
}

TEST(WaterStationClimate, TwoStationsGiveTheMeanOfEveryField) {
  TStationRecord average;
  AverageStationRecords({Station(2), Station(5)}, 0, 0, 30, average);
  for (int i : {1, 100, 365}) {
    const TStationDay& d = average.Days[i];
    EXPECT_DOUBLE_EQ(d.TMin, 3.5);
    EXPECT_DOUBLE_EQ(d.TMax, 4.5);
    EXPECT_DOUBLE_EQ(d.RhMin, 5.5);
    EXPECT_DOUBLE_EQ(d.RhMax, 6.5);
    EXPECT_DOUBLE_EQ(d.Wind, 7.5);
    EXPECT_DOUBLE_EQ(d.NN, 8.5);
    EXPECT_DOUBLE_EQ(d.EPan, 9.5);
    EXPECT_DOUBLE_EQ(d.Pe, 3.5 + i);
  }
}

TEST(WaterStationClimate, AveragingStoredValuesThenUnscramblingGivesThePlainMean) {
  TStationRecord a = Station(10), b = Station(20), storedA, storedB;
  ScrambleStationData(a, storedA);
  ScrambleStationData(b, storedB);
  TStationRecord stored, plain;
  AverageStationRecords({storedA, storedB}, 0, 0, 30, stored);
  UnscrambleStationData(stored, plain);
  // Bases 10 and 20 give TMax 11 and 21, a mean of 16; day 50's Pe is 60 and 70, a mean of 65.
  EXPECT_NEAR(plain.Days[50].TMax, 16, 1e-9);
  EXPECT_NEAR(plain.Days[50].Pe, 65, 1e-9);
}

TEST(WaterStationClimate, EmptyListIsRefusedAndLeavesTheResult) {
  TStationRecord result = Station(1);
  EXPECT_THROW(AverageStationRecords({}, 0, 0, 30, result), EEmptyStationList);
  EXPECT_EQ(result.Name, "station");
}
