#pragma once
// Reading a station's year of daily climate from a *.dat text file.
// No Qt here: the station editor hands the file's bytes in and gets the days
// back, so the format is tested without a display.

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// One day line in the order the file holds it:
// TMax, TMin, RhMax, RhMin, Wind, NN, Pe, EPan (rain before pan evaporation).
using TImportLine = std::array<double, 8>;

constexpr int ImportDayCount = 365;

enum class TImportResult {
  Ok,
  TooManyLines,  // a 366th day line began
  TooFewLines,   // the file ended before day 365
  BadNumber,     // a token that is not a real in "." notation
  Unreadable,    // the file could not be opened or read
};

// Reads the day lines after the header line. On Ok, days holds exactly 365
// lines; on any failure it is left empty so no partial year can be shown.
TImportResult ReadStationImport(std::istream& in, std::vector<TImportLine>& days);
TImportResult ReadStationImportFile(const std::string& path, std::vector<TImportLine>& days);

// A real as the file writes it: optional sign, digits with an optional "."
// fraction, optional exponent. No "/" or "," decimal sign, no Persian digits,
// no hex, no inf/nan. Independent of the process locale.
bool ParseImportReal(std::string_view token, double& value);
