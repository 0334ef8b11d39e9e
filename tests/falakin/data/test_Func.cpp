// FALAKIN's constant tables and exchange globals.

#include <gtest/gtest.h>

#include <numeric>

#include "falakin/data/Func.h"

TEST(FalakinFunc, MonthDaysMakeThePersianYear) {
  EXPECT_EQ(MonthDays[0], 0);
  // Index 0 is a zero placeholder. Months 1–12 sum as 6 × 31 + 5 × 30 + 29 = 365.
  EXPECT_EQ(std::accumulate(MonthDays.begin() + 1, MonthDays.end(), 0), 365);
  EXPECT_EQ(MonthDays[1], 31);
  EXPECT_EQ(MonthDays[6], 31);
  EXPECT_EQ(MonthDays[7], 30);
  EXPECT_EQ(MonthDays[11], 30);
  EXPECT_EQ(MonthDays[12], 29);
}

TEST(FalakinFunc, MonthNamesInEachCode) {
  const char* const names[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                               "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
  // The name tables are indexed from 1 to MonthsInYear, while the names list starts at 0.
  for (int m = 1; m <= MonthsInYear; ++m) {
    const std::string& grid = PersianMonthNames[m];
    SCOPED_TRACE(names[m - 1]);
    // Each grid name starts with a blank and is 12 to 18 bytes long. With its blanks stripped, it
    // equals the name in BsFarsi code.
    EXPECT_GE(grid.size(), 12u);
    EXPECT_LE(grid.size(), 18u);
    EXPECT_EQ(grid[0], ' ');
    EXPECT_EQ(StripBlanks(grid), fromUnicode(names[m - 1], TextCode::BsFarsi));
    EXPECT_LE(ReportMonthNames[m].size(), 10u);
    // The report name, read back from Ipt code with LogicalText, must give the same UTF-8 name.
    EXPECT_EQ(LogicalText(ReportMonthNames[m], TextCode::Ipt), names[m - 1]);
    // The grid names reach the reports through the byte table unchanged.
    EXPECT_EQ(StripBlanks(BsFarsiToWindowsText(grid)), ReportMonthNames[m]);
  }
}

TEST(FalakinFunc, MethodNamesAreShortIranSystemTexts) {
  const char* const methods[] = {"قطره‌ای", "بارانی", "کرتی", "نواری", "جوی باریک", "جوی پهن"};
  for (int i = 0; i < IrrigationMethodCount; ++i) {
    EXPECT_LE(PatternMethodNames[i].size(), 20u);
    EXPECT_EQ(LogicalText(PatternMethodNames[i], TextCode::IranSystem), methods[i]);
  }
}

TEST(FalakinFunc, SoilConstantsHoldWaterBetweenWiltingPointAndFieldCapacity) {
  EXPECT_DOUBLE_EQ(DefaultFieldCapacity[0], 0.12);
  EXPECT_DOUBLE_EQ(DefaultWiltingPoint[8], 0.22);
  // Every texture's default field capacity must lie above its wilting point.
  for (int t = 0; t < SoilTextureCount; ++t)
    EXPECT_GT(DefaultFieldCapacity[t], DefaultWiltingPoint[t]);
}
