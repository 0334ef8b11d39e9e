#pragma once
// Numbers in text with "." as the decimal sign, whatever locale the process
// runs under. The window programs take the C library's locale from the
// environment at start-up, and under it printf and strtod would write and
// read "0,35" or "0٫35"; stored values, the solver's model and its log must
// read the same on every machine.

#include <optional>
#include <string>

// printf's "%.<precision>g" as the "C" locale writes it: "0.1", "1e+20",
// "1e-05", "inf", "-nan".
std::string CGeneralText(double x, int precision);

// strtod's reading in the "C" locale of the whole text; nothing when any of
// it is left unread or the value is out of range (ERANGE).
std::optional<double> CTextToDouble(const std::string& text);
