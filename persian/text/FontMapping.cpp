/*
 * Moves text between Unicode and the three 8-bit Persian codes. DrawnText turns stored bytes into
 * the Unicode glyphs they show, held in stored order by a left-to-right override. LogicalText
 * recovers the letters in reading order as UTF-8. fromUnicode goes the other way: it picks each
 * letter's joining form from its neighbours and emits bytes in display order. All three draw on
 * LetterRows through the lazily built ByteMaps and LetterIndexByBase, and both directions share
 * Reorder for the right-to-left reversal.
 */
#include "persian/text/FontMapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "persian/text/CodeTables.h"

namespace {

// ---------------------------------------------------------------- UTF-8

std::u32string DecodeUtf8(std::string_view s) {
  // Decodes leniently: a bad lead byte, a stray continuation byte or a truncated sequence costs
  // one skipped byte and decoding resumes at the next. Overlong forms are accepted.
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the length: 0xC0..0xDF two bytes, 0xE0..0xEF three,
    // 0xF0..0xF7 four. Its remaining low bits start the code point.
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      ++i;  // stray continuation or invalid lead byte
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // Each continuation byte must exist and start with bits 10, and adds six bits: D8 B3 gives
      // (0x18 << 6) | 0x33 = 0x633.
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // Only the lead byte is dropped, so the bytes after it are tried again as new sequences.
    if (!ok) {
      ++i;
      continue;
    }
    i += extra + 1;
    out.push_back(cp);
  }
  return out;
}

// The byte count follows the value: below 0x80 one, below 0x800 two, below 0x10000 three, else
// four. 0x633 becomes D8 B3.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr char32_t LeftToRightOverride = 0x202D;
constexpr char32_t PopDirectionalFormatting = 0x202C;
constexpr char32_t ExtendedDigitZero = 0x06F0;
constexpr char32_t ArabicComma = 0x060C;
constexpr char32_t ArabicQuestionMark = 0x061F;
constexpr char32_t ArabicSemicolon = 0x061B;
constexpr char32_t LeftGuillemet = 0x00AB;
constexpr char32_t RightGuillemet = 0x00BB;
constexpr char32_t ZeroWidthNonJoiner = 0x200C;

const std::array<uint8_t, 4>& CodesOf(const TLetterRow& row, TextCode code) {
  switch (code) {
    case TextCode::IranSystem: return row.Iran;
    case TextCode::BsFarsi: return row.Bs;
    case TextCode::Ipt: break;
  }
  return row.Ipt;
}

// ------------------------------------------------- glyph byte -> Unicode

struct TByteMaps {
  std::array<char32_t, 256> BsDrawn{};   // presentation form per BSFarsiFont code
  std::array<char32_t, 256> IptDrawn{};  // presentation form per IPT code
  // Index into LetterRows() per code byte, -1 = not a letter.
  std::array<int, 256> IranLetter{};
  std::array<int, 256> BsLetter{};
  std::array<int, 256> IptLetter{};
};

const TByteMaps& ByteMaps() {
  static const TByteMaps maps = [] {
    TByteMaps m;
    // Letter indexes start at -1 so an unmapped byte is told apart from row 0; the glyph arrays
    // rely on their zero initialisation.
    m.IranLetter.fill(-1);
    m.BsLetter.fill(-1);
    m.IptLetter.fill(-1);
    const auto& rows = LetterRows();
    // Isolated first, so a code shared by several forms draws its isolated glyph.
    const int order[4] = {fiIsolated, fiFinal, fiInitial, fiMedial};
    for (size_t r = 0; r < rows.size(); ++r) {
      const TLetterRow& l = rows[r];
      for (int f : order) {
        // The first row, and within it the first form in this order, to claim a byte keeps it. Row
        // order in LetterRows therefore decides ties.
        if (l.Bs[f] && !m.BsDrawn[l.Bs[f]]) m.BsDrawn[l.Bs[f]] = l.Uni[f];
        if (l.Ipt[f] && !m.IptDrawn[l.Ipt[f]]) m.IptDrawn[l.Ipt[f]] = l.Uni[f];
        if (l.Iran[f] && m.IranLetter[l.Iran[f]] < 0) m.IranLetter[l.Iran[f]] = int(r);
        if (l.Bs[f] && m.BsLetter[l.Bs[f]] < 0) m.BsLetter[l.Bs[f]] = int(r);
        if (l.Ipt[f] && m.IptLetter[l.Ipt[f]] < 0) m.IptLetter[l.Ipt[f]] = int(r);
      }
    }
    return m;
  }();
  return maps;
}

// Signs the IPT fonts carry, as the conversions produce them.
char32_t IptSign(unsigned char c) {
  // The listed ASCII signs map to themselves, 0x23 maps to an asterisk and 0xF0 to a double quote;
  // 0 marks a byte with no sign.
  switch (c) {
    case 0x20:
    case 0x21:
    case 0x25:
    case 0x28:
    case 0x29:
    case 0x2B:
    case 0x2D:
    case 0x2E:
    case 0x2F:
    case 0x3A:
    case 0x3D: return c;
    case 0x23: return U'*';
    case 0xF0: return U'"';
    default: return 0;
  }
}

bool PrintableAscii(unsigned char c) { return c >= 0x20 && c <= 0x7E; }

// The glyph drawn for a byte of a glyph code; 0 = nothing.
char32_t GlyphOf(unsigned char c, TextCode code) {
  // ASCII digits in either glyph code draw as extended digits before the letter maps are
  // consulted: '7' gives 0x06F7.
  if (c >= '0' && c <= '9') return ExtendedDigitZero + (c - '0');
  const TByteMaps& m = ByteMaps();
  // A BSFarsiFont byte with no letter glyph shows as itself when printable ASCII; an IPT byte
  // falls back only to the IPT signs.
  if (code == TextCode::BsFarsi) {
    if (m.BsDrawn[c]) return m.BsDrawn[c];
    return PrintableAscii(c) ? c : 0;
  }
  if (m.IptDrawn[c]) return m.IptDrawn[c];
  return IptSign(c);
}

// Iran System byte drawn with the joining class its neighbours give it.
char32_t IranGlyphOf(unsigned char c, unsigned char next) {
  // Iran System holds its digits at 0x80..0x89, so 0x83 draws as 0x06F3.
  if (c >= 0x80 && c <= 0x89) return ExtendedDigitZero + (c - 0x80);
  const int k = JoiningClass(c, next);
  // The byte's form comes from the joining class of c and the byte after it. Its BSFarsiFont
  // output for that class is then drawn through GlyphOf, so Iran System shares BSFarsiFont's
  // glyphs.
  const int16_t bs = ContextRows()[c].Bs[k - 1];
  if (bs >= 0) return GlyphOf(static_cast<unsigned char>(bs), TextCode::BsFarsi);
  // Codes the converters drop but the Iran System font shows.
  switch (c) {
    case 0x8A: return ArabicComma;
    case 0x8C: return ArabicQuestionMark;
    case 0x8E: return k == 2 ? 0xFE8C : 0xFE8B;  // yeh with hamza, always joining
    case 0x8F: return 0xFE80;                    // hamza
    default: break;
  }
  return PrintableAscii(c) ? c : 0;
}

// ---------------------------------------------------- visual ordering

enum class TBidi { R, L, EN, CS, N };

struct TItem {
  std::u32string Out;  // code points (LogicalText) or bytes (fromUnicode) to emit
  TBidi Type;
  char32_t Cp;  // the character, for mirroring
};

bool IsLatinLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669);
}

int DigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return int(c - U'0');
  if (c >= 0x06F0 && c <= 0x06F9) return int(c - 0x06F0);
  return int(c - 0x0660);
}

TBidi BidiOf(char32_t c) {
  if (IsDigit(c)) return TBidi::EN;
  if (IsLatinLetter(c)) return TBidi::L;
  switch (c) {
    case U'.':
    case U'/':
    case U':':
    case U',':
    case U'+':
    case U'-':
    case 0x066B: return TBidi::CS;
    default: break;
  }
  // Remaining ASCII and the zero-width joiner and non-joiner are neutral; every other character
  // not caught above counts as right-to-left.
  if (c < 0x80 || c == 0x200C || c == 0x200D) return TBidi::N;
  return TBidi::R;
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case U'(': return U')';
    case U')': return U'(';
    case U'[': return U']';
    case U']': return U'[';
    case U'{': return U'}';
    case U'}': return U'{';
    case U'<': return U'>';
    case U'>': return U'<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return 0;
  }
}

// Reverses right-to-left text between logical and display order, keeping
// runs of digits (with the signs inside a number) and Latin words left to
// right, as a right-to-left paragraph is laid out.
std::vector<TItem> Reorder(std::vector<TItem> items) {
  const size_t n = items.size();
  std::vector<TBidi> t(n);
  for (size_t i = 0; i < n; ++i)
    t[i] = items[i].Type;
  // A single sign between two digits belongs to the number (12/5, 1402:05).
  for (size_t i = 1; i + 1 < n; ++i)
    if (t[i] == TBidi::CS && t[i - 1] == TBidi::EN && t[i + 1] == TBidi::EN) t[i] = TBidi::EN;
  // Digits after a Latin word read with it.
  TBidi lastStrong = TBidi::R;
  for (size_t i = 0; i < n; ++i) {
    if (t[i] == TBidi::L || t[i] == TBidi::R)
      lastStrong = t[i];
    else if (t[i] == TBidi::EN && lastStrong == TBidi::L)
      t[i] = TBidi::L;
  }
  // Neutrals take L only between two left-to-right characters.
  std::vector<bool> ltr(n, false);
  for (size_t i = 0; i < n;) {
    if (t[i] == TBidi::L || t[i] == TBidi::EN) {
      ltr[i] = true;
      ++i;
      continue;
    }
    if (t[i] == TBidi::R) {
      ++i;
      continue;
    }
    // A run of neutrals and separators turns left-to-right only when both neighbours are L. Digits
    // do not count, so in '12 ab' the blank stays right-to-left.
    size_t j = i;
    while (j < n && (t[j] == TBidi::N || t[j] == TBidi::CS))
      ++j;
    const bool leftL = i > 0 && t[i - 1] == TBidi::L;
    const bool rightL = j < n && t[j] == TBidi::L;
    for (size_t k = i; k < j; ++k)
      ltr[k] = leftL && rightL;
    i = j;
  }
  // Starts from the whole line reversed, as right-to-left text is laid out: n = 4 gives order 3,
  // 2, 1, 0.
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = n - 1 - i;
  // Put each left-to-right run back in its own order.
  for (size_t i = 0; i < n;) {
    // Each stretch of left-to-right items, which the reversal turned backwards, is reversed again
    // in place. Logical 'A','B' first appear as 'B','A' and come back to 'A','B'.
    if (!ltr[order[i]]) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && ltr[order[j]])
      ++j;
    std::reverse(order.begin() + long(i), order.begin() + long(j));
    i = j;
  }
  std::vector<TItem> out;
  out.reserve(n);
  for (size_t idx : order) {
    TItem item = std::move(items[idx]);
    if (!ltr[idx]) {
      // Only right-to-left items are mirrored, in both their output and Cp, so a bracket in
      // Persian text faces the right way after the reversal.
      if (char32_t m = Mirrored(item.Cp)) {
        for (char32_t& c : item.Out)
          if (c == item.Cp) c = m;
        item.Cp = m;
      }
    }
    out.push_back(std::move(item));
  }
  return out;
}

// ------------------------------------------------------- authoring

const std::unordered_map<char32_t, int>& LetterIndexByBase() {
  // Maps each single-letter row's code point to its first row. The lam-alef row is left out, so
  // plain lam still finds its own row.
  static const std::unordered_map<char32_t, int> map = [] {
    std::unordered_map<char32_t, int> m;
    const auto& rows = LetterRows();
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r].Base2 == 0 && !m.count(rows[r].Base)) m[rows[r].Base] = int(r);
    return m;
  }();
  return map;
}

int LamAlefIndex() {
  static const int index = [] {
    const auto& rows = LetterRows();
    for (size_t r = 0; r < rows.size(); ++r)
      if (rows[r].Base2 != 0) return int(r);
    return -1;
  }();
  return index;
}

// Arabic letters and variants typed on other keyboards, as the Persian
// letters the codes hold.
char32_t NormalizeLetter(char32_t c) {
  switch (c) {
    case 0x0643: return 0x06A9;  // Arabic kaf
    case 0x064A:
    case 0x0649: return 0x06CC;  // Arabic yeh, alef maksura
    case 0x0629:
    case 0x06C0:
    case 0x06D5: return 0x0647;  // teh marbuta, heh with yeh
    case 0x0623:
    case 0x0625:
    case 0x0671: return 0x0627;  // alef with hamza, wasla
    case 0x066B: return U'/';    // Arabic decimal separator
    case 0x066A: return U'%';
    default: return c;
  }
}

// Vowel marks and direction controls have no place in the 8-bit codes.
bool Ignorable(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::u32string SignBytes(char32_t c, TextCode code) {
  if (IsDigit(c)) {
    const int d = DigitValue(c);
    // Any of the three digit families becomes the target's digit: Iran System gets 0x80 + d, the
    // glyph codes ASCII '0' + d. 0x06F5 gives 0x85 or '5'.
    return std::u32string(1, code == TextCode::IranSystem ? 0x80 + d : U'0' + d);
  }
  if (c == ArabicComma) {
    if (code == TextCode::IranSystem) return U"\x8A";
    return code == TextCode::BsFarsi ? U"," : U"";
  }
  if (c == ArabicQuestionMark) {
    if (code == TextCode::IranSystem) return U"\x8C";
    return code == TextCode::BsFarsi ? U"?" : U"";
  }
  // None of the codes has a Persian semicolon or guillemets: they become
  // the Latin semicolon and the double quote the codes do hold.
  if (c == ArabicSemicolon) return code == TextCode::Ipt ? U"" : U";";
  if (c == LeftGuillemet || c == RightGuillemet) return SignBytes(U'"', code);
  // Printable ASCII passes through in Iran System and BSFarsiFont. IPT keeps only its own signs,
  // with the double quote and '*' turned into the bytes IptSign reads back.
  if (c >= 0x20 && c <= 0x7E) {
    if (code != TextCode::Ipt) return std::u32string(1, c);
    if (c == U'"') return U"\xF0";
    if (c == U'*') return U"#";
    if (IptSign(static_cast<unsigned char>(c))) return std::u32string(1, c);
  }
  return U"";
}

}  // namespace

std::string DrawnText(std::string_view bytes, TextCode code) {
  std::string out;
  out.reserve(bytes.size() * 3 + 6);
  AppendUtf8(out, LeftToRightOverride);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    char32_t g;
    if (code == TextCode::IranSystem) {
      // Past the last byte a blank is assumed, so the final byte is classed as if followed by a
      // non-joining character.
      const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : ' ';
      g = IranGlyphOf(c, next);
    } else {
      g = GlyphOf(c, code);
    }
    if (g) AppendUtf8(out, g);
  }
  AppendUtf8(out, PopDirectionalFormatting);
  return out;
}

std::string fromUnicode(std::string_view utf8Logical, TextCode code) {
  struct TLogical {
    int Letter;  // row index, -1 = not a letter
    char32_t Cp;
  };
  const std::u32string text = DecodeUtf8(utf8Logical);
  const auto& rows = LetterRows();
  const auto& byBase = LetterIndexByBase();
  std::vector<TLogical> chars;
  chars.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Vowel marks and direction controls are dropped before normalising, so they take no slot and
    // do not break a join between letters.
    if (Ignorable(text[i])) continue;
    const char32_t c = NormalizeLetter(text[i]);
    // Lam immediately followed by alef, normalised so alef with hamza counts too, becomes one
    // lam-alef item, and the alef is consumed.
    if (c == 0x0644 && i + 1 < text.size() && NormalizeLetter(text[i + 1]) == 0x0627) {
      chars.push_back({LamAlefIndex(), c});
      ++i;
      continue;
    }
    const auto it = byBase.find(c);
    chars.push_back({it == byBase.end() ? -1 : it->second, c});
  }

  auto joinsAtAll = [&](size_t i) { return chars[i].Letter >= 0 && rows[chars[i].Letter].Join != TJoinType::None; };
  auto dual = [&](size_t i) { return chars[i].Letter >= 0 && rows[chars[i].Letter].Join == TJoinType::Dual; };

  std::vector<TItem> items;
  items.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    TItem item{U"", TBidi::R, chars[i].Cp};
    if (chars[i].Letter >= 0) {
      // A letter joins its predecessor only if it joins at all and the predecessor is
      // dual-joining. It joins the next only if it is dual itself, so a right-joining letter takes
      // only final or isolated forms. Three dual letters come out initial, medial, final, and any
      // non-letter between letters breaks the join.
      const bool joinsPrev = joinsAtAll(i) && i > 0 && dual(i - 1);
      const bool joinsNext = dual(i) && i + 1 < chars.size() && joinsAtAll(i + 1);
      const int form = joinsPrev ? (joinsNext ? fiMedial : fiFinal) : (joinsNext ? fiInitial : fiIsolated);
      // A zero byte means the code lacks that form, and the letter emits nothing.
      const uint8_t byte = CodesOf(rows[chars[i].Letter], code)[form];
      if (byte) item.Out.push_back(byte);
    } else {
      item.Out = SignBytes(chars[i].Cp, code);
      item.Type = BidiOf(chars[i].Cp);
    }
    items.push_back(std::move(item));
  }
  std::string out;
  // Reorder turns logical order into display order. Each value fits in one char because letter
  // bytes and SignBytes output are all below 256.
  for (const TItem& item : Reorder(std::move(items)))
    for (char32_t b : item.Out)
      out.push_back(static_cast<char>(b));
  return out;
}

std::string LogicalText(std::string_view bytes, TextCode code) {
  const TByteMaps& m = ByteMaps();
  const auto& rows = LetterRows();
  // Each byte maps to the first letter row that uses it in any form of the source code.
  const auto& letterOf = code == TextCode::IranSystem ? m.IranLetter
                         : code == TextCode::BsFarsi  ? m.BsLetter
                                                      : m.IptLetter;
  // Whether the glyph of a letter byte joins the letter after it in reading
  // order; where it does not although both letters could join, the text had
  // a zero-width non-joiner there.
  auto joinsNext = [&](unsigned char c, const TLetterRow& l) {
    // Iran System bytes are classed by the joining code set. A glyph-code byte joins forward only
    // if it is the letter's initial or medial form.
    if (code == TextCode::IranSystem) return JoiningCodeSet().test(c);
    const auto& codes = CodesOf(l, code);
    return codes[fiInitial] == c || codes[fiMedial] == c;
  };
  std::vector<TItem> items;
  items.reserve(bytes.size());
  // Bytes are walked in stored display order, so bytes[i + 1] is the letter read before this one.
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const int letter = letterOf[c];
    if (letter >= 0) {
      const TLetterRow& l = rows[letter];
      // Display order: a ligature's second letter stands to the left.
      if (l.Base2) items.push_back({std::u32string(1, l.Base2), TBidi::R, l.Base2});
      items.push_back({std::u32string(1, l.Base), TBidi::R, l.Base});
      // When this letter can join, the earlier letter is dual-joining and the earlier byte shows
      // no forward join, a non-joiner is pushed after this letter. Once Reorder reverses the line,
      // the non-joiner sits between the two letters.
      if (i + 1 < bytes.size() && l.Join != TJoinType::None) {
        const auto e = static_cast<unsigned char>(bytes[i + 1]);
        const int earlier = letterOf[e];
        if (earlier >= 0 && rows[earlier].Join == TJoinType::Dual && !joinsNext(e, rows[earlier]))
          items.push_back({std::u32string(1, ZeroWidthNonJoiner), TBidi::R, ZeroWidthNonJoiner});
      }
      continue;
    }
    // For non-letters, Iran System keeps its digits, comma, question mark and printable ASCII;
    // BSFarsiFont keeps printable ASCII; IPT keeps only its signs.
    char32_t cp = 0;
    if (code == TextCode::IranSystem) {
      if (c >= 0x80 && c <= 0x89)
        cp = ExtendedDigitZero + (c - 0x80);
      else if (c == 0x8A)
        cp = ArabicComma;
      else if (c == 0x8C)
        cp = ArabicQuestionMark;
      else if (PrintableAscii(c))
        cp = c;
    } else if (code == TextCode::BsFarsi) {
      cp = PrintableAscii(c) ? c : 0;
    } else {
      cp = IptSign(c);
    }
    // ASCII digits in any code become extended digits, overriding the choices above: '3' gives
    // 0x06F3.
    if (c >= '0' && c <= '9') cp = ExtendedDigitZero + (c - '0');
    // Bytes mapping to nothing are dropped. Signs keep BidiOf's direction, so digit runs stay left
    // to right through Reorder.
    if (cp) items.push_back({std::u32string(1, cp), BidiOf(cp), cp});
  }
  std::string out;
  for (const TItem& item : Reorder(std::move(items)))
    for (char32_t cp : item.Out)
      AppendUtf8(out, cp);
  return out;
}
