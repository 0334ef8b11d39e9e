// The yearly tables, the fast rounding and the vector path of reference ET
// give the results of the day-by-day computation byte for byte, and raise
// the same errors: thousands of generated station-years, every method and
// climate class.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <typeinfo>

#include "falakin/water/ReferenceEt.h"
#include "tests/falakin/water/ReferenceEtBaseline.h"

namespace {

struct TOutcome {
  bool failed = false;
  std::string type, message;
  TDailyET0 et0{};
};

template <class TCalc>
TOutcome Outcome(TCalc&& calc, uint8_t method, const TStationRecord& r, int climateClass, double pan) {
  TOutcome o;
  o.et0.fill(-7.0);
  try {
    calc(method, r, climateClass, pan, o.et0);
  } catch (const std::exception& e) {
    o.failed = true;
    o.type = typeid(e).name();
    o.message = e.what();
  }
  return o;
}

enum class TWeather { Plain, Cold, Wet, Cloudy, HotDry, Rough, Faulty };

// A year of a site: a seasonal wave with day-to-day noise, shaped by the
// kind of weather; "Rough" takes the values to the ends of their ranges and
// "Faulty" sprinkles days every method must refuse.
TStationRecord Year(std::mt19937& rng, TWeather w) {
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  TStationRecord r;
  r.Height = pick(0, 3000);
  r.SiteLatDeg = pick(0, 64);
  r.SiteLatMin = pick(0, 59);
  if (w == TWeather::Faulty && pick(0, 3) == 0) r.SiteLatDeg = pick(66, 89);
  const bool tenths = pick(0, 1) == 0;  // typed values, or averages of several years
  auto v = [&](double x) { return tenths ? std::round(x * 10) / 10 : x; };
  double mean = 15, swing = 10, range = 12, rh = 50, wind = 2.5, nn = 0.65;
  switch (w) {
    case TWeather::Cold: mean = real(-25, 2), swing = real(5, 20), range = real(3, 10), nn = real(0.2, 0.6); break;
    case TWeather::Wet: rh = real(75, 95), range = real(2, 8), nn = real(0.3, 0.6); break;
    case TWeather::Cloudy: nn = real(0.0, 0.25), rh = real(60, 90); break;
    case TWeather::HotDry: mean = real(25, 38), range = real(14, 22), rh = real(5, 25), nn = real(0.8, 1.0); break;
    default: mean = real(-5, 30), swing = real(2, 15), range = real(4, 18), rh = real(20, 80); break;
  }
  const double phase = real(0, 6.283185307179586);
  for (int i = 1; i <= DaysInYear; ++i) {
    const double season = std::sin(6.283185307179586 * i / 365 + phase);
    const double t = mean + swing * season + real(-3, 3);
    const double spread = range * real(0.6, 1.4);
    TStationDay& d = r.Days[i];
    d.TMin = v(t - spread / 2);
    d.TMax = v(t + spread / 2);
    d.RhMax = v(std::clamp(rh + 15 + real(-10, 10), 0.0, 100.0));
    d.RhMin = v(std::clamp(rh - 15 + real(-10, 10), 0.0, d.RhMax));
    d.Wind = v(std::max(0.0, wind + real(-2, 4)));
    d.NN = v(std::clamp(nn + real(-0.2, 0.2), 0.0, 1.0));
    d.EPan = v(std::max(0.0, 5 + 4 * season + real(-2, 2)));
    if (w == TWeather::Rough) {
      d.TMin = v(real(-60, 55));
      d.TMax = d.TMin + v(real(0, 40));
      d.RhMin = v(real(0, 100)), d.RhMax = v(real(0, 100)), d.Wind = v(real(0, 40));
      d.NN = v(real(0, 1.2)), d.EPan = v(real(0, 30));
    }
  }
  if (w == TWeather::Faulty) {
    const int day = pick(1, DaysInYear);
    switch (pick(0, 4)) {
      case 0: r.Days[day].TMax = r.Days[day].TMin; break;        // TD = 0
      case 1: r.Days[day].TMax = r.Days[day].TMin - 1.5; break;  // TD < 0
      case 2: r.Days[day].TMin = -237.3; break;                  // a divisor of zero
      case 3: r.Days[day].Wind = 1e300; break;                   // beyond a 4-byte real
      default: r.Days[day].RhMax = std::nan(""); break;          // an unreadable value
    }
  }
  return r;
}

void ExpectSame(const TOutcome& want, const TOutcome& got, const std::string& what) {
  ASSERT_EQ(want.failed, got.failed) << what << ": " << want.message << got.message;
  EXPECT_EQ(want.type, got.type) << what;
  EXPECT_EQ(want.message, got.message) << what;
  ASSERT_EQ(std::memcmp(want.et0.data(), got.et0.data(), sizeof want.et0), 0) << what;
}

TEST(ReferenceEtIdentical, EveryMethodAndClassOnThousandsOfStationYears) {
  std::mt19937 rng(2101);
  const TWeather kinds[] = {TWeather::Plain,  TWeather::Cold,  TWeather::Wet,   TWeather::Cloudy,
                            TWeather::HotDry, TWeather::Rough, TWeather::Faulty};
  int years = 0, refused = 0;
  for (int run = 0; run < 2100; ++run) {
    const TWeather w = kinds[run % std::size(kinds)];
    const TStationRecord r = Year(rng, w);
    const double pan = std::uniform_real_distribution<double>(0.35, 0.85)(rng);
    for (uint8_t method = 0; method <= 3; ++method)
      for (int c = 0; c <= 3; ++c) {
        const std::string what =
            "run " + std::to_string(run) + " method " + std::to_string(method) + " class " + std::to_string(c);
        const TOutcome want = Outcome(baseline::CalcDailyET0, method, r, c, pan);
        ExpectSame(want, Outcome(CalcDailyET0, method, r, c, pan), what);
        if (HasFatalFailure()) return;
        ++years;
        refused += want.failed;
      }
  }
  // The faults were met, and most years were computed.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(years - refused, 25000);
}

// The same site over and over, as a window's classes and crops use it:
// the kept tables give what a fresh computation gives.
TEST(ReferenceEtIdentical, ASiteComputedAgainGivesTheSameYear) {
  std::mt19937 rng(110);
  std::vector<TStationRecord> sites;
  for (int i = 0; i < 12; ++i)
    sites.push_back(Year(rng, i % 4 == 0 ? TWeather::Faulty : TWeather::Plain));
  for (int round = 0; round < 3; ++round)
    for (const TStationRecord& r : sites)
      for (uint8_t method = 0; method <= 2; ++method) {
        ExpectSame(Outcome(baseline::CalcDailyET0, method, r, 1, 0.7), Outcome(CalcDailyET0, method, r, 1, 0.7),
                   "round " + std::to_string(round));
        if (HasFatalFailure()) return;
      }
}

}  // namespace
