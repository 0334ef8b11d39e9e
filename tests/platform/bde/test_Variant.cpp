// A real value kept as text in a field or parameter keeps fifteen digits,
// written and read with "." even where the locale writes a comma.
#include "platform/bde/Variant.h"

#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"

namespace {

TEST(Variant, RealsKeepFifteenDigitsThroughTextUnderACommaLocale) {
  const CommaLocale locale("tg_TJ");
  ASSERT_EQ(locale.Error(), "");
  // Each value is the double nearest its text, and differs from its
  // neighbours only beyond the sixth digit.
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{1234567.891, "1234567.891"},
                        {98765.4321098765, "98765.4321098765"},
                        {-0.000123456789012345, "-0.000123456789012345"},
                        {3.14159265358979e+20, "3.14159265358979e+20"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Variant(c.value).AsString(), c.text);
    EXPECT_EQ(Variant(c.text).AsFloat(), c.value) << c.text;
  }
}

}  // namespace
