#pragma once
// Arithmetic of the water engine with the faults made explicit. The routines
// the engine was written against stopped the whole computation on a division
// by zero, a square root of a negative number, an arc cosine outside [-1, 1]
// and a negative base with a fractional exponent; these helpers raise the
// matching EWaterError so that no NaN or infinity ever reaches a result.

#include "falakin/water/WaterErrors.h"

#include <cmath>

// a / b; a zero divisor raises EDivisionByZero.
double CheckedDiv(double a, double b, const char* what);
// sqrt(x); x < 0 raises ESqrtOfNegative (-0 is allowed and gives -0).
double CheckedSqrt(double x, const char* what);
// acos(x); x outside [-1, 1] (or NaN) raises EArcCosDomain.
double CheckedArcCos(double x, const char* what);
// ln(x); x = 0 raises EDivisionByZero, x < 0 ENegativePowerBase.
double CheckedLn(double x, const char* what);
// x itself, or ENonFiniteResult when x is NaN or infinite.
double CheckedFinite(double x, const char* what);

// Power(base, exponent): exponent 0 gives 1; base 0 with a positive exponent
// gives 0; a whole-number exponent gives the repeated product (a negative base
// is allowed); otherwise exp(exponent * ln base). A negative base with a
// fractional exponent raises ENegativePowerBase, base 0 with a negative
// exponent EDivisionByZero.
double Power(double base, double exponent);
