#include "persian/widgets/ReportEmblem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool Painted(const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 0; }

TEST(ReportEmblem, RowsOfAFieldStandOneUnderTheOtherWithClearGapsBetween) {
  // A field of four rows 6 high, 11 apart: rows at 74, 85, 96 and 107.
  TReportEmblem e;
  e.Size = 120;
  e.Field = TEmblemField{QRectF(10, 74, 100, 6), QColor(30, 120, 40), 4, 11};
  const QImage img = PaintEmblem(e);
  for (int r = 0; r < 4; ++r) {
    const int top = 74 + r * 11;
    EXPECT_EQ(img.pixel(60, top + 3), QColor(30, 120, 40).rgba()) << "row " << r;
    EXPECT_FALSE(Painted(img, 60, top + 8)) << "the gap under row " << r;
  }
  EXPECT_FALSE(Painted(img, 5, 77)) << "left of the field";
}

TEST(ReportEmblem, EveryPartIsPaintedWhereItsDescriptionPutsItAndNowhereElse) {
  struct Case {
    const char* part;
    TReportEmblem emblem;
    std::vector<QPoint> inside, outside;
  };
  TReportEmblem drop, sun, rays;
  drop.Drop = TEmblemDrop{QPointF(48, 6), QPointF(70, 36), QPointF(72, 56), 60, Qt::blue};
  sun.Sun = TEmblemSun{QPointF(48, 34), 18, 0, Qt::yellow};
  rays.Sun = TEmblemSun{QPointF(48, 34), 18, 30, Qt::yellow};
  const Case cases[] = {
      // The left side mirrors the right: as wide on both sides of the tip.
      {"drop", drop, {{48, 10}, {48, 58}, {32, 45}, {64, 45}}, {{48, 62}, {28, 45}, {68, 45}, {20, 20}}},
      {"sun", sun, {{48, 34}, {31, 34}, {65, 34}}, {{48, 6}, {48, 62}, {76, 34}}},
      // Rays reach 30 from the centre, the upright one ending at the top.
      {"rays", rays, {{48, 34}, {48, 6}, {48, 62}, {76, 34}, {20, 34}}, {{48, 1}, {48, 67}}},
  };
  for (const Case& c : cases) {
    const QImage img = PaintEmblem(c.emblem);
    for (QPoint at : c.inside)
      EXPECT_TRUE(Painted(img, at.x(), at.y())) << c.part << " at " << at.x() << "," << at.y();
    for (QPoint at : c.outside)
      EXPECT_FALSE(Painted(img, at.x(), at.y())) << c.part << " clear at " << at.x() << "," << at.y();
  }
}

}  // namespace
