#pragma once
// Number text with "/" as the decimal sign, blank stripping, the Persian
// collation key, and the rounding rules the computations share.
//
// Everything here is independent of the machine's locale.

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised when a text is not a number.
struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// x rounded to two decimals (halves to even, judged on the exact value of x),
// at most 15 significant digits, "/" as the decimal sign: 2.3456 -> "2/35".
std::string FloatToPersianText(double x);

// The plain form of x for edits that hold ASCII numbers: not rounded, at most
// 15 significant digits, "." as the decimal sign, whole numbers without
// decimals: 12.0 -> "12", -3.25 -> "-3.25".
std::string FloatToStr(double x);

// Blanks removed, Iran System digits accepted, "" -> 0, first "/" is the
// decimal sign; sign and exponent accepted. Throws EConvertError.
double PersianTextToFloat(const std::string& s);

// Blanks removed, Iran System digits accepted, optional sign. An empty text
// or a value outside 32 bits throws EConvertError.
int32_t PersianTextToInt(const std::string& s);

// s without any blank (code 32); tabs and everything else stay.
std::string StripBlanks(const std::string& s);

// Collation key of Iran System text: byte order of keys is Persian
// alphabetical order; blanks and codes outside the alphabet are ignored.
std::string PersianSortKey(const std::string& s);

// Nearest whole number, halves to the even neighbour, as a double
// (NaN and infinities pass through).
double RoundHalfEven(double x);

// Nearest whole number, halves to even. Throws std::range_error when x is
// NaN or outside the 64-bit range.
int64_t Round(double x);

// Round(x / 10^digits) * 10^digits, halves to even judged on the exact value
// of x: RoundTo(x, -1) rounds to one decimal. NaN/infinities pass through.
double RoundTo(double x, int digits);
