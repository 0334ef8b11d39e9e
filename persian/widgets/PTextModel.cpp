/*
 * Turns Latin key strokes into BSFarsiFont glyph bytes kept in display order, with the text
 * growing leftwards from the caret. KeyPress picks the glyph for each character from the glyph
 * right of the caret. It reshapes that glyph when a letter or space follows, builds lam-alef, and
 * keeps number runs left to right. TypeChar inserts the result through ReplaceSel, whose Change
 * call steps the caret back so it stays left of what was typed. The flags CtrlSpacePending,
 * NoJoin, CaretFixPending, DigitRun and SavedCaret carry state from one keystroke to the next.
 */
#include "persian/widgets/PTextModel.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The 33 letter keys, unshifted and shifted; the n-th key of each row types
// the n-th letter of the glyph tables below.
constexpr std::string_view LatinKeys = "abcdefghijklmnopqrstuvwxyz`[];',\\";
constexpr std::string_view ShiftedKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ~{}:\"<|";

// Letters that never join the following letter have their isolated glyph
// as initial form and their final glyph as medial form.
constexpr unsigned char InitialForms[33] = {0xBA, 0xAE, 0xB2, 0xFC, 0x98, 0x8C, 0xE8, 0x86, 0xF8, 0x94, 0xF0,
                                            0xEC, 0x89, 0xAC, 0xA8, 0xA4, 0xC2, 0xDA, 0xB6, 0xD6, 0xCE, 0xB0,
                                            0xBE, 0xC6, 0xD2, 0xCA, 0x90, 0x9C, 0xA0, 0xDE, 0xE2, 0xF4, 0xB4};
constexpr unsigned char MedialForms[33] = {0xBB, 0xAF, 0xB3, 0xFD, 0x99, 0x8D, 0xE9, 0x87, 0xF9, 0x95, 0xF1,
                                           0xED, 0x8A, 0xAD, 0xA9, 0xA5, 0xC3, 0xDB, 0xB7, 0xD7, 0xCF, 0xB1,
                                           0xBF, 0xC7, 0xD3, 0xCB, 0x91, 0x9D, 0xA1, 0xDF, 0xE3, 0xF5, 0xB5};
constexpr unsigned char FinalForms[33] = {0xBC, 0xAF, 0xB3, 0xFE, 0x9A, 0x8E, 0xEA, 0x87, 0xFA, 0x96, 0xF2,
                                          0xEE, 0x8A, 0xAD, 0xAA, 0xA6, 0xC4, 0xDC, 0xB8, 0xD8, 0xD0, 0xB1,
                                          0xC0, 0xC8, 0xD4, 0xCC, 0x92, 0x9E, 0xA2, 0xE0, 0xE4, 0xF5, 0xB5};
constexpr unsigned char IsolatedForms[33] = {0xBD, 0xAE, 0xB2, 0xFF, 0x9B, 0x8F, 0xEB, 0x86, 0xFB, 0x97, 0xF3,
                                             0xEF, 0x8B, 0xAC, 0xAB, 0xA7, 0xC5, 0xDD, 0xB9, 0xD9, 0xD1, 0xB0,
                                             0xC1, 0xC9, 0xD5, 0xCD, 0x93, 0x9F, 0xA3, 0xE1, 0xE5, 0xF4, 0xB4};

constexpr std::string_view SignKeys = "_^&@%*-=()/.!1234567890?";
constexpr unsigned char SignGlyphs[] = {0x84, 0x3A, 0x81, 0x22, '%', '*', '-', '=', '(', ')', '/', '.',
                                        '!',  '1',  '2',  '3',  '4', '5', '6', '7', '8', '9', '0', 0x7F};
// Signs map index for index; the assert keeps both lists the same length.
static_assert(sizeof SignGlyphs == SignKeys.size());

// Glyphs that join the following letter.
constexpr unsigned char JoiningGlyphs[] = {
    0x83, 0x84, 0x89, 0x8A, 0x8C, 0x8D, 0x90, 0x91, 0x94, 0x95, 0x98, 0x99, 0x9C, 0x9D, 0xA0, 0xA1, 0xA4, 0xA5,
    0xA8, 0xA9, 0xB6, 0xB7, 0xBA, 0xBB, 0xBE, 0xBF, 0xC2, 0xC3, 0xC6, 0xC7, 0xCA, 0xCB, 0xCE, 0xCF, 0xD2, 0xD3,
    0xD6, 0xD7, 0xDA, 0xDB, 0xDE, 0xDF, 0xE2, 0xE3, 0xE8, 0xE9, 0xEC, 0xED, 0xF0, 0xF1, 0xF8, 0xF9, 0xFC, 0xFD};
// The medial glyph of each four-form letter.
constexpr unsigned char MedialGlyphs[] = {0x8D, 0x91, 0x95, 0x99, 0x9D, 0xA1, 0xA5, 0xA9, 0xB7, 0xBB, 0xBF, 0xC3, 0xC7,
                                          0xCB, 0xCF, 0xD3, 0xD7, 0xDB, 0xDF, 0xE3, 0xE9, 0xED, 0xF1, 0xF9, 0xFD};
constexpr unsigned char InitialGlyphs[] = {0x89, 0x89, 0x8C, 0x98, 0x9C, 0xA0, 0xA4, 0xA8, 0xB6,
                                           0xBA, 0xBE, 0xC2, 0xC6, 0xCA, 0xCE, 0xD2, 0xD6, 0xDA,
                                           0xDE, 0xE2, 0xE8, 0xEC, 0xF0, 0xF8, 0xFC, 0x90, 0x94};

constexpr unsigned char LamInitial = 0xE8, LamMedial = 0xE9;
constexpr unsigned char LamAlefIsolated = 0xE6, LamAlefFinal = 0xE7;
constexpr unsigned char AlefMadda = 0x85;

// Gives the index of the first match, or -1; a table with repeated bytes gives the lowest index.
template <std::size_t N>
int Find(const unsigned char (&table)[N], unsigned char c) {
  const auto* it = std::find(std::begin(table), std::end(table), c);
  return it == std::end(table) ? -1 : static_cast<int>(it - std::begin(table));
}

template <std::size_t N>
bool In(const unsigned char (&table)[N], unsigned char c) {
  return Find(table, c) >= 0;
}

// Characters that keep a number together: a run of them reads left to right.
bool IsNumberChar(unsigned char c) { return c == '%' || c == '(' || c == ')' || c == '/' || (c >= '0' && c <= '9'); }

}  // namespace

// Unshifted keys are looked up first. Example: 'b' gives 1 unshifted, 'B' gives 1 shifted; 0 and
// any other key give -1. shifted may be null.
int PersiaLetterIndex(unsigned char key, bool* shifted) {
  if (key == 0) return -1;
  if (auto i = LatinKeys.find(static_cast<char>(key)); i != std::string_view::npos) {
    if (shifted) *shifted = false;
    return static_cast<int>(i);
  }
  if (auto i = ShiftedKeys.find(static_cast<char>(key)); i != std::string_view::npos) {
    if (shifted) *shifted = true;
    return static_cast<int>(i);
  }
  return -1;
}

// letter must be an index PersiaLetterIndex returned, 0 to 32.
unsigned char PersiaInitialForm(int letter) { return InitialForms[letter]; }
unsigned char PersiaMedialForm(int letter) { return MedialForms[letter]; }
unsigned char PersiaFinalForm(int letter) { return FinalForms[letter]; }
unsigned char PersiaIsolatedForm(int letter) { return IsolatedForms[letter]; }

void TPersiaModel::SetText(const std::string& text) {
  FText = text;
  // Resets the selection to the left end. Change then finds the caret at 0 and only clears a
  // pending caret fix.
  FSelStart = 0;
  FSelLength = 0;
  Change();
}

void TPersiaModel::SetSel(int start, int length) {
  const int len = static_cast<int>(FText.size());
  // Example: with 5 bytes, SetSel(4, 3) gives start 4, length 1; SetSel(-1, 0) gives start 0.
  FSelStart = std::clamp(start, 0, len);
  FSelLength = std::clamp(length, 0, len - FSelStart);
}

// The glyph a new character joins to is the one right of the caret, since the text grows
// leftwards. An empty text counts as a blank, and a caret at the right end gives 0.
unsigned char TPersiaModel::PreviousChar() const {
  if (FText.empty()) return ' ';
  if (FSelStart < static_cast<int>(FText.size())) return static_cast<unsigned char>(FText[FSelStart]);
  return 0;  // right of the whole text: nothing to join to
}

void TPersiaModel::ReplaceSel(const std::string& s) {
  const std::string before = FText;
  FText.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength), s);
  FSelStart += static_cast<int>(s.size());
  FSelLength = 0;
  // Change, and with it any pending caret fix, runs only when the text really changed.
  if (FText != before) Change();
}

void TPersiaModel::ClearSelection() {
  if (FSelLength > 0) ReplaceSel(std::string());
}

bool TPersiaModel::KeyDown(TKey& key, bool ctrl, bool shift, bool alt) {
  switch (key) {
    case TKey::Space:
      if (ctrl && !shift && !alt) CtrlSpacePending = true;
      break;
    // The text grows leftwards, so the keys that go to its two ends change
    // places.
    case TKey::End: key = TKey::Home; break;
    case TKey::Home: key = TKey::End; break;
    // Removes the selection, if any, then the glyph left of the caret. Returning true keeps
    // PressKey from navigating.
    case TKey::Delete:
      ClearSelection();
      if (FSelStart > 0) {
        SetSel(FSelStart - 1, 1);
        ReplaceSel(std::string());
      }
      key = TKey::None;
      return true;
    default: break;
  }
  return false;
}

void TPersiaModel::PressKey(TKey key, bool ctrl, bool shift, bool alt) {
  if (KeyDown(key, ctrl, shift, alt)) return;
  const int len = static_cast<int>(FText.size());
  switch (key) {
    // After KeyDown's swap, the End key lands here, and the Home key puts the caret at the right
    // end.
    case TKey::Home: SetSel(0, 0); break;
    case TKey::End: SetSel(len, 0); break;
    // With a selection, Left and Right collapse it to its edge; otherwise the caret moves one
    // step, clamped by SetSel.
    case TKey::Left: SetSel(FSelLength > 0 ? FSelStart : FSelStart - 1, 0); break;
    case TKey::Right: SetSel(FSelLength > 0 ? FSelStart + FSelLength : FSelStart + 1, 0); break;
    default: break;
  }
}

void TPersiaModel::Stroke(TKey key, unsigned char ch, bool ctrl, bool shift) {
  // A whole keystroke: navigation first, then the character it types.
  PressKey(key, ctrl, shift);
  TypeChar(ch);
}

void TPersiaModel::KeyPress(unsigned char& ch) {
  // The hook may change ch, or set it to 0, before anything else happens.
  if (OnKeyPress) OnKeyPress(ch);
  ClearSelection();
  DigitRun = false;
  // Read after the selection is gone, so this is the glyph that will stand right of the new one.
  unsigned char prev = PreviousChar();

  if (ch == 0) return;

  // KeyDown set the flag on Ctrl+Space. Its space arrives here and is dropped, and the next letter
  // then leaves the glyph before it unshaped.
  if (CtrlSpacePending) {
    CtrlSpacePending = false;
    NoJoin = true;
    ch = 0;
    return;
  }

  if (ch == 'H') {
    ch = AlefMadda;
    CaretFixPending = true;
    return;
  }

  if (ch == '\b') {
    // The edit deletes left of the caret; the character to go is the one
    // right of it.
    if (FSelStart >= static_cast<int>(FText.size()))
      ch = 0;
    else
      SetSel(FSelStart + 1, 0);
    return;
  }

  bool shifted = false;
  const int letter = PersiaLetterIndex(ch, &shifted);

  // Replaces the lam right of the caret with one lam-alef glyph: isolated after an initial lam,
  // final after a medial one.
  if (ch == 'h' && (prev == LamInitial || prev == LamMedial)) {
    SetSel(FSelStart, 1);
    ReplaceSel(std::string());
    ch = prev == LamInitial ? LamAlefIsolated : LamAlefFinal;
  } else if (ch == ' ') {
    // A medial glyph closes to its letter's final form, and an initial glyph to its isolated form.
    // If prev is neither, k stays -1 and the space is typed as usual below.
    int k = Find(MedialGlyphs, prev) >= 0 ? Find(MedialForms, prev) : -1;
    unsigned char closing = k >= 0 ? FinalForms[k] : 0;
    if (k < 0 && In(InitialGlyphs, prev)) {
      k = Find(InitialForms, prev);
      closing = k >= 0 ? IsolatedForms[k] : 0;
    }
    if (k >= 0) {
      const int caret = FSelStart;
      SetSel(caret, 1);
      ReplaceSel(std::string{' ', static_cast<char>(closing)});
      CaretFixPending = false;
      ch = 0;
      // ReplaceSel left the caret past both bytes; this puts it back left of the space. ch is 0,
      // so TypeChar inserts nothing more.
      SetSel(FSelStart - 2, 0);
      return;
    }
  } else if (letter >= 0 && shifted) {
    // A shifted letter leaves the glyph before it as it is and only picks its own joining form.
    ch = In(JoiningGlyphs, prev) ? MedialForms[letter] : InitialForms[letter];
  } else if (letter >= 0) {
    // An unshifted letter first turns a final glyph back to medial, or an isolated glyph to
    // initial, so it joins the new letter. This is skipped when the text is empty or NoJoin is
    // set.
    if (!FText.empty() && !NoJoin) {
      unsigned char reshaped = 0;
      if (const int f = Find(FinalForms, prev); f >= 0)
        reshaped = MedialForms[f];
      else if (const int i = Find(IsolatedForms, prev); i >= 0)
        reshaped = InitialForms[i];
      if (reshaped) {
        const int caret = FSelStart;
        SetSel(caret, 1);
        ReplaceSel(std::string(1, static_cast<char>(reshaped)));
        SetSel(caret, 0);
        prev = reshaped;
      }
    }
    ch = In(JoiningGlyphs, prev) ? MedialForms[letter] : InitialForms[letter];
  } else if (const auto s = SignKeys.find(static_cast<char>(ch)); s != std::string_view::npos) {
    ch = SignGlyphs[s];
    // Example: type 1, 2, 3 into an empty edit. "1" goes in with the caret left at 0. For 2, the
    // scan from byte 0 ends past "1", 2 goes in at 1, and Change puts the caret back at SavedCaret
    // 0. 3 lands at 2, giving "123" with the caret still left of it.
    if (IsNumberChar(ch) && !FText.empty()) {
      SavedCaret = FSelStart;
      int caret = FSelStart == 0 ? 1 : FSelStart;
      int i = caret - 1;
      const int len = static_cast<int>(FText.size());
      while (i < len && IsNumberChar(static_cast<unsigned char>(FText[i])))
        ++i;
      SetSel(i, 0);
      DigitRun = true;
    }
  } else {
    // Any other character is dropped and ends NoJoin.
    NoJoin = false;
    ch = 0;
    return;
  }

  // Each character that reaches here sets CaretFixPending, so its insertion's Change steps the
  // caret back left of it.
  CaretFixPending = true;
  NoJoin = false;
}

void TPersiaModel::TypeChar(unsigned char ch) {
  KeyPress(ch);
  if (ch == 0) return;
  if (ch == '\b') {
    // Without a selection, the byte left of the caret is selected and removed.
    if (FSelLength == 0 && FSelStart > 0) SetSel(FSelStart - 1, 1);
    ClearSelection();
    return;
  }
  // The selection is already empty here, so this tests the plain length. With MaxLength 10 a tenth
  // byte goes in and an eleventh does not; 0 means no limit.
  if (MaxLength > 0 && static_cast<int>(FText.size()) - FSelLength >= MaxLength) return;
  ReplaceSel(std::string(1, static_cast<char>(ch)));
}

void TPersiaModel::Change() {
  // The hook runs first, then any pending caret fix: one step left, or for a digit run one left of
  // the saved caret, never below 0.
  if (OnChange) OnChange();
  if (!CaretFixPending) return;
  CaretFixPending = false;
  if (FSelStart > 0) {
    if (DigitRun)
      SetSel(SavedCaret == 0 ? 0 : SavedCaret - 1, 0);
    else
      SetSel(FSelStart - 1, 0);
  }
}
