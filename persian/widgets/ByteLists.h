#pragma once
// List and combo boxes whose items are 8-bit Persian text (held byte for byte
// in display order) drawn right-aligned through the one font mapping. The
// Persian control pack's lists and the program's own right-aligned lists are
// both made from these.

#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <functional>
#include <string>

#include "persian/text/TextCodes.h"

// Hands the painting of every item to the owning control's DrawItem.
class TByteItemDelegate : public QStyledItemDelegate {
 public:
  using DrawFn = std::function<void(QPainter&, int, const QRect&, bool)>;
  using HeightFn = std::function<int()>;
  TByteItemDelegate(QObject* parent, DrawFn draw, HeightFn height);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  DrawFn FDraw;
  HeightFn FHeight;
};

class TByteListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TByteListBox(QWidget* parent = nullptr);

  void AddItem(const std::string& bytes);
  void InsertItem(int index, const std::string& bytes);
  void DeleteItem(int index);
  std::string Item(int index) const;
  int ItemCount() const;
  void ClearItems();
  int ItemIndex() const;
  // Selecting in code does not fire Click, as with the list boxes the
  // windows were designed around.
  void SetItemIndex(int index);

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  // The height the rows take: ItemHeight, or more where the font needs it.
  int RowHeight() const;
  QColor Color() const { return FColor; }
  void SetColor(const QColor& color);
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color);

  // The code the items are held in.
  virtual TextCode ItemCode() const = 0;
  // Paints one item: fills it with the state's background and, for an
  // existing item, draws its text right-aligned. Returns the text's rectangle
  // (empty when nothing was drawn).
  virtual QRect DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

 signals:
  void Click();

 protected:
  // A view gives its first item the focus when it gets the focus; a list
  // with nothing chosen keeps nothing chosen.
  void focusInEvent(QFocusEvent* event) override;
  // A new font may need taller rows.
  void changeEvent(QEvent* event) override;
  // Prepares painter for an item: background brush and text pen for the
  // state, the control's font.
  void PrepareItemCanvas(QPainter& painter, bool selected) const;
  QRect FillAndDrawText(QPainter& painter, int index, const QRect& rect) const;

 private:
  int FItemHeight = 16;
  QColor FColor;
  QColor FFontColor;
  bool FSettingIndex = false;
};

class TByteComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TByteComboBox(QWidget* parent = nullptr);

  void AddItem(const std::string& bytes);
  void InsertItem(int index, const std::string& bytes);
  std::string Item(int index) const;
  int ItemCount() const;
  void ClearItems();
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The bytes of the selected item; empty with no selection.
  std::string Text() const;

  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int height);
  // The height the drop-down rows take: ItemHeight, or more where the font
  // needs it.
  int RowHeight() const;
  QColor Color() const { return FColor; }
  void SetColor(const QColor& color);
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color);

  virtual TextCode ItemCode() const = 0;
  // Fills the item and draws its text right-aligned; used for the drop-down
  // items and for the closed box's selected item alike.
  virtual QRect DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

 signals:
  // The person picked an item (not fired for selections made in code).
  void Change();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int FItemHeight = 16;
  QColor FColor;
  QColor FFontColor;
};
