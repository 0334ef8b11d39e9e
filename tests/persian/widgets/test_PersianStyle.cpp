// Push buttons with an icon and a caption under the right-to-left application.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include "WidgetTestApp.h"
#include "persian/widgets/PersianStyle.h"

namespace {

struct TSpan {
  int First = 10000, Last = -1;
  void Take(int x) { First = std::min(First, x), Last = std::max(Last, x); }
};

// Where the blue icon and the dark caption stand across the button.
void Measure(const QImage& shown, TSpan& icon, TSpan& text) {
  for (int y = 4; y < shown.height() - 4; ++y)
    for (int x = 4; x < shown.width() - 4; ++x) {
      const QColor c = shown.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
        icon.Take(x);
      else if (qGray(c.rgb()) < 90)
        text.Take(x);
    }
}

TEST(PersianStyle, IconAndCaptionStandTogetherInTheMiddleTheIconOnTheReadingStart) {
  WidgetTestApp();
  TPersianStyle style;
  QPixmap blue(16, 16);
  blue.fill(QColor(0, 0, 255));
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    QPushButton button;
    button.setStyle(&style);
    button.setLayoutDirection(direction);
    button.setIcon(QIcon(blue));
    button.setText(QString::fromUtf8("\u202D\uFE9D\uFEED\uFEAE\uFEA7\u202C"));
    button.resize(160, 34);
    TSpan icon, text;
    Measure(button.grab().toImage(), icon, text);
    ASSERT_GE(icon.Last, 0);
    ASSERT_GE(text.Last, 0);
    if (direction == Qt::RightToLeft)
      EXPECT_LT(text.Last, icon.First);
    else
      EXPECT_LT(icon.Last, text.First);
    const int group = std::min(icon.First, text.First), groupEnd = std::max(icon.Last, text.Last);
    EXPECT_LE(std::max(icon.First, text.First) - std::min(icon.Last, text.Last), 12) << "apart";
    EXPECT_NEAR(group, button.width() - 1 - groupEnd, 6) << "centred";
  }
}

}  // namespace
