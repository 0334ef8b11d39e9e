#pragma once
// Key-press handlers of the windows' edits, combo boxes and grids: a handler
// sees each typed character (13 Enter, 27 Esc, 8 backspace, or the printable
// character) and may change it, or set it to 0 to drop it. Editing and
// navigation keys (Delete, arrows, Home, End, Tab, Ctrl+A, Ctrl+C, Ctrl+X,
// Ctrl+Z ...) never reach a handler and work as in any line edit; text
// pasted into a line edit goes through the handler character by character,
// as if typed.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// The Latin digit for a digit typed on a Persian (U+06F0-U+06F9) or Arabic
// (U+0660-U+0669) keyboard layout; any other key comes back unchanged.
int LatinDigit(int key);

// The character a key press gives a key-press handler, or 0 for a key that
// types no printable character (editing, navigation, shortcuts).
int HandlerKey(const QKeyEvent* event);

using TKeyHandler = std::function<void(int& key)>;

// Runs a handler on a key press in `control`: returns true when the handler
// dropped the key or changed it (the changed character is then typed in its
// place), false when the key goes on to the control untouched. A paste key
// in a line edit pastes the clipboard's text as typed through the handler.
bool FilterKeyPress(QWidget* control, QKeyEvent* event, const TKeyHandler& handler);

// Routes the keys typed in a control to a window's key-press handler, as
// FilterKeyPress says; a line edit's context-menu paste and middle-button
// paste are filtered the same way.
class TKeyPressFilter : public QObject {
 public:
  using THandler = TKeyHandler;
  TKeyPressFilter(QWidget* control, THandler handler);
  // The same filter on another control (a grid's cell editor).
  void Watch(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  THandler handler_;
};

// The window's next control gets the focus once the key being handled has
// been dealt with, as the dialog-navigation message does.
void PostNextControl(QWidget* from);

// Key rules of the numeric edits. Each drops every key it does not name,
// except Esc, which goes on to the window's cancel button. Persian and
// Arabic digits count as the digits they are and go in as Latin digits.
namespace KeyRules {
// Enter: next control. Digits and backspace pass; with allowMinus "-" too.
void Whole(int& key, QWidget* control, bool allowMinus = false);
// Enter: next control. "." and "/" become "/"; digits and backspace pass;
// with allowMinus "-" too.
void Decimal(int& key, QWidget* control, bool allowMinus = false);
// Enter: next control; everything else passes.
void EnterNext(int& key, QWidget* control);
}  // namespace KeyRules
