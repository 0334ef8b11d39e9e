#pragma once
// The plain number conversions the balance uses for some crop fields: unlike
// PersianTextToInt/PersianTextToFloat they take ASCII digits only and no "/",
// and an empty text is an error. Both raise EConvertError.

#include <cstdint>
#include <string>

// Optional sign, then ASCII digits; must fit 32 bits.
int32_t PlainTextToInt(const std::string& s);

// Optional sign, ASCII digits with at most one "." and an optional exponent.
double PlainTextToFloat(const std::string& s);
