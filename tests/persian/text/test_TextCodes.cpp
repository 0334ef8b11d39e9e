// The three codes' joining sets, the joining classifier, the byte-table
// conversions, and every letter of the letter table through each converter.

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "persian/text/ConvertFont.h"
#include "persian/text/FontConverter.h"
#include "persian/text/TextCodes.h"

namespace {

// Same byte-building helper: each int becomes one char of the string.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

// The letter table as the code's documentation gives it. Iran System codes
// per form (initial, medial, final, isolated); `fixed` marks codes whose
// glyph does not depend on the neighbours.
struct Letter {
  // Used only to label failures in SCOPED_TRACE.
  const char* name;
  // A zero marks a form the letter lacks; several letters repeat one code across forms, as beh
  // uses 0x93 for both initial and medial, so the output form then comes from the neighbour.
  int iran[4];
  int bs[4];   // initial, medial, final, isolated; 0 = none
  int ipt[4];  // initial, medial, final, isolated; 0 = none
};

// Rows are read column by column: for a given f, iran[f], bs[f] and ipt[f] name the same form,
// which is how the byte-table and contextual tests below pair their inputs and outputs.
const Letter Letters[] = {
    {"beh", {0x93, 0x93, 0x92, 0x92}, {0x8C, 0x8D, 0x8E, 0x8F}, {0x49, 0x48, 0x47, 0x46}},
    {"peh", {0x95, 0x95, 0x94, 0x94}, {0x90, 0x91, 0x92, 0x93}, {0x4D, 0x4C, 0x4B, 0x4A}},
    {"teh", {0x97, 0x97, 0x96, 0x96}, {0x94, 0x95, 0x96, 0x97}, {0x51, 0x50, 0x4F, 0x4E}},
    {"theh", {0x99, 0x99, 0x98, 0x98}, {0x98, 0x99, 0x9A, 0x9B}, {0x55, 0x54, 0x53, 0x52}},
    {"jeem", {0x9B, 0x9B, 0x9A, 0x9A}, {0x9C, 0x9D, 0x9E, 0x9F}, {0x59, 0x58, 0x57, 0x56}},
    {"tcheh", {0x9D, 0x9D, 0x9C, 0x9C}, {0xA0, 0xA1, 0xA2, 0xA3}, {0x5D, 0x5C, 0x5B, 0x5A}},
    {"hah", {0x9F, 0x9F, 0x9E, 0x9E}, {0xA4, 0xA5, 0xA6, 0xA7}, {0x61, 0x60, 0x5F, 0x5E}},
    {"khah", {0xA1, 0xA1, 0xA0, 0xA0}, {0xA8, 0xA9, 0xAA, 0xAB}, {0x65, 0x64, 0x63, 0x62}},
    {"dal", {0, 0, 0xA2, 0xA2}, {0, 0, 0xAD, 0xAC}, {0, 0, 0x67, 0x66}},
    {"thal", {0, 0, 0xA3, 0xA3}, {0, 0, 0xAF, 0xAE}, {0, 0, 0x69, 0x68}},
    {"reh", {0, 0, 0xA4, 0xA4}, {0, 0, 0xB1, 0xB0}, {0, 0, 0x6B, 0x6A}},
    {"zain", {0, 0, 0xA5, 0xA5}, {0, 0, 0xB3, 0xB2}, {0, 0, 0x6D, 0x6C}},
    {"zhe", {0, 0, 0xA6, 0xA6}, {0, 0, 0xB5, 0xB4}, {0, 0, 0x6F, 0x6E}},
    {"seen", {0xA8, 0xA8, 0xA7, 0xA7}, {0xB6, 0xB7, 0xB8, 0xB9}, {0x73, 0x72, 0x71, 0x70}},
    {"sheen", {0xAA, 0xAA, 0xA9, 0xA9}, {0xBA, 0xBB, 0xBC, 0xBD}, {0x77, 0x76, 0x75, 0x74}},
    {"sad", {0xAC, 0xAC, 0xAB, 0xAB}, {0xBE, 0xBF, 0xC0, 0xC1}, {0x7B, 0x7A, 0x79, 0x78}},
    {"dad", {0xAE, 0xAE, 0xAD, 0xAD}, {0xC2, 0xC3, 0xC4, 0xC5}, {0xA1, 0x7E, 0x7D, 0x7C}},
    {"tah", {0xAF, 0xAF, 0xAF, 0xAF}, {0xC6, 0xC7, 0xC8, 0xC9}, {0xA5, 0xA4, 0xA3, 0xA2}},
    {"zah", {0xE0, 0xE0, 0xE0, 0xE0}, {0xCA, 0xCB, 0xCC, 0xCD}, {0xA9, 0xA8, 0xA7, 0xA6}},
    {"ain", {0xE4, 0xE3, 0xE2, 0xE1}, {0xCE, 0xCF, 0xD0, 0xD1}, {0xAE, 0xAC, 0xAB, 0xAA}},
    {"ghain", {0xE8, 0xE7, 0xE6, 0xE5}, {0xD2, 0xD3, 0xD4, 0xD5}, {0xB3, 0xB2, 0xB1, 0xB0}},
    {"feh", {0xEA, 0xEA, 0xE9, 0xE9}, {0xD6, 0xD7, 0xD8, 0xD9}, {0xB8, 0xB6, 0xB5, 0xB4}},
    {"qaf", {0xEC, 0xEC, 0xEB, 0xEB}, {0xDA, 0xDB, 0xDC, 0xDD}, {0xBC, 0xBB, 0xBA, 0xB9}},
    {"kaf", {0xEE, 0xEE, 0xED, 0xED}, {0xDE, 0xDF, 0xE0, 0xE1}, {0xC0, 0xBF, 0xBE, 0xBD}},
    {"gaf", {0xF0, 0xF0, 0xEF, 0xEF}, {0xE2, 0xE3, 0xE4, 0xE5}, {0xC4, 0xC3, 0xC2, 0xC1}},
    {"lam", {0xF3, 0xF3, 0xF1, 0xF1}, {0xE8, 0xE9, 0xEA, 0xEB}, {0xC8, 0xC7, 0xC6, 0xC5}},
    {"lam-alef", {0, 0, 0xF2, 0xF2}, {0, 0, 0xE7, 0xE6}, {0, 0, 0xE4, 0xE3}},
    {"meem", {0xF5, 0xF5, 0xF4, 0xF4}, {0xEC, 0xED, 0xEE, 0xEF}, {0xCC, 0xCB, 0xCA, 0xC9}},
    {"noon", {0xF7, 0xF7, 0xF6, 0xF6}, {0xF0, 0xF1, 0xF2, 0xF3}, {0xD0, 0xCF, 0xCE, 0xCD}},
    {"waw", {0, 0, 0xF8, 0xF8}, {0, 0, 0xF5, 0xF4}, {0, 0, 0xD4, 0xD3}},
    {"heh", {0xFB, 0xFA, 0xF9, 0xF9}, {0xF8, 0xF9, 0xFA, 0xFB}, {0xDA, 0xD9, 0xD8, 0xD7}},
    {"yeh", {0xFE, 0xFE, 0xFC, 0xFD}, {0xFC, 0xFD, 0xFE, 0xFF}, {0xE2, 0xE1, 0xE0, 0xDF}},
    {"alef", {0, 0, 0x91, 0x90}, {0, 0, 0x87, 0x86}, {0, 0, 0x43, 0x42}},
    {"alef with madda", {0, 0, 0x8D, 0x8D}, {0, 0, 0x85, 0x85}, {0, 0, 0x44, 0x44}},
    {"tatweel", {0x8B, 0x8B, 0x8B, 0x8B}, {0x84, 0x84, 0x84, 0x84}, {0xE5, 0xE5, 0xE5, 0xE5}},
};

// Lists the Iran System codes whose form is taken from their own column in Letters rather than
// from JoiningClass: both alef codes, alef with madda, tatweel, all eight ain and ghain codes, and
// heh's 0xFA and 0xFB.
bool FixedGlyph(int iran) {
  switch (iran) {
    case 0x90:
    case 0x91:
    case 0x8D:
    case 0x8B:
    case 0xE1:
    case 0xE2:
    case 0xE3:
    case 0xE4:
    case 0xE5:
    case 0xE6:
    case 0xE7:
    case 0xE8:
    case 0xFA:
    case 0xFB: return true;
    default: return false;
  }
}

// JoiningClass numbers the forms 1 to 4 in the same order as the Letters columns, so class 3
// (final) selects column 2.
int FormOfClass(int joiningClass) { return joiningClass - 1; }  // 1 initial .. 4 isolated

}  // namespace

TEST(JoiningSets, HoldTheListedCodesAndAreDisjoint) {
  // 30 joining and 65 non-joining codes, with no overlap; the last loop shows that some bytes,
  // such as Latin 0x41 and 0xFF, belong to neither set.
  EXPECT_EQ(JoiningCodeSet().count(), 30u);
  EXPECT_EQ(NonJoiningCodeSet().count(), 65u);
  EXPECT_TRUE((JoiningCodeSet() & NonJoiningCodeSet()).none());
  // Digits 0x30, 0x39, 0x80 and 0x89 and the blank all count as non-joining.
  for (int c : {0x20, 0x30, 0x39, 0x80, 0x89, 0x3A, 0xA2, 0xA7, 0xFD})
    EXPECT_TRUE(NonJoiningCodeSet().test(c)) << c;
  for (int c : {0x8B, 0x8E, 0xAF, 0xE0, 0xFE})
    EXPECT_TRUE(JoiningCodeSet().test(c)) << c;
  for (int c : {0x41, 0x2E, 0x8A, 0x8C, 0x8F, 0xB0, 0xFF}) {
    EXPECT_FALSE(JoiningCodeSet().test(c)) << c;
    EXPECT_FALSE(NonJoiningCodeSet().test(c)) << c;
  }
}

TEST(JoiningSets, ConvertersCopyTheSharedTables) {
  // Each converter holds its own bitsets, which must equal the shared ones.
  TFontConverterDosToWindows a;
  TFontConverter b;
  EXPECT_EQ(a.JoiningCodes, JoiningCodeSet());
  EXPECT_EQ(a.NonJoiningCodes, NonJoiningCodeSet());
  EXPECT_EQ(b.JoiningCodes, JoiningCodeSet());
  EXPECT_EQ(b.NonJoiningCodes, NonJoiningCodeSet());
}

TEST(JoiningClass, FollowsTheSetsOfCharacterAndNeighbour) {
  struct Case {
    int c, next, expected;
  };
  // The class comes from two bits: c joining and next joining gives 2, c joining alone gives 1,
  // next joining alone gives 3, and neither gives 4.
  const Case cases[] = {
      {0x92, 0x20, 4},  // both non-joining: isolated
      {0x93, 0x20, 1},  // joining letter after a non-joining one: initial
      {0x93, 0x93, 2},  // both joining: medial
      {0x92, 0x93, 3},  // non-joining letter after a joining one: final
      {0xAF, 0x20, 1},  // tah between blanks
      {0x8B, 0x8B, 2},  // tatweel run
      // A neighbour in neither set counts as non-joining.
      {0x93, 0x41, 1},
      {0x92, 0x2E, 4},
      {0x92, 0x8A, 4},
      {0x93, 0xFF, 1},
      // A character in neither set is classed like a non-joining one.
      {0x41, 0x93, 3},
      {0x41, 0x20, 4},
  };
  TFontConverterDosToWindows dos;
  TFontConverter conv;
  for (const Case& k : cases) {
    EXPECT_EQ(JoiningClass(k.c, k.next), k.expected) << std::hex << k.c << " " << k.next;
    const std::string s = B({k.c, k.next});
    // JoiningForm(s, 1) classes the first byte against the second, so it must agree with
    // JoiningClass on the same pair.
    EXPECT_EQ(dos.JoiningForm(s, 1), k.expected);
    EXPECT_EQ(conv.JoiningForm(s, 1), k.expected);
  }
}

TEST(JoiningClass, PositionWithoutNeighbourIsRejected) {
  TFontConverter conv;
  // The position is one-based and needs a byte after it: a one-byte string at position 1 and
  // position 0 both throw.
  EXPECT_THROW(conv.JoiningForm(B({0x92}), 1), std::out_of_range);
  EXPECT_THROW(conv.JoiningForm(B({0x92, 0x93}), 0), std::out_of_range);
  EXPECT_THROW(TFontConverterDosToWindows().JoiningForm("", 1), std::out_of_range);
}

// Every Iran System code of every letter, alone and after a joining letter,
// through both contextual converters.
TEST(ContextualConversion, EveryLetterInEveryReachableForm) {
  TFontConverterDosToWindows dos;
  TFontConverter conv;
  // Beh's initial codes from the beh row of Letters; the 0x93 placed after the letter comes out as
  // one of these.
  const int behInitialIpt = 0x49, behInitialBs = 0x8C;
  for (const Letter& l : Letters) {
    for (int f = 0; f < 4; ++f) {
      const int code = l.iran[f];
      // Letters without this form hold 0 and are skipped, so letters such as dal are tried only
      // with their final and isolated codes.
      if (code == 0) continue;
      for (bool afterJoining : {false, true}) {
        // After a joining letter, the input is the letter followed by beh's 0x93; alone, it is
        // just the letter.
        const std::string in = afterJoining ? B({code, 0x93}) : B({code});
        // The classifying neighbour is 0x93 after a joining letter and a blank when alone.
        const int k = JoiningClass(code, afterJoining ? 0x93 : 0x20);
        // Fixed codes keep their own column f whatever the neighbour.
        const int form = FixedGlyph(code) ? f : FormOfClass(k);
        // Every converter output starts with one blank, as the empty-input case below shows.
        std::string ipt = B({0x20, l.ipt[form]});
        std::string bs = B({0x20, l.bs[form]});
        if (afterJoining) {
          ipt.push_back(static_cast<char>(behInitialIpt));
          bs.push_back(static_cast<char>(behInitialBs));
        }
        SCOPED_TRACE(std::string(l.name) + " code " + std::to_string(code) +
                     (afterJoining ? " after a joining letter" : " alone"));
        // Stops the case if the chosen column has no IPT code, so no comparison against a zero
        // byte is made.
        ASSERT_NE(l.ipt[form], 0);
        EXPECT_EQ(dos.Convert(in), ipt);
        EXPECT_EQ(conv.DosToWindows(in), ipt);
        EXPECT_EQ(conv.DosToBsFarsi(in), bs);
      }
    }
  }
}

TEST(ContextualConversion, EdgeCases) {
  struct Case {
    std::string in, ipt, bs;
  };
  // Empty input still yields the single leading blank; Iran System digits 0x80 to 0x89 become
  // ASCII digits, while ASCII digits pass through.
  const Case cases[] = {
      {"", " ", " "},
      {B({0x92}), B({0x20, 0x46}), B({0x20, 0x8F})},
      {B({0x92, 0x93}), B({0x20, 0x47, 0x49}), B({0x20, 0x8E, 0x8C})},
      {B({0xA2, 0x93}), B({0x20, 0x67, 0x49}), B({0x20, 0xAD, 0x8C})},
      {B({0xA2, 0x20}), B({0x20, 0x66, 0x20}), B({0x20, 0xAC, 0x20})},
      {B({0xAF}), B({0x20, 0xA5}), B({0x20, 0xC6})},
      {B({0x80, 0x81, 0x89}), " 019", " 019"},
      {"2024", " 2024", " 2024"},
      // Latin letters, '.', '/', ',' vanish; '*' is '#' only on reports.
      {"Ab.c/,", " ", " "},
      {"*", " #", " *"},
      {"\"", B({0x20, 0xF0}), " \""},
      {"%()+-:", " %()+-:", " %()+-:"},
      {"!=", " ", " "},
      // Codes without a row produce nothing.
      {B({0x8A, 0x8C, 0x8E, 0x8F, 0xB0, 0xDF, 0xFF, 0x01}), " ", " "},
      // A letter beside a Latin letter keeps its glyph (isolated form).
      {B({0x92, 0x41}), B({0x20, 0x46}), B({0x20, 0x8F})},
      {B({0x41, 0x93}), B({0x20, 0x49}), B({0x20, 0x8C})},
  };
  TFontConverterDosToWindows dos;
  TFontConverter conv;
  for (const Case& k : cases) {
    // out is reused for all three calls and compared whole, so each two-argument overload must
    // replace its contents, not append.
    std::string out;
    dos.Convert(k.in, out);
    EXPECT_EQ(out, k.ipt) << k.in;
    conv.DosToWindows(k.in, out);
    EXPECT_EQ(out, k.ipt) << k.in;
    conv.DosToBsFarsi(k.in, out);
    EXPECT_EQ(out, k.bs) << k.in;
  }
}

// For every form the table lists in BsFarsi, both directions must land in the same column;
// ToIranSystemText thus folds beh's initial and medial BsFarsi codes onto the single 0x93.
TEST(ByteTables, EveryLetterFormFromBsFarsi) {
  TFontConverter conv;
  for (const Letter& l : Letters) {
    for (int f = 0; f < 4; ++f) {
      if (l.bs[f] == 0) continue;
      SCOPED_TRACE(std::string(l.name) + " form " + std::to_string(f));
      const std::string in = B({l.bs[f]});
      EXPECT_EQ(BsFarsiToWindowsText(in), B({l.ipt[f]}));
      EXPECT_EQ(conv.BsFarsiToWindows(in), B({l.ipt[f]}));
      EXPECT_EQ(ToIranSystemText(in), B({l.iran[f]}));
    }
  }
}

TEST(ByteTables, FurtherGlyphsDigitsAndSigns) {
  struct Case {
    int in, ipt, iran;  // -1 = dropped
  };
  const Case cases[] = {
      {0x84, 0xE5, 0x8B}, {0x85, 0x44, 0x8D}, {0x86, 0x42, 0x90}, {0x87, 0x43, 0x91}, {0x89, 0xDE, 0x8E},
      {0x8A, 0xDD, 0x8E}, {0x8B, 0xDB, 0x8F}, {0xF6, 0xD2, 0xF8}, {0xF7, 0xD1, 0xF8}, {0x20, 0x20, 0x20},
      {0x21, 0x21, 0x21}, {0x22, 0xF0, 0x22}, {0x25, 0x25, 0x25}, {0x28, 0x28, 0x28}, {0x29, 0x29, 0x29},
      {0x2A, 0x2A, 0x2A}, {0x2B, -1, -1},     {0x2D, 0x2D, 0x2D}, {0x2E, 0x2E, 0x2E}, {0x2F, 0x2F, 0x2F},
      {0x30, 0x30, 0x80}, {0x35, 0x35, 0x85}, {0x39, 0x39, 0x89}, {0x3A, 0x3A, 0x3A}, {0x3D, 0x3D, 0x3D},
      {0x80, -1, -1},     {0x83, -1, -1},     {0x88, -1, -1},     {0x41, -1, -1},     {0x7A, -1, -1},
      {0x2C, -1, -1},     {0x00, -1, -1},
  };
  // A dropped byte yields an empty string, not a placeholder byte.
  for (const Case& k : cases) {
    const std::string in = B({k.in});
    EXPECT_EQ(BsFarsiToWindowsText(in), k.ipt < 0 ? "" : B({k.ipt})) << std::hex << k.in;
    EXPECT_EQ(ToIranSystemText(in), k.iran < 0 ? "" : B({k.iran})) << std::hex << k.in;
  }
}

TEST(ByteTables, ClassAndFunctionAgreeOnEveryByte) {
  TFontConverter conv;
  // Every single-byte input, 0 to 255, must give the same output from the member and the free
  // function.
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(conv.BsFarsiToWindows(B({c})), BsFarsiToWindowsText(B({c}))) << c;
  EXPECT_EQ(BsFarsiToWindowsText(""), "");
  EXPECT_EQ(ToIranSystemText(""), "");
}

TEST(ByteTables, KeepTheOrderOfTheirInput) {
  // The tables map byte by byte and never reverse, unlike fromUnicode: 12/5 stays in input order
  // with only the digits changed.
  EXPECT_EQ(ToIranSystemText("12/5"), B({0x81, 0x82, 0x2F, 0x85}));
  EXPECT_EQ(BsFarsiToWindowsText(B({0x8E, 0x8C, 0x20, 0x31})), B({0x47, 0x49, 0x20, 0x31}));
}

TEST(PersianDigitsToAscii, ReplacesOnlyIranSystemDigits) {
  std::string all;
  for (int c = 0; c < 256; ++c)
    all.push_back(static_cast<char>(c));
  const std::string out = PersianDigitsToAscii(all);
  ASSERT_EQ(out.size(), 256u);
  for (int c = 0; c < 256; ++c) {
    // Only 0x80 to 0x89 change, to '0' to '9', e.g. 0x85 becomes '5'; the size stays 256.
    const int expected = (c >= 0x80 && c <= 0x89) ? '0' + (c - 0x80) : c;
    EXPECT_EQ(static_cast<unsigned char>(out[c]), expected) << c;
  }
  EXPECT_EQ(PersianDigitsToAscii(""), "");
}

// The report fonts have no glyph at these codes, so no conversion may
// produce them, whatever the input and its neighbours.
TEST(ByteTables, NoConversionProducesACodeTheReportFontsLack) {
  // One bit per byte value, set when any conversion output contains that byte.
  std::bitset<256> produced;
  TFontConverter conv;
  // Covers every single byte through BsFarsiToWindowsText and all 65536 two-byte inputs through
  // DosToWindows, so every code meets every neighbour.
  for (int a = 0; a < 256; ++a) {
    for (unsigned char c : BsFarsiToWindowsText(B({a})))
      produced.set(c);
    for (int b = 0; b < 256; ++b)
      for (unsigned char c : conv.DosToWindows(B({a, b})))
        produced.set(c);
  }
  // Besides these seven codes, the whole range 0x7F to 0xA0 must never appear.
  std::vector<int> never = {0x45, 0xAD, 0xAF, 0xB7, 0xD5, 0xD6, 0xDC};
  for (int c = 0x7F; c <= 0xA0; ++c)
    never.push_back(c);
  for (int c : never)
    EXPECT_FALSE(produced.test(c)) << std::hex << c;
}
