/*
 * Sets up the Persian list and combo boxes: both start in BSFarsiFont with plain styling and
 * report their item code from their current font. The list draws each item by preparing the
 * canvas, running the optional item painter, then the fill and text.
 */
#include "persian/widgets/Plist.h"

#include <QPainter>

#include "persian/widgets/FontCode.h"

namespace {
void UseDefaultFont(QWidget& w) {
  QFont f = w.font();
  f.setFamily(QStringLiteral("BSFarsiFont"));
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  w.setFont(f);
}
}  // namespace

TPListBox::TPListBox(QWidget* parent) : TByteListBox(parent) { UseDefaultFont(*this); }

TextCode TPListBox::ItemCode() const { return TextCodeOfFont(font()); }

QRect TPListBox::DrawItem(QPainter& painter, int index, const QRect& rect, bool selected) {
  PrepareItemCanvas(painter, selected);
  if (OnDrawItem) {
    painter.save();
    OnDrawItem(this, painter, index, rect, selected);
    // Restoring the painter keeps the item painter's pen, brush or font out of the list's own
    // drawing.
    painter.restore();
  }
  return FillAndDrawText(painter, index, rect);
}

void TPListBox::paintEvent(QPaintEvent* event) {
  TByteListBox::paintEvent(event);
  // OnPaint runs after the base paint, so what it draws lands on top.
  if (OnPaint) OnPaint(this);
}

TPComboBox::TPComboBox(QWidget* parent) : TByteComboBox(parent) { UseDefaultFont(*this); }

TextCode TPComboBox::ItemCode() const { return TextCodeOfFont(font()); }
