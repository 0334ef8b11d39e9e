#include "falakin/water/ReferenceEt.h"

#include <array>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "falakin/data/Func.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"
#include "falakin/water/WaterMath.h"
#include "persian/text/PersianText.h"

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double DegToRad = 0.017453292519943295;

// The working quantities of the methods are 4-byte reals: each step is
// evaluated in double and narrowed once, and a value that does not fit is a
// fault rather than a silent infinity.
inline float Single(double x, const char* what) {
  if (!(std::fabs(x) <= static_cast<double>(FLT_MAX))) [[unlikely]]
    RaiseNonFinite(what);
  return static_cast<float>(x);
}

// Wind at 2 m from wind measured at 10 m.
double WindAt2m(double wind10) { return wind10 * 4.87 / std::log(672.58); }

float SaturationPressure(double t, const char* what) {
  return Single(0.6108 * std::exp(CheckedDiv(17.27 * t, t + 237.3, what)), what);
}

float SiteLatitude(const TStationRecord& c) {
  return Single((c.SiteLatDeg + c.SiteLatMin / 60.0) * DegToRad, "latitude");
}

// The latitude terms are the same on every day of the year.
struct TLatitude {
  explicit TLatitude(float phi)
      : sinPhi(std::sin(static_cast<double>(phi))),
        cosPhi(std::cos(static_cast<double>(phi))),
        tanPhi(std::tan(static_cast<double>(phi))) {}
  double sinPhi, cosPhi, tanPhi;
};

float Radiation(int J, const TLatitude& lat) {
  const float dr = Single(1 + 0.033 * std::cos(TwoPi * J / 365), "dr");
  const float delta = Single(0.409 * std::sin(TwoPi * J / 365 - 1.39), "delta");
  const double d = static_cast<double>(delta);
  const float ws = Single(CheckedArcCos(-lat.tanPhi * std::tan(d), "sunset hour angle"), "ws");
  return Single((118.08 * dr / Pi) *
                    (ws * lat.sinPhi * std::sin(d) + lat.cosPhi * std::cos(d) * std::sin(static_cast<double>(ws))),
                "Ra");
}

// The day-of-year terms of the radiation formula, the same at every site:
// computed once, as the formula computes them.
struct TSolarDay {
  float dr = 0;
  double sinDelta = 0, cosDelta = 0, tanDelta = 0;
};

const std::array<TSolarDay, DaysInYear + 1>& SolarDays() {
  static const std::array<TSolarDay, DaysInYear + 1> days = [] {
    std::array<TSolarDay, DaysInYear + 1> a{};
    for (int J = 1; J <= DaysInYear; ++J) {
      const float dr = Single(1 + 0.033 * std::cos(TwoPi * J / 365), "dr");
      const float delta = Single(0.409 * std::sin(TwoPi * J / 365 - 1.39), "delta");
      const double d = static_cast<double>(delta);
      a[J] = {dr, std::sin(d), std::cos(d), std::tan(d)};
    }
    return a;
  }();
  return days;
}

// A site's year of extraterrestrial radiation, kept per latitude. A day
// whose sunset angle is undefined keeps no value: using it raises its error
// again, where and when the day-by-day formula raised it.
class TRadiationYear {
 public:
  explicit TRadiationYear(float phi) : phi_(phi), lat_(phi) {
    const auto& solar = SolarDays();
    for (int J = 1; J <= DaysInYear; ++J) {
      const TSolarDay& s = solar[J];
      const double x = -lat_.tanPhi * s.tanDelta;
      if (!(x >= -1.0 && x <= 1.0)) {
        fault_[J] = true;
        continue;
      }
      const float ws = Single(std::acos(x), "ws");
      const double ra = (118.08 * s.dr / Pi) *
                        (ws * lat_.sinPhi * s.sinDelta + lat_.cosPhi * s.cosDelta * std::sin(static_cast<double>(ws)));
      if (!(std::fabs(ra) <= static_cast<double>(FLT_MAX))) {
        fault_[J] = true;
        continue;
      }
      ra_[J] = static_cast<float>(ra);
    }
  }
  bool Is(float phi) const { return std::memcmp(&phi, &phi_, sizeof phi) == 0; }
  float At(int J) const {
    if (fault_[J]) [[unlikely]]
      return Radiation(J, lat_);
    return ra_[J];
  }
  bool Fault(int J) const { return fault_[J]; }
  float Kept(int J) const { return ra_[J]; }  // 0 on a day with a fault

 private:
  float phi_;
  TLatitude lat_;
  std::array<float, DaysInYear + 1> ra_{};
  std::bitset<DaysInYear + 1> fault_;
};

// The radiation methods, the climate classes and the crop seasons of one
// window all come back to the same few sites.
const TRadiationYear& RadiationYear(float phi) {
  constexpr int kSites = 8;
  thread_local std::array<std::unique_ptr<TRadiationYear>, kSites> sites;
  thread_local int next = 0;
  for (const auto& site : sites)
    if (site && site->Is(phi)) return *site;
  auto& slot = sites[static_cast<size_t>(next)];
  next = (next + 1) % kSites;
  slot = std::make_unique<TRadiationYear>(phi);
  return *slot;
}

constexpr double TwoPow52 = 4503599627370496.0;

// RoundTo(x, -1) of a 4-byte value x: ten times x is exact in a double, so
// rounding it half to even and dividing by ten is the exact decimal
// rounding. A nonzero value that rounds to zero gives +0, as RoundTo does.
inline double RoundToTenths(float f) {
  const double x = f;
  const double t = x * 10;
  if (!(std::fabs(t) < TwoPow52)) return x;
  double r = t >= 0 ? (t + TwoPow52) - TwoPow52 : (t - TwoPow52) + TwoPow52;
  if (r == 0) r = x == 0 ? x : 0.0;
  return r / 10;
}

double PenmanMonteithDay(const TStationDay& d, int z, float gamma, const TRadiationYear& ra, int J, double c) {
  const double u2 = WindAt2m(d.Wind);
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float e0max = SaturationPressure(d.TMax, "e0(TMax)");
  const float e0min = SaturationPressure(d.TMin, "e0(TMin)");
  const float es = Single((static_cast<double>(e0max) + e0min) / 2, "es");
  const float ea = Single((e0max * d.RhMin / 100 + e0min * d.RhMax / 100) / 2, "ea");
  const double tm = static_cast<double>(Tmean) + 237.3;
  const float Delta =
      Single(CheckedDiv(4098 * 0.6108 * std::exp(CheckedDiv(17.27 * Tmean, tm, "Delta")), tm * tm, "Delta"), "Delta");
  const float Ra = ra.At(J);
  const float Rs = Single((0.25 + 0.5 * d.NN) * Ra, "Rs");
  const float Rso = Single((0.75 + 2.0 * z / 100000) * Ra, "Rso");
  const float Rns = Single(0.77 * Rs, "Rns");
  const double kmin = d.TMin + 273.16, kmax = d.TMax + 273.16;
  const float Rnl = Single(4.903e-9 * ((kmin * kmin) * (kmin * kmin) + (kmax * kmax) * (kmax * kmax)) / 2 *
                               (0.34 - 0.14 * CheckedSqrt(ea, "Rnl")) * (CheckedDiv(1.35 * Rs, Rso, "Rnl") - 0.35),
                           "Rnl");
  const float Rn = Single(static_cast<double>(Rns) - Rnl, "Rn");
  const double numerator = 0.408 * Delta * Rn + CheckedDiv(gamma * 900.0 * u2 * (static_cast<double>(es) - ea),
                                                           static_cast<double>(Tmean) + 273, "ET0");
  // The class multiplier goes on the numerator before the division, as the
  // formula reads; the other order can land the 4-byte result one step off.
  return CheckedDiv(c * numerator, Delta + gamma * (1 + 0.34 * u2), "ET0");
}

// ---- Penman-Monteith four days at a time
//
// The same operations in the same order as PenmanMonteithDay, on four days
// at once; IEEE arithmetic gives each lane what the scalar code gives. The
// exponentials are this file's own and may differ from the library's in the
// last bits, but each one only ever reaches a result through a 4-byte
// rounding: a lane whose rounding could go either way within a wide margin
// of both functions' error, like a lane where anything would raise, is left
// to the day-by-day path, which then decides it exactly.

using V4 = double __attribute__((vector_size(32)));
using M4 = long long __attribute__((vector_size(32)));
using F4 = float __attribute__((vector_size(16)));

constexpr double kFloatMax = FLT_MAX;

inline V4 Splat(double x) { return V4{x, x, x, x}; }
inline V4 Abs(V4 x) { return x < 0 ? -x : x; }

// The 4-byte rounding of x, and a mark where it would raise.
inline V4 Narrow(V4 x, M4& bad) {
  bad |= ~(Abs(x) <= kFloatMax);
  const V4 safe = bad ? Splat(0) : x;
  return __builtin_convertvector(__builtin_convertvector(safe, F4), V4);
}

// As Narrow, also marking a lane whose value is only known within a
// relative margin and could round to either of two 4-byte values.
inline V4 NarrowNear(V4 x, M4& bad) {
  constexpr double kMargin = 0x1p-40;
  const V4 lo = x * (1 - kMargin), hi = x * (1 + kMargin);
  bad |= __builtin_convertvector(__builtin_convertvector(lo, F4), V4) !=
         __builtin_convertvector(__builtin_convertvector(hi, F4), V4);
  return Narrow(x, bad);
}

inline V4 Divide(V4 a, V4 b, M4& bad) {
  bad |= b == 0;
  const V4 q = a / (b == 0 ? Splat(1) : b);
  bad |= ~(Abs(q) <= DBL_MAX);
  return q;
}

// exp(x) to within a few units in the last place, for |x| <= 700; other
// lanes are marked.
inline V4 Exp(V4 x, M4& bad) {
  bad |= ~(Abs(x) <= 700.0);
  x = bad ? Splat(0) : x;
  constexpr double kInvLn2 = 1.4426950408889634;
  constexpr double kLn2Hi = 0x1.62e42fee00000p-1, kLn2Lo = 0x1.a39ef35793c76p-33;
  constexpr double kShift = 0x1.8p52;
  const V4 t = x * kInvLn2 + kShift;
  const V4 k = t - kShift;
  const V4 r = (x - k * kLn2Hi) - k * kLn2Lo;
  // Taylor series to r^13: |r| <= 0.35 leaves a remainder below 2^-55.
  const V4 p =
      ((((((((((((r * (1.0 / 6227020800.0) + 1.0 / 479001600.0) * r + 1.0 / 39916800.0) * r + 1.0 / 3628800.0) * r +
               1.0 / 362880.0) *
                  r +
              1.0 / 40320.0) *
                 r +
             1.0 / 5040.0) *
                r +
            1.0 / 720.0) *
               r +
           1.0 / 120.0) *
              r +
          1.0 / 24.0) *
             r +
         1.0 / 6.0) *
            r +
        0.5) *
           r +
       1.0) *
          r +
      1.0;
  M4 n;
  std::memcpy(&n, &t, sizeof n);
  M4 shift;
  const V4 shiftV = Splat(kShift);
  std::memcpy(&shift, &shiftV, sizeof shift);
  const M4 bits = (n - shift + 1023) << 52;
  V4 scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// Not cloned for other instruction sets: the small helpers above take and
// return 32-byte vectors by value, and an unoptimised build calls them with
// a different argument passing than a clone for wider registers expects.
// Four days from `days` on, with their radiation; `redo` comes in marking
// the days without one and goes out marking every day to do one by one.
void PenmanMonteithFour(const TStationDay* days, const float* ra, int z, float gamma, double c, V4& value, M4& redo) {
  M4 bad = redo;
  V4 tmax, tmin, rhmax, rhmin, wind, nn, Ra;
  for (int k = 0; k < 4; ++k) {
    const TStationDay& d = days[k];
    tmax[k] = d.TMax, tmin[k] = d.TMin, rhmax[k] = d.RhMax, rhmin[k] = d.RhMin;
    wind[k] = d.Wind, nn[k] = d.NN, Ra[k] = ra[k];
  }
  const V4 u2 = wind * 4.87 / std::log(672.58);
  const V4 Tmean = Narrow((tmax + tmin) / 2, bad);
  const V4 e0max = NarrowNear(0.6108 * Exp(Divide(17.27 * tmax, tmax + 237.3, bad), bad), bad);
  const V4 e0min = NarrowNear(0.6108 * Exp(Divide(17.27 * tmin, tmin + 237.3, bad), bad), bad);
  const V4 es = Narrow((e0max + e0min) / 2, bad);
  const V4 ea = Narrow((e0max * rhmin / 100 + e0min * rhmax / 100) / 2, bad);
  const V4 tm = Tmean + 237.3;
  const V4 Delta = NarrowNear(Divide(4098 * 0.6108 * Exp(Divide(17.27 * Tmean, tm, bad), bad), tm * tm, bad), bad);
  const V4 Rs = Narrow((0.25 + 0.5 * nn) * Ra, bad);
  const V4 Rso = Narrow((0.75 + 2.0 * z / 100000) * Ra, bad);
  const V4 Rns = Narrow(0.77 * Rs, bad);
  const V4 kmin = tmin + 273.16, kmax = tmax + 273.16;
  bad |= ~(ea >= 0);
  V4 sqrtEa;
  for (int k = 0; k < 4; ++k)
    sqrtEa[k] = std::sqrt(ea[k] >= 0 ? ea[k] : 0.0);
  const V4 Rnl = Narrow(4.903e-9 * ((kmin * kmin) * (kmin * kmin) + (kmax * kmax) * (kmax * kmax)) / 2 *
                            (0.34 - 0.14 * sqrtEa) * (Divide(1.35 * Rs, Rso, bad) - 0.35),
                        bad);
  const V4 Rn = Narrow(Rns - Rnl, bad);
  const double g = gamma;
  const V4 numerator = 0.408 * Delta * Rn + Divide(g * 900.0 * u2 * (es - ea), Tmean + 273, bad);
  value = Divide(c * numerator, Delta + g * (1 + 0.34 * u2), bad);
  redo = bad;
}

// The day's result as the year keeps it.
inline double Finished(double value) { return CheckedFinite(RoundToTenths(Single(value, "ET0")), "ET0"); }

void PenmanMonteithYear(const TStationRecord& climate, int z, float gamma, const TRadiationYear& ra, double c,
                        TDailyET0& et0) {
  int i = 1;
  for (; i + 3 <= DaysInYear; i += 4) {
    float rad[4];
    M4 redo{};
    for (int k = 0; k < 4; ++k) {
      const int J = DayOfYear(i + k);
      rad[k] = ra.Kept(J);
      redo[k] = ra.Fault(J) ? -1 : 0;
    }
    V4 value;
    PenmanMonteithFour(&climate.Days[static_cast<size_t>(i)], rad, z, gamma, c, value, redo);
    // In day order, so that the first day at fault raises, as day by day.
    for (int k = 0; k < 4; ++k) {
      const int day = i + k;
      const double v = redo[k]
                           ? PenmanMonteithDay(climate.Days[static_cast<size_t>(day)], z, gamma, ra, DayOfYear(day), c)
                           : value[k];
      et0[static_cast<size_t>(day)] = Finished(v);
    }
  }
  for (; i <= DaysInYear; ++i)
    et0[static_cast<size_t>(i)] =
        Finished(PenmanMonteithDay(climate.Days[static_cast<size_t>(i)], z, gamma, ra, DayOfYear(i), c));
}

double HargreavesSamaniDay(const TStationDay& d, const TRadiationYear& ra, int J, double c) {
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float TD = Single(d.TMax - d.TMin, "TD");
  const float KT = Single(0.00185 * TD * TD - 0.0433 * TD + 0.4023, "KT");
  const float Ra = ra.At(J);
  return c * 0.0135 * KT * Ra * (Tmean + 17.8) * CheckedSqrt(TD, "Hargreaves-Samani") * 0.408;
}

struct TJensenHaise {
  float CT;
  float TX;
};

TJensenHaise JensenHaiseConstants(const TStationRecord& climate, int z) {
  const auto [Tx, Tn] = HottestMonthMeans(climate);
  const float e2 = Single(std::exp(CheckedDiv(19.08 * Tx + 429.41, Tx + 237.2, "e2")), "e2");
  const float e1 = Single(std::exp(CheckedDiv(19.08 * Tn + 429.41, Tn + 237.2, "e1")), "e1");
  const double de = static_cast<double>(e2) - e1;
  const float CT = Single(CheckedDiv(1.0, 45 - z / 137.0 + CheckedDiv(365.0, de, "CT"), "CT"), "CT");
  const float TX = Single(-2.5 - 0.14 * de - z / 500.0, "TX");
  return {CT, TX};
}

double JensenHaiseDay(const TStationDay& d, const TJensenHaise& k, const TRadiationYear& ra, int J, double c) {
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float TD = Single(d.TMax - d.TMin, "TD");
  // Formed as written: f * sqrt(TD) is 0.075 sqrt(100 NN), but a day with
  // TMax = TMin has to fail.
  const float f = Single(0.075 * CheckedSqrt(CheckedDiv(100 * d.NN, TD, "Jensen-Haise"), "Jensen-Haise"), "f");
  const float Ra = ra.At(J);
  return c * k.CT * (static_cast<double>(Tmean) - k.TX) * f * Ra * CheckedSqrt(TD, "Jensen-Haise") * 0.408;
}

}  // namespace

double ClimateClassMultiplier(int ClimateClass) {
  static constexpr double multipliers[4] = {0.85, 0.90, 0.95, 1.00};
  if (ClimateClass < 0 || ClimateClass > 3)
    throw EWaterInput("climate class " + std::to_string(ClimateClass) + " outside 0..3", "cmbEghlim");
  return multipliers[ClimateClass];
}

float AtmosphericPressure(int z) {
  return Single(static_cast<double>(Round(101.3 * Power((293 - 0.0065 * z) / 293, 5.26))), "P");
}

float PsychrometricConstant(float P) { return Single(0.000665 * P, "gamma"); }

float ExtraterrestrialRadiation(int J, float phi) { return Radiation(J, TLatitude(phi)); }

std::pair<double, double> HottestMonthMeans(const TStationRecord& Climate) {
  double best = -9999;
  std::pair<double, double> result{0, 0};
  int day = 1;
  for (int m = 1; m <= MonthsInYear; ++m) {
    double sumMean = 0, sumMax = 0, sumMin = 0;
    for (int k = 0; k < MonthDays[m]; ++k, ++day) {
      const TStationDay& d = Climate.Days[day];
      sumMean += (d.TMax + d.TMin) / 2;
      sumMax += d.TMax;
      sumMin += d.TMin;
    }
    const double mean = sumMean / MonthDays[m];
    if (mean > best) {
      best = mean;
      result = {sumMax / MonthDays[m], sumMin / MonthDays[m]};
    }
  }
  return result;
}

void CalcDailyET0(uint8_t Method, const TStationRecord& Climate, int ClimateClass, double PanCoefficient,
                  TDailyET0& Result) {
  if (Method > EtPan) throw EWaterInput("reference-ET method " + std::to_string(Method) + " outside 0..3", "EtMethod");
  const double c = ClimateClassMultiplier(ClimateClass);
  const int z = Climate.Height;

  TDailyET0 et0{};
  float gamma = 0;
  const TRadiationYear* ra = Method != EtPan ? &RadiationYear(SiteLatitude(Climate)) : nullptr;
  TJensenHaise jensen{};
  if (Method == EtPenmanMonteith) {
    gamma = PsychrometricConstant(AtmosphericPressure(z));
  } else if (Method == EtJensenHaise) {
    jensen = JensenHaiseConstants(Climate, z);
  }

  if (Method == EtPenmanMonteith) {
    PenmanMonteithYear(Climate, z, gamma, *ra, c, et0);
    Result = et0;
    return;
  }
  for (int i = 1; i <= DaysInYear; ++i) {
    const TStationDay& d = Climate.Days[i];
    const int J = DayOfYear(i);
    double value = 0;
    switch (Method) {
      case EtHargreavesSamani: value = HargreavesSamaniDay(d, *ra, J, c); break;
      case EtJensenHaise: value = JensenHaiseDay(d, jensen, *ra, J, c); break;
      default: value = c * d.EPan * PanCoefficient; break;
    }
    et0[i] = Finished(value);
  }
  Result = et0;
}
