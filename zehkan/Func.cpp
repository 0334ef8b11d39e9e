/*
 * Converts report cell text to numbers and back, and treats empty text as 0.
 */
#include "zehkan/Func.h"

#include <charconv>

#include "persian/text/PersianText.h"

namespace zehkan {

int StrToIntOrZero(const std::string& s) {
  if (s.empty()) return 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars accepts no '+', so one is skipped here; a lone "+" then leaves nothing and raises
  // EConvertError.
  if (*first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (first == last || error != std::errc() || end != last)
    throw EConvertError("'" + s + "' is not a valid integer value");
  return value;
}

std::string IntToStrOrEmpty(int n) { return n == 0 ? std::string() : std::to_string(n); }

}  // namespace zehkan
