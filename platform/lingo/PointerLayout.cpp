/*
 * Checks and uses the caller's array layout for the cropping model: nine 1-based offsets that must
 * equal a layout computed from the crop count. ExpectedOffsets produces that layout and
 * PointersMatch compares it with the caller's offsets. ReadInputs copies the input blocks into
 * vectors, and WriteOutputs and WriteStatus write results back through the same offsets. The
 * header requires the match to be checked before any read or write.
 */
#include "platform/lingo/PointerLayout.h"

namespace lingo {

namespace {

// Both k and the offsets are 1-based, so offsets[k-1] - 1 is a 0-based index; with offset 1 the
// block starts at slot1 itself.
const double* Block(const double* slot1, const int32_t* offsets, int k) { return slot1 + (offsets[k - 1] - 1); }

double* Block(double* slot1, const int32_t* offsets, int k) { return slot1 + (offsets[k - 1] - 1); }

}  // namespace

std::array<int64_t, kPointerCount> ExpectedOffsets(int n) {
  const int64_t m = n;
  // Each block starts right after the one before it. With n = 2 the offsets are 1, 3, 6, 9, 45,
  // 117, 153, 154, 156. The block at 3n + 3 spans 36 slots, the block at 3n + 39 spans 36n, and
  // pointer 7 is the single slot h.
  return {1, m + 1, 2 * m + 2, 3 * m + 3, 3 * m + 39, 39 * m + 39, 39 * m + 75, 39 * m + 76, 40 * m + 76};
}

bool PointersMatch(int n, const int32_t* pointerCount, const int32_t* offsets) {
  // The count is checked before offsets is read, so a short offsets array is never indexed past
  // the count the caller states.
  if (n < 1 || pointerCount == nullptr || offsets == nullptr || *pointerCount != kPointerCount) return false;
  const auto want = ExpectedOffsets(n);
  for (int k = 0; k < kPointerCount; ++k) {
    // The expected values are 64-bit, so a layout that overflows int32 for a large n can never
    // match.
    if (offsets[k] != want[k]) return false;
  }
  return true;
}

CroppingData ReadInputs(int n, const double* slot1, const int32_t* offsets) {
  CroppingData d;
  d.n = n;
  d.Price.assign(Block(slot1, offsets, 1), Block(slot1, offsets, 1) + n);
  d.Lower.assign(Block(slot1, offsets, 2), Block(slot1, offsets, 2) + n);
  d.Upper.assign(Block(slot1, offsets, 3), Block(slot1, offsets, 3) + n);
  d.Available.assign(Block(slot1, offsets, 4), Block(slot1, offsets, 4) + kPeriods);
  // The size is computed in size_t so that kPeriods * n does not overflow int.
  d.Needs.assign(Block(slot1, offsets, 5), Block(slot1, offsets, 5) + static_cast<size_t>(kPeriods) * n);
  return d;
}

void WriteOutputs(int n, double* slot1, const int32_t* offsets, const std::vector<double>& wr, double h,
                  const std::vector<double>& x, double status) {
  // wr must hold at least kPeriods values and x at least n; the status slot is written last.
  double* out = Block(slot1, offsets, 6);
  for (int j = 0; j < kPeriods; ++j)
    out[j] = wr[j];
  *Block(slot1, offsets, 7) = h;
  out = Block(slot1, offsets, 8);
  for (int i = 0; i < n; ++i)
    out[i] = x[i];
  WriteStatus(slot1, offsets, status);
}

void WriteStatus(double* slot1, const int32_t* offsets, double status) { *Block(slot1, offsets, 9) = status; }

}  // namespace lingo
