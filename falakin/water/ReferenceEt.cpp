#include "falakin/water/ReferenceEt.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    for (int i = 1; i <= DaysInYear; ++i) {
      const int J = DayOfYear(i);
      raByDay_[i] = ra_[J];
      faultByDay_[i] = fault_[J] ? -1 : 0;
    }
  }
  bool Is(float phi) const { return std::memcmp(&phi, &phi_, sizeof phi) == 0; }
  float At(int J) const {
    if (fault_[J]) [[unlikely]]
      return Radiation(J, lat_);
    return ra_[J];
  }
  // By the record's day (1 = the first day of the record's year): the kept
  // Ra (0 on a day with a fault) and -1 where the day has a fault, 0 where
  // not, for loading a few days at once.
  const double* KeptByRecordDay() const { return raByDay_.data(); }
  const long long* FaultByRecordDay() const { return faultByDay_.data(); }

 private:
  float phi_;
  TLatitude lat_;
  std::array<float, DaysInYear + 1> ra_{};
  std::bitset<DaysInYear + 1> fault_;
  std::array<double, DaysInYear + 1> raByDay_{};
  std::array<long long, DaysInYear + 1> faultByDay_{};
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

// ---- Penman-Monteith eight days at a time
//
// The same operations in the same order as PenmanMonteithDay, on eight days
// at once; IEEE arithmetic gives each lane what the scalar code gives. The
// exponentials are this file's own and may differ from the library's in the
// last bits, but each one only ever reaches a result through a 4-byte
// rounding: a lane whose rounding could go either way within a wide margin
// of both functions' error, like a lane where anything would raise, is left
// to the day-by-day path, which then decides it exactly.

constexpr int kLanes = 8;
using VD = double __attribute__((vector_size(8 * kLanes)));
using MD = long long __attribute__((vector_size(8 * kLanes)));
using UD = unsigned long long __attribute__((vector_size(8 * kLanes)));
using FD = float __attribute__((vector_size(4 * kLanes)));
using MF = int __attribute__((vector_size(4 * kLanes)));

constexpr unsigned long long kSignBit = 0x8000000000000000ULL;

// The year of eight-day steps is compiled once for each instruction set it
// may run on. Every helper of the step is inlined into it, so no vector
// crosses a call between code built for different registers (an unoptimised
// build would otherwise pass them as neither side expects).
#define ET_STEP inline __attribute__((always_inline))

ET_STEP VD Splat(double x) { return VD{} + x; }
ET_STEP UD Bits(VD x) {
  UD bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}
ET_STEP VD FromBits(UD bits) {
  VD x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}
ET_STEP VD Abs(VD x) { return FromBits(Bits(x) & ~kSignBit); }

// One field of eight consecutive days. Built in registers: filling the lanes
// one by one through memory made every step wait on the reload.
ET_STEP VD Field(const TStationDay* days, double TStationDay::*field) {
  return VD{days[0].*field, days[1].*field, days[2].*field, days[3].*field,
            days[4].*field, days[5].*field, days[6].*field, days[7].*field};
}

// Eight consecutive values of a day-indexed array, read and written in place.
using VDAt = double __attribute__((vector_size(8 * kLanes), aligned(8), may_alias));
using MDAt = long long __attribute__((vector_size(8 * kLanes), aligned(8), may_alias));
ET_STEP VD LoadEight(const double* at) { return *reinterpret_cast<const VDAt*>(at); }
ET_STEP MD LoadEight(const long long* at) { return *reinterpret_cast<const MDAt*>(at); }
ET_STEP void StoreEight(double* at, VD x) { *reinterpret_cast<VDAt*>(at) = x; }
ET_STEP void StoreEight(long long* at, MD x) { *reinterpret_cast<MDAt*>(at) = x; }

// The checks of the day-by-day path are not repeated at every operation,
// only summed up and folded into each lane's value once for the step:
// - every value narrowed to 4 bytes adds twice its size, in 4 bytes, to
//   `Narrowed`, which overflows when a value reached 2^127 (the largest
//   4-byte value, which values just out of range round to, included);
// - every exponential's argument adds its size to `ExpArguments`, which
//   must stay within the range the exponential here is made for;
// - a division by zero, a square root of a negative or an overflow gives an
//   infinity or a NaN, and every quantity of the formula reaches the result
//   through operations that keep those (none divides by a quantity that
//   could be infinite without the step being marked already).
// A lane failing any of them gets a result that is not finite, which marks
// it to be done again day by day, raising or not exactly as it always did.
struct TStepChecks {
  FD Narrowed{};
  VD ExpArguments{};
  MF Ambiguous{};
};

ET_STEP FD AbsF(FD x) {
  MF bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits &= 0x7fffffff;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The 4-byte rounding of x.
ET_STEP VD Narrow(VD x, TStepChecks& checks) {
  const FD f = __builtin_convertvector(x, FD);
  checks.Narrowed += AbsF(f) * 2.0f;
  return __builtin_convertvector(f, VD);
}

// `value` where the step's checks pass, a NaN where not (times one, which
// keeps every value as it is, -0 included); the ambiguous lanes are marked.
ET_STEP VD Checked(VD value, const TStepChecks& checks, MD& bad) {
  constexpr double kExpRange = DBL_MAX / 700;
  const VD narrowed = __builtin_convertvector(checks.Narrowed, VD);
  const VD exps = checks.ExpArguments * kExpRange;
  bad |= __builtin_convertvector(checks.Ambiguous, MD);
  return value * (1.0 + (narrowed - narrowed)) * (1.0 + (exps - exps));
}

// As Narrow, for a value only known within a relative margin: a lane where
// it could round to either of two 4-byte values is marked.
ET_STEP VD NarrowNear(VD x, TStepChecks& checks) {
  constexpr double kMargin = 0x1p-40;
  const VD lo = x * (1 - kMargin), hi = x * (1 + kMargin);
  checks.Ambiguous |= __builtin_convertvector(lo, FD) != __builtin_convertvector(hi, FD);
  return Narrow(x, checks);
}

// exp(x) to within a few units in the last place for |x| <= 700.
ET_STEP VD Exp(VD x, TStepChecks& checks) {
  checks.ExpArguments += Abs(x);
  constexpr double kInvLn2 = 1.4426950408889634;
  constexpr double kLn2Hi = 0x1.62e42fee00000p-1, kLn2Lo = 0x1.a39ef35793c76p-33;
  constexpr double kShift = 0x1.8p52;
  const VD t = x * kInvLn2 + kShift;
  const VD k = t - kShift;
  const VD r = (x - k * kLn2Hi) - k * kLn2Lo;
  // Taylor series to r^13: |r| <= 0.35 leaves a remainder below 2^-55.
  // Summed in pairs of terms (r^2, r^4 and r^8 as the steps), which keeps
  // the chain of dependent operations short.
  const VD r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  const VD p01 = 1.0 + r, p23 = 0.5 + r * (1.0 / 6.0), p45 = 1.0 / 24.0 + r * (1.0 / 120.0);
  const VD p67 = 1.0 / 720.0 + r * (1.0 / 5040.0), p89 = 1.0 / 40320.0 + r * (1.0 / 362880.0);
  const VD p1011 = 1.0 / 3628800.0 + r * (1.0 / 39916800.0);
  const VD p1213 = 1.0 / 479001600.0 + r * (1.0 / 6227020800.0);
  const VD p03 = p01 + r2 * p23, p47 = p45 + r2 * p67, p811 = p89 + r2 * p1011;
  const VD p07 = p03 + r4 * p47, p813 = p811 + r4 * p1213;
  const VD p = p07 + r8 * p813;
  // 2^k from the low bits of t; outside the range the bits are of no use,
  // and the lane is marked.
  const UD scale = (Bits(t) - Bits(Splat(kShift)) + 1023) << 52;
  return p * FromBits(scale);
}

// Correctly rounded, as std::sqrt; a negative gives a NaN. The lanes stay
// in registers: going through memory in pairs stalled every step on the
// reload of the whole vector.
ET_STEP VD SquareRoots(VD x) {
#if defined(__SSE2__)
  const __m128d r0 = _mm_sqrt_pd(__builtin_shufflevector(x, x, 0, 1));
  const __m128d r1 = _mm_sqrt_pd(__builtin_shufflevector(x, x, 2, 3));
  const __m128d r2 = _mm_sqrt_pd(__builtin_shufflevector(x, x, 4, 5));
  const __m128d r3 = _mm_sqrt_pd(__builtin_shufflevector(x, x, 6, 7));
  return __builtin_shufflevector(__builtin_shufflevector(r0, r1, 0, 1, 2, 3),
                                 __builtin_shufflevector(r2, r3, 0, 1, 2, 3), 0, 1, 2, 3, 4, 5, 6, 7);
#else
  VD roots;
  for (int k = 0; k < kLanes; ++k)
    roots[k] = std::sqrt(x[k]);
  return roots;
#endif
}

// Eight days from `days` on, with their radiation; `redo` comes in marking
// the days without one and goes out marking every day to do one by one.
ET_STEP void PenmanMonteithEight(const TStationDay* days, VD Ra, int z, float gamma, double c, VD& value, MD& redo) {
  TStepChecks checks;
  const VD tmax = Field(days, &TStationDay::TMax), tmin = Field(days, &TStationDay::TMin);
  const VD rhmax = Field(days, &TStationDay::RhMax), rhmin = Field(days, &TStationDay::RhMin);
  const VD wind = Field(days, &TStationDay::Wind), nn = Field(days, &TStationDay::NN);
  const VD u2 = wind * 4.87 / std::log(672.58);
  const VD Tmean = Narrow((tmax + tmin) / 2, checks);
  const VD e0max = NarrowNear(0.6108 * Exp(17.27 * tmax / (tmax + 237.3), checks), checks);
  const VD e0min = NarrowNear(0.6108 * Exp(17.27 * tmin / (tmin + 237.3), checks), checks);
  const VD es = Narrow((e0max + e0min) / 2, checks);
  const VD ea = Narrow((e0max * rhmin / 100 + e0min * rhmax / 100) / 2, checks);
  const VD tm = Tmean + 237.3;
  const VD Delta = NarrowNear(4098 * 0.6108 * Exp(17.27 * Tmean / tm, checks) / (tm * tm), checks);
  const VD Rs = Narrow((0.25 + 0.5 * nn) * Ra, checks);
  const VD Rso = Narrow((0.75 + 2.0 * z / 100000) * Ra, checks);
  const VD Rns = Narrow(0.77 * Rs, checks);
  const VD kmin = tmin + 273.16, kmax = tmax + 273.16;
  const VD Rnl = Narrow(4.903e-9 * ((kmin * kmin) * (kmin * kmin) + (kmax * kmax) * (kmax * kmax)) / 2 *
                            (0.34 - 0.14 * SquareRoots(ea)) * (1.35 * Rs / Rso - 0.35),
                        checks);
  const VD Rn = Narrow(Rns - Rnl, checks);
  const double g = gamma;
  const VD numerator = 0.408 * Delta * Rn + g * 900.0 * u2 * (es - ea) / (Tmean + 273);
  value = Checked(c * numerator / (Delta + g * (1 + 0.34 * u2)), checks, redo);
}

// The day's result as the year keeps it.
inline double Finished(double value) { return CheckedFinite(RoundToTenths(Single(value, "ET0")), "ET0"); }

// Finished on eight days (RoundToTenths step by step); a lane where it
// would raise is marked instead.
ET_STEP VD FinishedEight(VD value, MD& bad) {
  const FD f = __builtin_convertvector(value, FD);
  // Out of the 4-byte range (the largest 4-byte value included, which
  // values just beyond the range round to) or not a number.
  bad |= __builtin_convertvector(~(AbsF(f) < FLT_MAX), MD);
  const VD x = __builtin_convertvector(f, VD);
  const VD t = x * 10;
  // 2^52 with the sign of t: t + s - s rounds t to a whole number, half to
  // even, as the two branches of RoundToTenths do.
  const VD s = FromBits((Bits(t) & kSignBit) | Bits(Splat(TwoPow52)));
  const VD r = (t + s) - s;
  // A zero x stays as it is (-0 included), and a nonzero x rounding to zero
  // gives the +0 that r then is. From 2^40 on, x is whole and r / 10 would
  // be x too, as far as the rounding above holds (to 2^52 / 10).
  const UD keep = __builtin_convertvector(__builtin_convertvector((f == 0) | (AbsF(f) >= 0x1p40f), MD), UD);
  return FromBits((Bits(x) & keep) | (Bits(r / 10) & ~keep));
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

// ---- The methods' years in steps of eight days
//
// Each fills `et0` for every day and marks in `redo` (nonzero) the days to
// be done one by one, returning whether there are any; nothing here raises,
// the caller does, in day order. The steps start every eighth record day,
// the last one ending on the last day and overlapping the one before it.

using TRedo = std::array<long long, DaysInYear + 1>;

constexpr int kLastStep = DaysInYear - kLanes + 1;
ET_STEP int NextStep(int i) { return i == kLastStep ? DaysInYear + 1 : std::min(i + kLanes, kLastStep); }

ET_STEP VD KeptRadiation(const TRadiationYear& ra, int i) { return LoadEight(&ra.KeptByRecordDay()[i]); }

// The days without a radiation are marked from the start.
ET_STEP MD RadiationFaults(const TRadiationYear& ra, int i) { return LoadEight(&ra.FaultByRecordDay()[i]); }

ET_STEP void KeepStep(int i, VD value, MD bad, TDailyET0& et0, TRedo& redo, MD& anyRedo) {
  value = FinishedEight(value, bad);
  StoreEight(&et0[static_cast<size_t>(i)], value);
  StoreEight(&redo[static_cast<size_t>(i)], bad);
  anyRedo |= bad;
}

ET_STEP bool Any(MD marks) {
  long long any = 0;
  for (int k = 0; k < kLanes; ++k)
    any |= marks[k];
  return any != 0;
}

__attribute__((target_clones("avx2", "default"))) bool PenmanMonteithSteps(const TStationRecord& climate, int z,
                                                                           float gamma, const TRadiationYear& ra,
                                                                           double c, TDailyET0& et0, TRedo& redo) {
  MD anyRedo{};
  for (int i = 1; i <= kLastStep; i = NextStep(i)) {
    MD bad = RadiationFaults(ra, i);
    const VD Ra = KeptRadiation(ra, i);
    VD value;
    PenmanMonteithEight(&climate.Days[static_cast<size_t>(i)], Ra, z, gamma, c, value, bad);
    KeepStep(i, value, bad, et0, redo, anyRedo);
  }
  return Any(anyRedo);
}

__attribute__((target_clones("avx2", "default"))) bool HargreavesSamaniSteps(const TStationRecord& climate,
                                                                             const TRadiationYear& ra, double c,
                                                                             TDailyET0& et0, TRedo& redo) {
  MD anyRedo{};
  for (int i = 1; i <= kLastStep; i = NextStep(i)) {
    MD bad = RadiationFaults(ra, i);
    const VD Ra = KeptRadiation(ra, i);
    const TStationDay* days = &climate.Days[static_cast<size_t>(i)];
    const VD tmax = Field(days, &TStationDay::TMax), tmin = Field(days, &TStationDay::TMin);
    TStepChecks checks;
    const VD Tmean = Narrow((tmax + tmin) / 2, checks);
    const VD TD = Narrow(tmax - tmin, checks);
    const VD KT = Narrow(0.00185 * TD * TD - 0.0433 * TD + 0.4023, checks);
    const VD value = Checked(c * 0.0135 * KT * Ra * (Tmean + 17.8) * SquareRoots(TD) * 0.408, checks, bad);
    KeepStep(i, value, bad, et0, redo, anyRedo);
  }
  return Any(anyRedo);
}

__attribute__((target_clones("avx2", "default"))) bool JensenHaiseSteps(const TStationRecord& climate,
                                                                        const TJensenHaise& k, const TRadiationYear& ra,
                                                                        double c, TDailyET0& et0, TRedo& redo) {
  MD anyRedo{};
  for (int i = 1; i <= kLastStep; i = NextStep(i)) {
    MD bad = RadiationFaults(ra, i);
    const VD Ra = KeptRadiation(ra, i);
    const TStationDay* days = &climate.Days[static_cast<size_t>(i)];
    const VD tmax = Field(days, &TStationDay::TMax), tmin = Field(days, &TStationDay::TMin);
    const VD nn = Field(days, &TStationDay::NN);
    TStepChecks checks;
    const VD Tmean = Narrow((tmax + tmin) / 2, checks);
    const VD TD = Narrow(tmax - tmin, checks);
    const VD f = Narrow(0.075 * SquareRoots(100 * nn / TD), checks);
    const VD value =
        Checked(c * static_cast<double>(k.CT) * (Tmean - static_cast<double>(k.TX)) * f * Ra * SquareRoots(TD) * 0.408,
                checks, bad);
    KeepStep(i, value, bad, et0, redo, anyRedo);
  }
  return Any(anyRedo);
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

namespace {

using V2 = double __attribute__((vector_size(16)));

// Two values into one register without a trip through memory.
inline V2 Pair(const double& a, const double& b) {
#if defined(__SSE2__)
  return _mm_loadh_pd(_mm_load_sd(&a), &b);
#else
  return V2{a, b};
#endif
}

}  // namespace

std::pair<double, double> HottestMonthMeans(const TStationRecord& Climate) {
  // Each month's sums are added in day order; the months do not depend on
  // each other, so four months are summed side by side, two to a register.
  std::array<double, MonthsInYear + 1> sumMean{}, sumMax{}, sumMin{};
  int first = 1;
  for (int g = 1; g <= MonthsInYear; g += 4) {
    std::array<const TStationDay*, 4> days{};
    int common = 31;
    for (int j = 0; j < 4; ++j) {
      days[static_cast<size_t>(j)] = &Climate.Days[static_cast<size_t>(first)];
      first += MonthDays[static_cast<size_t>(g + j)];
      common = std::min(common, MonthDays[static_cast<size_t>(g + j)]);
    }
    const TStationDay *d0 = days[0], *d1 = days[1], *d2 = days[2], *d3 = days[3];
    V2 mean01{}, max01{}, min01{}, mean23{}, max23{}, min23{};
    for (int k = 0; k < common; ++k) {
      const V2 tmax01 = Pair(d0[k].TMax, d1[k].TMax), tmin01 = Pair(d0[k].TMin, d1[k].TMin);
      const V2 tmax23 = Pair(d2[k].TMax, d3[k].TMax), tmin23 = Pair(d2[k].TMin, d3[k].TMin);
      mean01 += (tmax01 + tmin01) / 2;
      mean23 += (tmax23 + tmin23) / 2;
      max01 += tmax01, max23 += tmax23;
      min01 += tmin01, min23 += tmin23;
    }
    const std::array<double, 4> mean{mean01[0], mean01[1], mean23[0], mean23[1]};
    const std::array<double, 4> max{max01[0], max01[1], max23[0], max23[1]};
    const std::array<double, 4> min{min01[0], min01[1], min23[0], min23[1]};
    for (size_t j = 0; j < 4; ++j) {
      const auto m = static_cast<size_t>(g) + j;
      double a = mean[j], b = max[j], c = min[j];
      for (int k = common; k < MonthDays[m]; ++k) {
        const TStationDay& d = days[j][k];
        a += (d.TMax + d.TMin) / 2;
        b += d.TMax;
        c += d.TMin;
      }
      sumMean[m] = a, sumMax[m] = b, sumMin[m] = c;
    }
  }
  double best = -9999;
  std::pair<double, double> result{0, 0};
  for (size_t m = 1; m <= MonthsInYear; ++m) {
    const double mean = sumMean[m] / MonthDays[m];
    if (mean > best) {
      best = mean;
      result = {sumMax[m] / MonthDays[m], sumMin[m] / MonthDays[m]};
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

  if (Method == EtPan) {
    for (int i = 1; i <= DaysInYear; ++i)
      et0[i] = Finished(c * Climate.Days[i].EPan * PanCoefficient);
    Result = et0;
    return;
  }
  TRedo redo;
  bool anyRedo = false;
  switch (Method) {
    case EtPenmanMonteith: anyRedo = PenmanMonteithSteps(Climate, z, gamma, *ra, c, et0, redo); break;
    case EtHargreavesSamani: anyRedo = HargreavesSamaniSteps(Climate, *ra, c, et0, redo); break;
    default: anyRedo = JensenHaiseSteps(Climate, jensen, *ra, c, et0, redo); break;
  }
  // In day order, so that the first day at fault raises, as day by day.
  for (int i = 1; anyRedo && i <= DaysInYear; ++i) {
    if (!redo[static_cast<size_t>(i)]) continue;
    const TStationDay& d = Climate.Days[i];
    const int J = DayOfYear(i);
    double value = 0;
    switch (Method) {
      case EtPenmanMonteith: value = PenmanMonteithDay(d, z, gamma, *ra, J, c); break;
      case EtHargreavesSamani: value = HargreavesSamaniDay(d, *ra, J, c); break;
      default: value = JensenHaiseDay(d, jensen, *ra, J, c); break;
    }
    et0[i] = Finished(value);
  }
  Result = et0;
}
