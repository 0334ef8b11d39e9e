#pragma once
// Number text of the report cells: an empty cell counts as 0, and a 0 total
// shows as an empty cell.

#include <string>

namespace zehkan {

// 0 for an empty text, else the whole number it holds; any other text raises
// EConvertError.
int StrToIntOrZero(const std::string& s);

// "" for 0, else the number's text.
std::string IntToStrOrEmpty(int n);

}  // namespace zehkan
