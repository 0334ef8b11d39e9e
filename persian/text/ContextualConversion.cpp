#include "persian/text/ContextualConversion.h"

#include <stdexcept>

#include "persian/text/CodeTables.h"

std::string ConvertContextual(const std::string& S, TContextTarget target, const TCodeSet& joining,
                              const TCodeSet& nonJoining) {
  // The blank pads give the first and last characters a non-joining
  // neighbour; the leading pad is converted (to a blank), the trailing one
  // only serves as a neighbour.
  const std::string P = " " + S + " ";
  const auto& rows = ContextRows();
  std::string result;
  result.reserve(P.size());
  for (size_t i = 0; i + 1 < P.size(); ++i) {
    const auto c = static_cast<unsigned char>(P[i]);
    const auto next = static_cast<unsigned char>(P[i + 1]);
    const int k = JoiningClass(joining, nonJoining, c, next);
    const int16_t out = target == TContextTarget::Ipt ? rows[c].Ipt[k - 1] : rows[c].Bs[k - 1];
    if (out >= 0) result.push_back(static_cast<char>(out));
  }
  return result;
}

uint8_t JoiningFormAt(const std::string& S, int Pos, const TCodeSet& joining, const TCodeSet& nonJoining) {
  if (Pos < 1 || static_cast<size_t>(Pos) + 1 > S.size())
    throw std::out_of_range("JoiningForm: position outside the text");
  return JoiningClass(joining, nonJoining, static_cast<unsigned char>(S[Pos - 1]), static_cast<unsigned char>(S[Pos]));
}
