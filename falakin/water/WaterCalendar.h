#pragma once
// Calendar of the water computations: days 1..365 of the Persian year with no
// leap day, counting on from 365 to 1.

#include "falakin/data/Func.h"

// Day number of the day before month m's first day: 0, 31, 62, ..., 336.
constexpr int MonthOffset(int m) {
  int offset = 0;
  for (int k = 1; k < m; ++k)
    offset += k <= 6 ? 31 : (k <= 11 ? 30 : 29);
  return offset;
}

// Day number of (month m, day d); m and d must already be valid.
constexpr int DayNumber(int m, int d) { return MonthOffset(m) + d; }

// Day number i moved on by k days (k >= 0), wrapping past 365.
constexpr int CalendarDayAfter(int i, int k) { return (i - 1 + k) % DaysInYear + 1; }

// Day of the Gregorian-style year used by the radiation formulas: record day 1
// (first of Farvardin) is day 80, record day 286 is 365, record day 287 is 1.
constexpr int DayOfYear(int recordDay) { return (recordDay + 78) % DaysInYear + 1; }

// Calendar slot of a ten-day period t (1..3) of month m: 1..36.
constexpr int TenDaySlot(int m, int t) { return 3 * (m - 1) + t; }
