/*
 * Converts Iran System text to IPT glyph text. Every call hands the code sets built once in the
 * constructor to the shared contextual routines, so both Convert overloads give the same string.
 */
#include "persian/text/ConvertFont.h"

#include "persian/text/ContextualConversion.h"

TFontConverterDosToWindows::TFontConverterDosToWindows()
    : JoiningCodes(JoiningCodeSet()), NonJoiningCodes(NonJoiningCodeSet()) {}

void TFontConverterDosToWindows::Convert(const std::string& S, std::string& Result) const {
  Result = ConvertContextual(S, TContextTarget::Ipt, JoiningCodes, NonJoiningCodes);
}

std::string TFontConverterDosToWindows::Convert(const std::string& S) const {
  return ConvertContextual(S, TContextTarget::Ipt, JoiningCodes, NonJoiningCodes);
}

uint8_t TFontConverterDosToWindows::JoiningForm(const std::string& S, int Pos) const {
  return JoiningFormAt(S, Pos, JoiningCodes, NonJoiningCodes);
}
