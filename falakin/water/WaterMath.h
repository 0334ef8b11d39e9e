#pragma once
// Arithmetic of the water engine with the faults made explicit. The routines
// the engine was written against stopped the whole computation on a division
// by zero, a square root of a negative number, an arc cosine outside [-1, 1]
// and a negative base with a fractional exponent; these helpers raise the
// matching EWaterError so that no NaN or infinity ever reaches a result.

#include "falakin/water/WaterErrors.h"

#include <cmath>

// The raising halves, kept out of line so the checks cost next to nothing.
[[noreturn]] void RaiseDivisionByZero(const char* what);
[[noreturn]] void RaiseSqrtOfNegative(const char* what);
[[noreturn]] void RaiseArcCosDomain(const char* what);
[[noreturn]] void RaiseNonFinite(const char* what);

// x itself, or ENonFiniteResult when x is NaN or infinite.
inline double CheckedFinite(double x, const char* what) {
  if (!std::isfinite(x)) [[unlikely]]
    RaiseNonFinite(what);
  return x;
}
// a / b; a zero divisor raises EDivisionByZero.
inline double CheckedDiv(double a, double b, const char* what) {
  if (b == 0.0) [[unlikely]]
    RaiseDivisionByZero(what);
  return CheckedFinite(a / b, what);
}
// sqrt(x); x < 0 raises ESqrtOfNegative (-0 is allowed and gives -0).
inline double CheckedSqrt(double x, const char* what) {
  if (!(x >= 0.0)) [[unlikely]]
    RaiseSqrtOfNegative(what);
  return std::sqrt(x);
}
// acos(x); x outside [-1, 1] (or NaN) raises EArcCosDomain.
inline double CheckedArcCos(double x, const char* what) {
  if (!(x >= -1.0 && x <= 1.0)) [[unlikely]]
    RaiseArcCosDomain(what);
  return std::acos(x);
}
// Power(base, exponent): exponent 0 gives 1; base 0 with a positive exponent
// gives 0; a whole-number exponent gives the repeated product (a negative base
// is allowed); otherwise exp(exponent * ln base). A negative base with a
// fractional exponent raises ENegativePowerBase, base 0 with a negative
// exponent EDivisionByZero.
double Power(double base, double exponent);
