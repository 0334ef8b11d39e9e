/*
 * Parses signed decimal text by hand and raises EConvertError quoting the text for anything
 * outside the grammar, so a partial parse or a leading space is never accepted.
 */
#include "falakin/water/PlainNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "persian/text/PersianText.h"

namespace {

[[noreturn]] void NotANumber(const std::string& s) { throw EConvertError("'" + s + "' is not a valid number"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int32_t PlainTextToInt(const std::string& s) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  // Empty text or a lone sign fails.
  if (pos == s.size()) NotANumber(s);
  int64_t value = 0;
  for (; pos < s.size(); ++pos) {
    if (!IsDigit(s[pos])) NotANumber(s);
    value = value * 10 + (s[pos] - '0');
    // Stopping just past 2^31 keeps value far from int64 overflow yet lets "-2147483648" through;
    // "+2147483648" fails below.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) NotANumber(s);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) NotANumber(s);
  return static_cast<int32_t>(value);
}

double PlainTextToFloat(const std::string& s) {
  // Grammar checked by hand so that nothing locale- or hex-dependent slips in.
  std::size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
  std::size_t digits = 0;
  while (pos < s.size() && IsDigit(s[pos]))
    ++pos, ++digits;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    while (pos < s.size() && IsDigit(s[pos]))
      ++pos, ++digits;
  }
  // digits counts both sides of the point, so ".5" and "5." pass and "." fails.
  if (digits == 0) NotANumber(s);
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    std::size_t expDigits = 0;
    while (pos < s.size() && IsDigit(s[pos]))
      ++pos, ++expDigits;
    if (expDigits == 0) NotANumber(s);
  }
  if (pos != s.size()) NotANumber(s);
  // from_chars takes no leading '+'; s[0] exists because digits was nonzero.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  double value = 0;
  const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // A too-large exponent such as "1e400" fails here.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) NotANumber(s);
  return value;
}
