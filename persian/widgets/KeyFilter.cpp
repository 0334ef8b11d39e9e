/*
 * Puts key-press handlers between the keyboard and a window's controls. HandlerKey reduces a key
 * event to the character a handler sees. FilterKeyPress then lets the original event through,
 * swallows it, or types the handler's changed character in its place. TKeyPressFilter applies this
 * as an event filter and also routes a line edit's paste key, context-menu paste and middle-button
 * paste through Filtered, once per character. The KeyRules handlers move focus after Enter with
 * PostNextControl, which defers the move to the event loop.
 */
#include "persian/widgets/KeyFilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <memory>

int LatinDigit(int key) {
  // Example: U+06F5 or U+0665 gives '5'.
  if (key >= 0x06F0 && key <= 0x06F9) return '0' + (key - 0x06F0);
  if (key >= 0x0660 && key <= 0x0669) return '0' + (key - 0x0660);
  return key;
}

int HandlerKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  // Ctrl+A, Ctrl+C and the like carry a control character or a letter;
  // they are shortcuts of the control, never typed text.
  if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
  // Only the first code point of the event's text counts; a key that types nothing gives 0.
  const QList<uint> typed = event->text().toUcs4();
  if (typed.isEmpty()) return 0;
  const auto c = static_cast<char32_t>(typed.front());
  if (!QChar::isPrint(c)) return 0;
  return static_cast<int>(c);
}

namespace {

// The text of `source` as the handler lets it be typed, character by
// character; line ends and other control characters are left out.
QString Filtered(const QString& source, const TKeyHandler& handler) {
  QString kept;
  for (const uint u : source.toUcs4()) {
    if (!QChar::isPrint(static_cast<char32_t>(u))) continue;
    int key = static_cast<int>(u);
    handler(key);
    // A character the handler set to 0 is dropped; any other value, changed or not, is kept.
    if (key != 0) kept += QString::fromUcs4(reinterpret_cast<const char32_t*>(&key), 1);
  }
  return kept;
}

void PasteFiltered(QLineEdit* edit, QClipboard::Mode mode, const TKeyHandler& handler) {
  if (edit->isReadOnly()) return;
  const QString text = Filtered(QApplication::clipboard()->text(mode), handler);
  if (!text.isEmpty()) edit->insert(text);
}

void TypeInPlace(QWidget* control, const QKeyEvent* event, int key) {
  const QString text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&key), 1);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->insert(text);
    return;
  }
  // Other controls get a fresh key press with no key code, carrying only the new text.
  QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), text);
  QCoreApplication::sendEvent(control, &changed);
}

}  // namespace

bool FilterKeyPress(QWidget* control, QKeyEvent* event, const TKeyHandler& handler) {
  if (event->matches(QKeySequence::Paste)) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    // In anything but a line edit, paste goes on to the control unfiltered.
    if (!edit) return false;
    PasteFiltered(edit, QClipboard::Clipboard, handler);
    return true;
  }
  const int typed = HandlerKey(event);
  if (typed == 0) return false;
  int key = typed;
  handler(key);
  // An unchanged key returns false, so the control receives the original event with its own key
  // code.
  if (key == typed) return false;
  if (key != 0) TypeInPlace(control, event, key);
  return true;
}

TKeyPressFilter::TKeyPressFilter(QWidget* control, THandler handler) : QObject(control), handler_(std::move(handler)) {
  control->installEventFilter(this);
}

void TKeyPressFilter::Watch(QWidget* control) { control->installEventFilter(this); }

bool TKeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control) return false;
  switch (event->type()) {
    case QEvent::KeyPress: return FilterKeyPress(control, static_cast<QKeyEvent*>(event), handler_);
    case QEvent::ContextMenu: {
      auto* edit = qobject_cast<QLineEdit*>(control);
      if (!edit || edit->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
      // The edit's own menu, with its paste going through the handler.
      std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
      for (QAction* action : menu->actions())
        if (QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste))
          QObject::connect(action, &QAction::triggered, edit,
                           [edit, this] { PasteFiltered(edit, QClipboard::Clipboard, handler_); });
      menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* edit = qobject_cast<QLineEdit*>(control);
      auto* e = static_cast<QMouseEvent*>(event);
      // Middle-button paste is handled only where the clipboard has a selection mode.
      if (!edit || e->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) return false;
      PasteFiltered(edit, QClipboard::Selection, handler_);
      return true;
    }
    default: return false;
  }
}

void PostNextControl(QWidget* from) {
  QPointer<QWidget> control(from);
  // The zero-delay timer runs after the current key event is done. The QPointer skips the move if
  // the control has been deleted by then.
  QTimer::singleShot(0, from, [control] {
    if (!control) return;
    QWidget* next = control->nextInFocusChain();
    // Walks the focus chain to the first widget of the same window that is visible, enabled and
    // tab-focusable. It stops if the chain comes back to the control.
    while (next && next != control &&
           !(next->isVisibleTo(control->window()) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
             next->window() == control->window()))
      next = next->nextInFocusChain();
    if (next && next != control) next->setFocus(Qt::TabFocusReason);
  });
}

namespace KeyRules {

void Whole(int& key, QWidget* control, bool allowMinus) {
  if (key == 27) return;  // the window's cancel key, never a character of the edit
  if (key == 13) {
    key = 0;
    PostNextControl(control);
    return;
  }
  // Example: U+06F3 becomes '3' and passes.
  key = LatinDigit(key);
  if (key == 8 || (key >= '0' && key <= '9') || (allowMinus && key == '-')) return;
  key = 0;
}

void Decimal(int& key, QWidget* control, bool allowMinus) {
  // Checked before calling Whole, which would drop both characters.
  if (key == '.' || key == '/') {
    key = '/';
    return;
  }
  Whole(key, control, allowMinus);
}

void EnterNext(int& key, QWidget* control) {
  if (key == 13) {
    key = 0;
    PostNextControl(control);
  }
}

}  // namespace KeyRules
