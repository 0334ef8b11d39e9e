#pragma once
// Where the cropping model's data sit in the caller's array of reals. The
// caller passes the address of slot 1 and nine offsets; pointer k addresses
// slot offset[k]. Nothing is read or written unless the offsets are exactly
// the layout for the model's crop count, so a caller built for another model
// size cannot make the library touch memory outside its array.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/lingo/CroppingModel.h"

namespace lingo {

std::array<int64_t, kPointerCount> ExpectedOffsets(int n);

// True when count is 9 and the offsets match ExpectedOffsets(n).
bool PointersMatch(int n, const int32_t* pointerCount, const int32_t* offsets);

struct CroppingData {
  int n = 0;
  std::vector<double> Price, Lower, Upper;  // 0-based, n members
  std::vector<double> Available;            // 36 members
  std::vector<double> Needs;                // 36n members, crop-major
};

// Both require PointersMatch(n, ...) first.
CroppingData ReadInputs(int n, const double* slot1, const int32_t* offsets);
void WriteOutputs(int n, double* slot1, const int32_t* offsets, const std::vector<double>& wr, double h,
                  const std::vector<double>& x, double status);
void WriteStatus(double* slot1, const int32_t* offsets, double status);

}  // namespace lingo
