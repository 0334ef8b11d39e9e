#include "falakin/data/StationRecord.h"

namespace {

// The stored form of a day value is ((x * A) + B) * C. Changing any of these
// makes every 2.db written before unreadable.
constexpr long double ScrambleA = 1.6180339887498948482L;
constexpr long double ScrambleB = 37.0L;
constexpr long double ScrambleC = 2.7182818284590452354L;

template <double (*Map)(double)>
void MapDays(const TStationRecord& Source, TStationRecord& Target) {
  TStationRecord work = Source;  // Source and Target may be one record
  for (int d = 1; d <= DaysInYear; ++d) {
    TStationDay& day = work.Days[d];
    for (double* v : {&day.TMin, &day.TMax, &day.RhMin, &day.RhMax, &day.Wind, &day.NN, &day.EPan, &day.Pe})
      *v = Map(*v);
  }
  Target = std::move(work);
}

}  // namespace

double ScrambleValue(double x) {
  return static_cast<double>((static_cast<long double>(x) * ScrambleA + ScrambleB) * ScrambleC);
}

double UnscrambleValue(double y) {
  return static_cast<double>((static_cast<long double>(y) / ScrambleC - ScrambleB) / ScrambleA);
}

void ScrambleStationData(const TStationRecord& Source, TStationRecord& Target) {
  MapDays<ScrambleValue>(Source, Target);
}

void UnscrambleStationData(const TStationRecord& Source, TStationRecord& Target) {
  MapDays<UnscrambleValue>(Source, Target);
}
