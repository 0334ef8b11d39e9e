// links: falakin_water
// Speed of the water engine: a year of reference ET by each method, one
// season of the balance with its period tables by each variant, and the
// twenty crops of an optimal-pattern solve. The year of reference ET is
// also timed as it was computed one day at a time, the yardstick the
// present engine is held to byte for byte.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "falakin/water/PeriodAggregation.h"
#include "falakin/water/ReferenceEt.h"
#include "falakin/water/SoilWaterBalance.h"
#include "tests/falakin/water/ReferenceEtBaseline.h"

namespace {

// A plausible year for a semi-arid site at 35.5 N, 1200 m: temperatures,
// humidity and sunshine following the seasons, rain in winter.
TStationRecord SiteYear() {
  TStationRecord r;
  r.Height = 1200;
  r.SiteLatDeg = 35;
  r.SiteLatMin = 30;
  for (int i = 1; i <= DaysInYear; ++i) {
    const double s = std::sin(6.283185307179586 * (i - 1) / 365.0);  // peaks in early summer
    TStationDay& d = r.Days[i];
    d.TMin = 8 + 10 * s;
    d.TMax = 22 + 13 * s;
    d.RhMin = 30 - 12 * s;
    d.RhMax = 70 - 15 * s;
    d.Wind = 2.5 + 0.8 * s;
    d.NN = 0.65 + 0.2 * s;
    d.EPan = 6 + 5 * s;
    d.Pe = (i % 7 == 0 && s < 0) ? 8 : 0;
  }
  return r;
}

TPlantData SeasonCrop(int month) {
  TPlantData p;
  p.Day = "5";
  p.Moon = std::to_string(month);
  p.ARoshd = "25";
  p.BRoshd = "35";
  p.CRoshd = "50";
  p.DRoshd = "40";  // 150 days
  p.FirstZarib = "0/15";
  p.MidleZarib = 1.1;
  p.EndZarib = 0.5;
  p.Height = 150;
  p.FRishe = "20";
  p.SRishe = "120";
  p.TShori = "1/7";
  p.HShori = "1/25";
  p.AmalKard = "12";
  p.Takhlieh = "55";
  return p;
}

const TSoilConstants Soil{0.30, 0.15, 0.15};

TBalanceOptions Options(uint8_t netMode) {
  TBalanceOptions o;
  o.NetMode = netMode;
  o.InitialWaterContent = "0/15";
  o.Rain.Rule = TRainRule::Usbr;
  o.Irrigation.TimingOption = 0;
  o.Irrigation.DepthOption = 0;
  o.Irrigation.FixedTime = "7";
  o.Irrigation.FixedDepth = "60";
  return o;
}

TDailyET0 YearET0() {
  TDailyET0 et0{};
  CalcDailyET0(EtPenmanMonteith, SiteYear(), 1, 0.66, et0);
  return et0;
}

void BM_ET0Year(benchmark::State& state) {
  const TStationRecord station = SiteYear();
  const auto method = static_cast<uint8_t>(state.range(0));
  TDailyET0 et0{};
  for (auto _ : state) {
    CalcDailyET0(method, station, 1, 0.66, et0);
    benchmark::DoNotOptimize(et0.data());
  }
}
BENCHMARK(BM_ET0Year)->DenseRange(0, 3)->ArgName("method")->Unit(benchmark::kMicrosecond);

void BM_ET0YearDayByDay(benchmark::State& state) {
  const TStationRecord station = SiteYear();
  const auto method = static_cast<uint8_t>(state.range(0));
  TDailyET0 et0{};
  for (auto _ : state) {
    baseline::CalcDailyET0(method, station, 1, 0.66, et0);
    benchmark::DoNotOptimize(et0.data());
  }
}
BENCHMARK(BM_ET0YearDayByDay)->DenseRange(0, 3)->ArgName("method")->Unit(benchmark::kMicrosecond);

// range(0): 0 irrigation (net), 1 irrigation (planning, fixed interval),
// 2 pattern, 3 optimal pattern; ten-day periods.
void BM_Season150(benchmark::State& state) {
  const TStationRecord station = SiteYear();
  const TDailyET0 et0 = YearET0();
  const TPlantData crop = SeasonCrop(2);
  const int which = static_cast<int>(state.range(0));
  const TBalanceVariant& variant = which <= 1 ? IrrigationBalance : which == 2 ? PatternBalance : OptimalPatternBalance;
  const TBalanceOptions options = Options(which == 1 ? 0 : 1);
  for (auto _ : state) {
    TBalanceResult r =
        DailySoilWaterBalance(variant, station, et0, Soil, crop, PeriodTenDays, MethodSprinkler, options);
    benchmark::DoNotOptimize(r.Tables.data());
  }
}
BENCHMARK(BM_Season150)->DenseRange(0, 3)->ArgName("variant")->Unit(benchmark::kMicrosecond);

// An optimal-pattern solve runs reference ET and the balance once per crop.
void BM_OptimalPattern20Crops(benchmark::State& state) {
  const TStationRecord station = SiteYear();
  const TBalanceOptions options = Options(1);
  TPlantData crops[20];
  for (int k = 0; k < 20; ++k)
    crops[k] = SeasonCrop(k % 12 + 1);
  for (auto _ : state) {
    for (int k = 0; k < 20; ++k) {
      TDailyET0 et0{};
      CalcDailyET0(EtPenmanMonteith, station, 1, 0.66, et0);
      TReals needs = OptimalPatternSoilWaterBalance(station, et0, Soil, crops[k], PeriodTenDays, k % 6, options);
      benchmark::DoNotOptimize(needs.data());
    }
  }
}
BENCHMARK(BM_OptimalPattern20Crops)->Unit(benchmark::kMicrosecond);

}  // namespace
