/*
 * Tests how a season starting on a planting date is cut into days, ten-day parts or months, and
 * how each period gets its stage letters and display names. It also checks how the fixed daily
 * ETc, ETa and rain of the Season fixture add up into season-ordered tables and into calendar
 * slots, and that net needs are floored at 0. Because ETc is 1 mm a day, every period sum can be
 * checked against the period's length. Runs that exceed the tables are refused with EWaterInput,
 * and the outputs are left untouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WaterFixtures.h"
#include "falakin/water/PeriodAggregation.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"
#include "persian/text/FontMapping.h"

namespace {

// Matches the expected month, part and length against one TSeasonPeriod.
struct P {
  int month, part, length;
  bool operator==(const TSeasonPeriod& p) const { return month == p.MonthNo && part == p.PartNo && length == p.Length; }
};

// The sizes are asserted first so the loop never reads past the end of got.
void ExpectPeriods(const std::vector<TSeasonPeriod>& got, const std::vector<P>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t n = 0; n < want.size(); ++n)
    EXPECT_TRUE(want[n] == got[n]) << "period " << n + 1 << ": got (" << got[n].MonthNo << ", " << got[n].PartNo << ", "
                                   << got[n].Length << ")";
}

// A season of L days whose ETc is 1 mm and ETa 0.5 mm every day, over a year
// with 2 mm of rain every day.
struct Season {
  TStationRecord station = PlainYear();
  std::vector<double> etc, eta;
  TSeasonDays days;
  // The vectors hold L + 1 elements with element 0 unused. days keeps pointers to this object's
  // members, so a copy of a Season would still point at the original.
  Season(int m, int d, int A, int B, int C, int D) {
    for (int i = 1; i <= DaysInYear; ++i)
      station.Days[i].Pe = 2;
    const int L = A + B + C + D;
    etc.assign(L + 1, 1.0);
    eta.assign(L + 1, 0.5);
    days = {m, d, A, B, C, D, &station, &etc, &eta};
  }
};

// A percent of 1 makes the effective rain equal to the whole rain.
TEffectiveRainOptions AllRain() {
  TEffectiveRainOptions o;
  o.Rule = TRainRule::PercentOfPrc;
  o.Percent = "1";
  return o;
}

}  // namespace

// Tenth-day start with 15 days: day 10 closes part 1, part 2 takes 10 days and 4 days remain. A
// start on 12/21 gives 9 days because month 12 has 29 days. For months, the part number repeats
// the month number; for days, it is the day of the month.
TEST(WaterPeriodAggregation, PeriodsFromThePlantingDate) {
  ExpectPeriods(SeasonPeriods(PeriodTenDays, 1, 10, 15), {{1, 1, 1}, {1, 2, 10}, {1, 3, 4}});
  ExpectPeriods(SeasonPeriods(PeriodTenDays, 12, 21, 30), {{12, 3, 9}, {1, 1, 10}, {1, 2, 10}, {1, 3, 1}});
  ExpectPeriods(SeasonPeriods(PeriodMonths, 3, 15, 60), {{3, 3, 17}, {4, 4, 31}, {5, 5, 12}});
  ExpectPeriods(SeasonPeriods(PeriodDays, 12, 28, 3), {{12, 28, 1}, {12, 29, 1}, {1, 1, 1}});
  ExpectPeriods(SeasonPeriods(PeriodMonths, 7, 3, 5), {{7, 7, 5}});                // shorter than its first period
  ExpectPeriods(SeasonPeriods(PeriodTenDays, 7, 25, 10), {{7, 3, 6}, {8, 1, 4}});  // 30-day month
}

// Each call prepends its letter. Days 9 and 10 fall in stage A (10 days) and days 11 and 12 in B,
// which gives "BBAA". Days past A + B + C = 20 get D, and day 20 gets C.
TEST(WaterPeriodAggregation, StageLettersRunFromTheLastDayToTheFirst) {
  std::string text;
  for (int k = 9; k <= 12; ++k)
    text = StageLetter(text, k, 10, 5, 5, 5);
  EXPECT_EQ(text, "BBAA");
  EXPECT_EQ(StageLetter("", 25, 10, 5, 5, 5), "D");
  EXPECT_EQ(StageLetter("", 20, 10, 5, 5, 5), "C");
}

// Only the first count labels are renamed. Mixed letters give the later stage's name, a hyphen,
// then the earlier stage's name.
TEST(WaterPeriodAggregation, StageNamesFollowTheLetters) {
  const std::string initial = fromUnicode("ابتدایی", TextCode::BsFarsi);
  const std::string development = fromUnicode("توسعه", TextCode::BsFarsi);
  TIrrMoonRoshds labels(4);
  labels[1].StageText = "BBBAAA";
  labels[2].StageText = "CCCC";
  labels[3].StageText = "DCD";  // not reached: count is 2
  const TIrrMoonRoshds named = StageNames(2, labels);
  EXPECT_EQ(named[1].StageText, development + "-" + initial);
  EXPECT_EQ(named[2].StageText, fromUnicode("میانی", TextCode::BsFarsi));
  EXPECT_EQ(named[3].StageText, "DCD");
  // Stored in display order: read right to left, the earlier stage comes first.
  EXPECT_EQ(LogicalText(named[1].StageText, TextCode::BsFarsi), "ابتدایی-توسعه");
}

// The tables have 37 slots: 36 ten-day parts plus the unused element 0. Each period's ETc equals
// its length, its ETa half of that and its rain twice that. Slots after the fourth stay 0.
TEST(WaterPeriodAggregation, IrrigationPeriodsInSeasonOrder) {
  Season s(12, 21, 5, 10, 10, 5);  // 30 days: (12,3) 9, (1,1) 10, (1,2) 10, (1,3) 1
  TIrrTables tables;
  TIrrMoonRoshds labels;
  int count = 0;
  AggregateSeasonPeriods(s.days, PeriodTenDays, AllRain(), tables, labels, count);
  ASSERT_EQ(count, 4);
  ASSERT_EQ(tables.size(), 37u);
  ASSERT_EQ(labels.size(), 37u);
  const double lengths[] = {0, 9, 10, 10, 1};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_DOUBLE_EQ(tables[n].EtcPot, lengths[n]);
    EXPECT_DOUBLE_EQ(tables[n].EtcAct, lengths[n] / 2);
    EXPECT_DOUBLE_EQ(tables[n].RainEff, 2 * lengths[n]);
  }
  EXPECT_EQ(tables[5].EtcPot, 0);
  EXPECT_EQ(labels[1].MonthNo, 12);
  EXPECT_EQ(labels[1].PartNo, 3);
  EXPECT_EQ(labels[4].MonthNo, 1);
  EXPECT_EQ(labels[4].PartNo, 3);
  const std::string initial = fromUnicode("ابتدایی", TextCode::BsFarsi);
  const std::string development = fromUnicode("توسعه", TextCode::BsFarsi);
  EXPECT_EQ(labels[1].StageText, development + "-" + initial);  // days 1..9 span A and B
  EXPECT_EQ(labels[4].StageText, fromUnicode("پایانی", TextCode::BsFarsi));
}

// A month-based year from 1/15 needs 13 periods, and 366 single days exceed 365; both are refused
// without touching count or tables. Exactly 365 days from 1/1 fit, ending on 12/29.
TEST(WaterPeriodAggregation, IrrigationSeasonLongerThanTheTablesIsRefused) {
  TIrrTables tables;
  TIrrMoonRoshds labels;
  int count = -1;
  Season months(1, 15, 100, 100, 100, 65);  // 365 days from mid-month: 13 months
  EXPECT_THROW(AggregateSeasonPeriods(months.days, PeriodMonths, AllRain(), tables, labels, count), EWaterInput);
  Season days(1, 1, 100, 100, 100, 66);
  EXPECT_THROW(AggregateSeasonPeriods(days.days, PeriodDays, AllRain(), tables, labels, count), EWaterInput);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(tables.empty());
  Season year(1, 1, 100, 100, 100, 65);
  AggregateSeasonPeriods(year.days, PeriodDays, AllRain(), tables, labels, count);
  EXPECT_EQ(count, 365);
  EXPECT_EQ(labels[365].MonthNo, 12);
  EXPECT_EQ(labels[365].PartNo, 29);
}

// 380 days from 12/1 reach month 12 again after day 365. ETc adds both passes: 29 + 15 = 44. Rain
// keeps only the last pass, 15 x 2 = 30, so the 60 mm day is lost.
TEST(WaterPeriodAggregation, PatternSlotsAddEveryPassAndKeepTheLastRain) {
  Season s(12, 1, 100, 100, 100, 80);         // 380 days: month 12 is entered twice
  s.station.Days[DayNumber(12, 20)].Pe = 60;  // wets only the first pass
  s.days.Station = &s.station;
  TEffectiveRainOptions rain = AllRain();
  const TIrrTables t = AggregateCalendarPeriods(s.days, PeriodMonths, rain);
  ASSERT_EQ(t.size(), 13u);
  // Month 12: 29 days in the first pass, 15 in the second (380 - 365).
  EXPECT_DOUBLE_EQ(t[12].EtcPot, 44);
  EXPECT_DOUBLE_EQ(t[12].EtcAct, 22);
  EXPECT_DOUBLE_EQ(t[12].RainEff, 30);  // the second pass: 15 days of 2 mm
  EXPECT_DOUBLE_EQ(t[1].EtcPot, 31);
  EXPECT_THROW(AggregateCalendarPeriods(s.days, PeriodDays, rain), EWaterInput);
}

// Slots 11 to 14 hold 10, 11, 10 and 9 days of the 40-day season. With full rain, 2 mm against 1
// mm gives negative needs, which become 0. At 0/25 of the rain, 10 days need 10 - 0.25 x 20 = 5.
TEST(WaterPeriodAggregation, NetNeedsNeverGoBelowZero) {
  Season s(4, 11, 10, 10, 10, 10);  // 40 days from slot 11 (month 4, period 2)
  TEffectiveRainOptions rain = AllRain();
  TReals needs = AggregateNetNeeds(s.days, PeriodTenDays, rain);
  ASSERT_EQ(needs.size(), 37u);
  for (double v : needs)
    EXPECT_EQ(v, 0);  // 2 mm of rain against 1 mm of ETc a day
  rain.Percent = "0/25";
  needs = AggregateNetNeeds(s.days, PeriodTenDays, rain);
  EXPECT_DOUBLE_EQ(needs[11], 5);    // 10 days: 10 - 0.25 x 20
  EXPECT_DOUBLE_EQ(needs[12], 5.5);  // 11 days (month 4 has 31)
  EXPECT_DOUBLE_EQ(needs[13], 5);
  EXPECT_DOUBLE_EQ(needs[14], 4.5);  // last 9 days of the season
  EXPECT_EQ(needs[10], 0);
  EXPECT_EQ(needs[15], 0);
}
