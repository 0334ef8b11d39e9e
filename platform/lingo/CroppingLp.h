#pragma once
// The cropping model as a linear program. The model multiplies the total
// area h by the shares X(i); with the crop areas a(i) = h X(i) as unknowns
// it becomes linear:
//   maximise  sum PRICE(i) a(i)
//   subject to sum a(i) = h,  L(i) h <= a(i) <= U(i) h,
//              sum_i WN(i,j) a(i) <= WA(j) for each period j,  h >= 0,
// and X(i) = a(i) / h. For h = 0 the shares are not determined by the
// areas, so the share set itself is checked first: without that check an
// empty share set would read as the feasible pattern "plant nothing".

#include <string>
#include <vector>

#include "platform/lingo/PointerLayout.h"

namespace lingo {

enum SolveStatus {
  kOptimal = 0,
  kInfeasible = 1,
  kUnbounded = 2,
  kUndetermined = 3,
  kFeasibleNotOptimal = 4,
};

const char* StatusName(int status);

struct CroppingSolution {
  int Status = kUndetermined;
  double H = 0;
  double Objective = 0;
  std::vector<double> X;   // n shares, filled for kOptimal and kFeasibleNotOptimal
  std::vector<double> WR;  // 36 water uses, likewise
  std::string Note;        // why, when there is something to say
  int Rows = 0, Columns = 0, Nonzeros = 0;
};

// Never returns NaN or infinity in H, X or WR.
CroppingSolution SolveCroppingLp(const CroppingData& d);

// The shares reported when the best total area is zero: the least shares,
// topped up crop by crop in order up to their largest shares until they
// add up to one. Repeatable and inside the bounds.
std::vector<double> DefaultShares(const std::vector<double>& lower, const std::vector<double>& upper);

}  // namespace lingo
