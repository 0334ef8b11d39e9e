#pragma once
// Reference ET as it was computed one day at a time, before the yearly
// tables and the vector path: the yardstick the faster engine is held to,
// byte for byte, in the tests and in the benchmark.

#include <cfloat>
#include <cmath>
#include <string>

#include "falakin/data/Func.h"
#include "falakin/water/ReferenceEt.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"
#include "falakin/water/WaterMath.h"
#include "persian/text/PersianText.h"

namespace baseline {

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
inline double WindAt2m(double wind10) { return wind10 * 4.87 / std::log(672.58); }

inline float SaturationPressure(double t, const char* what) {
  return Single(0.6108 * std::exp(CheckedDiv(17.27 * t, t + 237.3, what)), what);
}

inline float SiteLatitude(const TStationRecord& c) {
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

inline float Radiation(int J, const TLatitude& lat) {
  const float dr = Single(1 + 0.033 * std::cos(TwoPi * J / 365), "dr");
  const float delta = Single(0.409 * std::sin(TwoPi * J / 365 - 1.39), "delta");
  const double d = static_cast<double>(delta);
  const float ws = Single(CheckedArcCos(-lat.tanPhi * std::tan(d), "sunset hour angle"), "ws");
  return Single((118.08 * dr / Pi) *
                    (ws * lat.sinPhi * std::sin(d) + lat.cosPhi * std::cos(d) * std::sin(static_cast<double>(ws))),
                "Ra");
}

inline double PenmanMonteithDay(const TStationDay& d, int z, float P, const TLatitude& phi, int J, double c) {
  const double u2 = WindAt2m(d.Wind);
  const float gamma = PsychrometricConstant(P);
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float e0max = SaturationPressure(d.TMax, "e0(TMax)");
  const float e0min = SaturationPressure(d.TMin, "e0(TMin)");
  const float es = Single((static_cast<double>(e0max) + e0min) / 2, "es");
  const float ea = Single((e0max * d.RhMin / 100 + e0min * d.RhMax / 100) / 2, "ea");
  const double tm = static_cast<double>(Tmean) + 237.3;
  const float Delta =
      Single(CheckedDiv(4098 * 0.6108 * std::exp(CheckedDiv(17.27 * Tmean, tm, "Delta")), tm * tm, "Delta"), "Delta");
  const float Ra = Radiation(J, phi);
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

inline double HargreavesSamaniDay(const TStationDay& d, const TLatitude& phi, int J, double c) {
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float TD = Single(d.TMax - d.TMin, "TD");
  const float KT = Single(0.00185 * TD * TD - 0.0433 * TD + 0.4023, "KT");
  const float Ra = Radiation(J, phi);
  return c * 0.0135 * KT * Ra * (Tmean + 17.8) * CheckedSqrt(TD, "Hargreaves-Samani") * 0.408;
}

struct TJensenHaise {
  float CT;
  float TX;
};

inline TJensenHaise JensenHaiseConstants(const TStationRecord& climate, int z) {
  const auto [Tx, Tn] = HottestMonthMeans(climate);
  const float e2 = Single(std::exp(CheckedDiv(19.08 * Tx + 429.41, Tx + 237.2, "e2")), "e2");
  const float e1 = Single(std::exp(CheckedDiv(19.08 * Tn + 429.41, Tn + 237.2, "e1")), "e1");
  const double de = static_cast<double>(e2) - e1;
  const float CT = Single(CheckedDiv(1.0, 45 - z / 137.0 + CheckedDiv(365.0, de, "CT"), "CT"), "CT");
  const float TX = Single(-2.5 - 0.14 * de - z / 500.0, "TX");
  return {CT, TX};
}

inline double JensenHaiseDay(const TStationDay& d, const TJensenHaise& k, const TLatitude& phi, int J, double c) {
  const float Tmean = Single((d.TMax + d.TMin) / 2, "Tmean");
  const float TD = Single(d.TMax - d.TMin, "TD");
  // Formed as written: f * sqrt(TD) is 0.075 sqrt(100 NN), but a day with
  // TMax = TMin has to fail.
  const float f = Single(0.075 * CheckedSqrt(CheckedDiv(100 * d.NN, TD, "Jensen-Haise"), "Jensen-Haise"), "f");
  const float Ra = Radiation(J, phi);
  return c * k.CT * (static_cast<double>(Tmean) - k.TX) * f * Ra * CheckedSqrt(TD, "Jensen-Haise") * 0.408;
}

inline void CalcDailyET0(uint8_t Method, const TStationRecord& Climate, int ClimateClass, double PanCoefficient,
                         TDailyET0& Result) {
  if (Method > EtPan) throw EWaterInput("reference-ET method " + std::to_string(Method) + " outside 0..3", "EtMethod");
  const double c = ClimateClassMultiplier(ClimateClass);
  const int z = Climate.Height;

  TDailyET0 et0{};
  float P = 0;
  const TLatitude phi(Method != EtPan ? SiteLatitude(Climate) : 0.0f);
  TJensenHaise jensen{};
  if (Method == EtPenmanMonteith) {
    P = ::AtmosphericPressure(z);
  } else if (Method == EtJensenHaise) {
    jensen = JensenHaiseConstants(Climate, z);
  }

  for (int i = 1; i <= DaysInYear; ++i) {
    const TStationDay& d = Climate.Days[i];
    const int J = DayOfYear(i);
    double value = 0;
    switch (Method) {
      case EtPenmanMonteith: value = PenmanMonteithDay(d, z, P, phi, J, c); break;
      case EtHargreavesSamani: value = HargreavesSamaniDay(d, phi, J, c); break;
      case EtJensenHaise: value = JensenHaiseDay(d, jensen, phi, J, c); break;
      default: value = c * d.EPan * PanCoefficient; break;
    }
    const float narrowed = Single(value, "ET0");
    et0[i] = CheckedFinite(RoundTo(static_cast<double>(narrowed), -1), "ET0");
  }
  Result = et0;
}

}  // namespace baseline
