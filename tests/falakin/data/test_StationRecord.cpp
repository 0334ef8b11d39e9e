// The stored-value scramble of station days.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "falakin/data/StationRecord.h"

namespace {

// Builds a full year in which TMin, TMax and Wind move with shift and Pe is 12.4 only on every
// seventh day, so the mean test gets two different records; the head fields are fixed.
TStationRecord SampleStation(double shift) {
  TStationRecord r;
  r.Name = "\x92\x93";
  r.Height = 1191;
  r.Arz = 3541;
  r.Tol = 5119;
  r.SiteLatDeg = 35;
  r.SiteLatMin = 41;
  r.OstCode = 7;
  for (int d = 1; d <= DaysInYear; ++d) {
    const double t = d + shift;
    r.Days[d] = {-5 + t * 0.05, 10 + t * 0.07, 15.5, 80.25, 2.1 + shift, 0.55, 6.3, d % 7 == 0 ? 12.4 : 0};
  }
  return r;
}

// Reads the eight day values by index in the order of SampleStation's initializer, 0 for TMin
// through 7 for Pe, so loops can compare all of them.
double Values(const TStationDay& day, int field) {
  const double v[8] = {day.TMin, day.TMax, day.RhMin, day.RhMax, day.Wind, day.NN, day.EPan, day.Pe};
  return v[field];
}

// Within a few units in the last place of the larger of the value and 1.
void ExpectClose(double a, double b) {
  // For 1234.5678 the tolerance is 8 × 2.2e-16 × 1234.5678, about 2.2e-12; near zero it stays at
  // about 1.8e-15.
  EXPECT_NEAR(a, b, 8 * std::numeric_limits<double>::epsilon() * std::max({1.0, std::fabs(a), std::fabs(b)}));
}

}  // namespace

TEST(Scramble, ValuesAreStoredChangedAndComeBack) {
  // Zero, negatives and a tiny value are included: each must change when stored and return within
  // ExpectClose.
  for (double x : {0.0, -12.5, 0.01, 3.14159, 37.8, 100.0, 1234.5678, -0.0001}) {
    const double y = ScrambleValue(x);
    EXPECT_NE(y, x);
    ExpectClose(UnscrambleValue(y), x);
  }
}

TEST(Scramble, RecordRoundTripKeepsTheHeadAndTheDays) {
  const TStationRecord plain = SampleStation(0);
  TStationRecord stored;
  ScrambleStationData(plain, stored);
  EXPECT_EQ(stored.Name, plain.Name);
  EXPECT_EQ(stored.Height, plain.Height);
  EXPECT_EQ(stored.Arz, plain.Arz);
  EXPECT_EQ(stored.Tol, plain.Tol);
  EXPECT_EQ(stored.SiteLatDeg, plain.SiteLatDeg);
  EXPECT_EQ(stored.SiteLatMin, plain.SiteLatMin);
  EXPECT_EQ(stored.OstCode, plain.OstCode);
  EXPECT_NE(stored.Days[1].TMax, plain.Days[1].TMax);

  // Unscramble in place: source and target are the same record.
  TStationRecord back = stored;
  UnscrambleStationData(back, back);
  EXPECT_EQ(back.Name, plain.Name);
  for (int d = 1; d <= DaysInYear; ++d)
    for (int f = 0; f < 8; ++f)
      ExpectClose(Values(back.Days[d], f), Values(plain.Days[d], f));
}

// Averages stored values field by field and unscrambles the result; it must equal the mean of the
// plain values within 1e-12, so averages may be taken on stored data.
TEST(Scramble, MeanOfStoredValuesUnscramblesToTheMeanOfPlainValues) {
  TStationRecord a, b;
  ScrambleStationData(SampleStation(0), a);
  ScrambleStationData(SampleStation(3.7), b);
  TStationRecord mean;
  for (int d = 1; d <= DaysInYear; ++d)
    for (auto m : {&TStationDay::TMin, &TStationDay::TMax, &TStationDay::RhMin, &TStationDay::RhMax, &TStationDay::Wind,
                   &TStationDay::NN, &TStationDay::EPan, &TStationDay::Pe})
      mean.Days[d].*m = (a.Days[d].*m + b.Days[d].*m) / 2;
  UnscrambleStationData(mean, mean);
  const TStationRecord pa = SampleStation(0), pb = SampleStation(3.7);
  for (int d = 1; d <= DaysInYear; ++d)
    for (int f = 0; f < 8; ++f)
      EXPECT_NEAR(Values(mean.Days[d], f), (Values(pa.Days[d], f) + Values(pb.Days[d], f)) / 2, 1e-12);
}

// A default record's days scramble to one single nonzero value, so the stored form of a value
// depends neither on its day nor on its field.
TEST(Scramble, AllZeroDaysGiveEqualNonZeroValues) {
  TStationRecord zero;
  TStationRecord stored;
  ScrambleStationData(zero, stored);
  std::set<double> values;
  for (int d = 1; d <= DaysInYear; ++d)
    for (int f = 0; f < 8; ++f)
      values.insert(Values(stored.Days[d], f));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NE(*values.begin(), 0.0);
  // Day 0 is not part of the year and stays as it was.
  EXPECT_EQ(stored.Days[0].TMin, 0.0);
}
