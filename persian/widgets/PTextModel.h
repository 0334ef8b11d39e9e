#pragma once
// What the Persian glyph edit does with each key, apart from any window:
// the text (BSFarsiFont glyph bytes in display order), the caret and the
// flags that carry over from one key to the next. The edit control feeds it
// its keys; tests drive it key by key.

#include <functional>
#include <string>

class TPersiaModel {
 public:
  // Keys that matter before any character is made.
  enum class TKey { None, Space, Home, End, Delete, Left, Right };

  // A key going down, then the edit's own handling of moving keys.
  void PressKey(TKey key, bool ctrl = false, bool shift = false, bool alt = false);
  // A character typed (as the edit receives it, control characters included),
  // through the control's handling and then the edit's own.
  void TypeChar(unsigned char ch);
  // A key stroke that types ch: the key going down, then the character.
  void Stroke(TKey key, unsigned char ch, bool ctrl = false, bool shift = false);

  const std::string& Text() const { return FText; }
  void SetText(const std::string& text);
  int SelStart() const { return FSelStart; }
  int SelLength() const { return FSelLength; }
  void SetSel(int start, int length);
  void SetSelStart(int start) { SetSel(start, 0); }

  // Bytes the edit takes from typing; 0 means no limit.
  int MaxLength = 0;

  bool CtrlSpacePending = false;  // Ctrl+Space: the next character is eaten
  bool NoJoin = false;            // the next letter leaves the previous one as it is
  bool CaretFixPending = false;   // a character was just put in; the caret goes left of it
  bool DigitRun = false;          // the caret was placed for a run of digits
  // The caret before it was placed for a run of digits. A full integer: a
  // text can be longer than 255 characters.
  int SavedCaret = 0;

  // The window's own key and change handlers, if any.
  std::function<void(unsigned char&)> OnKeyPress;
  std::function<void()> OnChange;

 private:
  bool KeyDown(TKey& key, bool ctrl, bool shift, bool alt);
  void KeyPress(unsigned char& ch);
  void Change();

  // The character right of the caret: the one before it in reading order.
  unsigned char PreviousChar() const;
  void ReplaceSel(const std::string& s);
  void ClearSelection();

  std::string FText;
  int FSelStart = 0;
  int FSelLength = 0;
};

// The glyph of a key in each of the four letter forms, for tests and for
// anything that shows the key layout. -1 when the key is no letter key.
int PersiaLetterIndex(unsigned char key, bool* shifted = nullptr);
unsigned char PersiaInitialForm(int letter);
unsigned char PersiaMedialForm(int letter);
unsigned char PersiaFinalForm(int letter);
unsigned char PersiaIsolatedForm(int letter);
