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

// Each case is a set of stations (longitude, latitude as degrees x 100 +
// minutes) and the expected centroid; exact half-minutes go to the even
// neighbour, which a mean taken through fractions of a degree misses.
struct CentroidCase {
  std::vector<std::pair<int, int>> tolArz;
  int tolDeg, tolMin, arzDeg, arzMin;
};

TEST_F(StationsCentroidTest, HalfMinutesGoToEvenAndOtherMeansToTheNearestMinute) {
  const std::vector<CentroidCase> cases = {
      // Isfahan and Kashan: 51 deg 33.5 min, and exactly 33 deg 18 min.
      {{{5140, 3237}, {5127, 3359}}, 51, 34, 33, 18},
      // 25 deg 1.5 min goes up to 2, 25 deg 2.5 min goes down to 2.
      {{{2501, 2502}, {2502, 2503}}, 25, 2, 25, 2},
      // 26 deg 32.5 min and 51 deg 58.5 min both go down.
      {{{2632, 5158}, {2633, 5159}}, 26, 32, 51, 58},
      // Four stations: 40 deg 41.5 min and 30 deg 0.5 min.
      {{{4040, 3000}, {4041, 3000}, {4042, 3001}, {4043, 3001}}, 40, 42, 30, 0},
      // Three stations: 51 deg 33 1/3 min and 35 deg 8 2/3 min.
      {{{5140, 3500}, {5127, 3510}, {5133, 3516}}, 51, 33, 35, 9},
      // One degree boundary crossed by the mean: 50 deg 59 min and 51 deg 1 min.
      {{{5059, 3559}, {5101, 3601}}, 51, 0, 36, 0},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const CentroidCase& c = cases[k];
    std::vector<std::string> names;
    for (size_t i = 0; i < c.tolArz.size(); ++i) {
      names.push_back("case" + std::to_string(k) + "-" + std::to_string(i));
      AddStation("P1", names.back().c_str(), c.tolArz[i].first, c.tolArz[i].second, 1000);
    }
    StationsCentroid(names, h, tolDeg, tolMin, arzDeg, arzMin);
    EXPECT_EQ((std::vector<double>{tolDeg, tolMin, arzDeg, arzMin}),
              (std::vector<double>{double(c.tolDeg), double(c.tolMin), double(c.arzDeg), double(c.arzMin)}))
        << "case " << k;
  }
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
