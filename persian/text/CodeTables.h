#pragma once
// The letter table behind every conversion of the three codes, shared by the
// converters, the drawing map and the authoring map. Internal to persian/text.

#include <array>
#include <cstdint>
#include <vector>

// Joining form index used in every per-form array below.
enum TFormIndex { fiInitial = 0, fiMedial = 1, fiFinal = 2, fiIsolated = 3 };

// How a letter joins its neighbours in logical order.
enum class TJoinType { None, Right, Dual };

// One letter with its code in each of the three codes and in Unicode, per
// form. A zero code means the letter has no such form in that code.
struct TLetterRow {
  char32_t Base;   // logical code point
  char32_t Base2;  // second logical code point (lam-alef's alef), else 0
  std::array<uint8_t, 4> Iran;
  std::array<uint8_t, 4> Bs;
  std::array<uint8_t, 4> Ipt;
  std::array<char32_t, 4> Uni;  // Arabic presentation forms
  TJoinType Join;
  bool Contextual;  // has a row in the contextual Iran System converters
};

const std::vector<TLetterRow>& LetterRows();

// Output of the contextual converters for one Iran System byte, per joining
// class 1..4 (index class - 1); -1 = nothing.
struct TContextRow {
  std::array<int16_t, 4> Ipt;
  std::array<int16_t, 4> Bs;
};
const std::array<TContextRow, 256>& ContextRows();

// Byte tables; -1 = nothing.
const std::array<int16_t, 256>& BsFarsiToIptTable();
const std::array<int16_t, 256>& BsFarsiToIranTable();
