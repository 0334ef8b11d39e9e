/*
 * Backs a QTableView with a model of std::string cells stored per row, and paints each cell
 * through a delegate that, unless default drawing is on, calls the grid's DrawCell. DrawCell
 * settles font, colour and alignment from the grid, the column's properties, the locked-column
 * look, the selection and the fixed-cell settings. It then lays the text out with WrapCellText,
 * AlignCellTextRect and CellTextLines, measured by the painter's font metrics. Counts change
 * through the model so the view hears of inserted and removed rows and columns, and SetColCount
 * keeps FColumns the same length as the column count.
 */
#include "persian/widgets/EStringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdio>

#include "persian/text/FontMapping.h"
#include "persian/widgets/FontCode.h"

// ---------------------------------------------------------------------------
// Column settings

void TColumnProperties::SetDefaults() {
  // Returns the column to following the grid: each Parent flag is set, so DrawCell ignores FColor
  // and the alignment fields until a setter clears the flag again.
  FColor = QColor(Qt::white);
  FAlignHoriz = a_left;
  FAlignVert = a_top;
  ParentFont = true;
  Locked = false;
  FParentColor = true;
  FParentAlign = true;
}

void TColumnProperties::SetColor(const QColor& color) {
  FColor = color;
  // SetParentColor(true) later returns to the grid's colour without forgetting the one stored
  // here.
  FParentColor = false;
}

void TColumnProperties::SetAlignHoriz(TExtHAlign a) {
  FAlignHoriz = a;
  // Both alignment setters clear the one shared flag, so setting only the horizontal alignment
  // also makes the column's vertical value (a_top unless set) apply.
  FParentAlign = false;
}

void TColumnProperties::SetAlignVert(TExtVAlign a) {
  FAlignVert = a;
  FParentAlign = false;
}

// ---------------------------------------------------------------------------
// Text layout

TCellText WrapCellText(std::string_view text, int width, const TTextMeasure& measure, int lineHeight) {
  TCellText out;
  std::size_t start = 0;
  // Each newline-separated paragraph is wrapped on its own. The test start <= size lets empty
  // text, or text ending in a newline, still give a final empty line; after the last paragraph end
  // equals size and start becomes size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    // A CR before the LF is dropped, so CRLF text wraps like LF text.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);

    std::string line;
    bool lineOpen = false;
    std::size_t pos = 0;
    // The test pos <= size handles the last word too, which is empty when the paragraph ends in a
    // blank; two blanks in a row give an empty word, so the joined line keeps both blanks.
    while (pos <= para.size()) {
      std::size_t blank = para.find(' ', pos);
      if (blank == std::string_view::npos) blank = para.size();
      const std::string_view word = para.substr(pos, blank - pos);
      // The first word of a line is taken even when it is wider than width, so one long word sits
      // alone on its line.
      if (!lineOpen) {
        line.assign(word);
        lineOpen = true;
      } else {
        std::string candidate = line + ' ';
        candidate.append(word);
        // Example: with width 50, line "ab" measuring 20 and candidate "ab cd" measuring 55, "ab"
        // is pushed and "cd" opens the next line.
        if (measure(candidate) > width) {
          out.Lines.push_back(line);
          line.assign(word);
        } else {
          line = std::move(candidate);
        }
      }
      pos = blank + 1;
    }
    out.Lines.push_back(line);
    start = end + 1;
  }
  for (const std::string& l : out.Lines)
    out.Width = std::max(out.Width, measure(l));
  // Empty lines count toward the height; 3 lines at lineHeight 16 give 48.
  out.Height = static_cast<int>(out.Lines.size()) * lineHeight;
  return out;
}

QRect AlignCellTextRect(QRect R, int textWidth, int textHeight, TExtHAlign h, TExtVAlign v) {
  // Edges past the last pixel, as the text call counts them.
  const int dy = (R.y() + R.height()) - (R.y() + textHeight);
  const int dx = (R.x() + R.width()) - (R.x() + textWidth);
  int left = R.x(), top = R.y(), right = R.x() + R.width(), bottom = R.y() + R.height();
  // When the text is as large as R or larger, dy and dx are zero or negative and R comes back
  // unchanged. Example: R height 25 and text height 10 give dy 15; a_middle moves the top down 7
  // and the bottom up 7, leaving 11 rows; a_bottom moves the top down 15, so the text ends on R's
  // last row.
  if (dy > 0) {
    if (v == a_middle) {
      top += dy / 2;
      bottom -= dy / 2;
    } else if (v == a_bottom) {
      top += dy;
    }
  }
  if (dx > 0) {
    if (h == a_center) {
      left += dx / 2;
      right -= dx / 2;
    } else if (h == a_right) {
      left += dx;
    }
  }
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

// ---------------------------------------------------------------------------
// Model

TExtGridModel::TExtGridModel(TExtStringGrid* grid) : QAbstractTableModel(grid), FGrid(grid) {}

int TExtGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for children, and a flat table has none.
  return parent.isValid() ? 0 : static_cast<int>(FCells.size());
}

int TExtGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FCols; }

QVariant TExtGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::string& s = Cell(index.column(), index.row());
  // Display text is the stored bytes turned into drawn text for the grid font's code. The edit
  // role shows the raw bytes as Latin-1, one character per byte, which setData turns back into the
  // same bytes.
  if (role == Qt::DisplayRole) return QString::fromUtf8(DrawnText(s, TextCodeOfFont(FGrid->font())));
  if (role == Qt::EditRole) return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
  return {};
}

bool TExtGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  SetCell(index.column(), index.row(), value.toString().toLatin1().toStdString());
  return true;
}

Qt::ItemFlags TExtGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Fixed cells never become the current cell.
  if (index.column() < FGrid->FixedCols() || index.row() < FGrid->FixedRows()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Editability reads the grid's options on each call, so SetOptions takes effect without
  // resetting the model.
  if (FGrid->Options() & goEditing) f |= Qt::ItemIsEditable;
  return f;
}

void TExtGridModel::SetCell(int col, int row, const std::string& text) {
  // The cell must lie inside the table; the grid's SetCell checks it with CheckCoords before
  // calling here.
  FCells[row][col] = text;
  const QModelIndex i = index(row, col);
  emit dataChanged(i, i);
}

void TExtGridModel::SetRows(int rows) {
  // Negative counts become zero. New rows are built with FCols empty strings so every row has the
  // same width, and the begin/end calls bracket the change so the view updates its rows.
  rows = std::max(rows, 0);
  const int old = static_cast<int>(FCells.size());
  if (rows > old) {
    beginInsertRows({}, old, rows - 1);
    FCells.resize(rows, std::vector<std::string>(FCols));
    endInsertRows();
  } else if (rows < old) {
    beginRemoveRows({}, rows, old - 1);
    FCells.resize(rows);
    endRemoveRows();
  }
}

void TExtGridModel::SetCols(int cols) {
  cols = std::max(cols, 0);
  if (cols > FCols) {
    beginInsertColumns({}, FCols, cols - 1);
    // Every row is resized and FCols updated before endInsertColumns or endRemoveColumns, so the
    // counts match the stored cells when the view queries again.
    for (auto& r : FCells)
      r.resize(cols);
    FCols = cols;
    endInsertColumns();
  } else if (cols < FCols) {
    beginRemoveColumns({}, cols, FCols - 1);
    for (auto& r : FCells)
      r.resize(cols);
    FCols = cols;
    endRemoveColumns();
  }
}

void TExtGridModel::EmptyColumn(int col) {
  for (auto& r : FCells)
    r[col].clear();
  // The column stays and only its strings are cleared; with no rows there is no range to report,
  // so no signal is sent.
  if (!FCells.empty()) emit dataChanged(index(0, col), index(rowCount() - 1, col));
}

void TExtGridModel::EmptyRow(int row) {
  for (auto& c : FCells[row])
    c.clear();
  if (FCols > 0) emit dataChanged(index(row, 0), index(row, FCols - 1));
}

// ---------------------------------------------------------------------------
// Painting through the grid

class TExtGridDelegate : public QStyledItemDelegate {
 public:
  explicit TExtGridDelegate(TExtStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // With default drawing on, Qt's styled delegate paints the DisplayRole text. Otherwise fixed
    // cells are never shown as selected or focused, and the focus frame appears only while the
    // grid has keyboard focus.
    if (FGrid->DefaultDrawing()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const int c = index.column(), r = index.row();
    TGridDrawState state;
    state.Fixed = c < FGrid->FixedCols() || r < FGrid->FixedRows();
    state.Selected = !state.Fixed && FGrid->selectionModel() && FGrid->selectionModel()->isSelected(index);
    state.Focused = !state.Fixed && FGrid->hasFocus() && index == FGrid->currentIndex();
    // The save/restore pair keeps DrawCell's pen, font and clip from reaching the next cell the
    // view paints.
    painter->save();
    FGrid->DrawCell(*painter, c, r, option.rect, state);
    painter->restore();
  }

 private:
  TExtStringGrid* FGrid;
};

// ---------------------------------------------------------------------------
// Grid

TExtStringGrid::TExtStringGrid(QWidget* parent)
    : QTableView(parent),
      FModel(new TExtGridModel(this)),
      FLockedCell(std::make_unique<TLockedCell>()),
      FFixedFont(std::make_unique<TFixedFont>()) {
  // Columns stand where the window design put them, also in a right-to-left
  // window; the cells' Persian text is already in display order.
  setLayoutDirection(Qt::LeftToRight);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // The hidden headers still hold the column widths and row heights; a minimum of 0 lets
  // SetColWidths and SetRowHeights set any size.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Editing starts off; ApplyOptions below sets the triggers from FOptions.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  setWordWrap(true);
  setTabKeyNavigation(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

  const QPalette& pal = palette();
  FColor = pal.color(QPalette::Base);
  FFixedColor = pal.color(QPalette::Button);
  FFontColor = pal.color(QPalette::Text);
  FLockedCell->LockedFont.Font = font();
  FFixedFont->FixedFont.Font = font();

  // The model must be attached before SetCols and SetRows so the view receives the insertions.
  // FColumns is filled by hand to the same 5 entries because these calls bypass SetColCount.
  setModel(FModel);
  setItemDelegate(new TExtGridDelegate(this));
  FModel->SetCols(5);
  FModel->SetRows(5);
  for (int i = 0; i < 5; ++i)
    FColumns.push_back(std::make_unique<TColumnProperties>());
  // Sizes are applied after the rows and columns exist, so each setter's loop sizes all five.
  SetDefaultColWidth(FDefaultColWidth);
  SetDefaultRowHeight(FDefaultRowHeight);
  ApplyOptions();
  // With the default 1 fixed column and 1 fixed row, the current cell starts at column 1, row 1.
  SetCurrentCell(FFixedCols, FFixedRows);
}

TExtStringGrid::~TExtStringGrid() = default;

void TExtStringGrid::CheckCoords(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount()) {
    char msg[80];
    // snprintf cuts the message to the 80-byte buffer.
    std::snprintf(msg, sizeof msg, "Grid coords [%d,%d] out of range", ACol, ARow);
    throw EOutOfRange(msg);
  }
}

std::string TExtStringGrid::Cell(int ACol, int ARow) const {
  CheckCoords(ACol, ARow);
  return FModel->Cell(ACol, ARow);
}

void TExtStringGrid::SetCell(int ACol, int ARow, const std::string& text) {
  CheckCoords(ACol, ARow);
  FModel->SetCell(ACol, ARow, text);
}

int TExtStringGrid::ColCount() const { return FModel->columnCount(); }
int TExtStringGrid::RowCount() const { return FModel->rowCount(); }

void TExtStringGrid::SetColCount(int value) {
  const int old = ColCount();
  // FColumns grows or shrinks before the model changes; removed columns are emptied first, so
  // their dataChanged is sent while they still exist.
  if (value > old) {
    for (int i = old; i < value; ++i)
      FColumns.push_back(std::make_unique<TColumnProperties>());
  } else if (value < old) {
    for (int c = value; c < old; ++c)
      FModel->EmptyColumn(c);
    FColumns.resize(static_cast<std::size_t>(std::max(value, 0)));
  }
  FModel->SetCols(value);
  // Only the added columns get the default width plus the grid-line pixel; existing widths stay.
  for (int c = old; c < value; ++c)
    setColumnWidth(c, FDefaultColWidth + GridLine());
}

void TExtStringGrid::SetRowCount(int value) {
  const int old = RowCount();
  // Rows past the new count are emptied, then removed; added rows get the default height plus the
  // grid-line pixel.
  for (int r = value; r < old; ++r)
    FModel->EmptyRow(r);
  FModel->SetRows(value);
  for (int r = old; r < value; ++r)
    setRowHeight(r, FDefaultRowHeight + GridLine());
}

void TExtStringGrid::SetFixedCols(int value) {
  // Only a real change restarts the grid; flags and the delegate read the fixed counts on each
  // call, so nothing else needs telling.
  if (value == FFixedCols) return;
  FFixedCols = value;
  StartAtFirstOrdinaryCell();
}

void TExtStringGrid::SetFixedRows(int value) {
  if (value == FFixedRows) return;
  FFixedRows = value;
  StartAtFirstOrdinaryCell();
}

void TExtStringGrid::StartAtFirstOrdinaryCell() {
  // The grid starts over from its first ordinary cell, as a freshly laid
  // out grid does: shown at the top left, and current.
  SetCurrentCell(FFixedCols, FFixedRows);
  scrollToTop();
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  viewport()->update();
}

int TExtStringGrid::GridLine() const {
  // Any one of the four line options adds one pixel to every stored size; with the default width
  // 64 and any line shown, the view's column is 65 wide.
  return (FOptions & (goVertLine | goHorzLine | goFixedVertLine | goFixedHorzLine)) ? 1 : 0;
}

void TExtStringGrid::SetDefaultColWidth(int w) {
  FDefaultColWidth = w;
  // The header default covers sections added later. The loop resets every existing column,
  // overriding widths set one by one.
  horizontalHeader()->setDefaultSectionSize(w + GridLine());
  for (int c = 0; c < ColCount(); ++c)
    setColumnWidth(c, w + GridLine());
}

void TExtStringGrid::SetDefaultRowHeight(int h) {
  FDefaultRowHeight = h;
  verticalHeader()->setDefaultSectionSize(h + GridLine());
  for (int r = 0; r < RowCount(); ++r)
    setRowHeight(r, h + GridLine());
}

// These add or subtract the grid-line pixel, so SetColWidths(c, w) followed by ColWidths(c) gives
// back w.
int TExtStringGrid::ColWidths(int col) const { return columnWidth(col) - GridLine(); }
void TExtStringGrid::SetColWidths(int col, int w) { setColumnWidth(col, w + GridLine()); }
int TExtStringGrid::RowHeights(int row) const { return rowHeight(row) - GridLine(); }
void TExtStringGrid::SetRowHeights(int row, int h) { setRowHeight(row, h + GridLine()); }

// Gives -1 when the view has no current index, as on an empty grid.
int TExtStringGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
int TExtStringGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TExtStringGrid::SetCurrentCell(int col, int row) {
  // Cells outside the grid are ignored without error, unlike Cell and SetCell, which throw.
  if (col >= 0 && col < ColCount() && row >= 0 && row < RowCount()) setCurrentIndex(FModel->index(row, col));
}

void TExtStringGrid::ApplyOptions() {
  // Any line option shows the grid, goRowSelect selects whole rows, goEditing opens editors on
  // double click or key press, goTabs lets Tab move between cells, and the sizing options make
  // sections resizable by the user.
  setShowGrid(GridLine() > 0);
  setSelectionBehavior((FOptions & goRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  setEditTriggers((FOptions & goEditing) ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(FOptions & goTabs);
  horizontalHeader()->setSectionResizeMode((FOptions & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode((FOptions & goRowSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
  viewport()->update();
}

void TExtStringGrid::SetOptions(TGridOptions options) {
  const int oldLine = GridLine();
  FOptions = options;
  // When the grid-line pixel comes or goes, each row and column gains or loses it, so cell sizes
  // stay the same: turning all lines off makes a 65-wide column 64, and ColWidths gives 64 before
  // and after.
  if (GridLine() != oldLine) {
    for (int c = 0; c < ColCount(); ++c)
      setColumnWidth(c, columnWidth(c) - oldLine + GridLine());
    for (int r = 0; r < RowCount(); ++r)
      setRowHeight(r, rowHeight(r) - oldLine + GridLine());
  }
  ApplyOptions();
}

void TExtStringGrid::SetDefaultDrawing(bool on) {
  FDefaultDrawing = on;
  viewport()->update();
}

void TExtStringGrid::SetColor(const QColor& c) {
  FColor = c;
  // The base colour also goes into the palette, the role an item view fills its background with;
  // the other colours only need a repaint.
  QPalette pal = palette();
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
}

void TExtStringGrid::SetFixedColor(const QColor& c) {
  FFixedColor = c;
  viewport()->update();
}

void TExtStringGrid::SetFontColor(const QColor& c) {
  FFontColor = c;
  viewport()->update();
}

void TExtStringGrid::SetAlignHoriz(TExtHAlign a) {
  FAlignHoriz = a;
  viewport()->update();
}

void TExtStringGrid::SetAlignVert(TExtVAlign a) {
  FAlignVert = a;
  viewport()->update();
}

void TExtStringGrid::SetTextOptions(TTextAttrs attrs) {
  FTextOptions = attrs;
  // repaint paints at once instead of queueing an update.
  viewport()->repaint();
}

TColumnProperties& TExtStringGrid::GetColumnProperties(int ACol) {
  // A negative index is refused here because the size_t cast would wrap it; at() throws
  // std::out_of_range for indexes past the end.
  if (ACol < 0) throw std::out_of_range("column index out of range");
  return *FColumns.at(static_cast<std::size_t>(ACol));
}

void TExtStringGrid::ClearCells() {
  // BeginUpdate holds painting back while each column sends its dataChanged. EndUpdate only lowers
  // the counter, so the cleared cells appear at the view's next paint event.
  BeginUpdate();
  for (int c = 0; c < ColCount(); ++c)
    FModel->EmptyColumn(c);
  EndUpdate();
}

QPoint TExtStringGrid::MouseCoord(int X, int Y) const {
  // X and Y are viewport coordinates, as indexAt expects.
  const QModelIndex i = indexAt(QPoint(X, Y));
  return i.isValid() ? QPoint(i.column(), i.row()) : QPoint(-1, -1);
}

QRect TExtStringGrid::CellRect(int ACol, int ARow) const {
  // The view's cell rectangle already leaves the grid line out.
  return visualRect(FModel->index(ARow, ACol));
}

namespace {

void DrawRaisedInnerEdge(QPainter& p, const QRect& R, const QPalette& pal) {
  // r and b are R's last pixel column and row. The dark right and bottom lines are drawn first;
  // the light top and left lines stop one pixel short, so both corners they meet stay dark, which
  // gives the raised look.
  const int l = R.x(), t = R.y(), r = R.x() + R.width() - 1, b = R.y() + R.height() - 1;
  p.setPen(pal.color(QPalette::Dark));
  p.drawLine(l, b, r, b);
  p.drawLine(r, t, r, b);
  p.setPen(pal.color(QPalette::Light));
  p.drawLine(l, t, l, b - 1);
  p.drawLine(l, t, r - 1, t);
}

std::string ExpandTabs(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Each tab pads to the next multiple of 8 characters counted in the output so far: "abc\tx"
    // becomes "abc", 5 blanks and "x", and a tab at a multiple of 8 adds a full 8.
    if (c == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<std::string> CellTextLines(std::string_view text, int width, int height, const TTextMeasure& measure,
                                       int lineHeight, TTextAttrs options) {
  const std::string shown = options.Contains(TTextAttr::ExpandTabs) ? ExpandTabs(std::string(text)) : std::string(text);
  std::vector<std::string> lines = WrapCellText(shown, width, measure, lineHeight).Lines;
  // EditControl keeps only whole lines that fit the height, at least one: height 40 at lineHeight
  // 16 keeps 2. The lineHeight > 0 test guards the division.
  if (options.Contains(TTextAttr::EditControl) && lineHeight > 0) {
    const std::size_t whole = static_cast<std::size_t>(std::max(1, height / lineHeight));
    if (lines.size() > whole) lines.resize(whole);
  }
  if (options.Contains(TTextAttr::EndEllipsis)) {
    for (std::string& line : lines) {
      if (measure(line) <= width) continue;
      // A too-wide line loses one byte at a time until it fits with "..."; if nothing fits, only
      // "..." remains.
      while (!line.empty() && measure(line + "...") > width)
        line.pop_back();
      line += "...";
    }
  }
  return lines;
}

void TExtStringGrid::DrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, TGridDrawState State) {
  CheckCoords(ACol, ARow);
  QRect R = Rect;
  const std::string Text = FModel->Cell(ACol, ARow);
  const TColumnProperties& C = GetColumnProperties(ACol);

  // Settings apply from the lowest precedence up: grid values, then the column's own where its
  // Parent flag is clear, the locked look, the selection colours, and last the fixed-cell colour,
  // font and alignment.
  TGridFont font{this->font(), FFontColor};
  QColor color = FColor;
  TExtHAlign h = FAlignHoriz;
  TExtVAlign v = FAlignVert;
  if (!C.ParentFont) font = C.Font;
  if (!C.ParentColor()) color = C.Color();
  if (!C.ParentAlign()) {
    h = C.AlignHoriz();
    v = C.AlignVert();
  }
  QColor brush = color;

  if (C.Locked) {
    brush = FLockedCell->BackColor;
    // Without the locked font only the text colour changes; the font face stays the column's or
    // the grid's.
    if (FLockedCell->UseLockedFont)
      font = FLockedCell->LockedFont;
    else
      font.Color = FLockedCell->ForeColor();
  }
  // A selected cell that also has focus keeps its normal colours unless goDrawFocusSelected or
  // goRowSelect is set, so the dotted focus frame shows on the normal background.
  if (State.Selected && (!State.Focused || (FOptions & (goDrawFocusSelected | goRowSelect)))) {
    brush = palette().color(QPalette::Active, QPalette::Highlight);
    font.Color = palette().color(QPalette::Active, QPalette::HighlightedText);
  }

  if (State.Fixed) {
    brush = FFixedColor;
    // The edge takes R's outer ring of pixels and the fill the next ring, and the text area is
    // inset one pixel more: 2 pixels per side, the same as for ordinary cells.
    DrawRaisedInnerEdge(painter, R, palette());
    R.adjust(1, 1, -1, -1);
    painter.fillRect(R, brush);
    R.adjust(1, 1, -1, -1);
    if (FFixedFont->UseFixedFont) font = FFixedFont->FixedFont;
    if (!FFixedFont->ParentAlign) {
      h = FFixedFont->AlignHoriz();
      v = FFixedFont->AlignVert();
    }
  } else {
    painter.fillRect(R, brush);
    if (State.Focused) {
      QPen pen(font.Color, 1, Qt::DotLine);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      // With a 1-pixel pen, drawRect covers width + 1 pixels, so the shrunken rectangle keeps the
      // frame inside R.
      painter.drawRect(R.adjusted(0, 0, -1, -1));
    }
    R.adjust(2, 2, -2, -2);
  }

  painter.setFont(font.Font);
  painter.setPen(font.Color);
  const QFontMetrics fm = painter.fontMetrics();
  const TextCode code = TextCodeOfFont(font.Font);
  // Widths are measured on the drawn text, not on the stored bytes, so wrapping matches what is
  // painted; the lambda holds fm and code by reference and is used only inside this call.
  const TTextMeasure measure = [&](std::string_view s) {
    return fm.horizontalAdvance(QString::fromUtf8(DrawnText(s, code)));
  };

  // Only a non-default alignment needs the laid-out size; top-left text already starts at R's
  // corner. The lines are then laid out again inside the moved R.
  if (h != a_left || v != a_top) {
    const TCellText m = WrapCellText(Text, R.width(), measure, fm.height());
    R = AlignCellTextRect(R, m.Width, m.Height, h, v);
  }

  const std::vector<std::string> lines = CellTextLines(Text, R.width(), R.height(), measure, fm.height(), FTextOptions);
  painter.save();
  // The clip keeps long words and extra lines inside the text area; restore drops it again before
  // the after-draw handler runs.
  painter.setClipRect(R, Qt::IntersectClip);
  int y = R.y();
  for (const std::string& line : lines) {
    // drawText at a point takes the baseline, hence y plus ascent; each line steps down by the
    // font height.
    painter.drawText(R.x(), y + fm.ascent(), QString::fromUtf8(DrawnText(line, code)));
    y += fm.height();
  }
  painter.restore();

  // During the handler Canvas() returns this painter, and the previous value is put back
  // afterwards. The handler gets the whole cell Rect, not the inset text area.
  if (OnAfterDrawCell) {
    QPainter* saved = FCanvas;
    FCanvas = &painter;
    OnAfterDrawCell(this, ACol, ARow, Rect, State);
    FCanvas = saved;
  }
}

void TExtStringGrid::paintEvent(QPaintEvent* event) {
  // Paint events that arrive while the counter is above zero are dropped, not queued.
  if (FUpdateCount == 0) QTableView::paintEvent(event);
}

void TExtStringGrid::mousePressEvent(QMouseEvent* event) {
  // The base handler runs first, so the selection and current cell already follow the click when
  // the handler runs; clicks outside any cell are not reported.
  QTableView::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  const QPoint cell = MouseCoord(pos.x(), pos.y());
  if (cell.x() < 0 || cell.y() < 0) return;
  const bool fixed = cell.x() < FFixedCols || cell.y() < FFixedRows;
  // Cells in the first FFixedCols columns or FFixedRows rows go to OnFixedCellClick, the rest to
  // OnCellClick; X and Y are viewport pixels, CellX and CellY the column and row.
  const TMouseClickEvent& handler = fixed ? OnFixedCellClick : OnCellClick;
  if (handler) handler(this, event->button(), event->modifiers(), pos.x(), pos.y(), cell.x(), cell.y());
}

void TExtStringGrid::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QPoint pos = event->position().toPoint();
  const QPoint cell = MouseCoord(pos.x(), pos.y());
  // Events fire only when the cell under the mouse changes. Moving off the cells gives (-1, -1): a
  // leave for the old cell, no enter, and that value becomes the hover cell.
  if (cell.x() == FHoverCol && cell.y() == FHoverRow) return;
  if (FHoverCol > -1 && FHoverRow > -1) DoMouseLeave(event->modifiers(), FHoverCol, FHoverRow);
  if (cell.x() > -1 && cell.y() > -1) DoMouseEnter(event->modifiers(), cell.x(), cell.y());
  FHoverCol = cell.x();
  FHoverRow = cell.y();
}

void TExtStringGrid::DoMouseEnter(Qt::KeyboardModifiers shift, int X, int Y) {
  if (OnMouseEnter) OnMouseEnter(this, shift, X, Y);
}

void TExtStringGrid::DoMouseLeave(Qt::KeyboardModifiers shift, int X, int Y) {
  if (OnMouseLeave) OnMouseLeave(this, shift, X, Y);
}

void TExtStringGrid::scrollContentsBy(int dx, int dy) {
  // A scrolled grid shows other cells: an open in-place editor goes.
  if (state() == QAbstractItemView::EditingState) {
    // focusWidget gives the child that last took focus inside the grid, which is the editor while
    // editing.
    if (QWidget* editor = focusWidget(); editor && editor != this) closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  QTableView::scrollContentsBy(dx, dy);
  // The whole viewport is repainted after the scroll, not only the strip the base class exposes.
  viewport()->update();
}
