// Drawing and authoring of Persian text: real words typed in logical order
// go into each code and come out as the same drawn and logical text.

#include <gtest/gtest.h>

#include <string>

#include "persian/text/FontConverter.h"
#include "persian/text/FontMapping.h"
#include "persian/text/TextCodes.h"

namespace {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

std::string Utf8(std::u32string_view s) {
  std::string out;
  for (char32_t cp : s) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string Drawn(std::u32string_view glyphs) { return Utf8(U"\u202D") + Utf8(glyphs) + Utf8(U"\u202C"); }

const char* const Words[] = {
    // month names
    "فروردین",
    "اردیبهشت",
    "خرداد",
    "تیر",
    "مرداد",
    "شهریور",
    "مهر",
    "آبان",
    "آذر",
    "دی",
    "بهمن",
    "اسفند",
    // crops
    "گندم",
    "جو",
    "ذرت",
    "چغندرقند",
    "پنبه",
    "یونجه",
    "برنج",
    "سیب‌زمینی",
    "گوجه فرنگی",
    "پسته",
    "زعفران",
    "ماش",
    "آفتابگردان",
    // provinces
    "تهران",
    "اصفهان",
    "خراسان رضوی",
    "آذربایجان شرقی",
    "کهگیلویه و بویراحمد",
    "سیستان و بلوچستان",
    "لرستان",
    "هرمزگان",
    "چهارمحال و بختیاری",
    "قزوین",
    "ایلام",
    // digit runs, tatweel, lam-alef, ain and ghain in every position
    "دشت ۱۴۰۲",
    "ایستگاه ۱۲ و ۳۴",
    "کـــرج",
    "مـهـر",
    "لاله",
    "کلات",
    "علی‌آباد",
    "شعاع",
    "غلغله",
    "باغ",
    "معلم",
    "ضلع ۳",
};

}  // namespace

TEST(FromUnicode, ShapesAndReversesIntoEachCode) {
  struct Case {
    const char* text;
    std::string iran, bs, ipt;
  };
  const Case cases[] = {
      {"ب", B({0x92}), B({0x8F}), B({0x46})},
      {"بب", B({0x92, 0x93}), B({0x8E, 0x8C}), B({0x47, 0x49})},
      {"بد", B({0xA2, 0x93}), B({0xAD, 0x8C}), B({0x67, 0x49})},
      {"با", B({0x91, 0x93}), B({0x87, 0x8C}), B({0x43, 0x49})},
      {"ط", B({0xAF}), B({0xC9}), B({0xA2})},
      {"عبع", B({0xE2, 0x93, 0xE4}), B({0xD0, 0x8D, 0xCE}), B({0xAB, 0x48, 0xAE})},
      {"لا", B({0xF2}), B({0xE6}), B({0xE3})},
      {"بلا", B({0xF2, 0x93}), B({0xE7, 0x8C}), B({0xE4, 0x49})},
      {"هه", B({0xF9, 0xFB}), B({0xFA, 0xF8}), B({0xD8, 0xDA})},
      {"ی", B({0xFD}), B({0xFF}), B({0xDF})},
      // digit runs stay left to right, the words around them are reversed
      {"دی ۱۲", B({0x81, 0x82, 0x20, 0xFD, 0xA2}), B({0x31, 0x32, 0x20, 0xFF, 0xAC}),
       B({0x31, 0x32, 0x20, 0xDF, 0x66})},
      {"12/5", B({0x81, 0x82, 0x2F, 0x85}), "12/5", "12/5"},
      // brackets mirror with the reversal
      {"(د)", B({0x28, 0xA2, 0x29}), B({0x28, 0xAC, 0x29}), B({0x28, 0x66, 0x29})},
      // Arabic letters typed on an Arabic keyboard become the Persian ones
      {"كي", B({0xFC, 0xEE}), B({0xFE, 0xDE}), B({0xE0, 0xC0})},
      // vowel marks and direction marks have no place in the codes
      {"بَ\u200F", B({0x92}), B({0x8F}), B({0x46})},
      {"", "", "", ""},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(fromUnicode(k.text, TextCode::IranSystem), k.iran) << k.text;
    EXPECT_EQ(fromUnicode(k.text, TextCode::BsFarsi), k.bs) << k.text;
    EXPECT_EQ(fromUnicode(k.text, TextCode::Ipt), k.ipt) << k.text;
  }
}

TEST(FromUnicode, ZeroWidthNonJoinerBreaksTheJoin) {
  // "سیب‌زمینی": the yeh before the non-joiner takes its final form.
  EXPECT_EQ(fromUnicode("بی\u200Cب", TextCode::BsFarsi), B({0x8F, 0xFE, 0x8C}));
}

TEST(FromUnicode, CodesDropWhatTheyCannotHold) {
  EXPECT_EQ(fromUnicode("A،؟", TextCode::IranSystem), B({0x8C, 0x8A, 0x41}));
  EXPECT_EQ(fromUnicode("A؟", TextCode::BsFarsi), "?A");
  EXPECT_EQ(fromUnicode("A،؟*\"", TextCode::Ipt), B({0xF0, 0x23}));
}

TEST(FromUnicode, PersianSignsWithoutACodeBecomeTheNearestSign) {
  struct Case {
    const char* text;
    std::string iran, bs, ipt;
  };
  const Case cases[] = {
      // The Persian semicolon reads as the Latin one; the report fonts have none.
      {"د؛ ب", B({0x92, 0x20, 0x3B, 0xA2}), B({0x8F, 0x20, 0x3B, 0xAC}), B({0x46, 0x20, 0x66})},
      // Guillemets are quoted with the double quote every code holds.
      {"«د»", B({0x22, 0xA2, 0x22}), B({0x22, 0xAC, 0x22}), B({0xF0, 0x66, 0xF0})},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(fromUnicode(k.text, TextCode::IranSystem), k.iran) << k.text;
    EXPECT_EQ(fromUnicode(k.text, TextCode::BsFarsi), k.bs) << k.text;
    EXPECT_EQ(fromUnicode(k.text, TextCode::Ipt), k.ipt) << k.text;
  }
}

TEST(DrawnText, GlyphCodesDrawPresentationFormsInStoredOrder) {
  EXPECT_EQ(DrawnText(B({0x8E, 0x8C}), TextCode::BsFarsi), Drawn(U"\uFE90\uFE91"));
  EXPECT_EQ(DrawnText(B({0x47, 0x49}), TextCode::Ipt), Drawn(U"\uFE90\uFE91"));
  EXPECT_EQ(DrawnText("12/5", TextCode::BsFarsi), Drawn(U"\u06F1\u06F2/\u06F5"));
  EXPECT_EQ(DrawnText("12/5", TextCode::Ipt), Drawn(U"\u06F1\u06F2/\u06F5"));
  EXPECT_EQ(DrawnText(B({0x84, 0x85, 0x86, 0x87, 0x8B}), TextCode::BsFarsi), Drawn(U"\u0640\uFE81\uFE8D\uFE8E\uFE80"));
  EXPECT_EQ(DrawnText(B({0x23, 0xF0, 0xE5}), TextCode::Ipt), Drawn(U"*\"\u0640"));
  EXPECT_EQ(DrawnText("", TextCode::Ipt), Drawn(U""));
}

TEST(DrawnText, IranSystemIsShapedByItsNeighbours) {
  EXPECT_EQ(DrawnText(B({0x92, 0x93}), TextCode::IranSystem), Drawn(U"\uFE90\uFE91"));
  EXPECT_EQ(DrawnText(B({0xA2, 0x93}), TextCode::IranSystem), Drawn(U"\uFEAA\uFE91"));
  // Iran System digits draw as Persian digits; the decimal sign stays.
  EXPECT_EQ(DrawnText(B({0x81, 0x2F, 0x85}), TextCode::IranSystem), Drawn(U"\u06F1/\u06F5"));
  // Codes the converters drop still show on the screen.
  EXPECT_EQ(DrawnText(B({0x8A, 0x8C, 0x8F, 0x41}), TextCode::IranSystem), Drawn(U"\u060C\u061F\uFE80A"));
}

TEST(LogicalText, GivesReadingOrderWithBaseLetters) {
  EXPECT_EQ(LogicalText(B({0x81, 0x82, 0x20, 0xFC, 0xA2}), TextCode::IranSystem), "دی ۱۲");
  EXPECT_EQ(LogicalText(B({0xE7, 0x8C}), TextCode::BsFarsi), "بلا");
  EXPECT_EQ(LogicalText(B({0x28, 0x66, 0x29}), TextCode::Ipt), "(د)");
  EXPECT_EQ(LogicalText("", TextCode::IranSystem), "");
}

// The round trip of the authoring function through every code and
// converter, for real words: each code draws the same glyphs and reads back
// as the word.
TEST(RoundTrip, RealWordsThroughEveryCodeAndConverter) {
  TFontConverter conv;
  for (const char* word : Words) {
    SCOPED_TRACE(word);
    const std::string iran = fromUnicode(word, TextCode::IranSystem);
    const std::string bs = fromUnicode(word, TextCode::BsFarsi);
    const std::string ipt = fromUnicode(word, TextCode::Ipt);
    ASSERT_FALSE(iran.empty());
    EXPECT_EQ(conv.DosToBsFarsi(iran), " " + bs);
    EXPECT_EQ(conv.DosToWindows(iran), " " + ipt);
    EXPECT_EQ(BsFarsiToWindowsText(bs), ipt);
    EXPECT_EQ(ToIranSystemText(bs), iran);

    const std::string drawn = DrawnText(bs, TextCode::BsFarsi);
    EXPECT_EQ(DrawnText(iran, TextCode::IranSystem), drawn);
    EXPECT_EQ(DrawnText(ipt, TextCode::Ipt), drawn);

    EXPECT_EQ(LogicalText(iran, TextCode::IranSystem), word);
    EXPECT_EQ(LogicalText(bs, TextCode::BsFarsi), word);
    EXPECT_EQ(LogicalText(ipt, TextCode::Ipt), word);
  }
}
