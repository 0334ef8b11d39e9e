/*
 * Checks the water module's numeric helpers and calendar through gtest case tables. Power and the
 * Checked* wrappers must give worked values or throw a typed fault rather than return NaN or
 * infinity; the plain parsers take ASCII number text only; calendar offsets are rebuilt from
 * MonthDays and day numbers wrap at 365.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "falakin/water/PlainNumbers.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterMath.h"
#include "persian/text/PersianText.h"

TEST(WaterPower, FollowsTheSystemRules) {
  struct Case {
    double base, exponent, expected;
  } cases[] = {
      {-3, 0, 1},   // exponent 0 gives 1, whatever the base
      {0, 0.3, 0},  // base 0, positive exponent
      {-2, 3, -8},  // whole exponent: repeated product, negative base allowed
      {-2, -2, 0.25},
      {4, 0.5, 2},  // exp(exponent * ln base)
      {0.5, 1.5, std::pow(0.5, 1.5)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Power(c.base, c.exponent), c.expected, 1e-12) << c.base << "^" << c.exponent;
}

TEST(WaterPower, NegativeBaseWithFractionalExponentFails) {
  EXPECT_THROW(Power(-0.01, 1.5), ENegativePowerBase);
  // A zero base with a negative exponent, whole or fractional, is reported as division by zero,
  // not as a negative-base fault.
  EXPECT_THROW(Power(0, -1), EDivisionByZero);
  EXPECT_THROW(Power(0, -0.5), EDivisionByZero);
}

TEST(WaterCheckedArithmetic, RaisesTheFaultInsteadOfANonFiniteValue) {
  EXPECT_THROW(CheckedDiv(1, 0, "t"), EDivisionByZero);
  EXPECT_THROW(CheckedDiv(0, 0, "t"), EDivisionByZero);
  EXPECT_THROW(CheckedSqrt(-1e-9, "t"), ESqrtOfNegative);
  EXPECT_EQ(CheckedSqrt(-0.0, "t"), 0.0);
  EXPECT_THROW(CheckedArcCos(1.0000001, "t"), EArcCosDomain);
  EXPECT_DOUBLE_EQ(CheckedArcCos(-1, "t"), std::acos(-1.0));
  EXPECT_THROW(CheckedFinite(std::nan(""), "t"), ENonFiniteResult);
  // The divisor is non-zero, so the overflow to infinity is reported as a non-finite result.
  EXPECT_THROW(CheckedDiv(1e308, 1e-308, "t"), ENonFiniteResult);
}

TEST(WaterPlainNumbers, TakeAsciiDigitsOnly) {
  EXPECT_EQ(PlainTextToInt("120"), 120);
  EXPECT_EQ(PlainTextToInt("-5"), -5);
  EXPECT_DOUBLE_EQ(PlainTextToFloat("0.75"), 0.75);
  EXPECT_DOUBLE_EQ(PlainTextToFloat("-2.5e1"), -25);
  for (const char* bad : {"", " 12", "1/5", "12a", "\x81\x82", "1.5.2", "."}) {
    EXPECT_THROW(PlainTextToFloat(bad), EConvertError) << bad;
  }
  for (const char* bad : {"", "1.5", "1/5", "\x81", "99999999999"}) {
    EXPECT_THROW(PlainTextToInt(bad), EConvertError) << bad;
  }
}

TEST(WaterCalendar, OffsetsFollowTheDaysPerMonthTable) {
  int offset = 0;
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(MonthOffset(m), offset) << m;
    offset += MonthDays[m];
  }
  EXPECT_EQ(offset, 365);
  // The offsets sum to 365, and 356 - 20 gives 336 as the offset of month 12.
  EXPECT_EQ(DayNumber(12, 20), 356);
  EXPECT_EQ(CalendarDayAfter(365, 1), 1);
  // 356 + 20 = 376 wraps past 365 to 11.
  EXPECT_EQ(CalendarDayAfter(356, 20), 11);
}

TEST(WaterCalendar, RecordDayToDayOfYear) {
  // Record days are shifted by 79: 1 gives 80, 286 gives 365, and 287 wraps to 1.
  EXPECT_EQ(DayOfYear(1), 80);
  EXPECT_EQ(DayOfYear(286), 365);
  EXPECT_EQ(DayOfYear(287), 1);
  EXPECT_EQ(DayOfYear(365), 79);
}
