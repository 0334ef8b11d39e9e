#pragma once
// A small climate year and crop for the water tests.

#include "falakin/data/Func.h"
#include "falakin/water/ReferenceEt.h"

// Every day alike: TMin 10, TMax 30, RhMin 45, RhMax 80, wind 2 m/s at 10 m,
// sunshine 0.7, pan 8 mm, no rain; site at 35 degrees 30 minutes, 1000 m.
inline TStationRecord PlainYear() {
  TStationRecord r;
  r.Height = 1000;
  r.SiteLatDeg = 35;
  r.SiteLatMin = 30;
  for (int i = 1; i <= DaysInYear; ++i)
    r.Days[i] = {10, 30, 45, 80, 2, 0.7, 8, 0};
  return r;
}

inline TDailyET0 ConstantET0(double value) {
  TDailyET0 et0{};
  for (int i = 1; i <= DaysInYear; ++i)
    et0[i] = value;
  return et0;
}
