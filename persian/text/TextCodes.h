#pragma once
// The three 8-bit codes in which FALAKIN and ZEHKAN hold Persian text, the
// joining sets of the Iran System code, and the byte-table conversions.
//
// All text is held in display order: byte 1 is the leftmost character on the
// screen, so a word's first letter is its last byte; digit runs read left to
// right. Nothing here reorders text.

#include <bitset>
#include <cstdint>
#include <string>

enum class TextCode { IranSystem, BsFarsi, Ipt };

// A 256-bit set of byte codes.
using TCodeSet = std::bitset<256>;

// Iran System codes whose glyph joins the following letter (30 codes).
const TCodeSet& JoiningCodeSet();
// Iran System codes whose glyph does not join the following letter (65 codes).
const TCodeSet& NonJoiningCodeSet();

// Joining class of character c whose reading-order predecessor is `next`
// (the byte stored right after c): 1 initial, 2 medial, 3 final, 4 isolated.
// A byte in neither set (a Latin letter, '.', 0x8A, ...) counts as
// non-joining, so a letter next to it keeps a visible glyph.
uint8_t JoiningClass(const TCodeSet& joining, const TCodeSet& nonJoining, unsigned char c, unsigned char next);
uint8_t JoiningClass(unsigned char c, unsigned char next);

// BSFarsiFont glyph text -> IPT glyph text (byte table).
std::string BsFarsiToWindowsText(const std::string& S);
// BSFarsiFont glyph text (ASCII digits allowed) -> Iran System text.
std::string ToIranSystemText(const std::string& S);
// Iran System digits 0x80..0x89 -> ASCII '0'..'9'; every other byte unchanged.
std::string PersianDigitsToAscii(const std::string& S);
