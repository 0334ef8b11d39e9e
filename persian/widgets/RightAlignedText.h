#pragma once
// Right-aligned drawing of an 8-bit Persian item, shared by the list and
// combo controls: the text's right end stands a fixed inset inside the item.

#include <QRect>
#include <QString>

class QFont;
class QPainter;

// Pixels between the right end of an item's text and the item's right edge.
inline constexpr int ItemTextRightInset = 4;

// Left edge of a text `textWidth` wide whose right end stands `inset`
// pixels inside `item`. QRect::right() is the last pixel, so the edge past it
// is x + width.
inline int RightAlignedTextLeft(const QRect& item, int textWidth, int inset = ItemTextRightInset) {
  return item.x() + item.width() - textWidth - inset;
}

// Draws an already mapped text (U+202D ... U+202C wrapped) with its top at
// the item's top and its right end `inset` pixels inside the item, in the
// painter's current font and pen. Returns the rectangle the text takes.
QRect DrawRightAlignedText(QPainter& painter, const QRect& item, const QString& drawn, int inset = ItemTextRightInset);

// The height of an item row: the item height a window asks for, or the
// font's line height where that is taller, so that no letter reaching below
// the line (a final yeh or noon) is painted over by the next row.
int ItemRowHeight(const QFont& font, int itemHeight);
