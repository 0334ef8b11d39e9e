/*
 * Tests TExtStringGrid and its free text helpers: wrapping, line trimming and text alignment. The
 * pure-function tests use a measure of 10 pixels per byte and 16-pixel lines, so every break and
 * width can be worked out by hand. The paint tests call DrawCell directly into an image through
 * PaintCell and then read pixels from it. The event tests send synthetic mouse events to the
 * viewport and record each callback as a string for comparison. Every test builds its own grid and
 * shares the one QApplication that WidgetTestApp creates.
 */
#include "persian/widgets/EStringGrid.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

#include "persian/text/FontMapping.h"
#include "persian/widgets/FontCode.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

class ExtStringGrid : public ::testing::Test {
 protected:
  // Widgets can only be built once a QApplication exists, so the shared application is made before
  // any test in the suite runs.
  static void SetUpTestSuite() { WidgetTestApp(); }

  // Paints one cell of `g` alone into an image of the cell's size.
  static QImage PaintCell(TExtStringGrid& g, int c, int r, TGridDrawState state, QSize size = {60, 40}) {
    // The image starts black, and Ink counts anything with a gray level under 200 as ink. A cell
    // background that failed to cover the whole rectangle would therefore widen every measured ink
    // bound.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // The cell is painted at the origin, so image pixels and cell coordinates are the same.
    g.DrawCell(p, c, r, QRect(QPoint(0, 0), size), state);
    return img;
  }

  // Ink bounds (pixels visibly darker than the white cell) inside `area`.
  static QRect Ink(const QImage& img, const QRect& area) {
    // The bounds grow by uniting one-pixel rectangles and stay empty when no pixel passes. Unlike
    // InkIn, `area` is not clipped to the image, so callers keep it inside the cell image.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(img.pixel(x, y)) < 200) ink |= QRect(x, y, 1, 1);
    return ink;
  }

  static void Move(TExtStringGrid& g, QPoint pos) {
    // The position is in viewport coordinates, the same ones CellRect returns. No button is held,
    // so this is a plain hover move.
    QMouseEvent ev(QEvent::MouseMove, pos, g.viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &ev);
  }
};

TEST_F(ExtStringGrid, FreshGrid) {
  TExtStringGrid g;
  EXPECT_EQ(g.ColCount(), 5);
  EXPECT_EQ(g.RowCount(), 5);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_FALSE(g.DefaultDrawing());
  EXPECT_FALSE(g.Options() & goRangeSelect);
  EXPECT_EQ(g.AlignHoriz(), a_left);
  EXPECT_EQ(g.AlignVert(), a_top);
  EXPECT_EQ(g.LockedCell().BackColor, ColorFromTColor(32768));
  for (int c = 0; c < 5; ++c) {
    TColumnProperties& p = g.GetColumnProperties(c);
    EXPECT_TRUE(p.ParentFont && p.ParentColor() && p.ParentAlign() && !p.Locked);
  }
  // Columns are numbered 0 to 4, so index 5 is the first one past the end and throws
  // std::out_of_range.
  EXPECT_THROW(g.GetColumnProperties(5), std::out_of_range);

  int drawn = 0;
  g.OnAfterDrawCell = [&](TExtStringGrid*, int, int, const QRect&, TGridDrawState) { ++drawn; };
  // At 400x200 the whole 5x5 grid is on screen. grab() then paints it offscreen, sending each of
  // the 25 cells through DrawCell and its after-draw hook.
  g.resize(400, 200);
  g.grab();
  EXPECT_EQ(drawn, 25) << "every cell through DrawCell";
}

TEST_F(ExtStringGrid, FixedCountsPutTheCurrentCellAtTheFirstOrdinaryCell) {
  // A changed fixed count puts the current cell at the first ordinary cell
  // (the result windows' grids have none fixed: the top-left cell); an
  // unchanged one leaves it where it was.
  struct Case {
    int fixedCols, fixedRows, col, row;
  };
  // The current cell is always set to 3,3 first. {1,1} matches the default counts and leaves 3,3
  // alone. The other cases move it to the first ordinary cell: 0,0, then 0,1, then 2,0.
  for (const Case& c : std::vector<Case>{{1, 1, 3, 3}, {0, 0, 0, 0}, {0, 1, 0, 1}, {2, 0, 2, 0}}) {
    TExtStringGrid g;
    g.SetCurrentCell(3, 3);
    g.SetFixedCols(c.fixedCols);
    g.SetFixedRows(c.fixedRows);
    EXPECT_EQ(g.Col(), c.col) << c.fixedCols << "," << c.fixedRows;
    EXPECT_EQ(g.Row(), c.row) << c.fixedCols << "," << c.fixedRows;
  }
}

TEST_F(ExtStringGrid, GrowingAndShrinkingColumns) {
  TExtStringGrid g;
  for (int c = 0; c < 5; ++c)
    g.Cells(c, 1) = "c" + std::to_string(c);
  g.GetColumnProperties(1).SetAlignHoriz(a_right);

  // Columns 5 to 9 are new and follow the grid's settings, so they report a_left even though
  // column 1 was set to a_right.
  g.SetColCount(10);
  EXPECT_EQ(g.ColCount(), 10);
  for (int c = 5; c < 10; ++c) {
    EXPECT_TRUE(g.GetColumnProperties(c).ParentAlign());
    EXPECT_EQ(g.GetColumnProperties(c).AlignHoriz(), a_left);
  }

  // Shrinking to 2 columns drops columns 2 to 4 along with their property objects. Growing back to
  // 5 makes fresh, empty ones, while columns 0 and 1 keep their text and alignment.
  g.SetColCount(2);
  EXPECT_THROW(g.GetColumnProperties(2), std::out_of_range);
  g.SetColCount(5);
  EXPECT_EQ(std::string(g.Cells(0, 1)), "c0");
  EXPECT_EQ(std::string(g.Cells(1, 1)), "c1");
  EXPECT_EQ(g.GetColumnProperties(1).AlignHoriz(), a_right) << "kept columns keep their settings";
  for (int c = 2; c < 5; ++c) {
    EXPECT_EQ(std::string(g.Cells(c, 1)), "") << c;
    EXPECT_TRUE(g.GetColumnProperties(c).ParentAlign()) << "new column objects";
  }
}

TEST_F(ExtStringGrid, ShrinkingRowsEmptiesOnlyTheDroppedRow) {
  TExtStringGrid g;
  g.SetRowCount(31);
  for (int r = 0; r < 31; ++r)
    g.Cells(1, r) = std::to_string(r);
  // Dropping from 31 rows to 30 and back clears only row 30. Rows 0 to 29 keep the numbers written
  // into them.
  g.SetRowCount(30);
  EXPECT_EQ(g.RowCount(), 30);
  g.SetRowCount(31);
  EXPECT_EQ(std::string(g.Cells(1, 30)), "");
  for (int r = 0; r < 30; ++r)
    EXPECT_EQ(std::string(g.Cells(1, r)), std::to_string(r));
}

TEST_F(ExtStringGrid, CoordinatesOutsideTheGrid) {
  TExtStringGrid g;
  g.CheckCoords(0, 0);
  g.CheckCoords(4, 4);
  // Each case is one step past the valid 0..4 range in a single coordinate, on either side.
  const std::vector<std::pair<int, int>> outside = {{5, 2}, {2, 5}, {-1, 0}, {0, -1}};
  for (auto [c, r] : outside) {
    try {
      g.CheckCoords(c, r);
      ADD_FAILURE() << c << "," << r;
    } catch (const EOutOfRange& e) {
      // The message carries the coordinates as given, column first, for example "Grid coords [5,2]
      // out of range".
      EXPECT_EQ(std::string(e.what()),
                "Grid coords [" + std::to_string(c) + "," + std::to_string(r) + "] out of range");
    }
  }
  // The bounds check happens in Cells itself, before any assignment can happen.
  EXPECT_THROW(g.Cells(5, 0) = "x", EOutOfRange);
  EXPECT_THROW(g.Cell(0, 5), EOutOfRange);
}

TEST_F(ExtStringGrid, WrapsAtBlanksAndLineEnds) {
  // Every byte measures 10 pixels, so a string's width is ten times its length.
  const TTextMeasure tenEach = [](std::string_view s) { return int(s.size()) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
    int widest;
  };
  // With width 75, "aaa bbb" is 70 and fits, but adding " ccc" makes 110, so "ccc" moves to a new
  // line. With width 65 even "aaa bbb" is too wide, so each word stands alone and the widest line
  // is 30. A word wider than the limit stays whole, and Width then reports its 100. CR LF breaks a
  // line. Empty text still gives one empty line, 16 high.
  const std::vector<Case> cases = {
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}, 70},
      {"aaa bbb ccc", 65, {"aaa", "bbb", "ccc"}, 30},
      {"aaa bbb ccc", 200, {"aaa bbb ccc"}, 110},
      {"aaaaaaaaaa b", 50, {"aaaaaaaaaa", "b"}, 100},  // a long word stays whole
      {"ab\r\ncd", 200, {"ab", "cd"}, 20},
      {"", 50, {""}, 0},
  };
  for (const Case& c : cases) {
    const TCellText t = WrapCellText(c.text, c.width, tenEach, 16);
    EXPECT_EQ(t.Lines, c.lines) << c.text << " / " << c.width;
    EXPECT_EQ(t.Width, c.widest) << c.text;
    // Height is always 16 times the number of lines.
    EXPECT_EQ(t.Height, 16 * int(c.lines.size())) << c.text;
  }
}

TEST_F(ExtStringGrid, TextOptionsShapeTheDrawnLines) {
  const TTextMeasure tenEach = [](std::string_view s) { return int(s.size()) * 10; };
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    int width, height;
    TTextAttrs options;
    V lines;
  };
  // Width 35 fits one 3-letter word per line. Height 40 holds two whole 16-pixel lines (32). By
  // default the third line is kept even though it overflows, while EditControl drops it.
  // EndEllipsis cuts 100 pixels down to "aaa..." at exactly 60, and leaves the 50-pixel "aaaaa"
  // untouched. ExpandTabs turns the tab into seven spaces, so "b" starts at column 8.
  const std::vector<Case> cases = {
      {"aaa bbb ccc", 35, 40, {}, V{"aaa", "bbb", "ccc"}},  // a third line overflows
      {"aaa bbb ccc", 35, 40, {TTextAttr::EditControl}, V{"aaa", "bbb"}},
      {"aaaaaaaaaa", 60, 40, {TTextAttr::EndEllipsis}, V{"aaa..."}},
      {"aaaaa", 60, 40, {TTextAttr::EndEllipsis}, V{"aaaaa"}},
      {"a\tb", 200, 40, {}, V{"a\tb"}},
      {"a\tb", 200, 40, {TTextAttr::ExpandTabs}, V{"a       b"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellTextLines(c.text, c.width, c.height, tenEach, 16, c.options), c.lines) << c.text;
}

TEST_F(ExtStringGrid, AlignmentMovesTheTextRectangle) {
  // R spans x 10..59 and y 20..50.
  const QRect R(10, 20, 50, 31);  // 31 high: odd slack for a 16-high text
  struct Case {
    TExtHAlign h;
    TExtVAlign v;
    int width, height;
    QRect expected;
  };
  // a_right moves only the left edge: 10 + 50 − 20 = 40. a_center has 29 pixels of slack and trims
  // 14 from each side, giving 24..45, which is 22 wide. a_middle has 15 pixels of slack and trims
  // 7 from top and bottom, giving 27..43. a_bottom starts at 20 + 31 − 16 = 35. A text larger than
  // the cell leaves R unchanged.
  const std::vector<Case> cases = {
      {a_left, a_top, 20, 16, R},
      {a_right, a_top, 20, 16, QRect(40, 20, 20, 31)},
      {a_center, a_top, 21, 16, QRect(24, 20, 22, 31)},
      {a_left, a_middle, 20, 16, QRect(10, 27, 50, 17)},  // 15 slack: 7 above, 8 below
      {a_left, a_bottom, 20, 16, QRect(10, 35, 50, 16)},
      {a_right, a_bottom, 80, 40, R},  // larger than the cell: stays put
  };
  for (const Case& c : cases) {
    const QRect got = AlignCellTextRect(R, c.width, c.height, c.h, c.v);
    EXPECT_EQ(got, c.expected) << c.h << "," << c.v;
    if (c.v == a_middle) {
      const int above = got.top() - R.top();
      // For the a_middle case, above is 27 − 20 = 7 and below is 50 − 27 − 16 + 1 = 8.
      const int below = (R.bottom() - got.top() - c.height + 1);
      EXPECT_EQ(below - above, 1) << "the extra pixel goes below";
    }
  }
}

TEST_F(ExtStringGrid, TextStartsTwoPixelsInsideOrdinaryAndFixedCells) {
  TExtStringGrid g;
  QFont f("Nazli");
  f.setPixelSize(13);
  g.setFont(f);
  g.SetColor(Qt::white);
  g.SetFixedColor(Qt::white);
  g.SetFontColor(Qt::black);
  g.Cells(0, 0) = "8";  // fixed
  g.Cells(1, 1) = "8";  // ordinary
  // The expected glyph is measured on the string the grid actually draws for "8" in this font's
  // text code, not on the stored bytes.
  const QString drawn = QString::fromUtf8(DrawnText("8", TextCodeOfFont(f)));
  const QFontMetrics fm(f);
  // The tight bounding rect is relative to the pen origin on the baseline. Its top is negative, so
  // the ink top sits at the 2-pixel inset plus the ascent plus glyph.top().
  const QRect glyph = fm.tightBoundingRect(drawn);
  for (auto [c, r, fixed] : {std::tuple{0, 0, true}, std::tuple{1, 1, false}}) {
    TGridDrawState st;
    st.Fixed = fixed;
    const QImage img = PaintCell(g, c, r, st);
    // The area skips the two outer pixels on each side, where edges and grid lines are drawn. A
    // tolerance of 1 allows for antialiasing.
    const QRect ink = Ink(img, QRect(2, 2, 56, 36));
    EXPECT_NEAR(ink.left(), 2 + glyph.left(), 1) << c;
    EXPECT_NEAR(ink.top(), 2 + fm.ascent() + glyph.top(), 1) << c;
  }

  // a_right: the right end of the line 2 pixels inside the right edge.
  g.GetColumnProperties(1).SetAlignHoriz(a_right);
  const QImage img = PaintCell(g, 1, 1, {});
  const QRect ink = Ink(img, QRect(2, 2, 56, 36));
  const int advance = fm.horizontalAdvance(drawn);
  // The line ends 2 pixels inside the right edge, so the pen starts at 58 − advance and the ink
  // ends at that start plus glyph.right(). The +1 on both sides turns QRect's inclusive right into
  // an edge.
  EXPECT_NEAR(ink.right() + 1, 60 - 2 - advance + glyph.right() + 1, 1);
}

TEST_F(ExtStringGrid, SelectionAndFocusColours) {
  const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  struct Case {
    bool selected, focused;
    TGridOptions extra;
    bool highlighted;
  };
  // A selected cell takes the highlight colour unless the grid has focus. Focus shows normal
  // colours unless goDrawFocusSelected or goRowSelect is set. An unselected cell always keeps the
  // grid colour.
  const std::vector<Case> cases = {
      {true, false, 0, true},  // selected, grid unfocused
      {true, true, 0, false},  // focused: normal colours
      {true, true, goDrawFocusSelected, true},
      {true, true, goRowSelect, true},
      {false, false, 0, false},
  };
  for (const Case& c : cases) {
    TExtStringGrid g;
    g.SetColor(Qt::yellow);
    g.SetOptions(g.Options() | c.extra);
    TGridDrawState st;
    st.Selected = c.selected;
    st.Focused = c.focused;
    const QImage img = PaintCell(g, 1, 1, st);
    // Pixel 50,30 lies inside the empty cell, clear of its edges and of any focus frame.
    EXPECT_EQ(QColor(img.pixel(50, 30)), c.highlighted ? highlight : QColor(Qt::yellow))
        << c.selected << c.focused << c.extra;
    if (c.focused && !c.highlighted) {
      // A focused cell drawn in normal colours gets a dotted focus rectangle. Any non-yellow pixel
      // in column 0, rows 5 to 24, shows that it is there.
      bool dotted = false;
      for (int y = 5; y < 25; ++y)
        dotted |= QColor(img.pixel(0, y)) != QColor(Qt::yellow);
      EXPECT_TRUE(dotted) << "focus rectangle";
    }
  }
}

TEST_F(ExtStringGrid, LockedColumns) {
  TExtStringGrid g;
  g.SetColor(Qt::white);
  g.GetColumnProperties(2).Locked = true;
  g.LockedCell().SetForeColor(Qt::white);
  // The white fore colour is on a white grid. Only a cell whose text is drawn as visible ink can
  // show whether the locked colour was used.
  g.Cells(2, 1) = std::string(6, '\x84');  // a tatweel line: ink in the font colour

  const auto anyPixel = [](const QImage& img, auto pred) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (pred(QColor(img.pixel(x, y)))) return true;
    return false;
  };
  const auto nearWhite = [](QColor c) { return qGray(c.rgb()) > 220; };
  const auto nearBlack = [](QColor c) { return qGray(c.rgb()) < 30; };

  QImage img = PaintCell(g, 2, 1, {});
  // A locked cell paints its own green background instead of the grid's white.
  EXPECT_EQ(QColor(img.pixel(50, 30)), QColor(0, 128, 0)) << "green by default";
  EXPECT_TRUE(anyPixel(img, nearWhite)) << "text in the locked font colour";
  // No near-black pixel means the grid's own font colour was not used for the locked text.
  EXPECT_FALSE(anyPixel(img, nearBlack));

  // With UseLockedFont set, the colour comes from LockedFont (black) instead of the white fore
  // colour.
  g.LockedCell().UseLockedFont = true;
  g.LockedCell().LockedFont.Color = Qt::black;
  img = PaintCell(g, 2, 1, {});
  EXPECT_TRUE(anyPixel(img, nearBlack)) << "all of the locked font";

  TGridDrawState selected;
  selected.Selected = true;
  // Selection still wins over the locked background.
  img = PaintCell(g, 2, 1, selected);
  EXPECT_EQ(QColor(img.pixel(50, 30)), QApplication::palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(ExtStringGrid, FixedCellsHaveRaisedEdgesOnFixedColour) {
  TExtStringGrid g;
  g.SetFixedColor(Qt::gray);
  TGridDrawState st;
  st.Fixed = true;
  const QImage img = PaintCell(g, 0, 0, st);
  // The body uses the fixed colour. The left edge takes the palette's Light colour and the right
  // edge its Dark colour, which gives a raised look.
  EXPECT_EQ(QColor(img.pixel(30, 30)), QColor(Qt::gray));
  EXPECT_EQ(img.pixel(0, 20), g.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(img.pixel(59, 20), g.palette().color(QPalette::Dark).rgb());
}

TEST_F(ExtStringGrid, AfterDrawCellGetsTheFullRectangle) {
  TExtStringGrid g;
  std::vector<std::tuple<int, int, QRect>> seen;
  // During painting the callback gets the grid itself and a live Canvas.
  g.OnAfterDrawCell = [&](TExtStringGrid* s, int c, int r, const QRect& rect, TGridDrawState) {
    EXPECT_EQ(s, &g);
    EXPECT_NE(s->Canvas(), nullptr);
    seen.emplace_back(c, r, rect);
  };
  g.resize(400, 200);
  g.grab();
  ASSERT_FALSE(seen.empty());
  for (auto& [c, r, rect] : seen)
    EXPECT_EQ(rect, g.CellRect(c, r)) << c << "," << r;
  // The default cell size is 64x24.
  EXPECT_EQ(g.CellRect(1, 1).size(), QSize(64, 24));
}

TEST_F(ExtStringGrid, UpdateCounterHoldsPaintingBack) {
  TExtStringGrid g;
  g.resize(400, 200);
  g.show();
  // The first paint runs before counting starts, so only repaints made later are counted.
  QCoreApplication::processEvents();
  int drawn = 0;
  g.OnAfterDrawCell = [&](TExtStringGrid*, int, int, const QRect&, TGridDrawState) { ++drawn; };

  g.BeginUpdate();
  g.Cells(1, 1) = "x";
  QCoreApplication::processEvents();
  // While the update count is above zero, even a forced repaint draws no cell.
  g.viewport()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(drawn, 0);

  g.EndUpdate();
  QCoreApplication::processEvents();
  // EndUpdate only lowers the counter; the next repaint is what draws again.
  EXPECT_EQ(drawn, 0) << "EndUpdate alone does not repaint";
  EXPECT_EQ(g.UpdateCount(), 0);
  // A second EndUpdate with no matching BeginUpdate leaves the counter at 0 instead of going
  // negative.
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 0);

  g.viewport()->repaint();
  EXPECT_GT(drawn, 0);
}

TEST_F(ExtStringGrid, EnterAndLeavePerCell) {
  TExtStringGrid g;
  g.resize(600, 300);  // room beyond the last cell
  g.show();
  std::vector<std::string> events;
  g.OnMouseEnter = [&](TExtStringGrid*, Qt::KeyboardModifiers, int x, int y) {
    events.push_back("enter " + std::to_string(x) + "," + std::to_string(y));
  };
  g.OnMouseLeave = [&](TExtStringGrid*, Qt::KeyboardModifiers, int x, int y) {
    events.push_back("leave " + std::to_string(x) + "," + std::to_string(y));
  };
  const QRect c11 = g.CellRect(1, 1), c21 = g.CellRect(2, 1);
  Move(g, c11.center());
  // Moving within one cell fires nothing more than the first enter.
  Move(g, c11.center() + QPoint(3, 2));  // same cell
  EXPECT_EQ(events, std::vector<std::string>{"enter 1,1"});

  Move(g, c21.center());
  // Crossing into another cell fires a leave for the old cell before the enter for the new one.
  EXPECT_EQ(events, (std::vector<std::string>{"enter 1,1", "leave 1,1", "enter 2,1"}));

  events.clear();
  const QRect last = g.CellRect(4, 4);
  // A point past the last cell is in no cell, so only a leave is reported.
  Move(g, QPoint(last.right() + 40, last.bottom() + 40));
  EXPECT_EQ(events, std::vector<std::string>{"leave 2,1"});

  events.clear();
  QEvent leave(QEvent::Leave);
  // No cell is current any more, so a Qt Leave event on the viewport reports nothing.
  QCoreApplication::sendEvent(g.viewport(), &leave);
  EXPECT_TRUE(events.empty());
}

TEST_F(ExtStringGrid, ClicksTellFixedCellsFromOthers) {
  TExtStringGrid g;
  g.resize(400, 200);
  g.show();
  std::vector<std::string> clicks;
  g.OnCellClick = [&](TExtStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int cx, int cy) {
    clicks.push_back("cell " + std::to_string(cx) + "," + std::to_string(cy));
  };
  g.OnFixedCellClick = [&](TExtStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int cx, int cy) {
    clicks.push_back("fixed " + std::to_string(cx) + "," + std::to_string(cy));
  };
  // 2,3 is an ordinary cell. 0,2 is in the fixed column and 3,0 is in the fixed row.
  for (QPoint cell : {QPoint(2, 3), QPoint(0, 2), QPoint(3, 0)}) {
    const QPoint pos = g.CellRect(cell.x(), cell.y()).center();
    // Both press and release are sent, so the grid sees a whole click.
    QMouseEvent press(QEvent::MouseButtonPress, pos, g.viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, g.viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(g.viewport(), &release);
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"cell 2,3", "fixed 0,2", "fixed 3,0"}));
  EXPECT_EQ(g.Col(), 2);
  // The fixed-cell clicks that came last did not move the current cell from 2,3.
  EXPECT_EQ(g.Row(), 3) << "a fixed cell never becomes the current cell";
}

TEST_F(ExtStringGrid, LookAtResultGrid) {
  // Laid out as the irrigation result window lays out its grid.
  QWidget w;
  w.setLayoutDirection(Qt::RightToLeft);
  w.resize(540, 150);
  TExtStringGrid g(&w);
  // The window is right-to-left, and this grid has no fixed rows or columns.
  g.setGeometry(5, 5, 530, 140);
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  g.SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  g.SetDefaultRowHeight(20);
  QFont f("BSFarsiFont");
  f.setPixelSize(11);
  g.setFont(f);
  // The row-0 headings are plain ordinary cells here.
  g.SetColor(ColorFromTColor(15400444));
  g.SetFontColor(Qt::blue);
  g.SetColCount(10);
  g.SetRowCount(5);
  const int widths[] = {40, 40, 40, 40, 40, 43, 43, 90, 28, 75};
  for (int c = 0; c < 10; ++c)
    g.SetColWidths(c, widths[c]);
  const char* heads[] = {"کل", "آبان", "مهر", "شهریور", "مرداد", "تیر", "خرداد", "روش آبیاری", "ردیف", "نام محصول"};
  for (int c = 0; c < 10; ++c)
    g.Cells(c, 0) = fromUnicode(heads[c], TextCode::BsFarsi);
  g.GetColumnProperties(7).SetAlignHoriz(a_right);
  g.GetColumnProperties(9).SetAlignHoriz(a_right);
  for (int r = 1; r < 5; ++r) {
    for (int c = 0; c < 7; ++c)
      g.Cells(c, r) = std::to_string(100 * r + 7 * c);
    g.Cells(7, r) = fromUnicode("نشتی با جویچه", TextCode::BsFarsi);
    g.Cells(8, r) = std::to_string(r);
    g.Cells(9, r) = fromUnicode(r % 2 ? "گندم آبی" : "چغندر قند", TextCode::BsFarsi);
  }
  w.show();
  EXPECT_FALSE(SaveLook(w, "estringgrid").isEmpty());
  // Every cell shows its text inside it; the two right-aligned columns end
  // against their cells' right edges, the others stand 2 pixels inside the left.
  const QImage seen = w.grab().toImage();
  // Cell rectangles are in viewport coordinates, so this offset carries them into the window
  // picture.
  const QPoint viewport = g.viewport()->mapTo(&w, QPoint(0, 0));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 10; ++c) {
      // Model indexes take the row first. The 1-pixel trim keeps the grid lines out of the
      // measured ink.
      const QRect cell = g.visualRect(g.model()->index(r, c)).translated(viewport).adjusted(1, 1, -1, -1);
      const QRect ink = InkIn(seen, cell);
      ASSERT_FALSE(ink.isEmpty()) << c << "," << r;
      // Nothing cut at either edge of its cell.
      EXPECT_GT(ink.left(), cell.left()) << c << "," << r;
      EXPECT_LT(ink.right(), cell.right()) << c << "," << r;
      if (r > 0 && (c == 7 || c == 9)) {
        // Right-aligned text must end within 6 pixels of the trimmed right edge; other cells must
        // start within 6 of the left edge.
        EXPECT_GT(ink.right(), cell.right() - 6) << c << "," << r << " right-aligned";
      } else if (r > 0) {
        EXPECT_LT(ink.left(), cell.left() + 6) << c << "," << r << " left-aligned";
      }
    }
  // Any ink outside the grid's rectangle, judged against the window's background colour, counts
  // against the grid.
  EXPECT_EQ(InkOutside(seen, {RectIn(w, g)}), 0) << "the grid painted beyond its rectangle";
}

}  // namespace
