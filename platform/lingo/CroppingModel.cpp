#include "platform/lingo/CroppingModel.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

namespace lingo {

namespace {

// The statements of the model, read by the same parser as the file, so
// spacing, letter case and '<' versus '<=' do not matter, while any change
// of meaning does. The crop count is left at 1 and compared separately.
constexpr std::string_view kReferenceModel = R"(MODEL:
SETS:
CROPS /1..1/ : PRICE, X, L, U;
PERIODS /1..36/ : WA, WR;
WATER_NEEDS(CROPS,PERIODS) : WN;
ENDSETS
MAX = h * @SUM(CROPS(I): PRICE(I) * X(I));
@SUM(CROPS(I): X(I)) = 1;
@FOR(PERIODS(J): h * @SUM(CROPS(I): WN(I,J) * X(I)) - WR(J) = 0);
@FOR(PERIODS(J): WR(J) <= WA(J));
@FOR(CROPS(I): @BND(L(I), X(I), U(I)));
DATA:
PRICE = @POINTER(1);
L = @POINTER(2);
U = @POINTER(3);
WA = @POINTER(4);
WN = @POINTER(5);
@POINTER(6) = WR;
@POINTER(7) = h;
@POINTER(8) = X;
@POINTER(9) = @STATUS();
ENDDATA
END
)";

template <class T>
std::vector<std::string> Canonicals(const std::vector<T>& items) {
  std::vector<std::string> r;
  for (const T& it : items)
    r.push_back(it.Canonical());
  std::sort(r.begin(), r.end());
  return r;
}

// First member of 'have' missing from 'want' (both sorted), or "".
std::string FirstExtra(const std::vector<std::string>& have, const std::vector<std::string>& want) {
  std::vector<std::string> extra;
  std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
  return extra.empty() ? std::string() : extra.front();
}

std::string Compare(const char* what, const std::vector<std::string>& have, const std::vector<std::string>& want) {
  if (have == want) return {};
  std::string extra = FirstExtra(have, want);
  if (!extra.empty()) return std::string("unsupported ") + what + ": " + extra;
  return std::string("missing ") + what + ": " + FirstExtra(want, have);
}

}  // namespace

CroppingModelCheck CheckCroppingModel(const ModelText& model) {
  static const ModelText reference = ParseModelText(kReferenceModel);
  CroppingModelCheck r;

  auto crops = std::find_if(model.Sets.begin(), model.Sets.end(), [](const SetDecl& s) { return s.Name == "CROPS"; });
  if (crops == model.Sets.end() || !crops->Primitive) {
    r.Reason = "no primitive set CROPS";
    return r;
  }
  if (crops->First != 1 || crops->Last < 1) {
    r.Reason = "CROPS must run from 1 to at least 1";
    return r;
  }
  // The last pointer offset, 40n+76, must fit the caller's 32-bit offsets.
  if (crops->Last > (INT_MAX - 76) / 40) {
    r.Reason = "too many crops";
    return r;
  }

  ModelText expected = reference;
  for (SetDecl& s : expected.Sets) {
    if (s.Name == "CROPS") s.Last = crops->Last;
  }
  r.Reason = Compare("set", Canonicals(model.Sets), Canonicals(expected.Sets));
  if (r.Reason.empty()) r.Reason = Compare("statement", Canonicals(model.Statements), Canonicals(expected.Statements));
  if (r.Reason.empty()) r.Reason = Compare("data link", Canonicals(model.Data), Canonicals(expected.Data));
  if (!r.Reason.empty()) return r;
  r.Accepted = true;
  r.CropCount = static_cast<int>(crops->Last);
  return r;
}

}  // namespace lingo
