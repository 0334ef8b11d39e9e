/*
 * Places mapped text with its right end a fixed inset inside an item, and sizes rows so the font's
 * whole line fits.
 */
#include "persian/widgets/RightAlignedText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "persian/widgets/TextAlignment.h"

QRect DrawRightAlignedText(QPainter& painter, const QRect& item, const QString& drawn, int inset) {
  const QFontMetrics fm(painter.font());
  const int width = fm.horizontalAdvance(drawn);
  // With item x 10, width 100, text 40 wide and inset 4, the text starts at 10 + 100 - 40 - 4 = 66
  // and is one line high.
  const QRect textRect(RightAlignedTextLeft(item, width, inset), item.y(), width, fm.height());
  painter.drawText(textRect, AsSeen(Qt::AlignLeft | Qt::AlignTop) | Qt::TextDontClip, drawn);
  return textRect;
}

int ItemRowHeight(const QFont& font, int itemHeight) { return std::max(itemHeight, QFontMetrics(font).height()); }
