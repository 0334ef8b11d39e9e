/*
 * Tests the station entry checks. CheckCoordText is run against a table of texts and tags,
 * CheckHeightText against signed whole numbers, and StationGridEnterMove is stepped through a grid
 * of rows 0 to 364. Each check returns its verdict and writes the parsed value or the new position
 * through its reference arguments.
 */
#include "falakin/reference/StationCheck.h"

#include <gtest/gtest.h>

namespace {

// Tag 1 admits 0 to 60 and tag 2 admits 0 to 90, so "61" is out of range under 1 but fine under 2.
// A sign, a leading blank, non-digit bytes, an empty text or a number too long for the field all
// give NotNumber, not OutOfRange.
TEST(StationCheck, CoordinateTable) {
  struct Case {
    const char* text;
    int tag;
    TWholeCheck expected;
  } const cases[] = {
      {"0", 1, TWholeCheck::Ok},          {"60", 1, TWholeCheck::Ok},
      {"61", 1, TWholeCheck::OutOfRange}, {"90", 2, TWholeCheck::Ok},
      {"91", 2, TWholeCheck::OutOfRange}, {"61", 2, TWholeCheck::Ok},
      {"", 1, TWholeCheck::NotNumber},    {"-1", 2, TWholeCheck::NotNumber},
      {" 5", 1, TWholeCheck::NotNumber},  {"\x81\x82", 2, TWholeCheck::NotNumber},
      {"4a", 1, TWholeCheck::NotNumber},  {"99999999999", 2, TWholeCheck::NotNumber},
  };
  for (const auto& c : cases) {
    int v = -1;
    EXPECT_EQ(CheckCoordText(c.text, c.tag, v), c.expected) << c.text << " tag " << c.tag;
  }
}

TEST(StationCheck, HeightAcceptsNegativeWholeNumbers) {
  int v = 0;
  EXPECT_TRUE(CheckHeightText("-28", v));
  EXPECT_EQ(v, -28);
  EXPECT_TRUE(CheckHeightText("1191", v));
  EXPECT_EQ(v, 1191);
  for (const char* bad : {"", "-", "12-", "1/5", "--3"})
    EXPECT_FALSE(CheckHeightText(bad, v)) << bad;
}

// Each call moves one column left on the same row. The call after column 0 wraps to column 7 of
// the next row. On row 364, column 0 refuses the move and leaves both values unchanged.
TEST(StationCheck, EnterWalksRowsFromTMaxToRain) {
  int col = 7, row = 0;
  for (int expected = 6; expected >= 0; --expected) {
    ASSERT_TRUE(StationGridEnterMove(col, row));
    EXPECT_EQ(col, expected);
    EXPECT_EQ(row, 0);
  }
  ASSERT_TRUE(StationGridEnterMove(col, row));
  EXPECT_EQ(col, 7);
  EXPECT_EQ(row, 1);

  col = 0, row = 364;
  EXPECT_FALSE(StationGridEnterMove(col, row));
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 364);
  col = 0, row = 363;
  EXPECT_TRUE(StationGridEnterMove(col, row));
  EXPECT_EQ(row, 364);
}

}  // namespace
