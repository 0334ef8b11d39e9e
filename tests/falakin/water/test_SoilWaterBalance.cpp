#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "WaterFixtures.h"
#include "falakin/water/PeriodAggregation.h"
#include "falakin/water/SoilWaterBalance.h"
#include "falakin/water/WaterErrors.h"
#include "persian/text/PersianText.h"

namespace {

// A 40-day crop planted on the first day of the year: stages of 10 days,
// Kcb 0.2 / 1.1 / 0.3, no height (so no climate adjustment and KcMax 1.2),
// roots from 20 to 100 cm, half the water allowed to go.
TPlantData Crop() {
  TPlantData p;
  p.Day = "1";
  p.Moon = "1";
  p.ARoshd = p.BRoshd = p.CRoshd = p.DRoshd = "10";
  p.FirstZarib = "0/2";
  p.MidleZarib = 1.1;
  p.EndZarib = 0.3;
  p.Height = 0;
  p.FRishe = "20";
  p.SRishe = "100";
  p.TShori = "1";
  p.HShori = "1";
  p.AmalKard = "0";
  p.Takhlieh = "50";
  return p;
}

// Dry but for 10 mm on day 3.
TStationRecord Climate() {
  TStationRecord r = PlainYear();
  r.Days[3].Pe = 10;
  return r;
}

// Field capacity 0.30, wilting point 0.15, starting at the wilting point.
const TSoilConstants Soil{0.30, 0.15, 0.15};

TBalanceOptions NetOptions() {
  TBalanceOptions o;
  o.NetMode = 1;
  o.IrrigationMethod = MethodDrip;
  o.InitialWaterContent = "0/15";
  o.Rain.Rule = TRainRule::None;
  return o;
}

// Planning: 40 mm every fifth day from day 1.
TBalanceOptions PlanningOptions() {
  TBalanceOptions o = NetOptions();
  o.NetMode = 0;
  o.Irrigation.TimingOption = 0;
  o.Irrigation.DepthOption = 0;
  o.Irrigation.FixedTime = "5";
  o.Irrigation.FixedDepth = "40";
  return o;
}

TBalanceResult RunSeason(const TBalanceOptions& o, const TPlantData& plant = Crop(), int periodKind = PeriodMonths,
                         const TDailyET0& et0 = ConstantET0(5)) {
  return IrrigationSoilWaterBalance(Climate(), et0, Soil, plant, periodKind, o);
}

struct Day {
  double I, Ke, ETc, ETa, Dr, RAW;
};

void ExpectDays(const TBalanceResult& r, const Day (&days)[5]) {
  for (int j = 1; j <= 5; ++j) {
    const Day& d = days[j - 1];
    EXPECT_NEAR(r.Irrigation[j], d.I, 1e-9) << "day " << j;
    EXPECT_NEAR(r.Charts[j].Ke, d.Ke, 1e-12) << "day " << j;
    EXPECT_NEAR(r.Etc[j], d.ETc, 1e-12) << "day " << j;
    EXPECT_NEAR(r.Eta[j], d.ETa, 1e-12) << "day " << j;
    EXPECT_NEAR(r.Charts[j].Dr, d.Dr, 1e-9) << "day " << j;
    EXPECT_NEAR(r.Charts[j].RAW, d.RAW, 1e-9) << "day " << j;
    EXPECT_NEAR(r.Charts[j].TAW, 30, 1e-9) << "day " << j;
    EXPECT_NEAR(r.Charts[j].Kcb, 0.2, 1e-15) << "day " << j;
    EXPECT_NEAR(r.Charts[j].Zr, 0.2, 1e-15) << "day " << j;
  }
}

}  // namespace

// Worked by hand: fc = 0.0501 / 1.0501; the drip irrigation of day 1 wets
// fw = (1 - 0.666666 fc) 0.35, so Ke = 1.2 fw; TEW 33.75 mm and REW 5.0625 mm
// start to cut Ke once De passes REW; day 3's rain wets the whole surface.
TEST(WaterSoilWaterBalance, NetModeSeasonFirstDays) {
  const TBalanceResult r = RunSeason(NetOptions());
  const Day days[5] = {
      {30, 0.406641285618512, 3.03320642809256, 3.03320642809256, 3.03320642809256, 17.3601522862889},
      {0, 0.406641285618512, 3.03320642809256, 3.03320642809256, 6.06641285618513, 17.3601522862889},
      {0, 0.758169934640523, 4.79084967320261, 4.79084967320261, 2.35726252938774, 15.2509803921569},
      {0, 0.915702963247754, 5.57851481623877, 5.57851481623877, 7.93577734562651, 14.3057822205135},
      {0, 0.748107376022226, 4.74053688011113, 4.74053688011113, 12.6763142257376, 15.3113557438666},
  };
  ExpectDays(r, days);
  EXPECT_EQ(r.Charts[3].Rain, 10);

  // The whole season: no stress, Dr within TAW, periods hold the daily sums.
  ASSERT_EQ(r.Charts.size(), 41u);
  double sumEtc = 0;
  for (int j = 1; j <= 40; ++j) {
    EXPECT_EQ(r.Eta[j], r.Etc[j]) << j;
    EXPECT_LE(r.Charts[j].Dr, r.Charts[j].TAW) << j;
    EXPECT_GE(r.Charts[j].Dr, 0) << j;
    sumEtc += r.Etc[j];
  }
  EXPECT_EQ(r.YieldLoss, 0);
  EXPECT_NEAR(r.Charts[15].Zr, 0.2 + 0.8 * 5 / 10, 1e-12);
  EXPECT_NEAR(r.Charts[25].Kcb, 1.1, 1e-12);
  EXPECT_NEAR(r.Charts[40].Kcb, 0.3, 1e-12);
  ASSERT_EQ(r.PeriodCount, 2);  // 31 days of month 1, 9 of month 2
  EXPECT_NEAR(r.Tables[1].EtcPot + r.Tables[2].EtcPot, sumEtc, 1e-9);
  EXPECT_EQ(r.MoonRoshds[2].MonthNo, 2);
}

TEST(WaterSoilWaterBalance, PlanningModeSeasonFirstDays) {
  const TBalanceResult r = RunSeason(PlanningOptions());
  // Day 1 starts at the wilting point, so the crop transpires nothing until
  // the 40 mm arrive: Ks = 0 and ETa = Ke ET0; the excess drains away.
  const Day days[5] = {
      {40, 0.406641285618512, 3.03320642809256, 2.03320642809256, 0, 17.3601522862889},
      {0, 0.406641285618512, 3.03320642809256, 3.03320642809256, 3.03320642809256, 17.3601522862889},
      {0, 0.758169934640523, 4.79084967320261, 4.79084967320261, 0, 15.2509803921569},
      {0, 0.915702963247754, 5.57851481623877, 5.57851481623877, 5.57851481623877, 14.3057822205135},
      {0, 0.748107376022226, 4.74053688011113, 4.74053688011113, 10.3190516963499, 15.3113557438666},
  };
  ExpectDays(r, days);
  EXPECT_EQ(r.Irrigation[6], 40);
  EXPECT_EQ(r.Irrigation[7], 0);

  double sumEtc = 0, sumEta = 0;
  for (int j = 1; j <= 40; ++j)
    sumEtc += r.Etc[j], sumEta += r.Eta[j];
  EXPECT_GT(r.YieldLoss, 0);
  EXPECT_NEAR(r.YieldLoss, 1 * (1 - sumEta / sumEtc), 1e-12);
}

TEST(WaterSoilWaterBalance, SalinityStressAndItsLimit) {
  TPlantData plant = Crop();
  plant.AmalKard = "10";
  TBalanceOptions o = PlanningOptions();
  // ECe = (1.05 / 0.05) x 0.5 / 5 = 2.1; Ks salt = 1 - 1.1 x 10 / 100 = 0.89.
  const TBalanceResult r = RunSeason(o, plant);
  EXPECT_NEAR(r.Eta[2], (0.89 * 0.2 + 0.406641285618512) * 5, 1e-9);

  o.WaterSalinity = "2";  // ECe 8.4 above the limit 1 + 50 / 10
  EXPECT_THROW(RunSeason(o, plant), ESalinityLimit);
  o.WaterSalinity = "0/5";
  o.LeachingPercent = "0";  // without leaching the salt builds up past every limit
  EXPECT_THROW(RunSeason(o, plant), ESalinityLimit);
  o.LeachingPercent = "5";
  plant.HShori = "0";
  EXPECT_THROW(RunSeason(o, plant), EDivisionByZero);
  plant.HShori = "1";
  plant.AmalKard = "0/5";  // the salinity factor takes plain decimals only
  EXPECT_THROW(RunSeason(o, plant), EConvertError);
  // Net mode reads none of it.
  plant.AmalKard = "?";
  EXPECT_NO_THROW(RunSeason(NetOptions(), plant));
}

// ECe = ECw (1 + 1/LR) / 5. No leaching keeps all the salt the water brings:
// none with salt-free water, more than any crop bears otherwise.
TEST(WaterSoilWaterBalance, RootZoneSalinityOfTheLeachingPercentage) {
  struct Case {
    double lr, ecw, ece;
  };
  const Case cases[] = {
      {5, 0.5, 2.1}, {50, 1, 0.6}, {100, 2.5, 1}, {5, 0, 0}, {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RootZoneSalinity(c.lr, c.ecw), c.ece, 1e-12) << "LR " << c.lr << " ECw " << c.ecw;
  EXPECT_EQ(RootZoneSalinity(0, 0.5), HUGE_VAL);
}

TEST(WaterSoilWaterBalance, NoLeachingWithSaltFreeWaterIsNoSalinityStress) {
  TPlantData plant = Crop();
  plant.AmalKard = "10";
  TBalanceOptions o = PlanningOptions();
  o.WaterSalinity = "0";
  o.LeachingPercent = "20";
  const TBalanceResult leached = RunSeason(o, plant);
  o.LeachingPercent = "0";
  const TBalanceResult unleached = RunSeason(o, plant);
  ASSERT_EQ(unleached.Eta.size(), leached.Eta.size());
  for (std::size_t j = 1; j < leached.Eta.size(); ++j)
    EXPECT_EQ(unleached.Eta[j], leached.Eta[j]) << "day " << j;
  EXPECT_EQ(unleached.YieldLoss, leached.YieldLoss);
  // Ks salt is 1: the same season as a crop that salinity does not touch.
  plant.AmalKard = "0";
  EXPECT_EQ(RunSeason(o, plant).YieldLoss, leached.YieldLoss);
}

TEST(WaterSoilWaterBalance, DepletionTimingRefillsTheRootZone) {
  TBalanceOptions o = PlanningOptions();
  o.Irrigation.TimingOption = 3;
  o.Irrigation.DepthOption = 1;
  o.Irrigation.DepletionThreshold = "50";
  o.Irrigation.RefillPercent = "100";
  const TBalanceResult r = RunSeason(o);
  EXPECT_NEAR(r.Irrigation[1], 30, 1e-12);  // Dr 30 of TAW 30
  EXPECT_EQ(r.Irrigation[2], 0);
}

// Starting at the wilting point with all of TAW allowed to go, the carried-in
// Dr equals RAW: net mode refills exactly that Dr, and the day ends at its
// ETc less 85 percent of its rain, never below 0.
TEST(WaterSoilWaterBalance, NetModeRefillsADepletionEqualToRaw) {
  TPlantData plant = Crop();
  plant.Takhlieh = "100";
  const struct { double rain, endDr; } cases[] = {{0, -1}, {2, -1}, {10, 0}};
  for (const auto& c : cases) {
    TStationRecord station = PlainYear();
    station.Days[1].Pe = c.rain;
    const TBalanceResult r =
        IrrigationSoilWaterBalance(station, ConstantET0(5), Soil, plant, PeriodMonths, NetOptions());
    EXPECT_EQ(r.Irrigation[1], 30) << c.rain;
    const double expected = c.endDr < 0 ? r.Etc[1] - 0.85 * c.rain : c.endDr;
    EXPECT_NEAR(r.Charts[1].Dr, expected, 1e-12) << c.rain;
  }
}

TEST(WaterSoilWaterBalance, StartingWetterThanFieldCapacity) {
  TBalanceOptions o = NetOptions();
  o.InitialWaterContent = "0/35";
  const TBalanceResult r = RunSeason(o);
  EXPECT_EQ(r.Irrigation[1], 0);
  EXPECT_EQ(r.Charts[1].Dr, 0);
}

TEST(WaterSoilWaterBalance, DepletionNeverPassesTotalAvailableWater) {
  TBalanceOptions o = PlanningOptions();
  o.Irrigation.TimingOption = -1;  // no timing chosen: no water at all
  const TBalanceResult r = RunSeason(o, Crop(), PeriodMonths, ConstantET0(15));
  bool reached = false;
  for (int j = 1; j <= 40; ++j) {
    EXPECT_LE(r.Charts[j].Dr, r.Charts[j].TAW + 1e-12) << j;
    reached = reached || r.Charts[j].Dr == r.Charts[j].TAW;
  }
  EXPECT_TRUE(reached);
}

TEST(WaterSoilWaterBalance, SeasonWithoutCropEtLosesNoYield) {
  const TBalanceResult r = RunSeason(PlanningOptions(), Crop(), PeriodMonths, ConstantET0(0));
  EXPECT_EQ(r.YieldLoss, 0);
}

TEST(WaterSoilWaterBalance, MidAndLateSeasonMeansWrapPastTheYearEnd) {
  TStationRecord station = PlainYear();
  for (int i = 1; i <= DaysInYear; ++i)
    station.Days[i].Wind = 10, station.Days[i].RhMin = 45;
  for (int i = 356; i <= 365; ++i)
    station.Days[i].Wind = 4;
  for (int i = 1; i <= 10; ++i)
    station.Days[i].Wind = 2;
  TPlantData plant = Crop();
  plant.Moon = "12";
  plant.Day = "20";
  plant.ARoshd = plant.BRoshd = "0";
  plant.CRoshd = "20";   // calendar days 356..365, 1..10
  plant.DRoshd = "100";  // calendar days 11..110
  plant.Height = 300;    // height factor 1
  const double toTwoMetres = 4.87 / std::log(672.58);
  const double kcbMid = 1.1 + 0.04 * (3 * toTwoMetres - 2);

  plant.EndZarib = 0.44;  // used as it stands
  TBalanceResult r = IrrigationSoilWaterBalance(station, ConstantET0(5), Soil, plant, PeriodMonths, NetOptions());
  EXPECT_NEAR(r.Charts[1].Kcb, kcbMid, 1e-12);
  EXPECT_NEAR(r.Charts[120].Kcb, 0.44, 1e-12);

  plant.EndZarib = 0.45;  // moved by the late-season wind
  r = IrrigationSoilWaterBalance(station, ConstantET0(5), Soil, plant, PeriodMonths, NetOptions());
  EXPECT_NEAR(r.Charts[120].Kcb, 0.45 + 0.04 * (10 * toTwoMetres - 2), 1e-12);
}

TEST(WaterSoilWaterBalance, VariantsDifferOnlyWhereTheTableSays) {
  EXPECT_EQ(IrrigationBalance.InitialFw, 1.0);
  EXPECT_EQ(PatternBalance.InitialFw, 0.0001);
  EXPECT_EQ(OptimalPatternBalance.InitialFw, 0.0001);

  // A crop starting at field capacity needs no water on day 1, so the first
  // day evaporates with the variant's initial fw.
  TBalanceOptions o = NetOptions();
  o.InitialWaterContent = "0/3";
  const TStationRecord station = Climate();
  const TDailyET0 et0 = ConstantET0(5);
  const TBalanceResult irrigation =
      DailySoilWaterBalance(IrrigationBalance, station, et0, Soil, Crop(), PeriodMonths, MethodDrip, o);
  const TBalanceResult pattern =
      DailySoilWaterBalance(PatternBalance, station, et0, Soil, Crop(), PeriodMonths, MethodDrip, o);
  EXPECT_NEAR(irrigation.Charts[1].Ke, 1.0, 1e-12);
  EXPECT_NEAR(pattern.Charts[1].Ke, 0.0001 * 1.2, 1e-15);

  // fc exponent: Round(h / 100) halves to even except in the pattern variant.
  const double base = (0.6 - 0.1499) / (1.2 - 0.1499);
  EXPECT_NEAR(CoveredFraction(IrrigationBalance, 0.6, 1.2, 150), std::pow(base, 2), 1e-12);
  EXPECT_NEAR(CoveredFraction(OptimalPatternBalance, 0.6, 1.2, 250), std::pow(base, 2), 1e-12);
  EXPECT_NEAR(CoveredFraction(PatternBalance, 0.6, 1.2, 150), std::pow(base, 1.75), 1e-12);
  EXPECT_NEAR(CoveredFraction(PatternBalance, 0.6, 1.2, 250), std::pow(base, 2.25), 1e-12);
  // 0.1499, not 0.15: a Kcb of 0.15 still covers a little.
  EXPECT_GT(CoveredFraction(IrrigationBalance, 0.15, 1.2, 0), 0);
  EXPECT_THROW(CoveredFraction(IrrigationBalance, 0.1, 1.2, 100), ENegativePowerBase);
  EXPECT_NO_THROW(CoveredFraction(IrrigationBalance, 0.1, 1.2, 200));

  EXPECT_NEAR(TotalEvaporableWater(IrrigationBalance, 0.3, 0.15), 33.75, 1e-12);
  EXPECT_NEAR(TotalEvaporableWater(OptimalPatternBalance, 0.3, 0.15), 33.75, 1e-12);
  EXPECT_NEAR(TotalEvaporableWater(PatternBalance, 0.3, 0.15), 225 * 0.1499, 1e-12);

  // Day periods belong to the irrigation window alone.
  EXPECT_THROW(PatternSoilWaterBalance(station, et0, Soil, Crop(), PeriodDays, MethodDrip, o), EWaterInput);
  EXPECT_THROW(OptimalPatternSoilWaterBalance(station, et0, Soil, Crop(), PeriodDays, MethodDrip, o), EWaterInput);
  EXPECT_EQ(PatternSoilWaterBalance(station, et0, Soil, Crop(), PeriodTenDays, MethodBasin, o).size(), 37u);
  EXPECT_EQ(OptimalPatternSoilWaterBalance(station, et0, Soil, Crop(), PeriodTenDays, MethodBasin, o).size(), 37u);
}

TEST(WaterSoilWaterBalance, WettedFractionAndEvaporationReduction) {
  EXPECT_DOUBLE_EQ(IrrigationWettedFraction(MethodDrip, 0.5), (1 - 0.333333) * 0.35);
  const double byMethod[6] = {(1 - 0.666666 * 0.3) * 0.35, 1, 1, 1, 0.8, 0.5};
  for (int m = 0; m < 6; ++m)
    EXPECT_DOUBLE_EQ(IrrigationWettedFraction(m, 0.3), byMethod[m]) << m;

  EXPECT_EQ(DayWettedFraction(0.4, 3, 0, MethodWideFurrow, 0.3), 0.4);  // 3 mm is not enough
  EXPECT_EQ(DayWettedFraction(0.4, 3.1, 0, MethodWideFurrow, 0.3), 1.0);
  EXPECT_EQ(DayWettedFraction(0.4, 0, 20, MethodWideFurrow, 0.3), 0.5);    // irrigated dry day
  EXPECT_EQ(DayWettedFraction(0.4, 3.1, 20, MethodWideFurrow, 0.3), 1.0);  // rain wins
  EXPECT_EQ(DayWettedFraction(0.0001, 0, 0, MethodDrip, 0.3), 0.0001);

  EXPECT_EQ(EvaporationReduction(5, 5, 30), 1);
  EXPECT_EQ(EvaporationReduction(30, 5, 30), 0);
  EXPECT_DOUBLE_EQ(EvaporationReduction(10, 5, 30), 0.8);
}

TEST(WaterSoilWaterBalance, UnusableCropsAreRefusedBeforeAnyDay) {
  struct Case {
    const char* field;
    void (*change)(TPlantData&);
  } cases[] = {
      {"Moon", [](TPlantData& p) { p.Moon = "13"; }},
      {"Moon", [](TPlantData& p) { p.Moon = "0"; }},
      {"Day", [](TPlantData& p) { p.Day = "0"; }},
      {"Day", [](TPlantData& p) { p.Moon = "12", p.Day = "30"; }},
      {"Day", [](TPlantData& p) { p.Moon = "7", p.Day = "31"; }},
      {"BRoshd", [](TPlantData& p) { p.BRoshd = "-1"; }},
      {"ARoshd", [](TPlantData& p) { p.ARoshd = p.BRoshd = p.CRoshd = p.DRoshd = "0"; }},
      {"PeriodKind", [](TPlantData& p) { p.Day = "15", p.ARoshd = "365", p.BRoshd = p.CRoshd = p.DRoshd = "0"; }},
  };
  for (const Case& c : cases) {
    TPlantData plant = Crop();
    c.change(plant);
    try {
      RunSeason(NetOptions(), plant);
      ADD_FAILURE() << c.field;
    } catch (const EWaterInput& e) {
      EXPECT_EQ(e.Field, c.field);
    }
  }
  TBalanceOptions o = NetOptions();
  o.IrrigationMethod = 6;
  EXPECT_THROW(RunSeason(o), EWaterInput);
  EXPECT_THROW(RunSeason(NetOptions(), Crop(), 3), EWaterInput);

  TPlantData plant = Crop();
  plant.Day = "\x81";  // Persian digit: not for the plain integer conversion
  EXPECT_THROW(RunSeason(NetOptions(), plant), EConvertError);
  plant = Crop();
  plant.FirstZarib = "0/2/0";
  EXPECT_THROW(RunSeason(NetOptions(), plant), EConvertError);
}

TEST(WaterSoilWaterBalance, ZeroDivisorsOfTheStageMeans) {
  TPlantData plant = Crop();
  plant.CRoshd = "0";
  EXPECT_THROW(RunSeason(NetOptions(), plant), EDivisionByZero);
  plant = Crop();
  plant.DRoshd = "0";
  EXPECT_NO_THROW(RunSeason(NetOptions(), plant));  // EndZarib 0.3 needs no late means
  plant.EndZarib = 0.45;
  EXPECT_THROW(RunSeason(NetOptions(), plant), EDivisionByZero);
}

// A mistyped stage length of two thousand million days is refused at once
// for the irrigation result, whatever the period kind, without laying out its
// periods first.
TEST(WaterSoilWaterBalance, IrrigationSeasonLongerThanAYearIsRefusedAtOnce) {
  TPlantData plant = Crop();
  plant.ARoshd = "2000000000";
  for (int kind : {PeriodMonths, PeriodTenDays, PeriodDays}) {
    try {
      RunSeason(NetOptions(), plant, kind);
      ADD_FAILURE() << kind;
    } catch (const EWaterInput& e) {
      EXPECT_EQ(e.Field, "PeriodKind") << kind;
    }
  }
  plant.ARoshd = "336";  // 366 days from the first day of the year
  EXPECT_THROW(RunSeason(NetOptions(), plant, PeriodDays), EWaterInput);
  EXPECT_THROW(RunSeason(NetOptions(), plant, PeriodMonths), EWaterInput);
  plant.ARoshd = "335";  // exactly the year
  EXPECT_NO_THROW(RunSeason(NetOptions(), plant, PeriodDays));
  EXPECT_NO_THROW(RunSeason(NetOptions(), plant, PeriodTenDays));
}

// A Kcb ini below 0.1499 makes the covered fraction's base negative: with a
// fractional exponent (height 100 cm: 1 + 0.5 Round(1)) the season stops,
// with a whole one (no height) it runs.
TEST(WaterSoilWaterBalance, NegativeCoverBaseWithFractionalExponentStopsTheSeason) {
  TPlantData plant = Crop();
  plant.FirstZarib = "0/1";
  plant.Height = 100;
  EXPECT_THROW(RunSeason(NetOptions(), plant), ENegativePowerBase);
  plant.Height = 0;
  EXPECT_NO_THROW(RunSeason(NetOptions(), plant));
}

// Random crops, soils, options and period kinds, now and then with values no
// window should send: every run either ends in a typed refusal or fills
// arrays of the season's length with finite values (the sanitizer build
// catches any access past an array).
TEST(WaterSoilWaterBalance, RandomInputsEndInResultsOrTypedErrors) {
  std::mt19937 rng(20261214);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto rarely = [&] { return pick(0, 15) == 0; };
  // Usually a whole number in [lo, hi], rarely one just outside or a text
  // that does not convert.
  auto number = [&](int lo, int hi) {
    if (!rarely()) return std::to_string(pick(lo, hi));
    switch (pick(0, 4)) {
      case 0: return std::string();
      case 1: return std::string("x");
      case 2: return std::string("1/5");
      case 3: return std::to_string(lo - 1);
      default: return std::to_string(hi + 1);
    }
  };
  const TBalanceVariant* variants[3] = {&IrrigationBalance, &PatternBalance, &OptimalPatternBalance};
  int finished = 0;
  for (int run = 0; run < 3000; ++run) {
    TStationRecord station;
    for (int i = 1; i <= DaysInYear; ++i)
      station.Days[i] = {0, 0, real(0, 100), 0, real(0, 8), 0, 0, pick(0, 4) == 0 ? real(0, 30) : 0};
    TDailyET0 et0{};
    for (int i = 1; i <= DaysInYear; ++i)
      et0[i] = pick(0, 150) / 10.0;
    const double fc = real(0.05, 0.5);
    const TSoilConstants soil{fc, real(0, fc), real(0, 1.2)};

    TPlantData plant;
    plant.Moon = number(1, 12);
    plant.Day = number(1, 29 + pick(0, 2));
    plant.ARoshd = number(0, 120);
    plant.BRoshd = number(0, 120);
    plant.CRoshd = number(1, 120);
    plant.DRoshd = number(1, 120);
    plant.FirstZarib = rarely() ? "0/1" : "0/2";
    plant.MidleZarib = real(0.2, 1.3);
    plant.EndZarib = real(0.1, 1.0);
    plant.Height = pick(0, 400);
    plant.FRishe = number(5, 40);
    plant.SRishe = number(40, 200);
    plant.TShori = number(0, 8);
    plant.HShori = number(1, 2);
    plant.AmalKard = number(0, 20);
    plant.Takhlieh = number(20, 80);

    TBalanceOptions o;
    o.NetMode = static_cast<uint8_t>(pick(0, 1));
    o.IrrigationMethod = rarely() ? 6 - 7 * pick(0, 1) : pick(0, 5);
    o.InitialWaterContent = pick(0, 1) ? "0/2" : "0/05";
    o.LeachingPercent = number(1, 30);
    o.WaterSalinity = rarely() ? "3" : "0/5";
    o.Irrigation.TimingOption = rarely() ? 4 - 5 * pick(0, 1) : pick(0, 3);
    o.Irrigation.DepthOption = rarely() ? 2 - 3 * pick(0, 1) : pick(0, 1);
    o.Irrigation.FixedTime = number(1, 20);
    for (auto& t : o.Irrigation.StageTimes)
      t = number(1, 20);
    const int rows = pick(1, 4);
    for (int r = 0; r < rows; ++r)
      o.Irrigation.TimeRows.push_back(number(1, 100));
    for (int r = rarely() ? rows - 1 : rows; r > 0; --r)
      o.Irrigation.DepthRows.push_back(number(0, 80));
    o.Irrigation.FixedDepth = number(0, 80);
    for (auto& v : o.Irrigation.StageDepths)
      v = number(0, 80);
    o.Rain.Rule = static_cast<TRainRule>(pick(0, 4));

    const TBalanceVariant& variant = *variants[pick(0, 2)];
    const int periodKind = rarely() ? 3 - 4 * pick(0, 1) : pick(0, variant.LargestPeriodKind);
    try {
      const TBalanceResult r =
          DailySoilWaterBalance(variant, station, et0, soil, plant, periodKind, o.IrrigationMethod, o);
      const std::size_t days = r.Charts.size();
      ASSERT_GE(days, 2u) << run;
      ASSERT_EQ(r.Irrigation.size(), days) << run;
      ASSERT_EQ(r.Etc.size(), days) << run;
      ASSERT_EQ(r.Eta.size(), days) << run;
      for (std::size_t j = 1; j < days; ++j) {
        ASSERT_TRUE(std::isfinite(r.Etc[j]) && std::isfinite(r.Eta[j]) && std::isfinite(r.Irrigation[j])) << run;
        ASSERT_GE(r.Charts[j].Dr, 0) << run << " day " << j;
      }
      if (variant.Kind == TBalanceKind::Irrigation) {
        ASSERT_EQ(r.Tables.size(), static_cast<std::size_t>(PeriodTableSize(periodKind))) << run;
        ASSERT_LT(r.PeriodCount, static_cast<int>(r.Tables.size())) << run;
        ASSERT_TRUE(std::isfinite(r.YieldLoss)) << run;
      }
      ++finished;
    } catch (const EWaterError&) {
    } catch (const EConvertError&) {
    }
  }
  EXPECT_GT(finished, 1000);  // most runs reach the end of the season
}
