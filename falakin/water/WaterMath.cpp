/*
 * Turns the engine's arithmetic faults into typed exceptions and computes Power with every fault
 * case checked first. Whole-number exponents go through IntPower's square-and-multiply in long
 * double. Other exponents use exp(exponent * ln base), also in long double. Both results pass
 * through CheckedFinite, so an overflow raises ENonFiniteResult instead of returning infinity.
 */
#include "falakin/water/WaterMath.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

[[noreturn]] void Raise(const char* kind, const char* what) { throw EWaterError(std::string(kind) + " in " + what); }

// Square-and-multiply in extended precision, then narrowed once.
long double IntPower(long double base, std::int64_t n) {
  const bool negative = n < 0;
  // Negates n + 1 and then adds 1, so the magnitude of the most negative int64 never overflows; n
  // = -5 gives e = 4 + 1 = 5.
  std::uint64_t e = negative ? static_cast<std::uint64_t>(-(n + 1)) + 1u : static_cast<std::uint64_t>(n);
  long double result = 1.0L;
  long double b = base;
  while (e != 0) {
    if (e & 1u) result *= b;
    b *= b;
    e >>= 1;
  }
  return negative ? 1.0L / result : result;
}

}  // namespace

void RaiseDivisionByZero(const char* what) { throw EDivisionByZero(std::string("division by zero in ") + what); }

void RaiseSqrtOfNegative(const char* what) {
  throw ESqrtOfNegative(std::string("square root of a negative number in ") + what);
}

void RaiseArcCosDomain(const char* what) { throw EArcCosDomain(std::string("arc cosine outside [-1, 1] in ") + what); }

void RaiseNonFinite(const char* what) { throw ENonFiniteResult(std::string("non-finite value in ") + what); }

double Power(double base, double exponent) {
  // A NaN base, or an infinite or NaN exponent, raises a plain EWaterError.
  if (std::isnan(base) || !std::isfinite(exponent)) Raise("invalid power", "Power");
  if (exponent == 0.0) return 1.0;
  if (base == 0.0 && exponent > 0.0) return 0.0;
  // Whole exponents up to the int32 maximum in magnitude take the integer path, so Power(-2, 3)
  // gives -8 instead of failing on the log of a negative base.
  if (std::trunc(exponent) == exponent &&
      std::fabs(exponent) <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    if (base == 0.0) throw EDivisionByZero("division by zero in Power");
    return CheckedFinite(static_cast<double>(IntPower(base, static_cast<std::int64_t>(exponent))), "Power");
  }
  if (base < 0.0) throw ENegativePowerBase("negative base with a fractional exponent in Power");
  if (base == 0.0) throw EDivisionByZero("division by zero in Power");
  return CheckedFinite(
      static_cast<double>(std::exp(static_cast<long double>(exponent) * std::log(static_cast<long double>(base)))),
      "Power");
}
