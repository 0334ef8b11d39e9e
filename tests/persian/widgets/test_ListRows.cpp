// Rows of the Persian lists and combo boxes are tall enough for their font:
// what one row draws stays inside that row, so the next row's fill never
// paints over a word's final letter.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "persian/text/FontMapping.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_list.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

// Words whose last letter reaches below the line (final yeh, noon, jeem,
// ain, meem), and tall letters (kaf, gaf, lam with alef above).
const char* const kWords[] = {"سیب‌زمینی",
                              "آذربایجان‌شرقی",
                              "چغندرقند",
                              "اصفهان",
                              "گندم",
                              "هویج",
                              "لاله",
                              "کلزا",
                              "برنج"};

struct TFontCase {
  const char* family;
  int pixelSize;
};

void PrintTo(const TFontCase& c, std::ostream* os) { *os << c.family << " " << c.pixelSize << " px"; }

// The rectangle holding every pixel that `draw` changes on a blank image.
template <class Draw>
QRect Ink(QSize size, Draw draw) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    draw(p);
  }
  QRect ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 0) ink |= QRect(x, y, 1, 1);
  return ink;
}

class ListRows : public ::testing::TestWithParam<TFontCase> {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }
  static std::string Iran(const char* utf8) { return fromUnicode(utf8, TextCode::IranSystem); }
  QFont Font() const {
    QFont f(QString::fromLatin1(GetParam().family));
    f.setPixelSize(GetParam().pixelSize);
    return f;
  }
};

TEST_P(ListRows, EachRowsInkStaysInsideTheRow) {
  TnmListBox list;
  list.setFont(Font());
  list.SetColor(Qt::transparent);  // only the text leaves pixels
  list.resize(220, 400);
  for (const char* w : kWords)
    list.AddItem(Iran(w));
  list.show();
  const QSize size = list.viewport()->size();
  for (int i = 0; i < list.count(); ++i) {
    const QRect row = list.visualRect(list.model()->index(i, 0));
    ASSERT_FALSE(row.isEmpty());
    // The row's text alone, without its fill.
    const QRect ink = Ink(size, [&](QPainter& p) { list.DrawItem(p, i, row, false); });
    EXPECT_TRUE(row.contains(ink)) << kWords[i] << ": row " << row.top() << "-" << row.bottom() << ", ink " << ink.top()
                                   << "-" << ink.bottom();
  }
}

TEST_P(ListRows, ComboPopupRowsHoldTheirInkAndEveryItemShows) {
  QWidget window;
  window.resize(300, 100);
  TnmComboBox combo(&window);
  combo.setFont(Font());
  combo.SetColor(Qt::transparent);
  combo.setGeometry(10, 10, 200, 26);
  for (const char* w : kWords)
    combo.AddItem(Iran(w));
  window.show();
  combo.showPopup();
  QAbstractItemView* view = combo.view();
  const QSize size = view->viewport()->size();
  for (int i = 0; i < combo.count(); ++i) {
    const QRect row = view->visualRect(combo.model()->index(i, 0));
    const QRect ink = Ink(size, [&](QPainter& p) { combo.DrawItem(p, i, row, false); });
    EXPECT_TRUE(row.contains(ink)) << kWords[i];
    EXPECT_TRUE(view->viewport()->rect().contains(row)) << kWords[i] << " is cut by the popup";
  }
  combo.hidePopup();
}

INSTANTIATE_TEST_SUITE_P(FontsInUse, ListRows,
                         ::testing::Values(TFontCase{"Iran System", 14}, TFontCase{"Iran System", 13},
                                           TFontCase{"Iran System", 11}, TFontCase{"BSFarsiFont", 11}),
                         [](const ::testing::TestParamInfo<TFontCase>& info) {
                           std::string name = info.param.family;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name + std::to_string(info.param.pixelSize);
                         });

}  // namespace
