#include <gtest/gtest.h>

#include "falakin/water/PatternSums.h"

namespace {

// Two crops of one month: a winter crop whose rain exceeds its need in slot 2
// and a crop without rain there.
TIrrTables Table(std::vector<TIrrTable> slots) {
  TIrrTables t(13);
  for (std::size_t i = 0; i < slots.size(); ++i)
    t[i + 1] = slots[i];
  return t;
}

TEST(PatternSums, OneCropOfTheWholeAreaIsItsOwnBalance) {
  const TIrrTables t = Table({{40, 35, 10}, {80, 70, 0}});
  TPatternSums sums;
  AddPatternCrop(sums, t, 1.0, 80, 50);
  ASSERT_EQ(sums.Totals.size(), 13u);
  EXPECT_DOUBLE_EQ(sums.Totals[1].EtcPot, 40);
  EXPECT_DOUBLE_EQ(sums.Totals[1].EtcAct, 35);
  EXPECT_DOUBLE_EQ(sums.Totals[1].RainEff, 10);
  EXPECT_DOUBLE_EQ(sums.Gross[1].EtcPot, 30 / 0.8);
  EXPECT_DOUBLE_EQ(sums.Gross[1].EtcAct, 30 / 0.5);
  EXPECT_DOUBLE_EQ(sums.Gross[1].RainEff, 0);
  ASSERT_EQ(sums.Crops.size(), 1u);
  EXPECT_DOUBLE_EQ(sums.Crops[0][2], 80);
}

TEST(PatternSums, RainOfOneCropOffsetsTheNeedOfAnotherAndRainIsTheLargest) {
  TPatternSums sums;
  AddPatternCrop(sums, Table({{0, 0, 0}, {10, 10, 30}}), 0.5, 50, 50);  // rainy
  AddPatternCrop(sums, Table({{0, 0, 0}, {50, 45, 5}}), 0.5, 100, 100);
  // (10 - 30) / 0.5 x 0.5 + (50 - 5) / 1 x 0.5: no floor at 0 for the first.
  EXPECT_DOUBLE_EQ(sums.Gross[2].EtcPot, -20 + 22.5);
  EXPECT_DOUBLE_EQ(sums.Gross[2].EtcAct, -20 + 22.5);
  EXPECT_DOUBLE_EQ(sums.Totals[2].EtcPot, 30);
  EXPECT_DOUBLE_EQ(sums.Totals[2].EtcAct, 27.5);
  EXPECT_DOUBLE_EQ(sums.Totals[2].RainEff, 30) << "the largest, not weighted";
  ASSERT_EQ(sums.Crops.size(), 2u);
  EXPECT_DOUBLE_EQ(sums.Crops[1][2], 25);
}

}  // namespace
