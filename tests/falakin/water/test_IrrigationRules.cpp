/*
 * Tests BuildIrrigationSchedule under each timing option (fixed interval, interval per stage,
 * listed days, depletion) combined with fixed or per-stage depths. It also checks that unusable
 * edits are refused with an EWaterInput naming the edit, and that a refused call leaves the
 * caller's schedule as it was. It then checks the season-length, depletion-depth and net-mode
 * helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "falakin/water/IrrigationRules.h"
#include "falakin/water/WaterErrors.h"
#include "persian/text/PersianText.h"

namespace {

// The schedule is indexed by season day from 1, so element 0 is skipped.
std::vector<int> WetDays(const TIrrigation& s) {
  std::vector<int> days;
  for (std::size_t j = 1; j < s.size(); ++j)
    if (s[j] != 0) days.push_back(static_cast<int>(j));
  return days;
}

// Fills both the fixed and the per-stage depth texts, so either depth option finds input.
TIrrigationOptions Timing(int timing, int depth) {
  TIrrigationOptions o;
  o.TimingOption = timing;
  o.DepthOption = depth;
  o.FixedDepth = "60";
  o.StageDepths = {"10", "20", "30", "40"};
  return o;
}

}  // namespace

// A 120-day season gives a schedule of 121 elements. A 7-day interval waters days 1 + 7k up to
// 120, which makes 18 days.
TEST(WaterIrrigationRules, FixedIntervalWithFixedDepth) {
  TIrrigationOptions o = Timing(0, 0);
  o.FixedTime = "7";
  TIrrigation s;
  ASSERT_EQ(BuildIrrigationSchedule(30, 30, 30, 30, o, s), 1);
  ASSERT_EQ(s.size(), 121u);
  const std::vector<int> days = WetDays(s);
  ASSERT_EQ(days.size(), 18u);
  EXPECT_EQ(days.front(), 1);
  EXPECT_EQ(days[1], 8);
  EXPECT_EQ(days[16], 113);
  EXPECT_EQ(days.back(), 120);
  for (int j : days)
    EXPECT_EQ(s[j], 60);
}

// The stages start on days 1, 26, 61 and 101, and each restarts the 10-day count. Every wet day
// takes its own stage's depth: day 21 gets 10 and day 121 gets 40.
TEST(WaterIrrigationRules, FixedIntervalRestartsEveryStageWithItsDepth) {
  TIrrigationOptions o = Timing(0, 1);
  o.FixedTime = "10";
  TIrrigation s;
  ASSERT_EQ(BuildIrrigationSchedule(25, 35, 40, 30, o, s), 1);
  EXPECT_EQ(WetDays(s), (std::vector<int>{1, 11, 21, 26, 36, 46, 56, 61, 71, 81, 91, 101, 111, 121}));
  EXPECT_EQ(s[21], 10);
  EXPECT_EQ(s[26], 20);
  EXPECT_EQ(s[91], 30);
  EXPECT_EQ(s[121], 40);
}

// Every stage is 10 days long. An interval of 50 or 100 waters only the stage's first day, 5 gives
// days 11 and 16, and 7 gives days 31 and 38.
TEST(WaterIrrigationRules, IntervalPerStageLongerThanItsStageWatersOnlyItsFirstDay) {
  TIrrigationOptions o = Timing(1, 0);
  o.StageTimes = {"50", "5", "100", "7"};
  TIrrigation s;
  ASSERT_EQ(BuildIrrigationSchedule(10, 10, 10, 10, o, s), 1);
  EXPECT_EQ(WetDays(s), (std::vector<int>{1, 11, 16, 21, 31, 38}));
}

// Day 30 is listed twice, and the later row's depth of 70 is the one kept.
TEST(WaterIrrigationRules, ListedDaysKeepTheLaterRow) {
  TIrrigationOptions o = Timing(2, 1);
  o.TimeRows = {"30", "30", "\x81\x80"};  // Persian digits 10
  o.DepthRows = {"50", "70", "20"};
  TIrrigation s;
  ASSERT_EQ(BuildIrrigationSchedule(10, 10, 10, 10, o, s), 1);
  EXPECT_EQ(WetDays(s), (std::vector<int>{10, 30}));
  EXPECT_EQ(s[30], 70);
  EXPECT_EQ(s[10], 20);
}

// Depletion timing returns 0 and leaves the schedule untouched. No timing choice returns 1 with 41
// zeros for the 40-day season. No depth choice leaves no wet day.
TEST(WaterIrrigationRules, DepletionTimingAndNoChoiceLeaveNoSchedule) {
  TIrrigation s{5};
  EXPECT_EQ(BuildIrrigationSchedule(10, 10, 10, 10, Timing(3, 0), s), 0);
  EXPECT_EQ(s, TIrrigation{5});
  EXPECT_EQ(BuildIrrigationSchedule(10, 10, 10, 10, Timing(-1, 0), s), 1);
  EXPECT_EQ(s, TIrrigation(41, 0.0));
  EXPECT_EQ(BuildIrrigationSchedule(10, 10, 10, 10, Timing(0, -1), s), 1);
  EXPECT_TRUE(WetDays(s).empty());
}

// The cases are a zero interval, a zero stage interval, a listed day 41 in a 40-day season, day 0,
// and more day rows than depth rows. Row edits count from 0 and stage edits from 1.
TEST(WaterIrrigationRules, UnusableOptionsAreRefusedNamingTheEdit) {
  struct Case {
    TIrrigationOptions options;
    const char* field;
  };
  std::vector<Case> cases;
  TIrrigationOptions o = Timing(0, 0);
  o.FixedTime = "0";
  cases.push_back({o, "edtFixedTime"});
  o = Timing(1, 1);
  o.StageTimes = {"5", "5", "0", "5"};
  cases.push_back({o, "edtTimeRoshd3"});
  o = Timing(2, 0);
  o.TimeRows = {"5", "41"};
  cases.push_back({o, "edtTime1"});
  o.TimeRows = {"0"};
  cases.push_back({o, "edtTime0"});
  o = Timing(2, 1);
  o.TimeRows = {"5", "6"};
  o.DepthRows = {"50"};
  cases.push_back({o, "edtValue1"});
  // Texts that are no whole number, an edit left empty among them.
  o = Timing(0, 0);
  o.FixedTime = "";
  cases.push_back({o, "edtFixedTime"});
  o.FixedTime = "7/5";
  cases.push_back({o, "edtFixedTime"});
  o.FixedTime = "7";
  o.FixedDepth = "";
  cases.push_back({o, "edtFixedValueOmgh"});
  o = Timing(0, 1);
  o.FixedTime = "7";
  o.StageDepths = {"10", "", "30", "40"};
  cases.push_back({o, "edtValueRoshd2"});
  o = Timing(2, 1);
  o.TimeRows = {"5", "x"};
  o.DepthRows = {"50", "50"};
  cases.push_back({o, "edtTime1"});
  o.TimeRows = {"5", "6"};
  o.DepthRows = {"50", ""};
  cases.push_back({o, "edtValue1"});
  for (const Case& c : cases) {
    TIrrigation s{1, 2};
    try {
      BuildIrrigationSchedule(10, 10, 10, 10, c.options, s);
      ADD_FAILURE() << c.field;
    } catch (const EWaterInput& e) {
      EXPECT_EQ(e.Field, c.field);
    }
    EXPECT_EQ(s, (TIrrigation{1, 2})) << c.field;
  }
}

// 25 + 35 + 40 + 30 = 130. A negative stage is refused, and so is a sum beyond the int range
// rather than being wrapped.
TEST(WaterIrrigationRules, StageLengthsMustGiveASeason) {
  EXPECT_EQ(SeasonLength(25, 35, 40, 30), 130);
  EXPECT_THROW(SeasonLength(10, -1, 10, 10), EWaterInput);
  EXPECT_THROW(SeasonLength(2000000000, 2000000000, 0, 0), EWaterInput);
  TIrrigation s;
  EXPECT_THROW(BuildIrrigationSchedule(2000000000, 2000000000, 0, 0, Timing(0, 0), s), EWaterInput);
}

// With a threshold of 50 out of 100, a depletion of 49.9 gives no water and 50 gives the fixed
// 45.5. A 100% refill returns the depletion itself.
TEST(WaterIrrigationRules, DepletionDepth) {
  TIrrigationOptions o = Timing(3, 0);
  o.DepletionThreshold = "50";
  o.FixedDepth = "45/5";
  EXPECT_EQ(DepletionIrrigationDepth(49.9, 100, o), 0);
  EXPECT_EQ(DepletionIrrigationDepth(50, 100, o), 45.5);
  o.DepthOption = 1;
  o.RefillPercent = "100";
  EXPECT_EQ(DepletionIrrigationDepth(50, 100, o), 50);
  o.DepthOption = -1;
  EXPECT_EQ(DepletionIrrigationDepth(80, 100, o), 0);
}

// Nothing is given below the readily available water; at or above it the whole depletion is
// returned.
TEST(WaterIrrigationRules, NetModeRefillsFromTheReadilyAvailableWater) {
  EXPECT_EQ(NetModeIrrigation(20, 20), 20);
  EXPECT_EQ(NetModeIrrigation(19.999, 20), 0);
  EXPECT_EQ(NetModeIrrigation(35, 20), 35);
}
