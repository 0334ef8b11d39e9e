/*
 * Applies the station editor's head-field checks and its Enter movement in the day grid. Whole
 * numbers must be plain ASCII digits, optionally with a leading minus. A coordinate must also lie
 * within a bound chosen by the edit's tag.
 */
#include "falakin/reference/StationCheck.h"

#include <charconv>

namespace {

// Every character is checked as a digit before from_chars runs, so blanks, a "+", an empty text or
// a lone "-" all fail. from_chars still rejects a value too large for int. value is written only
// on success.
bool ParseWhole(const std::string& text, bool allowMinus, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const char* digits = first;
  if (allowMinus && digits != last && *digits == '-') ++digits;
  if (digits == last) return false;
  for (const char* p = digits; p != last; ++p)
    if (*p < '0' || *p > '9') return false;
  int parsed = 0;
  auto [end, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

}  // namespace

// Tag 2 gives 90; every other tag gives 60.
int CoordUpperBound(int tag) { return tag == 2 ? 90 : 60; }

TWholeCheck CheckCoordText(const std::string& text, int tag, int& value) {
  if (!ParseWhole(text, false, value)) return TWholeCheck::NotNumber;
  if (value < 0 || value > CoordUpperBound(tag)) return TWholeCheck::OutOfRange;
  return TWholeCheck::Ok;
}

bool CheckHeightText(const std::string& text, int& value) { return ParseWhole(text, true, value); }

bool StationGridEnterMove(int& col, int& row) {
  if (col == 0) {
    // From column 0 of row 10, the move goes to column 7 of row 11. From column 0 of row 364, the
    // last row, nothing changes and false comes back.
    if (row >= StationGridRows - 1) return false;
    col = 7;
    ++row;
    return true;
  }
  --col;
  return true;
}
