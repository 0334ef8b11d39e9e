/*
 * Adds AlignAbsolute to any left or right alignment so that it names the screen's side, then sets
 * it on labels and edits.
 */
#include "persian/widgets/TextAlignment.h"

#include <QLabel>
#include <QLineEdit>

Qt::Alignment AsSeen(Qt::Alignment alignment) {
  return alignment & (Qt::AlignLeft | Qt::AlignRight) ? alignment | Qt::AlignAbsolute : alignment;
}

void AlignText(QLabel* label, Qt::Alignment alignment) { label->setAlignment(AsSeen(alignment)); }

void AlignText(QLineEdit* edit, Qt::Alignment alignment) { edit->setAlignment(AsSeen(alignment)); }
