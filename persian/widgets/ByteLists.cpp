/*
 * Lets list and combo boxes hold 8-bit Persian text inside Qt items by storing each byte as one
 * Latin-1 character, and paints every item through DrawnText instead of Qt's own text drawing. A
 * shared delegate forwards each row's painting and height to the owning control's DrawItem and
 * RowHeight through lambdas. The list box raises an internal flag around every selection change
 * made in code, so its Click signal reports only the person's choices. The combo box paints its
 * closed face itself, drawing the current item into the style's edit field.
 */
#include "persian/widgets/ByteLists.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "persian/text/FontMapping.h"
#include "persian/widgets/RightAlignedText.h"

namespace {

QString Stored(const std::string& bytes) {
  // Latin-1 keeps every byte as one character, so the item text gives the
  // bytes back unchanged.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Inverse of Stored, so Item returns the same bytes that AddItem or InsertItem received.
std::string Bytes(const QString& stored) { return stored.toLatin1().toStdString(); }

// The rectangle is filled before the null check, so a missing item still gets its background and
// an empty rectangle comes back.
QRect DrawByteItem(QPainter& painter, const QRect& rect, const std::string* bytes, TextCode code) {
  painter.fillRect(rect, painter.brush());
  if (!bytes) return {};
  return DrawRightAlignedText(painter, rect, QString::fromUtf8(DrawnText(*bytes, code)));
}

// Fills the item and, when the index names an item of `box`, draws it.
template <class Box>
QRect DrawIndexedItem(QPainter& painter, const Box& box, int index, const QRect& rect) {
  // An index of -1 (nothing chosen) or past the end yields only the fill, never a lookup of a
  // missing item.
  const bool exists = index >= 0 && index < box.count();
  const std::string bytes = exists ? box.Item(index) : std::string();
  return DrawByteItem(painter, rect, exists ? &bytes : nullptr, box.ItemCode());
}

void PrepareCanvas(QPainter& painter, const QWidget& w, const QColor& color, const QColor& fontColor, bool selected) {
  const QPalette& pal = w.palette();
  // A selected row always uses the Active highlight colours, so it looks the same whether or not
  // the window is active.
  painter.setBrush(selected ? pal.color(QPalette::Active, QPalette::Highlight) : color);
  painter.setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : fontColor);
  painter.setFont(w.font());
}

}  // namespace

// The owning control passes lambdas capturing its own this and is the delegate's parent, so Qt
// deletes the delegate with the control.
TByteItemDelegate::TByteItemDelegate(QObject* parent, DrawFn draw, HeightFn height)
    : QStyledItemDelegate(parent), FDraw(std::move(draw)), FHeight(std::move(height)) {}

void TByteItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // DrawItem sets brush, pen and font on the view's shared painter; restoring them keeps those
  // settings from leaking into the next row.
  painter->save();
  FDraw(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
  painter->restore();
}

QSize TByteItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // No width of its own: a row is as wide as the view shows it, so the view
  // never scrolls sideways away from the right edge, where Persian text
  // starts.
  return {0, FHeight()};
}

// ---------------------------------------------------------------------------

TByteListBox::TByteListBox(QWidget* parent)
    : QListWidget(parent), FColor(palette().color(QPalette::Base)), FFontColor(palette().color(QPalette::Text)) {
  // Every row has the same height from RowHeight, which lets the view skip asking each row for its
  // size.
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new TByteItemDelegate(
      this, [this](QPainter& p, int i, const QRect& r, bool s) { DrawItem(p, i, r, s); },
      [this] { return RowHeight(); }));
  // currentRowChanged fires synchronously for every change; during SetItemIndex(2) the flag is
  // already true when this runs, so no Click is emitted.
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (!FSettingIndex) emit Click();
  });
}

void TByteListBox::AddItem(const std::string& bytes) { addItem(Stored(bytes)); }

void TByteListBox::InsertItem(int index, const std::string& bytes) { insertItem(index, Stored(bytes)); }

void TByteListBox::DeleteItem(int index) {
  // The chosen item going leaves nothing chosen; any other keeps the choice
  // on the same item. Neither is the person's click.
  const bool wasCurrent = index == currentRow();
  // Removing a row can move the current row and emit currentRowChanged, which the flag keeps from
  // becoming a Click.
  FSettingIndex = true;
  // takeItem hands the item back to the caller, so it has to be deleted here.
  delete takeItem(index);
  if (wasCurrent) setCurrentRow(-1);
  FSettingIndex = false;
}

std::string TByteListBox::Item(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? Bytes(it->text()) : std::string();
}

int TByteListBox::ItemCount() const { return count(); }

void TByteListBox::ClearItems() {
  // clear() emits currentRowChanged(-1); the flag keeps that from counting as a click.
  FSettingIndex = true;
  clear();
  FSettingIndex = false;
}

int TByteListBox::ItemIndex() const { return currentRow(); }

void TByteListBox::SetItemIndex(int index) {
  FSettingIndex = true;
  setCurrentRow(index);
  FSettingIndex = false;
}

void TByteListBox::focusInEvent(QFocusEvent* event) {
  const bool hadCurrent = currentIndex().isValid();
  FSettingIndex = true;
  QListWidget::focusInEvent(event);
  // Clearing the current index with an empty QModelIndex undoes the first item the base handler
  // chose.
  if (!hadCurrent && currentIndex().isValid())
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  FSettingIndex = false;
}

void TByteListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  // Relayout makes the view ask sizeHint again, which reads RowHeight for the new font.
  if (event->type() == QEvent::FontChange) doItemsLayout();
}

int TByteListBox::RowHeight() const { return ItemRowHeight(font(), FItemHeight); }

void TByteListBox::SetItemHeight(int height) {
  FItemHeight = height;
  // Relayout now so rows take the new height at once rather than on the next font or item change.
  doItemsLayout();
}

void TByteListBox::SetColor(const QColor& color) {
  FColor = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  // FColor fills unselected rows; setting Base too makes the area below the last row match it.
  setPalette(pal);
}

void TByteListBox::SetFontColor(const QColor& color) {
  FFontColor = color;
  // Only the text colour changes, so a repaint is enough and no relayout is needed.
  viewport()->update();
}

void TByteListBox::PrepareItemCanvas(QPainter& painter, bool selected) const {
  PrepareCanvas(painter, *this, FColor, FFontColor, selected);
}

QRect TByteListBox::FillAndDrawText(QPainter& painter, int index, const QRect& rect) const {
  return DrawIndexedItem(painter, *this, index, rect);
}

QRect TByteListBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
  PrepareItemCanvas(painter, selected);
  return FillAndDrawText(painter, index, rect);
}

// ---------------------------------------------------------------------------

TByteComboBox::TByteComboBox(QWidget* parent)
    : QComboBox(parent), FColor(palette().color(QPalette::Base)), FFontColor(palette().color(QPalette::Text)) {
  setItemDelegate(new TByteItemDelegate(
      this, [this](QPainter& p, int i, const QRect& r, bool s) { DrawItem(p, i, r, s); },
      [this] { return RowHeight(); }));
  // activated is emitted only for a person's pick, so selections made in code never raise Change.
  connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

void TByteComboBox::AddItem(const std::string& bytes) {
  // A combo box chooses its first item when it is filled; the windows
  // choose for themselves.
  const bool wasEmpty = count() == 0;
  addItem(Stored(bytes));
  // Example: AddItem on an empty box makes count 1 and Qt chooses row 0; the choice is reset to
  // -1.
  if (wasEmpty) setCurrentIndex(-1);
}

void TByteComboBox::InsertItem(int index, const std::string& bytes) {
  const bool wasEmpty = count() == 0;
  insertItem(index, Stored(bytes));
  if (wasEmpty) setCurrentIndex(-1);
}

std::string TByteComboBox::Item(int index) const {
  // The range check maps -1 (no selection) and any stale index to empty bytes.
  return index >= 0 && index < count() ? Bytes(itemText(index)) : std::string();
}

int TByteComboBox::ItemCount() const { return count(); }

void TByteComboBox::ClearItems() { clear(); }

int TByteComboBox::ItemIndex() const { return currentIndex(); }

void TByteComboBox::SetItemIndex(int index) { setCurrentIndex(index); }

std::string TByteComboBox::Text() const { return Item(currentIndex()); }

int TByteComboBox::RowHeight() const { return ItemRowHeight(font(), FItemHeight); }

void TByteComboBox::SetItemHeight(int height) {
  FItemHeight = height;
  // Only the closed box is repainted here; the drop-down rows read RowHeight through the delegate.
  update();
}

void TByteComboBox::SetColor(const QColor& color) {
  FColor = color;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  // Button is set as well, so styles that paint the closed box's face with that role show the same
  // colour.
  pal.setColor(QPalette::Button, color);
  setPalette(pal);
}

void TByteComboBox::SetFontColor(const QColor& color) {
  FFontColor = color;
  update();
}

QRect TByteComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
  PrepareCanvas(painter, *this, FColor, FFontColor, selected);
  return DrawIndexedItem(painter, *this, index, rect);
}

void TByteComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // The text and icon are cleared so the style draws an empty field, and the Latin-1 item text
  // never shows beneath the mapped glyphs.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, opt);
  // Clipping to the edit field stops the fill from covering the frame and the drop-down arrow.
  const QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  painter.save();
  painter.setClipRect(edit);
  // A focused closed box draws its chosen item in the highlight colours, marking where keyboard
  // input goes.
  DrawItem(painter, currentIndex(), edit, hasFocus());
  painter.restore();
}
