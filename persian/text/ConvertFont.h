#pragma once
// Contextual conversion of Iran System text to the IPT glyph code used on
// printed reports. ZEHKAN uses this class unchanged.

#include <cstdint>
#include <string>

#include "persian/text/TextCodes.h"

class TFontConverterDosToWindows {
 public:
  TFontConverterDosToWindows();

  // Iran System text -> IPT glyph text. The result starts with one blank
  // (the converted leading pad); bytes without a mapping are dropped.
  void Convert(const std::string& S, std::string& Result) const;
  std::string Convert(const std::string& S) const;

  // Joining class (1..4) of the 1-based position Pos of S; Pos + 1 <= S.size().
  uint8_t JoiningForm(const std::string& S, int Pos) const;

  const TCodeSet JoiningCodes;
  const TCodeSet NonJoiningCodes;
};
