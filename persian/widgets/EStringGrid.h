#pragma once
// The string grid of the result windows: cells painted by the grid itself,
// with a grid-wide and a per-column font, colour and alignment, word-wrapped
// text placed by measuring it, a look of its own for locked columns and fixed
// cells, click events that tell fixed cells from the others, enter and leave
// events per cell, an event after each cell is painted, and an update counter
// that holds painting back.
//
// Cells hold 8-bit Persian text in the code of the font that paints them,
// byte for byte in display order.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QTableView>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum TExtHAlign { a_left, a_center, a_right };
enum TExtVAlign { a_top, a_middle, a_bottom };

enum class TTextAttr { EditControl, EndEllipsis, ExpandTabs };

// A set of TTextAttr.
class TTextAttrs {
 public:
  TTextAttrs() = default;
  TTextAttrs(std::initializer_list<TTextAttr> attrs) {
    for (TTextAttr a : attrs)
      FBits |= Bit(a);
  }
  bool Contains(TTextAttr a) const { return FBits & Bit(a); }
  bool operator==(const TTextAttrs&) const = default;

 private:
  static unsigned Bit(TTextAttr a) { return 1u << static_cast<unsigned>(a); }
  unsigned FBits = 0;
};

// Grid options, as the window designs name them.
enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goEditing = 1u << 8,
  goTabs = 1u << 9,
  goRowSelect = 1u << 10,
  goAlwaysShowEditor = 1u << 11,
};
using TGridOptions = unsigned;

struct TGridDrawState {
  bool Selected = false;
  bool Focused = false;
  bool Fixed = false;
};

// A font together with its colour, as one object.
struct TGridFont {
  QFont Font;
  QColor Color = Qt::black;
};

struct EOutOfRange : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One column's own settings; a Parent flag that is set means the grid's
// value applies.
class TColumnProperties {
 public:
  TColumnProperties() { SetDefaults(); }
  void SetDefaults();

  TGridFont Font;
  bool ParentFont = true;
  bool Locked = false;

  QColor Color() const { return FColor; }
  TExtHAlign AlignHoriz() const { return FAlignHoriz; }
  TExtVAlign AlignVert() const { return FAlignVert; }
  bool ParentColor() const { return FParentColor; }
  bool ParentAlign() const { return FParentAlign; }
  void SetParentColor(bool v) { FParentColor = v; }
  void SetParentAlign(bool v) { FParentAlign = v; }

  void SetColor(const QColor& color);
  void SetAlignHoriz(TExtHAlign a);
  void SetAlignVert(TExtVAlign a);

 private:
  QColor FColor;
  TExtHAlign FAlignHoriz = a_left;
  TExtVAlign FAlignVert = a_top;
  bool FParentColor = true;
  bool FParentAlign = true;
};

// The look of locked columns.
struct TLockedCell {
  QColor BackColor = QColor(0, 128, 0);
  TGridFont LockedFont;
  bool UseLockedFont = false;
  QColor ForeColor() const { return LockedFont.Color; }
  void SetForeColor(const QColor& c) { LockedFont.Color = c; }
};

// The font and alignment of fixed cells.
class TFixedFont {
 public:
  TGridFont FixedFont;
  bool UseFixedFont = false;
  bool ParentAlign = true;
  TExtHAlign AlignHoriz() const { return FAlignHoriz; }
  TExtVAlign AlignVert() const { return FAlignVert; }
  void SetAlignHoriz(TExtHAlign a) {
    FAlignHoriz = a;
    ParentAlign = false;
  }
  void SetAlignVert(TExtVAlign a) {
    FAlignVert = a;
    ParentAlign = false;
  }

 private:
  TExtHAlign FAlignHoriz = a_left;
  TExtVAlign FAlignVert = a_top;
};

// Text laid out the way the word-breaking text call lays it out: lines broken
// at blanks (and at line ends) so that each fits `width` where it can, a
// single word wider than that on a line of its own.
struct TCellText {
  std::vector<std::string> Lines;
  int Width = 0;   // of the widest line
  int Height = 0;  // lines x line height
};
using TTextMeasure = std::function<int(std::string_view)>;
TCellText WrapCellText(std::string_view text, int width, const TTextMeasure& measure, int lineHeight);

// The lines drawn into an area `width` x `height` with the text options:
// tabs expanded to every eighth column, lines too wide ended with "...", a
// partly visible last line left out as a multi-line edit leaves it out.
std::vector<std::string> CellTextLines(std::string_view text, int width, int height, const TTextMeasure& measure,
                                       int lineHeight, TTextAttrs options);

// Moves the text rectangle R so that a text `textWidth` x `textHeight`
// placed at its top-left corner takes the alignment; an odd slack leaves the
// extra pixel below (or right of) the text. A text larger than R stays at
// R's top-left corner.
QRect AlignCellTextRect(QRect R, int textWidth, int textHeight, TExtHAlign h, TExtVAlign v);

class TExtStringGrid;

// The grid's strings; cells are kept per row.
class TExtGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TExtGridModel(TExtStringGrid* grid);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const std::string& Cell(int col, int row) const { return FCells[row][col]; }
  void SetCell(int col, int row, const std::string& text);
  void SetRows(int rows);
  void SetCols(int cols);
  void EmptyColumn(int col);
  void EmptyRow(int row);

 private:
  TExtStringGrid* FGrid;
  int FCols = 0;
  std::vector<std::vector<std::string>> FCells;
};

class TExtStringGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TExtStringGrid(QWidget* parent = nullptr);
  ~TExtStringGrid() override;

  // Cells[ACol][ARow] as the windows use it: read and assigned in place.
  class TCellRef {
   public:
    TCellRef(TExtStringGrid& g, int c, int r) : FGrid(g), FCol(c), FRow(r) {}
    operator std::string() const { return FGrid.Cell(FCol, FRow); }
    TCellRef& operator=(const std::string& text) {
      FGrid.SetCell(FCol, FRow, text);
      return *this;
    }

   private:
    TExtStringGrid& FGrid;
    int FCol, FRow;
  };
  TCellRef Cells(int ACol, int ARow) { return {*this, ACol, ARow}; }
  std::string Cells(int ACol, int ARow) const { return Cell(ACol, ARow); }
  // Both raise EOutOfRange for a cell outside the grid.
  std::string Cell(int ACol, int ARow) const;
  void SetCell(int ACol, int ARow, const std::string& text);

  int ColCount() const;
  void SetColCount(int value);
  int RowCount() const;
  void SetRowCount(int value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int value);

  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int h);
  // Widths and heights of the cells themselves; the grid line is extra.
  int ColWidths(int col) const;
  void SetColWidths(int col, int w);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int h);

  // The current cell.
  int Col() const;
  int Row() const;
  void SetCurrentCell(int col, int row);

  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions options);
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool on);

  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  QColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(const QColor& c);
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& c);

  TExtHAlign AlignHoriz() const { return FAlignHoriz; }
  void SetAlignHoriz(TExtHAlign a);
  TExtVAlign AlignVert() const { return FAlignVert; }
  void SetAlignVert(TExtVAlign a);
  TTextAttrs TextOptions() const { return FTextOptions; }
  void SetTextOptions(TTextAttrs attrs);

  TLockedCell& LockedCell() { return *FLockedCell; }
  TFixedFont& FixedFont() { return *FFixedFont; }
  // Item ACol of the column list; a column outside the grid raises
  // std::out_of_range.
  TColumnProperties& GetColumnProperties(int ACol);

  void CheckCoords(int ACol, int ARow) const;
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  int UpdateCount() const { return FUpdateCount; }
  void ClearCells();

  // The cell under a point of the cells' area; (-1, -1) on none.
  QPoint MouseCoord(int X, int Y) const;
  QRect CellRect(int ACol, int ARow) const;
  // The painter of the cell being painted (for OnAfterDrawCell).
  QPainter* Canvas() const { return FCanvas; }

  // Paints one cell into `painter`; Rect is the cell without its grid lines.
  virtual void DrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, TGridDrawState State);

  std::function<void(TExtStringGrid*, Qt::KeyboardModifiers, int X, int Y)> OnMouseEnter;
  std::function<void(TExtStringGrid*, Qt::KeyboardModifiers, int X, int Y)> OnMouseLeave;
  using TMouseClickEvent =
      std::function<void(TExtStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y, int CellX, int CellY)>;
  TMouseClickEvent OnCellClick;
  TMouseClickEvent OnFixedCellClick;
  std::function<void(TExtStringGrid*, int ACol, int ARow, const QRect& Rect, TGridDrawState State)> OnAfterDrawCell;

 protected:
  virtual void DoMouseEnter(Qt::KeyboardModifiers shift, int X, int Y);
  virtual void DoMouseLeave(Qt::KeyboardModifiers shift, int X, int Y);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class TExtGridModel;
  friend class TExtGridDelegate;
  void ApplyOptions();
  void StartAtFirstOrdinaryCell();
  int GridLine() const;

  TExtGridModel* FModel;
  int FHoverCol = -1, FHoverRow = -1;
  TExtHAlign FAlignHoriz = a_left;
  TExtVAlign FAlignVert = a_top;
  std::unique_ptr<TLockedCell> FLockedCell;
  int FUpdateCount = 0;
  std::vector<std::unique_ptr<TColumnProperties>> FColumns;
  TTextAttrs FTextOptions;
  std::unique_ptr<TFixedFont> FFixedFont;

  int FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
  bool FDefaultDrawing = false;
  QColor FColor, FFixedColor, FFontColor;
  QPainter* FCanvas = nullptr;
};
