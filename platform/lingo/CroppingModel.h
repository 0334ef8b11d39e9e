#pragma once
// The one model this library solves: the revenue-maximising cropping
// pattern over CROPS 1..n and 36 ten-day PERIODS, with its data linked to
// pointers 1 to 9. Any other model is refused with a reason, never solved
// as something it is not.

#include <string>

#include "platform/lingo/ModelParser.h"

namespace lingo {

constexpr int kPeriods = 36;
constexpr int kPointerCount = 9;

struct CroppingModelCheck {
  bool Accepted = false;
  int CropCount = 0;   // n, when accepted
  std::string Reason;  // why not, otherwise
};

CroppingModelCheck CheckCroppingModel(const ModelText& model);

}  // namespace lingo
