/*
 * Gathers the shared contextual routines and the BSFarsiFont byte table under one converter. The
 * joining and non-joining code sets, built once in the constructor, feed both Iran System
 * directions and JoiningForm. Each overload that fills Result assigns what its string-returning
 * twin computes.
 */
#include "persian/text/FontConverter.h"

#include "persian/text/ContextualConversion.h"

TFontConverter::TFontConverter() : JoiningCodes(JoiningCodeSet()), NonJoiningCodes(NonJoiningCodeSet()) {}

void TFontConverter::DosToWindows(const std::string& S, std::string& Result) const { Result = DosToWindows(S); }

std::string TFontConverter::DosToWindows(const std::string& S) const {
  return ConvertContextual(S, TContextTarget::Ipt, JoiningCodes, NonJoiningCodes);
}

void TFontConverter::DosToBsFarsi(const std::string& S, std::string& Result) const { Result = DosToBsFarsi(S); }

std::string TFontConverter::DosToBsFarsi(const std::string& S) const {
  return ConvertContextual(S, TContextTarget::BsFarsi, JoiningCodes, NonJoiningCodes);
}

void TFontConverter::BsFarsiToWindows(const std::string& S, std::string& Result) const {
  Result = BsFarsiToWindowsText(S);
}

std::string TFontConverter::BsFarsiToWindows(const std::string& S) const { return BsFarsiToWindowsText(S); }

uint8_t TFontConverter::JoiningForm(const std::string& S, int Pos) const {
  return JoiningFormAt(S, Pos, JoiningCodes, NonJoiningCodes);
}
