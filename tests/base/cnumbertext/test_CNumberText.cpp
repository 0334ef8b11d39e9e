// Number text is written and read with "." under every locale, exactly as
// printf and strtod do in the "C" locale.
#include "base/cnumbertext/CNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CommaLocale.h"

namespace {

constexpr int Precisions[] = {1, 6, 10, 15, 17};

// Values from every range printf writes differently: zeros, the fixed and
// the exponent forms on both sides of each switch, subnormals, the extremes,
// infinities and NaNs, then every power of ten with a few mantissas, then
// random bit patterns.
std::vector<double> Values() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> v = {0.0,
                           -0.0,
                           0.1,
                           0.35,
                           1e-05,
                           1e-04,
                           0.00012345,
                           1.0,
                           -2.5,
                           100000.0,
                           999999.5,
                           1e+15,
                           123456789012345678.0,
                           1e+20,
                           4.9406564584124654e-324,
                           2.2250738585072014e-308,
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::max(),
                           inf,
                           -inf,
                           nan,
                           -nan};
  for (int e = -324; e <= 308; ++e)
    for (double m : {1.0, 1.5, 2.345678901234567, 9.999999999999999, 9.9999995})
      v.push_back(m * std::pow(10.0, e));
  std::mt19937_64 bits(2915);
  for (int k = 0; k < 20000; ++k) {
    const uint64_t b = bits();
    double d;
    std::memcpy(&d, &b, sizeof d);
    v.push_back(d);
  }
  return v;
}

std::string Printf(double x, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", precision, x);
  return buf;
}

class UnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(UnderLocale, WritesEveryValueAsPrintfInTheCLocale) {
  const std::vector<double> values = Values();
  std::vector<std::string> expected;
  for (double x : values)
    for (int p : Precisions)
      expected.push_back(Printf(x, p));
  const CommaLocale locale(GetParam());
  ASSERT_EQ(locale.Error(), "");
  size_t k = 0, wrong = 0;
  for (double x : values)
    for (int p : Precisions) {
      const std::string got = CGeneralText(x, p);
      if (got != expected[k] && ++wrong <= 10) ADD_FAILURE() << "%." << p << "g: " << expected[k] << " but " << got;
      ++k;
    }
  EXPECT_EQ(wrong, 0u);
}

TEST_P(UnderLocale, ReadsAsStrtodInTheCLocale) {
  const CommaLocale locale(GetParam());
  ASSERT_EQ(locale.Error(), "");
  struct Case {
    const char* text;
    double value;
  };
  const Case read[] = {{"0.35", 0.35},     {"1e-05", 1e-05},
                       {"-1.5E+3", -1500}, {"+7.25", 7.25},
                       {".5", 0.5},        {"5.", 5},
                       {"\t2.5", 2.5},     {"0x1.8p1", 3},
                       {"00012", 12},      {"1.7976931348623157e308", 1.7976931348623157e308},
                       {"-inf", -HUGE_VAL}};
  for (const Case& c : read) {
    const std::optional<double> v = CTextToDouble(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.value) << c.text;
  }
  EXPECT_TRUE(std::isnan(CTextToDouble("nan").value_or(0)));
  // The machine's own decimal sign, a comma, the Arabic decimal separator,
  // text left over, nothing, and values beyond a double's range (subnormals
  // included, as strtod reports them).
  const std::string refused[] = {"1" + locale.DecimalPoint() + "5",
                                 "1,5",
                                 "0\xD9\xAB"
                                 "35",
                                 "2.5 ",
                                 "1.5x",
                                 "",
                                 " ",
                                 "abc",
                                 "1e999",
                                 "-1e999",
                                 "1e-310"};
  for (const std::string& text : refused)
    EXPECT_FALSE(CTextToDouble(text).has_value()) << text;
}

INSTANTIATE_TEST_SUITE_P(CommaLocales, UnderLocale, ::testing::Values("tg_TJ", "ps_AF"));

}  // namespace
