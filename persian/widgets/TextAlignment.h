#pragma once
// Where a control's text stands, as the reader sees it. Both programs run
// right to left, and Qt turns a left or right alignment round for the
// direction of the text a control holds: a Persian value set "right" would
// stand at the left of its box, while a number beside it stayed right. Every
// left or right alignment that a window gives a label or an edit, or that a
// painter of Persian text uses, is set here, so that right is the box's right
// edge whatever the text and the window's direction. (A centred alignment
// turns for nothing and is set as it is.)

#include <Qt>

class QLabel;
class QLineEdit;

// The alignment with its left or right taken as the screen's; a centred or
// vertical-only alignment is the same in both directions and stays as it is.
Qt::Alignment AsSeen(Qt::Alignment alignment);

void AlignText(QLabel* label, Qt::Alignment alignment);
void AlignText(QLineEdit* edit, Qt::Alignment alignment);
