// Push buttons with an icon and a caption under the right-to-left application.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>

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

// Qt loads every image-format plugin it has the first time any picture is
// read, which is what a start-up that reads none avoids.
bool ImagePluginsLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST(PersianStyle, AMenuBarAndTheIconsAskedForReadNoPictureUntilDrawn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a fresh process, so no earlier test has read a picture.
  EXPECT_EXIT(
      {
        WidgetTestApp();
        QApplication::setStyle(new TPersianStyle);
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("a"));
        QPushButton button;
        button.setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
        const bool readBeforeDrawing = ImagePluginsLoaded();
        const bool drawn = !button.icon().pixmap(16, 16).isNull();
        std::exit(!readBeforeDrawing && drawn ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(PersianStyle, ItsIconsDrawAsTheStockOnesInEitherDirection) {
  WidgetTestApp();
  TPersianStyle style;
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ArrowLeft,
                                          QStyle::SP_DialogCloseButton, QStyle::SP_MessageBoxInformation};
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight})
    for (const QStyle::StandardPixmap icon : icons) {
      SCOPED_TRACE(int(icon));
      QStyleOption option;
      option.direction = direction;
      const QImage stock = style.baseStyle()->standardIcon(icon, &option).pixmap(32, 32).toImage();
      const QImage ours = style.standardIcon(icon, &option).pixmap(32, 32).toImage();
      ASSERT_FALSE(stock.isNull());
      EXPECT_EQ(ours, stock);
    }
  // The extension arrows point along the reading direction, so the two
  // directions differ and each was kept.
  QStyleOption rightToLeft, leftToRight;
  rightToLeft.direction = Qt::RightToLeft;
  leftToRight.direction = Qt::LeftToRight;
  EXPECT_NE(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft).pixmap(16, 16).toImage(),
            style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight).pixmap(16, 16).toImage());
}

}  // namespace
