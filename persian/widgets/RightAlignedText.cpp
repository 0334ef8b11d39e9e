#include "persian/widgets/RightAlignedText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QRect DrawRightAlignedText(QPainter& painter, const QRect& item, const QString& drawn, int inset) {
  const QFontMetrics fm(painter.font());
  const int width = fm.horizontalAdvance(drawn);
  const QRect textRect(RightAlignedTextLeft(item, width, inset), item.y(), width, fm.height());
  // AlignAbsolute: the application runs right to left, and a plain
  // AlignLeft would be mirrored there.
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextDontClip, drawn);
  return textRect;
}

int ItemRowHeight(const QFont& font, int itemHeight) { return std::max(itemHeight, QFontMetrics(font).height()); }
