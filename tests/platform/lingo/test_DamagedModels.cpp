// Model files that are not the cropping model, damaged or hostile, must be
// refused without a crash and without a write through the pointers. These
// run under the address and undefined-behaviour sanitizers as well.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LingoCall.h"

using namespace lingotest;

namespace {

// Only the first occurrence of `from` is swapped; if it is absent, EXPECT_NE fails the test and
// the text comes back unchanged, so a pattern that no longer matches shows up as a failure instead
// of quietly testing the unchanged model.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Joins `times` copies, and zero gives an empty string: Repeat("+h", 3) is "+h+h+h", so LongSum's
// objective holds 400001 terms.
std::string Repeat(const std::string& text, int times) {
  std::string r;
  for (int k = 0; k < times; ++k)
    r += text;
  return r;
}

// Said must appear in the log; the default empty string matches any log, so only cases that set it
// check the reason.
struct DamagedCase {
  const char* Name;
  std::string Text;
  const char* Said = "";  // in the log, where the reason matters
};

// gtest prints a parameter through this, so a failure shows the short name rather than a model
// text that can run to megabytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.Name; }

// Most cases alter one fragment of the one-crop model through Replace; the rest build their text
// from nothing.
std::vector<DamagedCase> DamagedCases() {
  const std::string m = CroppingModelText(1);
  return {
      {"Empty", ""},
      {"OnlyModelHeader", "MODEL:\r\n"},
      {"DeepParentheses", "MODEL:\r\nMAX = " + std::string(200000, '(') + "h;\r\nEND\r\n"},
      {"DeepUnaryMinus", "MODEL:\r\nMAX = " + std::string(200000, '-') + "h;\r\nEND\r\n"},
      {"LongSum", "MODEL:\r\nMAX = h" + Repeat("+h", 400000) + ";\r\nEND\r\n"},
      {"LongProduct", "MODEL:\r\nMAX = h" + Repeat("*h", 400000) + ";\r\nEND\r\n"},
      {"OverLargeFile", std::string(3 << 20, 'A')},
      {"HugeCropCount", Replace(m, "1..1/", "1..999999999/")},
      {"CropCountTooLong", Replace(m, "1..1/", "1..12345678901234567890/")},
      {"NoCrops", Replace(m, "1..1/", "1..0/")},
      {"CropsFromZero", Replace(m, "1..1/", "0..1/")},
      {"FortyPeriods", Replace(m, "/1..36/", "/1..40/")},
      {"NulInside", Replace(m, "ENDSETS", std::string("END\0SETS", 8))},
      {"HighBytes", Replace(m, "PRICE(I) * X(I)", "\xd8\xa7\xff\x80(I)")},
      {"UnclosedComment", "! nothing closes this comment"},
      {"Minimise", Replace(m, "MAX =", "MIN =")},
      {"WaterAtLeastAvailable", Replace(m, "WR(J) < WA(J)", "WR(J) > WA(J)")},
      {"NoShareBounds", Replace(m, "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );\r\n", "")},
      {"ShareBoundsTwice", Replace(m, "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );\r\n",
                                   "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );\r\n"
                                   "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );\r\n")},
      {"BoundsSwapped", Replace(m, "@BND(L(I),X(I),U(I) )", "@BND(U(I),X(I),L(I) )")},
      {"PointersSwapped",
       Replace(Replace(m, "@POINTER(8) = X", "@POINTER(8) = @STATUS()"), "@POINTER(9) = @STATUS()", "@POINTER(9) = X")},
      {"PointerTen", Replace(m, "@POINTER(6) = WR", "@POINTER(10) = WR")},
      {"ConditionOnSet", Replace(m, "@SUM(CROPS(I) : X(I))", "@SUM(CROPS(I) | I #GT# 0 : X(I))")},
      {"DataAsNumbers", Replace(m, "PRICE = @POINTER(1);", "PRICE = 1 2 3;")},
      {"TextAfterEnd", m + "MAX = h;\r\n"},
      {"NoEnd", Replace(m, "END\r\n", "")},
      {"UnbalancedFor", Replace(m, "WR(J) < WA(J)) ;", "WR(J) < WA(J) ;")},
      // Beyond a double: refused as such, not taken as infinity.
      {"HugeNumber", Replace(m, "X(I)) = 1;", "X(I)) = 1e999;"), "number out of range: '1e999'"},
      {"RangeWithoutEnd", Replace(m, "/1..36/", "/1../")},
      {"AtWithoutName", Replace(m, "@SUM(CROPS(I) :", "@(CROPS(I) :")},
      {"MembersListed", Replace(m, "/1..1/", "/WHEAT/")},
      {"DerivedWithMembers", Replace(m, "(CROPS,PERIODS) :", "(CROPS,PERIODS) / 1 /:")},
  };
}

class DamagedModel : public ::testing::TestWithParam<DamagedCase> {};

// Every case must come back with error code 0, leave every output slot at the marker, and still
// write a log.
TEST_P(DamagedModel, RefusedAndNothingWritten) {
  WorkDir dir;
  CallOptions o;
  o.ModelText = GetParam().Text;
  // Call writes the cropping model when ModelText is empty, so the Empty case passes a single
  // blank to keep the file empty in content.
  if (o.ModelText.empty()) o.ModelText = " ";  // an empty file, as far as the model goes
  const Outcome r = Call(dir, OneCrop(), o);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_TRUE(r.OutputsUntouched());
  EXPECT_FALSE(r.Log.empty());
  EXPECT_THAT(r.Log, ::testing::HasSubstr(GetParam().Said));
}

// Each test is named after its case's Name, so names must stay unique and be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, DamagedModel, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A model file cut short anywhere before its last word is refused.
TEST(DamagedModelPrefixes, EveryTruncationRefused) {
  // One folder serves all calls, since each call rewrites the model file and the log.
  WorkDir dir;
  const std::string m = CroppingModelText(1);
  // complete is the offset just past the last "END"; lengths run from 1 to complete - 1, so every
  // prefix tried cuts into or before that final word.
  const size_t complete = m.rfind("END") + 3;
  for (size_t len = 1; len < complete; ++len) {
    CallOptions o;
    o.ModelText = m.substr(0, len);
    const Outcome r = Call(dir, OneCrop(), o);
    ASSERT_TRUE(r.OutputsUntouched()) << "cut after " << len << " bytes";
  }
}

// One byte changed anywhere: either refused, or (blanks, letter case) still
// the same model, solved with finite values and a known status.
TEST(DamagedModelBytes, SingleByteChangesNeverCrash) {
  WorkDir dir;
  const std::string m = CroppingModelText(1);
  // A fixed seed makes the 600 changes the same on every run.
  std::mt19937 random(20240611);
  static const char kReplacements[] = "();:,=<>/*+-.!@ \n0123456789xXhH\0\xff";
  // sizeof counts the closing NUL, which minus 1 drops, while the explicit \0 inside stays because
  // the string is built with a length.
  const std::string replacements(kReplacements, sizeof kReplacements - 1);
  for (int k = 0; k < 600; ++k) {
    CallOptions o;
    o.ModelText = m;
    o.ModelText[random() % m.size()] = replacements[random() % replacements.size()];
    const Outcome r = Call(dir, OneCrop(), o);
    ASSERT_EQ(r.ErrorCode, 0);
    // A refused model leaves every output at the marker; anything else counts as solved, so its
    // status must lie in 0 to 4 and H must be finite.
    if (r.OutputsUntouched()) continue;
    ASSERT_TRUE(r.Status == 0 || r.Status == 1 || r.Status == 2 || r.Status == 3 || r.Status == 4) << o.ModelText;
    ASSERT_TRUE(std::isfinite(r.H));
  }
}

}  // namespace
