#pragma once
// Rules of the station editor's head fields and grid navigation. No Qt.

#include <string>

enum class TWholeCheck { Ok, NotNumber, OutOfRange };

// A coordinate edit: ASCII digits only (no sign, no blanks), then the bound
// by the edit's Tag: 1 minutes 0..60, 2 degrees 0..90, both ends allowed.
TWholeCheck CheckCoordText(const std::string& text, int tag, int& value);
int CoordUpperBound(int tag);

// The height edit: any whole number, a leading "-" allowed.
bool CheckHeightText(const std::string& text, int& value);

// Where Enter moves in the 10 x 365 day grid: typing runs from column 7
// (TMax) leftwards to column 0 (Pe), then on to column 7 of the next row.
// Returns false when the cell does not move (column 0 of the last row).
bool StationGridEnterMove(int& col, int& row);

constexpr int StationGridRows = 365;
constexpr int StationGridCols = 10;
