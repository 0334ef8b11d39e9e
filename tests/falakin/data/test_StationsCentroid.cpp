// The mean position and height of listed stations of the current province.
#include "falakin/data/StationsCentroid.h"

#include <gtest/gtest.h>

#include "tests/support/TwoProvinces.h"

namespace {

class StationsCentroidTest : public TwoProvincesTest {
 protected:
  void SetUp() override {
    TwoProvincesTest::SetUp();
    // Two stations of P1 and one of P2, whose name is also used in P1.
    AddStation("P1", "a", 5130, 3500, 1001);
    AddStation("P1", "b", 5145, 3545, 1002);
    AddStation("P2", "c", 6000, 3000, 50);
    AddStation("P1", "c", 5100, 3600, 999);
    dm->tbOstan.FindKey({Variant("P1")});
  }

  void AddStation(const char* province, const char* name, int tol, int arz, int height) {
    dm->tbOstan.FindKey({Variant(province)});
    dm->tbmStation.Append();
    dm->tbmStation.FieldByName("Name") = name;
    dm->tbmStation.FieldByName("Tol") = tol;
    dm->tbmStation.FieldByName("Arz") = arz;
    dm->tbmStation.FieldByName("Height") = height;
    dm->tbmStation.Post();
  }

  double h = -1, tolDeg = -1, tolMin = -1, arzDeg = -1, arzMin = -1;
};

}  // namespace

TEST_F(StationsCentroidTest, MeanMinutesRoundHalfToEvenAndHeightIsTruncated) {
  StationsCentroid({"a", "B"}, h, tolDeg, tolMin, arzDeg, arzMin);
  EXPECT_EQ(tolDeg, 51);
  EXPECT_EQ(tolMin, 38) << "51 deg 37.5 min";
  EXPECT_EQ(arzDeg, 35);
  EXPECT_EQ(arzMin, 22) << "35 deg 22.5 min";
  EXPECT_EQ(h, 1001);
  EXPECT_EQ(dm->tbmStation.FieldByName("Name").AsString(), "b") << "left on the last station";
}

TEST_F(StationsCentroidTest, OnlyTheCurrentProvincesStationsCount) {
  StationsCentroid({"c"}, h, tolDeg, tolMin, arzDeg, arzMin);
  EXPECT_EQ(h, 999);
  EXPECT_EQ(tolDeg, 51);
  EXPECT_EQ(tolMin, 0);
  EXPECT_EQ(arzDeg, 36);
}

TEST_F(StationsCentroidTest, EmptyListGivesZerosAndAMissingNameRaises) {
  StationsCentroid({}, h, tolDeg, tolMin, arzDeg, arzMin);
  EXPECT_EQ((std::vector<double>{h, tolDeg, tolMin, arzDeg, arzMin}), std::vector<double>(5, 0.0));
  dm->tbmStation.Last();
  EXPECT_THROW(StationsCentroid({"a", "nowhere"}, h, tolDeg, tolMin, arzDeg, arzMin), EStationNotFound);
}
