/*
 * Draws and edits the BSFarsiFont bytes held by a TPersiaModel. The text is right-aligned in the
 * frame and measured in display order, so the caret at byte i sits at the text's left edge plus
 * the width of the first i bytes. Key and mouse events become model calls. The model's change hook
 * repaints and emits Change. The height is fixed from the font and kept when the font changes.
 */
#include "persian/widgets/PText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "persian/text/FontMapping.h"

namespace {
QString Drawn(const std::string& bytes) { return QString::fromUtf8(DrawnText(bytes, TextCode::BsFarsi)); }
constexpr int kMargin = 2;
}  // namespace

int PersiaEditHeight(int fontHeight, int systemFontHeight, int borderHeight) {
  // Example: font 16, system font 13, border 1 gives 16 + 3 + 4 = 23.
  return fontHeight + std::min(systemFontHeight, fontHeight) / 4 + 4 * borderHeight;
}

TPersia::TPersia(QWidget* parent) : QFrame(parent) {
  QFont f = font();
  f.setFamily(QStringLiteral("BSFarsiFont"));
  setFont(f);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  // With input methods off, each key arrives as a plain key event carrying its own text.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  FModel.OnChange = [this] {
    update();
    emit Change();
  };
  KeepHeight();
}

void TPersia::SetText(const std::string& text) {
  FModel.SetText(text);
  update();
}

void TPersia::SetSelStart(int pos) {
  FModel.SetSelStart(pos);
  update();
}

void TPersia::SetName(const QString& name) {
  const QString old = objectName();
  setObjectName(name);
  // A new edit has neither name nor text: its first name counts as well.
  if (Text() == old.toLatin1().toStdString()) SetText(fromUnicode("ویرایشگر فارسی", TextCode::BsFarsi));
}

QSize TPersia::sizeHint() const {
  return {121, PersiaEditHeight(fontMetrics().height(), QFontMetrics(QApplication::font()).height())};
}

void TPersia::KeepHeight() {
  setFixedHeight(PersiaEditHeight(fontMetrics().height(), QFontMetrics(QApplication::font()).height()));
}

void TPersia::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) KeepHeight();
  QFrame::changeEvent(event);
}

int TPersia::TextLeft() const {
  const QRect r = contentsRect();
  // Right-aligned: contents at x 2, width 117, with text 50 wide, give 2 + 117 - 2 - 50 = 67.
  return r.x() + r.width() - kMargin - fontMetrics().horizontalAdvance(Drawn(Text()));
}

int TPersia::CaretX(int pos) const {
  return TextLeft() + fontMetrics().horizontalAdvance(Drawn(Text().substr(0, pos)));
}

void TPersia::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  const QRect r = contentsRect();
  p.setClipRect(r);
  const QFontMetrics fm = fontMetrics();
  // Centres one text line vertically in the contents.
  const int top = r.y() + (r.height() - fm.height()) / 2;
  const int left = TextLeft();
  const int selStart = FModel.SelStart(), selLength = FModel.SelLength();
  if (selLength > 0) {
    const int x0 = CaretX(selStart), x1 = CaretX(selStart + selLength);
    p.fillRect(QRect(x0, top, x1 - x0, fm.height()), palette().color(QPalette::Highlight));
  }
  p.setPen(palette().color(QPalette::Text));
  p.drawText(left, top + fm.ascent(), Drawn(Text()));
  if (hasFocus()) {
    const int x = CaretX(selStart);
    p.drawLine(x, top, x, top + fm.height() - 1);
  }
}

void TPersia::mousePressEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  int best = 0, bestDist = INT_MAX;
  // Picks the nearest of all len + 1 caret positions; on a tie the lower index wins, because the
  // test is strict.
  for (int i = 0; i <= static_cast<int>(Text().size()); ++i) {
    const int d = std::abs(CaretX(i) - x);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  FModel.SetSelStart(best);
  setFocus(Qt::MouseFocusReason);
  update();
}

void TPersia::keyPressEvent(QKeyEvent* event) {
  using TKey = TPersiaModel::TKey;
  const Qt::KeyboardModifiers m = event->modifiers();
  const bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier, alt = m & Qt::AltModifier;
  TKey key = TKey::None;
  switch (event->key()) {
    case Qt::Key_Space: key = TKey::Space; break;
    case Qt::Key_Home: key = TKey::Home; break;
    case Qt::Key_End: key = TKey::End; break;
    case Qt::Key_Delete: key = TKey::Delete; break;
    case Qt::Key_Left: key = TKey::Left; break;
    case Qt::Key_Right: key = TKey::Right; break;
    default: break;
  }
  FModel.PressKey(key, ctrl, shift, alt);

  // The character the key makes, as the edit would receive it.
  int ch = -1;
  if (alt)
    ;  // Alt with a key is a menu key, never a character
  else if (event->key() == Qt::Key_Space)
    ch = ' ';
  else if (event->key() == Qt::Key_Backspace)
    ch = '\b';
  else if (ctrl && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
    ch = event->key() - Qt::Key_A + 1;
  else if (event->text().size() == 1) {
    const QChar c = event->text().at(0);
    // A letter of another keyboard layout is no key of this edit.
    ch = c.unicode() < 0x80 ? c.unicode() : 0x1B;
  }
  // Delete has already been handled by PressKey, so no character its text carries is typed. The
  // 0x1B set above matches no letter or sign key, so the model drops it.
  if (ch >= 0 && key != TKey::Delete) FModel.TypeChar(static_cast<unsigned char>(ch));
  update();
  // Enter and Escape still reach the window's default and cancel buttons.
  const int k = event->key();
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)
    event->ignore();
  else
    event->accept();
}
