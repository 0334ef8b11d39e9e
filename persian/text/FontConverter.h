#pragma once
// Converter between the three Persian codes: Iran System to the IPT and
// BSFarsiFont glyph codes (contextual), BSFarsiFont to IPT (byte table).

#include <cstdint>
#include <string>

#include "persian/text/TextCodes.h"

class TFontConverter {
 public:
  TFontConverter();

  // Iran System -> IPT; exactly what TFontConverterDosToWindows::Convert gives.
  void DosToWindows(const std::string& S, std::string& Result) const;
  std::string DosToWindows(const std::string& S) const;

  // Iran System -> BSFarsiFont glyph code; starts with one blank like DosToWindows.
  void DosToBsFarsi(const std::string& S, std::string& Result) const;
  std::string DosToBsFarsi(const std::string& S) const;

  // BSFarsiFont -> IPT; the same table and result as BsFarsiToWindowsText.
  void BsFarsiToWindows(const std::string& S, std::string& Result) const;
  std::string BsFarsiToWindows(const std::string& S) const;

  // Joining class (1..4) of the 1-based position Pos of S; Pos + 1 <= S.size().
  uint8_t JoiningForm(const std::string& S, int Pos) const;

  const TCodeSet JoiningCodes;
  const TCodeSet NonJoiningCodes;
};
