/*
 * Builds the Iran System joining and non-joining byte sets once, classifies a character by whether
 * it and its neighbour join, and converts between 8-bit codes through per-byte tables in which a
 * negative entry drops the byte.
 */
#include "persian/text/TextCodes.h"

#include "persian/text/CodeTables.h"

namespace {

// Each code must lie in 0..255, since bitset::set throws std::out_of_range for a position past
// 255.
TCodeSet MakeSet(std::initializer_list<int> codes) {
  TCodeSet s;
  for (int c : codes)
    s.set(static_cast<size_t>(c));
  return s;
}

// Keeps byte order and writes one output byte per input byte whose table entry is not negative, so
// the result may be shorter than S but never longer.
std::string MapBytes(const std::string& S, const std::array<int16_t, 256>& table) {
  std::string result;
  result.reserve(S.size());
  for (unsigned char c : S) {
    if (table[c] >= 0) result.push_back(static_cast<char>(table[c]));
  }
  return result;
}

}  // namespace

const TCodeSet& JoiningCodeSet() {
  // A function-local static, built on the first call; every later call returns the same set.
  static const TCodeSet s =
      MakeSet({0x8B, 0x8E, 0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA1, 0xA8, 0xAA, 0xAC, 0xAE, 0xAF,
               0xE0, 0xE3, 0xE4, 0xE7, 0xE8, 0xEA, 0xEC, 0xEE, 0xF0, 0xF3, 0xF5, 0xF7, 0xFA, 0xFB, 0xFE});
  return s;
}

const TCodeSet& NonJoiningCodeSet() {
  static const TCodeSet s = [] {
    TCodeSet n = MakeSet({0x20, 0x22, 0x25, 0x28, 0x29, 0x2A, 0x2B, 0x2D, 0x3A, 0x8D, 0x90, 0x91, 0x92,
                          0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA9, 0xAB, 0xAD, 0xE1, 0xE2, 0xE5,
                          0xE6, 0xE9, 0xEB, 0xED, 0xEF, 0xF1, 0xF2, 0xF4, 0xF6, 0xF8, 0xF9, 0xFC, 0xFD});
    for (int c = 0x30; c <= 0x39; ++c)
      n.set(c);
    for (int c = 0x80; c <= 0x89; ++c)
      n.set(c);
    for (int c = 0xA2; c <= 0xA7; ++c)
      n.set(c);
    return n;
  }();
  return s;
}

// Trace: c and next both joining gives 2; c joining and next not gives 1; c not joining and next
// joining gives 3; neither gives 4.
uint8_t JoiningClass(const TCodeSet& joining, const TCodeSet& /*nonJoining*/, unsigned char c, unsigned char next) {
  // Only membership of the joining set matters: a byte in neither set
  // behaves like a non-joining one, which keeps an adjacent letter visible.
  const bool cJoins = joining.test(c);
  const bool nextJoins = joining.test(next);
  if (cJoins) return nextJoins ? 2 : 1;
  return nextJoins ? 3 : 4;
}

uint8_t JoiningClass(unsigned char c, unsigned char next) {
  // Both sets are function-local statics, so repeated calls build nothing new.
  return JoiningClass(JoiningCodeSet(), NonJoiningCodeSet(), c, next);
}

std::string BsFarsiToWindowsText(const std::string& S) { return MapBytes(S, BsFarsiToIptTable()); }

std::string ToIranSystemText(const std::string& S) { return MapBytes(S, BsFarsiToIranTable()); }

std::string PersianDigitsToAscii(const std::string& S) {
  std::string result = S;
  for (char& ch : result) {
    const auto c = static_cast<unsigned char>(ch);
    // Example: byte 0x83 becomes '0' + 3 = '3'; ASCII digits and all other bytes stay as they are.
    if (c >= 0x80 && c <= 0x89) ch = static_cast<char>('0' + (c - 0x80));
  }
  return result;
}
