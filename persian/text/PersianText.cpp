#include "persian/text/PersianText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/cnumbertext/CNumberText.h"
#include "persian/text/TextCodes.h"

namespace {

constexpr double TwoPow52 = 4503599627370496.0;
constexpr double TwoPow63 = 9223372036854775808.0;

double EvenOf(double lower) { return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0; }

// Nearest whole number to the exact product x * m (m a power of ten >= 1),
// halves to even. fma gives the sign of each exact difference, so a value
// like 2.675 (really 2.67499999...) is not mistaken for a half.
double RoundScaledUp(double x, double m) {
  const double t = x * m;
  if (std::fabs(t) >= TwoPow52) return t;
  double c = std::floor(t);
  if (std::fma(x, m, -c) < 0) c -= 1.0;  // the product was rounded up to c
  const double e = std::fma(x, m, -(c + 0.5));
  if (e < 0) return c;
  if (e > 0) return c + 1.0;
  return EvenOf(c);
}

// Nearest whole number to the exact quotient x / p (p a power of ten > 1).
double RoundScaledDown(double x, double p) {
  const double t = x / p;
  if (std::fabs(t) >= TwoPow52) return std::nearbyint(t);
  double c = std::floor(t);
  if (std::fma(-c, p, x) < 0) c -= 1.0;         // x < c * p
  const double e = std::fma(-(c + 0.5), p, x);  // sign of x - (c + 0.5) * p
  if (e < 0) return c;
  if (e > 0) return c + 1.0;
  return EvenOf(c);
}

double PowerOfTen(int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i)
    p *= 10.0;  // exact up to 10^22
  return p;
}

// Accepts [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit.
bool IsDecimalNumber(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9')
    ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i] >= '0' && s[i] <= '9')
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
      ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

std::string NotANumber(const std::string& s) { return "'" + s + "' is not a valid number"; }

}  // namespace

double RoundHalfEven(double x) {
  if (!std::isfinite(x)) return x;
  const double f = std::floor(x);
  const double diff = x - f;  // exact
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1.0;
  return EvenOf(f);
}

int64_t Round(double x) {
  const double r = RoundHalfEven(x);
  if (std::isnan(r) || r < -TwoPow63 || r >= TwoPow63) throw std::range_error("Round: value outside the 64-bit range");
  return static_cast<int64_t>(r);
}

double RoundTo(double x, int digits) {
  if (!std::isfinite(x)) return x;
  if (digits == 0) return RoundHalfEven(x);
  if (digits < 0) {
    if (digits < -22) return x;
    const double m = PowerOfTen(-digits);
    if (std::fabs(x * m) >= TwoPow52) return x;  // no digits left to round away
    return RoundScaledUp(x, m) / m;
  }
  if (digits > 22) return 0.0 * x;
  const double p = PowerOfTen(digits);
  return RoundScaledDown(x, p) * p;
}

namespace {

// x with at most 15 significant digits, "." as the decimal sign and the
// exponent as the platform writes it ("1E15", "1.5E-7").
std::string GeneralText(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  std::string s = CGeneralText(x, 15);
  if (const size_t e = s.find('e'); e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      negative = exponent[0] == '-';
      exponent.erase(0, 1);
    }
    const size_t firstNonZero = exponent.find_first_not_of('0');
    exponent = firstNonZero == std::string::npos ? "0" : exponent.substr(firstNonZero);
    s = mantissa + "E" + (negative ? "-" : "") + exponent;
  }
  return s;
}

}  // namespace

std::string FloatToPersianText(double x) {
  std::string s = GeneralText(std::isfinite(x) ? RoundTo(x, -2) : x);
  if (const size_t dot = s.find('.'); dot != std::string::npos) s[dot] = '/';
  return s;
}

std::string FloatToStr(double x) { return GeneralText(x); }

double PersianTextToFloat(const std::string& s) {
  std::string t = PersianDigitsToAscii(StripBlanks(s));
  if (t.empty()) return 0.0;
  if (const size_t slash = t.find('/'); slash != std::string::npos) t[slash] = '.';
  if (!IsDecimalNumber(t)) throw EConvertError(NotANumber(s));
  const char* first = t.data();
  if (*first == '+') ++first;
  double value = 0;
  const auto res = std::from_chars(first, t.data() + t.size(), value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size()) throw EConvertError(NotANumber(s));
  return value;
}

int32_t PersianTextToInt(const std::string& s) {
  const std::string t = PersianDigitsToAscii(StripBlanks(s));
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') throw EConvertError("'" + s + "' is not a valid integer value");
  }
  // from_chars takes a leading '-' but no other prefix, so "$1F" and " 1" fail.
  if (first == last || (*first == '-' && first + 1 == last))
    throw EConvertError("'" + s + "' is not a valid integer value");
  int32_t value = 0;
  const auto res = std::from_chars(first, last, value, 10);
  if (res.ec != std::errc() || res.ptr != last) throw EConvertError("'" + s + "' is not a valid integer value");
  return value;
}

std::string StripBlanks(const std::string& s) {
  std::string result;
  result.reserve(s.size());
  for (char c : s)
    if (c != ' ') result.push_back(c);
  return result;
}

namespace {

std::array<int16_t, 256> MakeSortKeyTable() {
  std::array<int16_t, 256> k;
  k.fill(-1);
  const char digitKeys[] = "$%&()*+012";
  for (int d = 0; d < 10; ++d) {
    k['0' + d] = digitKeys[d];
    k[0x80 + d] = digitKeys[d];
  }
  k[0x8D] = '3';
  for (int c = 0x8E; c <= 0x91; ++c)
    k[c] = '4';
  struct Range {
    int From, To;
    char Key;
  };
  const Range letters[] = {
      {0x92, 0x93, '5'}, {0x94, 0x95, '6'}, {0x96, 0x97, '7'}, {0x98, 0x99, '8'}, {0x9A, 0x9B, '9'}, {0x9C, 0x9D, 'a'},
      {0x9E, 0x9F, 'b'}, {0xA0, 0xA1, 'c'}, {0xA2, 0xA2, 'd'}, {0xA3, 0xA3, 'e'}, {0xA4, 0xA4, 'f'}, {0xA5, 0xA5, 'g'},
      {0xA6, 0xA6, 'h'}, {0xA7, 0xA8, 'i'}, {0xA9, 0xAA, 'j'}, {0xAB, 0xAC, 'k'}, {0xAD, 0xAE, 'l'}, {0xAF, 0xAF, 'm'},
      {0xE0, 0xE0, 'n'}, {0xE1, 0xE4, 'o'}, {0xE5, 0xE8, 'p'}, {0xE9, 0xEA, 'q'}, {0xEB, 0xEC, 'r'}, {0xED, 0xEE, 's'},
      {0xEF, 0xF0, 't'}, {0xF1, 0xF3, 'u'}, {0xF4, 0xF5, 'v'}, {0xF6, 0xF7, 'w'}, {0xF8, 0xF8, 'x'}, {0xF9, 0xFB, 'y'},
      {0xFC, 0xFE, 'z'},
  };
  for (const Range& r : letters)
    for (int c = r.From; c <= r.To; ++c)
      k[c] = r.Key;
  return k;
}

}  // namespace

std::string PersianSortKey(const std::string& s) {
  static const std::array<int16_t, 256> keys = MakeSortKeyTable();
  // Pass 1: reverse each run of Iran System digits, so that reversing the
  // whole text below puts the runs back in their stored order.
  std::string pass1;
  pass1.reserve(s.size());
  std::string run;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80 && c <= 0x89) {
      run.insert(run.begin(), ch);
    } else {
      pass1 += run;
      run.clear();
      pass1.push_back(ch);
    }
  }
  pass1 += run;
  // Pass 2: reading order, one key character per known code.
  std::string key;
  key.reserve(pass1.size());
  for (auto it = pass1.rbegin(); it != pass1.rend(); ++it) {
    const int16_t k = keys[static_cast<unsigned char>(*it)];
    if (k >= 0) key.push_back(static_cast<char>(k));
  }
  return key;
}
