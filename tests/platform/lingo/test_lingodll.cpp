#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LingoCall.h"
#include "tests/support/CommaLocale.h"

using namespace lingotest;

namespace {

std::vector<double> Need(double first, double rest = 0) {
  std::vector<double> v(36, rest);
  v[0] = first;
  return v;
}

void ExpectFinite(const Outcome& r) {
  EXPECT_TRUE(std::isfinite(r.H));
  for (double x : r.X)
    EXPECT_TRUE(std::isfinite(x));
  for (double w : r.WR)
    EXPECT_TRUE(std::isfinite(w));
}

}  // namespace

// Only period 1 needs water: crop 1 earns 100 on 2 m3/ha, crop 2 earns 60 on
// 1 m3/ha. Per hectare of pattern with crop-1 share x the benefit is
// (60 + 40x)/(1 + x) per m3, falling in x, so x sits at its least share 0.2:
// h = 100 / 1.2, X = (0.2, 0.8), all 100 m3 used in period 1.
static Crops TwoCropsByHand() {
  Crops c;
  c.Price = {100, 60};
  c.L = {0.2, 0.2};
  c.U = {0.8, 0.8};
  c.WA.assign(36, 0);
  c.WA[0] = 100;
  c.WN = {Need(2), Need(1)};
  return c;
}

TEST(LgvbScript, TwoCropsSolvedByHand) {
  WorkDir dir;
  const Crops c = TwoCropsByHand();
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_EQ(r.Status, 0);
  EXPECT_NEAR(r.H, 100 / 1.2, 1e-7);
  ASSERT_EQ(r.X.size(), 2u);
  EXPECT_NEAR(r.X[0], 0.2, 1e-9);
  EXPECT_NEAR(r.X[1], 0.8, 1e-9);
  EXPECT_NEAR(r.WR[0], 100, 1e-7);
  for (int j = 1; j < 36; ++j)
    EXPECT_EQ(r.WR[j], 0) << "period " << j + 1;
  EXPECT_NE(r.Log.find("Status: 0"), std::string::npos) << r.Log;
}

// The log reads the same on every machine: the caller's locale writes a
// comma for the decimal sign, the log still a point.
TEST(LgvbScript, LogWritesNumbersWithAPointUnderACommaLocale) {
  const CommaLocale locale("tg_TJ");
  ASSERT_EQ(locale.Error(), "");
  WorkDir dir;
  const Crops c = TwoCropsByHand();
  CallOptions o;
  o.Script = "SET TERSEO 0\nTAKE " + dir.File("FALAKIN.Lng") + "\nGO\nQUIT\n";
  const Outcome r = Call(dir, c, o);
  ASSERT_EQ(r.Status, 0) << r.Log;
  for (const char* line :
       {"  Objective value: 5666.666667\n", "  Total area h: 83.33333333\n", "  X(1) = 0.2\n", "  X(2) = 0.8\n"})
    EXPECT_NE(r.Log.find(line), std::string::npos) << line << r.Log;
}

// Every period needs 10 m3/ha of either crop; period 20 has 500 m3 and the
// others plenty, so period 20 fixes h = 50 and the dearer crop takes its
// largest share.
TEST(LgvbScript, WaterBindsInOnePeriod) {
  WorkDir dir;
  Crops c;
  c.Price = {30, 50};
  c.L = {0.1, 0.1};
  c.U = {1, 0.7};
  c.WA.assign(36, 1e6);
  c.WA[19] = 500;
  c.WN = {std::vector<double>(36, 10), std::vector<double>(36, 10)};
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.Status, 0);
  EXPECT_NEAR(r.H, 50, 1e-7);
  EXPECT_NEAR(r.X[0], 0.3, 1e-9);
  EXPECT_NEAR(r.X[1], 0.7, 1e-9);
  for (int j = 0; j < 36; ++j)
    EXPECT_NEAR(r.WR[j], 500, 1e-6) << "period " << j + 1;
}

struct InfeasibleCase {
  const char* Name;
  std::vector<double> L, U;
  double WA1;
};

void PrintTo(const InfeasibleCase& c, std::ostream* os) { *os << c.Name; }

class LgvbScriptInfeasible : public ::testing::TestWithParam<InfeasibleCase> {};

// No pattern exists: status 1, and h, X and WR are not written.
TEST_P(LgvbScriptInfeasible, ReportsStatusOne) {
  WorkDir dir;
  Crops c;
  c.Price = {10, 20};
  c.L = GetParam().L;
  c.U = GetParam().U;
  c.WA.assign(36, 1000);
  c.WA[0] = GetParam().WA1;
  c.WN = {Need(1, 1), Need(1, 1)};
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.H, kUntouched);
  EXPECT_EQ(r.X[0], kUntouched);
}

INSTANTIATE_TEST_SUITE_P(ShareSetsAndWater, LgvbScriptInfeasible,
                         ::testing::Values(InfeasibleCase{"LeastAboveLargest", {0.6, 0.1}, {0.5, 0.9}, 1000},
                                           InfeasibleCase{"LeastSharesAboveOne", {0.6, 0.5}, {1, 1}, 1000},
                                           InfeasibleCase{"LargestSharesBelowOne", {0, 0}, {0.5, 0.4}, 1000},
                                           InfeasibleCase{"NegativeWater", {0, 0}, {1, 1}, -5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A crop that earns and needs no water can be planted without end.
TEST(LgvbScript, UnboundedModel) {
  WorkDir dir;
  Crops c;
  c.Price = {10, 20};
  c.L = {0, 0};
  c.U = {1, 1};
  c.WA.assign(36, 100);
  c.WN = {Need(1, 1), Need(0, 0)};
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.H, kUntouched);
}

struct ZeroAreaCase {
  const char* Name;
  std::vector<double> Price;
  double Water;
};

void PrintTo(const ZeroAreaCase& c, std::ostream* os) { *os << c.Name; }

class LgvbScriptZeroArea : public ::testing::TestWithParam<ZeroAreaCase> {};

// Nothing is worth planting: the optimum is h = 0 with shares that still
// meet their bounds (least shares, then topped up in crop order), the same
// on every call, and no NaN anywhere.
TEST_P(LgvbScriptZeroArea, SolvedWithFixedShares) {
  WorkDir dir;
  Crops c;
  c.Price = GetParam().Price;
  c.L = {0.1, 0.2, 0.3};
  c.U = {0.5, 0.5, 0.5};
  c.WA.assign(36, GetParam().Water);
  c.WN = {Need(5, 1), Need(0, 2), Need(3, 0)};
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.H, 0);
  ExpectFinite(r);
  EXPECT_EQ(r.X, (std::vector<double>{0.5, 0.2, 0.3}));
  for (double w : r.WR)
    EXPECT_EQ(w, 0);
  const Outcome again = Call(dir, c);
  EXPECT_EQ(again.X, r.X);
}

INSTANTIATE_TEST_SUITE_P(NoWaterOrNoBenefit, LgvbScriptZeroArea,
                         ::testing::Values(ZeroAreaCase{"NoWater", {10, 20, 30}, 0},
                                           ZeroAreaCase{"NoPositiveBenefit", {-10, -20, -5}, 1e6}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The library reads the model, not a fixed text: spacing, letter case,
// comments and '<=' for '<' change nothing.
TEST(LgvbScript, ReadsTheModelLanguageNotAFixedText) {
  WorkDir dir;
  CallOptions o;
  o.ModelText =
      "! the cropping model, written by hand;\n"
      "model:\nsets: crops/1..1/:price,x,l,u; periods/1..36/:wa,wr;\n"
      "water_needs(crops,periods):wn; endsets\n"
      "max=h*@sum(crops(i):price(i)*x(i));\n"
      "@for(periods(j):h*@sum(crops(i):wn(i,j)*x(i))-wr(j)=0);\n"
      "@sum(crops(i):x(i))=1;\n"
      "@for(periods(j):wr(j)<=wa(j));\n"
      "@for(crops(i):@bnd(l(i),x(i),u(i)));\n"
      "data: @pointer(9)=@status(); price=@pointer(1); l=@pointer(2); u=@pointer(3);\n"
      "wa=@pointer(4); wn=@pointer(5); @pointer(6)=wr; @pointer(7)=h; @pointer(8)=x;\n"
      "enddata\nend\n";
  const Outcome r = Call(dir, OneCrop(), o);
  EXPECT_EQ(r.Status, 0) << r.Log;
  EXPECT_NEAR(r.H, 100, 1e-9);
  EXPECT_EQ(r.X[0], 1);
}

// A TAKE path is taken literally, blanks included.
TEST(LgvbScript, TakePathWithBlanks) {
  WorkDir dir;
  std::filesystem::create_directory(dir.File("a b "));
  const std::string model = dir.File("a b /m odel.Lng");
  std::ofstream(model, std::ios::binary) << CroppingModelText(1);
  CallOptions o;
  o.Script = "SET TERSEO 1\nTAKE " + model + "\nGO\nQUIT\n";
  const Outcome r = Call(dir, OneCrop(), o);
  EXPECT_EQ(r.Status, 0) << r.Log;
}

struct PointerCase {
  const char* Name;
  int32_t Count;
  int Index;  // offset changed, or -1
  int32_t Delta;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.Name; }

class LgvbScriptPointers : public ::testing::TestWithParam<PointerCase> {};

// Offsets or a count that do not match the model's layout could point
// anywhere: nothing is read or written, and the caller's status stays.
TEST_P(LgvbScriptPointers, WrongLayoutWritesNothing) {
  WorkDir dir;
  Crops c = OneCrop();
  c.Price = {10, 20, 30};
  c.L = {0, 0, 0};
  c.U = {1, 1, 1};
  c.WN = {Need(1, 1), Need(1, 1), Need(1, 1)};
  CallOptions o;
  o.PointerCount = GetParam().Count;
  o.OverrideOffsets = true;
  o.Offsets = Offsets(3);
  if (GetParam().Index >= 0) o.Offsets[GetParam().Index] += GetParam().Delta;
  const Outcome r = Call(dir, c, o);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_TRUE(r.OutputsUntouched());
  EXPECT_NE(r.Log.find("nothing read or written"), std::string::npos) << r.Log;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LgvbScriptPointers,
                         ::testing::Values(PointerCase{"CountEight", 8, -1, 0}, PointerCase{"CountTen", 10, -1, 0},
                                           PointerCase{"StatusPastTheEnd", 9, 8, 1000},
                                           PointerCase{"ShareBlockShifted", 9, 7, -1},
                                           PointerCase{"PriceBeforeSlotOne", 9, 0, -5},
                                           PointerCase{"WaterUseBlockShifted", 9, 5, 39}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The model says 2 crops, the caller laid out 1: refused, nothing written.
TEST(LgvbScript, ModelCropCountOtherThanLayout) {
  WorkDir dir;
  CallOptions o;
  o.ModelText = CroppingModelText(2);
  const Outcome r = Call(dir, OneCrop(), o);
  EXPECT_TRUE(r.OutputsUntouched());
}

TEST(LgvbScript, ErrorCodes) {
  WorkDir dir;
  std::vector<double> data(117, 0.0);
  const auto offsets = Offsets(1);
  const int32_t count = 9;
  const std::string log = dir.File("FALAKIN.Log");
  const std::string script = "GO\n";
  int32_t code = -1;

  EXPECT_EQ(LGVBSCRIPT(nullptr, log.c_str(), &count, &data[1], offsets.data(), &code), 1);
  EXPECT_EQ(code, 1);
  code = -1;
  LGVBSCRIPT("\n \n", log.c_str(), &count, &data[1], offsets.data(), &code);
  EXPECT_EQ(code, 1);
  code = -1;
  const std::string noDir = dir.File("missing/FALAKIN.Log");
  LGVBSCRIPT(script.c_str(), noDir.c_str(), &count, &data[1], offsets.data(), &code);
  EXPECT_EQ(code, 3);
  code = -1;
  LGVBSCRIPT(script.c_str(), nullptr, &count, &data[1], offsets.data(), &code);
  EXPECT_EQ(code, 3);
  code = -1;
  LGVBSCRIPT(script.c_str(), log.c_str(), &count, &data[1], offsets.data(), &code);
  EXPECT_EQ(code, 0);
  for (double v : data)
    EXPECT_EQ(v, 0);
}

// An unknown command ends the script: the GO after it does not run.
TEST(LgvbScript, UnknownCommandStopsTheScript) {
  WorkDir dir;
  CallOptions o;
  o.Script = "SET TERSEO 1\nTAKE " + dir.File("FALAKIN.Lng") + "\nERASE ALL\nGO\nQUIT\n";
  const Outcome r = Call(dir, OneCrop(), o);
  EXPECT_EQ(r.ErrorCode, 0);
  EXPECT_TRUE(r.OutputsUntouched());
  EXPECT_NE(r.Log.find("ERASE ALL"), std::string::npos);
}

// Values that are no numbers never reach the LP library.
TEST(LgvbScript, NonFiniteInputIsUndetermined) {
  WorkDir dir;
  Crops c = OneCrop();
  c.WA[7] = std::nan("");
  const Outcome r = Call(dir, c);
  EXPECT_EQ(r.Status, 3);
  EXPECT_EQ(r.H, kUntouched);
}

// A pattern of the size the window makes (20 crops, needs in seasons of
// cubic metres per hectare, water in millions of cubic metres): the answer
// meets every constraint of the model as written, with h X(i) in place of
// the areas the library solved for, and WR is the water that pattern uses.
TEST(LgvbScript, RealisticPatternMeetsTheModel) {
  WorkDir dir;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  Crops c;
  const int n = 20;
  for (int i = 0; i < n; ++i) {
    c.Price.push_back(std::round(50 + 450 * unit(random)));
    c.L.push_back(0.01 * std::round(3 * unit(random)));
    c.U.push_back(0.05 + 0.01 * std::round(30 * unit(random)));
    std::vector<double> need(36, 0);
    const int start = static_cast<int>(36 * unit(random));
    for (int k = 0; k < 15; ++k)
      need[(start + k) % 36] = 10 * std::round(6000 * unit(random) / 70);
    c.WN.push_back(need);
  }
  for (double& w : c.WA)
    w = 1e6 + std::round(2e6 * unit(random));
  const Outcome r = Call(dir, c);
  ASSERT_EQ(r.Status, 0) << r.Log;
  ASSERT_GT(r.H, 0);
  double sum = 0;
  bool someWaterBinds = false;
  for (int i = 0; i < n; ++i) {
    sum += r.X[i];
    EXPECT_GE(r.X[i], c.L[i] - 1e-12);
    EXPECT_LE(r.X[i], c.U[i] + 1e-12);
  }
  EXPECT_NEAR(sum, 1, 1e-9);
  for (int j = 0; j < 36; ++j) {
    double use = 0;
    for (int i = 0; i < n; ++i)
      use += r.H * c.WN[i][j] * r.X[i];
    EXPECT_NEAR(r.WR[j], use, 1e-6 * c.WA[j]);
    EXPECT_LE(use, c.WA[j] * (1 + 1e-9));
    someWaterBinds = someWaterBinds || use > c.WA[j] * (1 - 1e-9);
  }
  // At the optimum some period's water is the limit, or h would grow.
  EXPECT_TRUE(someWaterBinds);
}

// Extreme but finite data: whatever the verdict, no crash, no abort of the
// program by the LP library, nothing but finite numbers written.
TEST(LgvbScript, ExtremeMagnitudesStayFinite) {
  WorkDir dir;
  for (double big : {1e300, 1.7976931348623157e308, 1e-300}) {
    Crops c;
    c.Price = {big, -big, 1};
    c.L = {0, 0, 0};
    c.U = {1, 1, 1};
    c.WA.assign(36, big);
    c.WA[3] = 1;
    c.WN = {std::vector<double>(36, big), std::vector<double>(36, 1 / big), std::vector<double>(36, 1)};
    const Outcome r = Call(dir, c);
    EXPECT_EQ(r.ErrorCode, 0);
    EXPECT_TRUE(r.Status >= 0 && r.Status <= 4) << r.Status;
    if (r.H != kUntouched) ExpectFinite(r);
  }
}

// The model as written, evaluated directly: for shares X the largest total
// area the water allows is min over the periods of WA(j) / sum WN(i,j) X(i),
// and planting pays only when sum PRICE(i) X(i) is positive. A walk over a
// fine grid of shares gives patterns no better than the optimum, so the
// library's answer must reach the best of them and stay feasible itself.
TEST(LgvbScript, OptimumBeatsEveryShareOnAGrid) {
  WorkDir dir;
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> unit(0, 1);
  const double step = 0.005;
  for (int trial = 0; trial < 25; ++trial) {
    Crops c;
    for (int i = 0; i < 3; ++i) {
      // A few crops that lose money, so that mixtures and h = 0 occur.
      c.Price.push_back(std::round(-100 + 600 * unit(random)));
      c.L.push_back(0.05 * std::round(6 * unit(random)));
      c.U.push_back(std::min(1.0, c.L.back() + 0.05 * std::round(20 * unit(random))));
      std::vector<double> need(36, 0);
      const int start = static_cast<int>(36 * unit(random));
      const int length = 3 + static_cast<int>(12 * unit(random));
      for (int k = 0; k < length; ++k)
        need[(start + k) % 36] = 100 + std::round(900 * unit(random));
      c.WN.push_back(need);
    }
    double sumL = c.L[0] + c.L[1] + c.L[2], sumU = c.U[0] + c.U[1] + c.U[2];
    if (sumL > 1 || sumU < 1) continue;
    for (double& w : c.WA)
      w = std::round(1e5 * unit(random));

    auto value = [&](const double x[3], double* area) {
      double h = INFINITY, benefit = 0;
      for (int i = 0; i < 3; ++i)
        benefit += c.Price[i] * x[i];
      for (int j = 0; j < 36; ++j) {
        double need = 0;
        for (int i = 0; i < 3; ++i)
          need += c.WN[i][j] * x[i];
        if (need > 0) h = std::min(h, c.WA[j] / need);
      }
      if (benefit <= 0) h = 0;
      if (area) *area = h;
      return h * benefit;
    };
    double best = 0;
    for (double x1 = c.L[0]; x1 <= c.U[0] + 1e-12; x1 += step) {
      for (double x2 = c.L[1]; x2 <= c.U[1] + 1e-12; x2 += step) {
        const double x[3] = {x1, x2, 1 - x1 - x2};
        if (x[2] < c.L[2] - 1e-12 || x[2] > c.U[2] + 1e-12) continue;
        best = std::max(best, value(x, nullptr));
      }
    }

    const Outcome r = Call(dir, c);
    ASSERT_EQ(r.Status, 0) << "trial " << trial << "\n" << r.Log;
    const double x[3] = {r.X[0], r.X[1], r.X[2]};
    double sum = 0, benefit = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(x[i], c.L[i] - 1e-9) << "trial " << trial;
      EXPECT_LE(x[i], c.U[i] + 1e-9) << "trial " << trial;
      sum += x[i];
      benefit += c.Price[i] * x[i];
    }
    EXPECT_NEAR(sum, 1, 1e-9) << "trial " << trial;
    double largest = 0;
    const double reached = value(x, &largest);
    if (r.H > 0) {
      EXPECT_LE(r.H, largest * (1 + 1e-9)) << "trial " << trial;
    }
    const double objective = r.H * benefit;
    EXPECT_NEAR(objective, std::max(reached, 0.0), 1e-7 * std::max(1.0, reached))
        << "trial " << trial << ": the area is the largest the water allows";
    EXPECT_GE(objective, best * (1 - 1e-9)) << "trial " << trial;
    EXPECT_LE(objective, best * 1.02 + 1e-9) << "trial " << trial;
  }
}
