/*
 * Implements TSpinEdit as a QLineEdit with two arrow tool buttons in its right margin. Arrow
 * clicks and the Up and Down keys both go through Step, which reads the value, adds or subtracts
 * one and writes the result back clamped. Losing the focus rewrites only a number that lies
 * outside the bounds. resizeEvent keeps the two buttons splitting the height in the reserved
 * margin.
 */
#include "falakin/planning/SpinEdit.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {
// This width is both the button width and the right text margin, so typed text never runs under
// the arrows.
constexpr int ArrowWidth = 14;
}

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent) {
  setLayoutDirection(Qt::LeftToRight);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  for (QToolButton* b : {up_, down_}) {
    // NoFocus keeps the focus in the edit when an arrow is clicked. Auto-repeat makes a held arrow
    // keep stepping.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setCursor(Qt::ArrowCursor);
  }
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  setTextMargins(0, 0, ArrowWidth, 0);
}

int TSpinEdit::Value() const {
  bool ok = false;
  const int v = text().toInt(&ok);
  return ok ? v : min_;
}

void TSpinEdit::SetValue(int value) { setText(QString::number(Bounded(value))); }

// std::clamp needs min <= max, so inverted bounds yield min instead. For example, with min 5 and
// max 3, every value becomes 5.
int TSpinEdit::Bounded(int value) const { return max_ < min_ ? min_ : std::clamp(value, min_, max_); }

// A non-numeric text counts as min, so with min 0, Step(1) on "abc" writes "1". With max 100,
// Step(1) on "100" writes 101 clamped back to "100".
void TSpinEdit::Step(int by) { SetValue(Value() + by); }

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    Step(event->key() == Qt::Key_Up ? 1 : -1);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  bool ok = false;
  const int v = text().toInt(&ok);
  // A non-numeric or in-range text is left as typed; for example, "150" with max 100 becomes
  // "100".
  if (ok && Bounded(v) != v) SetValue(v);
  QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  // The lower button takes any odd pixel. For example, with a height of 21, h is 10: the up button
  // spans y 1 to 9 and the down button spans y 10 to 19.
  const int h = height() / 2;
  up_->setGeometry(width() - ArrowWidth - 1, 1, ArrowWidth, h - 1);
  down_->setGeometry(width() - ArrowWidth - 1, h, ArrowWidth, height() - h - 1);
}
