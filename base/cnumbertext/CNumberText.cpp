#include "base/cnumbertext/CNumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>

namespace {

// Made once and kept for the life of the process; strtod_l reads with it
// without touching the thread's or the process's locale.
locale_t CLocale() {
  static const locale_t c = [] {
    const locale_t made = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!made) throw std::bad_alloc();
    return made;
  }();
  return c;
}

}  // namespace

std::string CGeneralText(double x, int precision) {
  // to_chars writes as printf does in the "C" locale. Beyond the digits
  // there is at most a sign, a point, "0.000" and a three-digit exponent.
  std::string text(static_cast<size_t>(std::max(precision, 6)) + 32, '\0');
  const auto res = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::general, precision);
  text.resize(static_cast<size_t>(res.ptr - text.data()));
  return text;
}

std::optional<double> CTextToDouble(const std::string& text) {
  const char* first = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = ::strtod_l(first, &end, CLocale());
  if (end == first || end != first + text.size() || errno == ERANGE) return std::nullopt;
  return value;
}
