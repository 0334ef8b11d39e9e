#include "persian/widgets/PTextModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using TKey = TPersiaModel::TKey;

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes)
    s.push_back(static_cast<char>(c));
  return s;
}

// Types a sequence the way a keyboard sends it: a blank also goes down as the
// space key, "\b" is Backspace, '^' followed by ' ' in `ctrlSpaceAt` is
// Ctrl+Space.
void Type(TPersiaModel& m, const std::string& keys) {
  for (char c : keys) {
    if (c == ' ')
      m.Stroke(TKey::Space, ' ');
    else
      m.TypeChar(static_cast<unsigned char>(c));
  }
}

struct TypedCase {
  const char* keys;
  std::string text;
  int caret;
};

// Names each case by the keys it types, so test names stay the same from run
// to run instead of showing the case's bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
  static const char hex[] = "0123456789ABCDEF";
  for (const char* k = c.keys; *k; ++k) {
    const auto b = static_cast<unsigned char>(*k);
    if (b > ' ' && b < 0x7F)
      *os << *k;
    else
      *os << "\\x" << hex[b >> 4] << hex[b & 15];
  }
}

class TypedSequence : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedSequence, LeavesTextAndCaret) {
  TPersiaModel m;
  Type(m, GetParam().keys);
  EXPECT_EQ(m.Text(), GetParam().text) << GetParam().keys;
  EXPECT_EQ(m.SelStart(), GetParam().caret) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(PersianTyping, TypedSequence,
                         ::testing::Values(
                             // beh medial left of beh initial; a blank closes the word with a final form
                             TypedCase{"ff", Bytes({0x8D, 0x8C}), 0}, TypedCase{"ff ", Bytes({0x20, 0x8E, 0x8C}), 0},
                             // a lone letter closed by a blank becomes isolated
                             TypedCase{"f ", Bytes({0x20, 0x8F}), 0},
                             // dal never joins forwards: the blank goes in as typed
                             TypedCase{"n", Bytes({0xAC}), 0}, TypedCase{"n ", Bytes({0x20, 0xAC}), 0},
                             // lam then alef makes the one lam-alef glyph
                             TypedCase{"gh", Bytes({0xE6}), 0}, TypedCase{"fgh", Bytes({0xE7, 0x8C}), 0},
                             // H is alef with madda
                             TypedCase{"H", Bytes({0x85}), 0},
                             // a number reads left to right, the caret back where it began
                             TypedCase{"12", "12", 0}, TypedCase{"123", "123", 0},
                             // signs map to their glyphs; '?' is the Persian question mark
                             TypedCase{"_", Bytes({0x84}), 0}, TypedCase{"?", Bytes({0x7F}), 0},
                             // Ctrl+C, Ctrl+V, Ctrl+X, Enter, Tab, Escape make no character
                             TypedCase{"\x03\x16\x18\r\t\x1b", "", 0}, TypedCase{"f\x16", Bytes({0x8C}), 0}));

TEST(TPersiaModel, BackspaceAfterClosedWordThenLetterReshapesByShift) {
  // "ff " then Backspace removes the blank right of the caret.
  TPersiaModel m;
  Type(m, "ff \b");
  ASSERT_EQ(m.Text(), Bytes({0x8E, 0x8C}));
  ASSERT_EQ(m.SelStart(), 0);

  TPersiaModel unshifted = m;
  unshifted.TypeChar('f');
  EXPECT_EQ(unshifted.Text(), Bytes({0x8D, 0x8D, 0x8C}));

  TPersiaModel shifted = m;
  shifted.TypeChar('F');
  EXPECT_EQ(shifted.Text(), Bytes({0x8C, 0x8E, 0x8C}));
}

TEST(TPersiaModel, BackspaceAtRightEndIsSwallowed) {
  TPersiaModel m;
  Type(m, "ff");
  m.PressKey(TKey::Home);  // Home goes to the right end
  ASSERT_EQ(m.SelStart(), 2);
  m.TypeChar('\b');
  EXPECT_EQ(m.Text(), Bytes({0x8D, 0x8C}));
}

TEST(TPersiaModel, CtrlSpaceMakesNoCharacterAndKeepsPreviousLetter) {
  TPersiaModel m;
  Type(m, "ff \b");  // word ends in a final beh, caret left of it
  m.Stroke(TKey::Space, ' ', /*ctrl*/ true);
  EXPECT_EQ(m.Text(), Bytes({0x8E, 0x8C}));
  EXPECT_TRUE(m.NoJoin);
  m.TypeChar('f');
  // The final beh stays final; the new letter starts a word of its own.
  EXPECT_EQ(m.Text(), Bytes({0x8C, 0x8E, 0x8C}));
  EXPECT_FALSE(m.NoJoin);
}

TEST(TPersiaModel, DeleteRemovesLeftOfCaretAndNothingAtStart) {
  TPersiaModel m;
  m.SetText("abc");
  m.SetSelStart(2);
  m.PressKey(TKey::Delete);
  EXPECT_EQ(m.Text(), "ac");
  EXPECT_EQ(m.SelStart(), 1);
  m.SetSelStart(0);
  m.PressKey(TKey::Delete);
  EXPECT_EQ(m.Text(), "ac");
}

TEST(TPersiaModel, EndGoesToStartAndHomeToEnd) {
  TPersiaModel m;
  m.SetText("abcd");
  m.SetSelStart(2);
  m.PressKey(TKey::End);
  EXPECT_EQ(m.SelStart(), 0);
  m.PressKey(TKey::Home);
  EXPECT_EQ(m.SelStart(), 4);
}

TEST(TPersiaModel, TypingReplacesSelection) {
  TPersiaModel m;
  m.SetText(Bytes({0x20, 0x20, 0x20}));
  m.SetSel(0, 2);
  m.TypeChar('n');
  EXPECT_EQ(m.Text(), Bytes({0xAC, 0x20}));
}

TEST(TPersiaModel, NumberTypedLeftOfWordStaysLeftToRight) {
  TPersiaModel m;
  Type(m, "ff ");  // caret at 0, left of the blank
  Type(m, "12");
  EXPECT_EQ(m.Text(), std::string("12") + Bytes({0x20, 0x8E, 0x8C}));
  EXPECT_EQ(m.SelStart(), 0);
}

TEST(TPersiaModel, CaretBeyond255SurvivesDigitRun) {
  // A long text with the caret far into it: the saved caret must not lose
  // its high bits.
  TPersiaModel m;
  m.SetText(std::string(300, static_cast<char>(0x8C)));
  m.SetSelStart(290);
  m.TypeChar('1');
  EXPECT_EQ(m.SavedCaret, 290);
  EXPECT_EQ(m.SelStart(), 289);
  EXPECT_EQ(m.Text().size(), 301u);
}

TEST(TPersiaModel, MaxLengthRefusesTypedCharacter) {
  TPersiaModel m;
  m.MaxLength = 2;
  Type(m, "fff");
  EXPECT_EQ(m.Text().size(), 2u);
}

TEST(TPersiaModel, KeyTablesCoverEveryLetterKey) {
  // Every letter key types a glyph in the letter range, shifted or not, and
  // both rows point at the same letter.
  const std::string unshifted = "abcdefghijklmnopqrstuvwxyz`[];',\\";
  const std::string shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ~{}:\"<|";
  ASSERT_EQ(unshifted.size(), 33u);
  for (std::size_t i = 0; i < unshifted.size(); ++i) {
    bool s = true;
    EXPECT_EQ(PersiaLetterIndex(static_cast<unsigned char>(unshifted[i]), &s), static_cast<int>(i));
    EXPECT_FALSE(s);
    EXPECT_EQ(PersiaLetterIndex(static_cast<unsigned char>(shifted[i]), &s), static_cast<int>(i));
    EXPECT_TRUE(s);
    EXPECT_GE(PersiaInitialForm(static_cast<int>(i)), 0x86);
  }
  EXPECT_EQ(PersiaLetterIndex('1'), -1);
}

}  // namespace
