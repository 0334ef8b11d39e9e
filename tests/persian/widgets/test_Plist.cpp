/*
 * Checks the Persian list and combo boxes: their default font and the byte code that follows it,
 * items kept byte for byte, and DrawItem's placement of text 4 pixels inside an item's right edge.
 * DrawItem is driven straight into offscreen images, where RightmostInk finds where the ink ends,
 * and the tests also check what DrawItem does past the last item, the order of the OnDrawItem hook
 * and the list's own fill, OnPaint after a repaint, and that Click follows only current-row
 * changes. A final test renders both controls in a right-to-left window and checks each row's ink
 * and background in the grabbed picture.
 */
#include "persian/widgets/Plist.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "persian/text/FontMapping.h"
#include "persian/widgets/FontCode.h"
#include "persian/widgets/RightAlignedText.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

// The application exists once for the suite, before any widget is made; Bs and Iran turn UTF-8
// words into the byte codes the controls hold.
class PersianLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }

  static std::string Bs(const char* utf8) { return fromUnicode(utf8, TextCode::BsFarsi); }
  static std::string Iran(const char* utf8) { return fromUnicode(utf8, TextCode::IranSystem); }

  // Rightmost column holding a pixel darker than the background in a row band.
  static int RightmostInk(const QImage& img, int top, int bottom) {
    // Scans whole columns from the right, so the first column with any pixel darker than mid-grey
    // in rows top to bottom-1 is the answer; -1 means no ink at all.
    for (int x = img.width() - 1; x >= 0; --x)
      for (int y = top; y < bottom; ++y)
        if (qGray(img.pixel(x, y)) < 128) return x;
    return -1;
  }
};

// ItemCode follows the font's family: setting Iran System switches it from BsFarsi to IranSystem.
TEST_F(PersianLists, CreatedOwnerDrawnInBsFarsiFont) {
  TPListBox list;
  TPComboBox combo;
  EXPECT_EQ(list.font().family(), "BSFarsiFont");
  EXPECT_EQ(combo.font().family(), "BSFarsiFont");
  EXPECT_FALSE(list.font().bold());
  EXPECT_EQ(list.ItemCode(), TextCode::BsFarsi);
  QFont f = list.font();
  f.setFamily("Iran System");
  list.setFont(f);
  EXPECT_EQ(list.ItemCode(), TextCode::IranSystem);
}

TEST_F(PersianLists, ItemsKeepTheirBytes) {
  TPListBox list;
  const std::string name = Iran("اصفهان");
  list.AddItem(name);
  list.AddItem(std::string("\x80\xFF\x20", 3));
  EXPECT_EQ(list.Item(0), name);
  EXPECT_EQ(list.Item(1), std::string("\x80\xFF\x20", 3));
  EXPECT_EQ(list.ItemCount(), 2);

  TPComboBox combo;
  combo.AddItem(name);
  combo.SetItemIndex(0);
  EXPECT_EQ(combo.Text(), name);
}

// The returned rectangle is the text's; for an item from 10 to 190, x plus width, which is one
// past its right edge, must be 186.
TEST_F(PersianLists, TextStandsFourPixelsInsideTheRightEdge) {
  // Whatever the text's length, its right end is 4 pixels left of the
  // item's right edge.
  TPListBox list;
  TPComboBox combo;
  for (const char* word : {"آب", "گندم آبی", "ایستگاه هواشناسی اصفهان شرق"}) {
    list.AddItem(Bs(word));
    combo.AddItem(Bs(word));
  }
  QImage img(200, 16, QImage::Format_RGB32);
  for (int i = 0; i < 3; ++i) {
    const QRect item(10, 0, 180, 16);
    {
      QPainter p(&img);
      const QRect t = list.DrawItem(p, i, item, false);
      EXPECT_EQ(t.x() + t.width(), item.x() + item.width() - 4) << i;
      EXPECT_EQ(t.y(), item.y());
    }
    {
      QPainter p(&img);
      const QRect t = combo.DrawItem(p, i, item, false);
      EXPECT_EQ(t.x() + t.width(), item.x() + item.width() - 4) << i;
    }
  }
  // With a width of 100 and text 30 wide, the left is 100 minus the 4-pixel inset minus 30, giving
  // 66.
  EXPECT_EQ(RightAlignedTextLeft(QRect(0, 0, 100, 16), 30), 66);
}

TEST_F(PersianLists, DrawnInkEndsAtTheInset) {
  TPListBox list;
  list.SetColor(ColorFromTColor(15269887));
  QFont f = list.font();
  f.setPixelSize(11);
  list.setFont(f);
  list.AddItem(Bs("گندم"));
  QImage img(120, 16, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    list.DrawItem(p, 0, QRect(0, 0, 120, 16), false);
  }
  // The text's advance ends at 116, so the last ink column may be at most 115 and, allowing up to
  // three blank bearing columns, at least 112.
  const int ink = RightmostInk(img, 0, 16);
  // The glyph's side bearing may leave a pixel or two blank inside the
  // advance, never ink beyond it.
  EXPECT_LE(ink, 120 - 4 - 1);
  EXPECT_GE(ink, 120 - 4 - 4);
  // The column right of the text, inside the inset, shows the list's colour, so the fill covers
  // the whole item.
  EXPECT_EQ(img.pixel(119, 8), ColorFromTColor(15269887).rgb());
}

// With no items, index 0 is past the end: DrawItem returns a null rectangle but still fills the
// item, checked at both ends and the middle.
TEST_F(PersianLists, IndexPastTheItemsLeavesFilledEmptyRectangle) {
  TPListBox list;
  list.SetColor(Qt::yellow);
  QImage img(60, 16, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  const QRect t = list.DrawItem(p, 0, QRect(0, 0, 60, 16), false);
  p.end();
  EXPECT_TRUE(t.isNull());
  for (int x : {0, 30, 59})
    EXPECT_EQ(img.pixel(x, 8), QColor(Qt::yellow).rgb());
}

// The hook paints the item red, yet column 0 ends up white, so the list's fill runs after the
// hook; the word's ink still reaches column 60 or beyond.
TEST_F(PersianLists, OwnItemPainterRunsFirstAndTextStillShows) {
  TPListBox list;
  list.SetColor(Qt::white);
  list.AddItem(Bs("جو"));
  int calls = 0;
  list.OnDrawItem = [&](TPListBox* sender, QPainter& p, int, const QRect& r, bool) {
    EXPECT_EQ(sender, &list);
    ++calls;
    p.fillRect(r, Qt::red);
  };
  QImage img(80, 16, QImage::Format_RGB32);
  {
    QPainter p(&img);
    list.DrawItem(p, 0, QRect(0, 0, 80, 16), false);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(img.pixel(0, 8), QColor(Qt::white).rgb()) << "the list's own fill comes after";
  EXPECT_GE(RightmostInk(img, 0, 16), 60);
}

TEST_F(PersianLists, OnPaintAfterEachRepaint) {
  TPListBox list;
  list.AddItem(Bs("ذرت"));
  int painted = 0;
  list.OnPaint = [&](TPListBox* sender) {
    EXPECT_EQ(sender, &list);
    ++painted;
  };
  list.resize(120, 60);
  // grab forces a paint; resizing may add more, so only at least one OnPaint is required.
  list.grab();
  EXPECT_GE(painted, 1);
}

// Setting the index from code raises no Click, while setCurrentRow, the path user input takes,
// raises exactly one.
TEST_F(PersianLists, ClickOnlyForThePersonsChoice) {
  TPListBox list;
  list.AddItem(Bs("الف"));
  list.AddItem(Bs("ب"));
  int clicks = 0;
  QObject::connect(&list, &TByteListBox::Click, [&] { ++clicks; });
  list.SetItemIndex(1);
  EXPECT_EQ(clicks, 0);
  list.setCurrentRow(0);  // as the keyboard or mouse does it
  EXPECT_EQ(clicks, 1);
}

TEST_F(PersianLists, LookAtListAndCombo) {
  QWidget w;
  w.setLayoutDirection(Qt::RightToLeft);
  w.resize(260, 150);
  TPListBox list(&w);
  list.setGeometry(10, 10, 160, 90);
  QFont f = list.font();
  f.setFamily("Iran System");
  f.setPixelSize(13);
  list.setFont(f);
  list.SetColor(ColorFromTColor(15400444));
  for (const char* s : {"گندم آبی", "جو", "چغندر قند", "ذرت علوفه‌ای"})
    list.AddItem(Iran(s));
  list.SetItemIndex(1);
  TPComboBox combo(&w);
  combo.setGeometry(10, 110, 160, 26);
  combo.SetColor(ColorFromTColor(15269887));
  combo.SetFontColor(Qt::blue);
  for (const char* s : {"پنمن مانتیث", "بلانی کریدل", "هارگریوز", "تشت تبخیر"})
    combo.AddItem(Bs(s));
  combo.SetItemIndex(0);
  w.show();
  const QString path = SaveLook(w, "plist");
  EXPECT_FALSE(path.isEmpty());
  // Each item drawn inside its own row, ending 4 pixels inside the row's
  // right edge; the closed combo shows its choice the same way.
  const QImage seen = w.grab().toImage();
  // Item rectangles are in viewport coordinates; this offset moves them into the grabbed window's
  // picture.
  const QPoint viewport = list.viewport()->mapTo(&w, QPoint(0, 0));
  int above = -1;
  for (int i = 0; i < list.count(); ++i) {
    const QRect row = list.visualItemRect(list.item(i)).translated(viewport);
    const QRect ink = InkIn(seen, row);
    ASSERT_FALSE(ink.isEmpty()) << "item " << i;
    // Each row's ink must end within 2 pixels of the row's last column less the inset, and each
    // row's ink must start below the row before, so the items stay in order.
    EXPECT_NEAR(ink.right(), row.x() + row.width() - 1 - ItemTextRightInset, 2) << "item " << i;
    EXPECT_GT(ink.top(), above) << "items top to bottom in their order";
    above = ink.bottom();
    // The chosen row in the selection colour, the others in the list's own.
    const QColor back = seen.pixelColor(row.left() + 2, row.center().y());
    // Sampled 2 pixels in from the row's left, clear of the right-aligned text: row 1, the chosen
    // one, shows the highlight colour, the others the list's colour.
    EXPECT_EQ(back, i == 1 ? list.palette().color(QPalette::Active, QPalette::Highlight) : ColorFromTColor(15400444))
        << "item " << i;
  }
  const QRect box = RectIn(w, combo);
  // Only the right half of the closed combo, 3 pixels in from top and bottom, is searched, since
  // the choice is drawn from the right.
  const QRect chosen = InkIn(seen, box.adjusted(box.width() / 2, 3, -1, -3));
  EXPECT_FALSE(chosen.isEmpty()) << "the chosen method shows at the right of the closed combo";
  EXPECT_GT(PixelsTowards(seen, chosen, ColorFromTColor(15269887), Qt::blue), 10) << "in the combo's font colour";
  EXPECT_EQ(InkOutside(seen, {RectIn(w, list), box}), 0) << "a control painted beyond its rectangle";
  // The popup is opened only to save its look, then closed again.
  combo.showPopup();
  SaveLook(*combo.view()->window(), "pcombo-popup");
  combo.hidePopup();
}

}  // namespace
