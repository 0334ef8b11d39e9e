// Station averaging over the data module's station tables.
#include <gtest/gtest.h>

#include <memory>

#include "falakin/water/StationClimate.h"
#include "falakin/water/WaterErrors.h"
#include "tests/support/TwoProvinces.h"

namespace {

// Builds on the two-province fixture: SetUp fills province P1 with the full-year stations a and b
// and the 300-day station short, and P2 with c, all written through the module's tables.
class StationClimateTablesTest : public TwoProvincesTest {
 protected:
  void SetUp() override {
    TwoProvincesTest::SetUp();
    AddStation("P1", "a", 10, DaysInYear);
    AddStation("P1", "b", 20, DaysInYear);
    AddStation("P2", "c", 30, 1);  // never reached: another province
    AddStation("P1", "short", 40, 300);
    // Leaves P1 as the selected province; the tests expect only its stations to be found.
    dm->tbOstan.FindKey({Variant("P1")});
  }

  // Day i of a station holds base + i in TMin and base + field number in the
  // others, stored scrambled as the station editor stores them.
  void AddStation(const char* province, const char* name, double base, int rows) {
    // The province is selected before appending so that the new station falls under it; the daily
    // rows posted after it are expected to belong to that station.
    dm->tbOstan.FindKey({Variant(province)});
    dm->tbmStation.Append();
    dm->tbmStation.FieldByName("Name") = name;
    dm->tbmStation.Post();
    for (int i = 1; i <= rows; ++i) {
      dm->tbdStation.Append();
      dm->tbdStation.FieldByName("TMin") = ScrambleValue(base + i);
      dm->tbdStation.FieldByName("TMax") = ScrambleValue(base + 2);
      dm->tbdStation.FieldByName("RhMin") = ScrambleValue(base + 3);
      dm->tbdStation.FieldByName("RhMax") = ScrambleValue(base + 4);
      dm->tbdStation.FieldByName("Wind") = ScrambleValue(base + 5);
      dm->tbdStation.FieldByName("NN") = ScrambleValue(base + 6);
      dm->tbdStation.FieldByName("EPan") = ScrambleValue(base + 7);
      dm->tbdStation.FieldByName("Pe") = ScrambleValue(base + 8);
      dm->tbdStation.Post();
    }
  }
};

}  // namespace

TEST_F(StationClimateTablesTest, AveragesTheListedStationsOfTheProvince) {
  TStationRecord stored, plain;
  // Asking for B finds station b, so names are expected to match regardless of case. The mean of
  // bases 10 and 20 is 15, which gives TMin 15 + i, TMax 17 and Pe 23.
  AverageStationClimate({"a", "B"}, 1500, 20, 35, stored);
  UnscrambleStationData(stored, plain);
  EXPECT_EQ(plain.Height, 1500);
  EXPECT_EQ(plain.SiteLatDeg, 35);
  EXPECT_EQ(plain.SiteLatMin, 20);
  EXPECT_EQ(plain.Name, "");
  for (int i : {1, 180, 365}) {
    EXPECT_NEAR(plain.Days[i].TMin, 15 + i, 1e-9) << i;
    EXPECT_NEAR(plain.Days[i].TMax, 17, 1e-9);
    EXPECT_NEAR(plain.Days[i].RhMin, 18, 1e-9);
    EXPECT_NEAR(plain.Days[i].RhMax, 19, 1e-9);
    EXPECT_NEAR(plain.Days[i].Wind, 20, 1e-9);
    EXPECT_NEAR(plain.Days[i].NN, 21, 1e-9);
    EXPECT_NEAR(plain.Days[i].EPan, 22, 1e-9);
    EXPECT_NEAR(plain.Days[i].Pe, 23, 1e-9);
  }
  EXPECT_EQ(dm->tbmStation.FieldByName("Name").AsString(), "b") << "left on the last station";
}

TEST_F(StationClimateTablesTest, RefusesStationsItCannotAverage) {
  struct Case {
    std::vector<std::string> names;
    const char* station;
  } cases[] = {
      {{"a", "zz"}, "zz"},       // not a station at all
      {{"c"}, "c"},              // a station of another province
      {{"a", "short"}, "short"}  // only 300 daily rows
  };
  for (const Case& c : cases) {
    TStationRecord result;
    // -7 is never a computed height here, so it shows whether anything was written to the result,
    // even when a good station such as a is read first.
    result.Height = -7;
    try {
      AverageStationClimate(c.names, 1500, 20, 35, result);
      ADD_FAILURE() << c.station;
    } catch (const EStationData& e) {
      EXPECT_EQ(e.Station, c.station);
    }
    EXPECT_EQ(result.Height, -7) << c.station;
  }
  TStationRecord result;
  // An empty list of names raises the same error as an empty list of records.
  EXPECT_THROW(AverageStationClimate({}, 1500, 20, 35, result), EEmptyStationList);
}
