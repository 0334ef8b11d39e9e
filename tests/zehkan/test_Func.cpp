// The report cells' number texts: an empty cell counts 0, a 0 total shows
// empty, and a cell that is not a number is an error, never a silent 0.
#include "zehkan/Func.h"

#include <gtest/gtest.h>

#include "persian/text/PersianText.h"

TEST(ZehkanFunc, StrToIntOrZeroReadsCellsAndRefusesOtherText) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"", 0}, {"0", 0}, {"7", 7}, {"12345", 12345}, {"-40", -40}, {"+5", 5}};
  for (const Case& c : cases)
    EXPECT_EQ(zehkan::StrToIntOrZero(c.text), c.value) << c.text;
  for (const char* bad : {"1a", "a", "4.5", " ", "-", "99999999999"})
    EXPECT_THROW(zehkan::StrToIntOrZero(bad), EConvertError) << bad;
}

TEST(ZehkanFunc, IntToStrOrEmptyLeavesZeroEmpty) {
  EXPECT_EQ(zehkan::IntToStrOrEmpty(0), "");
  EXPECT_EQ(zehkan::IntToStrOrEmpty(60), "60");
  EXPECT_EQ(zehkan::IntToStrOrEmpty(-3), "-3");
}
