// Number text, blank stripping, the collation key and the rounding rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"

namespace {

// Builds a string from byte values so codes above 0x7F can be written directly; each int is
// narrowed to char.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

// FloatToPersianText rounds to two decimals, writes '/' as the decimal sign and drops trailing
// zeros; a value that rounds to zero, such as -0.004, prints as plain 0 with no minus sign.
TEST(FloatToPersianText, TwoDecimalsSlashAndNoTrailingZeros) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {0.004, "0"},
      {-0.004, "0"},
      {2.3456, "2/35"},
      {2.5, "2/5"},
      {3, "3"},
      {1234567.891, "1234567/89"},
      {-2.3456, "-2/35"},
      {0.1, "0/1"},
      {100, "100"},
      // Halves judged on the exact double: 2.675 is 2.67499999..., 2.665 is 2.66500000...04.
      {2.675, "2/67"},
      {2.665, "2/67"},
      {1.005, "1"},
      // Exact halves go to the even neighbour.
      {0.125, "0/12"},
      {0.375, "0/38"},
      {-0.125, "-0/12"},
      // 15 significant digits, plain below 1E15, exponent from there on.
      {123456789012.34, "123456789012/34"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {1.5e20, "1/5E20"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(FloatToPersianText(k.x), k.text) << k.x;
}

TEST(FloatToPersianText, NonFiniteValuesGiveText) {
  EXPECT_EQ(FloatToPersianText(std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FloatToPersianText(std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FloatToPersianText(-std::numeric_limits<double>::infinity()), "-INF");
}

// FloatToStr keeps every digit and uses '.', but switches to exponent text at 1E15 like
// FloatToPersianText.
TEST(FloatToStr, PlainTextUnroundedWithAFullStop) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},           {-0.0, "0"},      {12, "12"},   {-25, "-25"},   {59, "59"},
      {2.3456, "2.3456"}, {-3.25, "-3.25"}, {0.1, "0.1"}, {1e15, "1E15"}, {1234.5, "1234.5"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(FloatToStr(k.x), k.text) << k.x;
}

TEST(PersianTextToFloat, AcceptsPersianNumberText) {
  struct Case {
    std::string text;
    double value;
  };
  // Blanks anywhere are dropped, so "1 2/5" reads as 12.5; empty or blank text gives 0 rather than
  // a fault; both '/' and '.' serve as decimal sign, and digits on one side of it are enough.
  const Case cases[] = {
      {" 1/5 ", 1.5},   {"", 0},      {"   ", 0},      {B({0x81, 0x2F, 0x85}), 1.5},
      {"-2/5", -2.5},   {"+3", 3},    {"1 2/5", 12.5}, {"1e3", 1000},
      {"2/5E-1", 0.25}, {"1.5", 1.5}, {"/5", 0.5},     {"5/", 5},
      {"0", 0},
  };
  for (const Case& k : cases)
    EXPECT_DOUBLE_EQ(PersianTextToFloat(k.text), k.value) << k.text;
}

TEST(PersianTextToFloat, RejectsWhatIsNotANumber) {
  // Beyond plain non-numbers, a comma, a tab, the words inf and nan, hex text, a doubled sign and
  // an overflowing exponent are all faults.
  for (const std::string text :
       {"1/2/3", "abc", "/", "-", "1e", "1,5", "1\t5", "inf", "nan", "0x10", "1e999", "--1", "+-1", "12a"})
    EXPECT_THROW(PersianTextToFloat(text), EConvertError) << text;
}

TEST(PersianTextToInt, AcceptsWholeNumbers) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // Blanks are dropped here too and leading zeros are accepted; the accepted range is exactly that
  // of int32_t.
  const Case cases[] = {
      {"12", 12},
      {B({0x81, 0x82}), 12},
      {" 1 2 ", 12},
      {"-7", -7},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"007", 7},
  };
  for (const Case& k : cases)
    EXPECT_EQ(PersianTextToInt(k.text), k.value) << k.text;
}

TEST(PersianTextToInt, RejectsEmptyFractionalAndOversizedText) {
  // Unlike PersianTextToFloat, empty or blank text is a fault, and so are exponent and hex forms
  // and values one past either int32_t limit.
  for (const std::string text :
       {"", "  ", "1/5", "2147483648", "-2147483649", "1e3", "$1F", "0x1F", "-", "+", "+-1", "1\t2", "x"})
    EXPECT_THROW(PersianTextToInt(text), EConvertError) << text;
}

TEST(NumberText, IgnoresTheMachineLocale) {
  // A locale whose decimal sign is a comma must not change number text.
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Installs a global C++ locale whose decimal point is a comma; the locale it replaces is kept in
  // saved so it can be restored.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  std::string cLocale;
  // Also tries to switch the C locale to one with a comma decimal sign; setlocale returns null for
  // a name that isn't installed, and the first accepted name is kept.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "fa_IR.UTF-8", "de_DE"}) {
    if (const char* set = std::setlocale(LC_ALL, name)) {
      cLocale = set;
      break;
    }
  }
  EXPECT_EQ(FloatToPersianText(2.3456), "2/35");
  EXPECT_DOUBLE_EQ(PersianTextToFloat("1/5"), 1.5);
  EXPECT_THROW(PersianTextToFloat("1,5"), EConvertError);
  // The C locale goes back to "C" and the C++ global locale to the saved one, so later tests run
  // under the earlier settings.
  std::setlocale(LC_ALL, "C");
  std::locale::global(saved);
  if (cLocale.empty()) GTEST_LOG_(INFO) << "no comma locale installed; checked the C++ locale only";
}

TEST(StripBlanks, RemovesOnlyBlanks) {
  // Only the space byte is removed; the tab stays, and bytes above 0x7F pass through unchanged.
  EXPECT_EQ(StripBlanks(" a b\tc  "), "ab\tc");
  EXPECT_EQ(StripBlanks("   "), "");
  EXPECT_EQ(StripBlanks(B({0x92, 0x20, 0x93})), B({0x92, 0x93}));
}

TEST(PersianSortKey, ReadsDisplayOrderTextInReadingOrder) {
  // Display order 12 then a blank then dal: the key reads dal, 1, 2.
  EXPECT_EQ(PersianSortKey(B({0x81, 0x82, 0x20, 0xA2})), "d%&");
  // ASCII digits are keyed like letters, so their run comes out reversed.
  EXPECT_EQ(PersianSortKey("12"), "&%");
  EXPECT_EQ(PersianSortKey(""), "");
}

TEST(PersianSortKey, IgnoresBlanksFormsAndForeignCodes) {
  // Each pair must give equal keys: contextual forms of one letter share a key, and blanks and
  // bytes with no key contribute nothing.
  const std::vector<std::pair<std::string, std::string>> same = {
      {B({0x92}), B({0x93})},                                // two forms of beh
      {B({0xE1}), B({0xE4})},                                // ain isolated and initial
      {B({0xF9}), B({0xFB})},                                // heh
      {B({0xFC}), B({0xFE})},                                // yeh
      {B({0xA2, 0x93, 0x20, 0xA2}), B({0xA2, 0x93, 0xA2})},  // a blank
      {B({0xA2, 0x41, 0x2E, 0xB0, 0xFF}), B({0xA2})},        // Latin letter, '.', unmapped codes
  };
  for (const auto& [a, b] : same)
    EXPECT_EQ(PersianSortKey(a), PersianSortKey(b));
}

TEST(PersianSortKey, OrdersNamesAlphabetically) {
  const std::vector<const char*> ordered = {
      "آذربایجان شرقی", "اصفهان", "ایلام", "بوشهر", "تهران",  "چهارمحال و بختیاری", "خراسان رضوی", "زنجان", "سمنان",
      "فارس",           "قزوین",  "کرمان", "گیلان", "لرستان", "مازندران",           "همدان",       "یزد"};
  std::vector<std::string> keys;
  // The key is taken over Iran System text, so each name is first encoded with fromUnicode.
  for (const char* name : ordered)
    keys.push_back(PersianSortKey(fromUnicode(name, TextCode::IranSystem)));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Station numbers in Iran System digits sort by their digits in order.
  EXPECT_LT(PersianSortKey(fromUnicode("ایستگاه ۱۲", TextCode::IranSystem)),
            PersianSortKey(fromUnicode("ایستگاه ۲۱", TextCode::IranSystem)));
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int64_t r;
  };
  // 4503599627370497 is 2^52 + 1, a whole double with no fraction bits, and must come back
  // unchanged.
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {3.5, 4},
                        {-0.5, 0},
                        {-1.5, -2},
                        {-2.5, -2},
                        {2.4999, 2},
                        {2.5001, 3},
                        {-2.6, -3},
                        {4503599627370497.0, 4503599627370497}};
  for (const Case& k : cases) {
    EXPECT_EQ(Round(k.x), k.r) << k.x;
    EXPECT_EQ(RoundHalfEven(k.x), static_cast<double>(k.r)) << k.x;
  }
  // Round returns int64_t and throws std::range_error for NaN and for 1e19, which is above the
  // int64_t maximum of about 9.22e18; RoundHalfEven returns a double and passes NaN through.
  EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), std::range_error);
  EXPECT_THROW(Round(1e19), std::range_error);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Rounding, RoundToJudgesTheExactValue) {
  struct Case {
    double x;
    int digits;
    double r;
  };
  // digits is a power of ten: -1 keeps one decimal and 2 rounds to hundreds. Exact ties go to the
  // even neighbour, as 1250 to 1200, 1350 to 1400 and 6.5 to 6, while 2.35 and 0.05 are stored
  // just above their half and round up.
  const Case cases[] = {
      {2.25, -1, 2.2}, {2.35, -1, 2.4},  {2.45, -1, 2.5},  // 2.45 is 2.4500000000000001776...
      {0.05, -1, 0.1}, {4.349, -1, 4.3}, {-2.25, -1, -2.2}, {2.675, -2, 2.67}, {1250, 2, 1200},
      {1350, 2, 1400}, {1249, 2, 1200},  {7.5, 0, 8},       {6.5, 0, 6},
  };
  for (const Case& k : cases)
    EXPECT_EQ(RoundTo(k.x, k.digits), k.r) << k.x << " " << k.digits;
}
