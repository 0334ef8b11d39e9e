#pragma once
// Right-aligned Persian list and combo boxes of the computing and result
// windows. Items are 8-bit Persian text in the code of the control's font
// ("BSFarsiFont" by default, "Iran System" for names read from the tables),
// drawn byte for byte in display order, 4 pixels inside the item's right edge.

#include <functional>

#include "persian/widgets/ByteLists.h"

class TPListBox : public TByteListBox {
  Q_OBJECT
 public:
  explicit TPListBox(QWidget* parent = nullptr);

  TextCode ItemCode() const override;

  // Runs first for each item, like a window's own item painter; the list's
  // fill and right-aligned text are drawn over whatever it leaves.
  std::function<void(TPListBox* sender, QPainter& painter, int index, const QRect& rect, bool selected)> OnDrawItem;
  // Called after every repaint of the list, to draw over it.
  std::function<void(TPListBox* sender)> OnPaint;

  QRect DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TPComboBox : public TByteComboBox {
  Q_OBJECT
 public:
  explicit TPComboBox(QWidget* parent = nullptr);
  TextCode ItemCode() const override;
};
