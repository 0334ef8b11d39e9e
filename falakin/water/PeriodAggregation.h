#pragma once
// Grouping of a season's days into months, ten-day periods or single days,
// with the period sums of crop ET and the effective rain of each period.

#include <string>
#include <vector>

#include "falakin/data/StationRecord.h"
#include "falakin/water/EffectiveRain.h"
#include "falakin/water/IrrTypes.h"

enum : int {
  PeriodMonths = 0,
  PeriodTenDays = 1,
  PeriodDays = 2,
};

// One period of a season: its month, its number (month again, ten-day number
// or day of month) and its length in season days.
struct TSeasonPeriod {
  int MonthNo = 0;
  int PartNo = 0;
  int Length = 0;
};

// The periods of a season of L days planted on (month m, day d), in season
// order, the first starting on the planting day and the last cut at day L.
std::vector<TSeasonPeriod> SeasonPeriods(int PeriodKind, int m, int d, int L);

// Raises EWaterInput (field "PeriodKind") when a season of L days planted on
// (month m, day d) spans more periods than the irrigation result's tables
// hold (12 months, 36 ten-day periods or 365 days).
void CheckSeasonFitsTables(int PeriodKind, int m, int d, int L);

// Calendar slot of a period: the month (months) or 3 (m - 1) + t (ten days).
int CalendarSlot(int PeriodKind, const TSeasonPeriod& Period);

// Table length of a period kind: 13, 37 or 366 (element 0 unused).
int PeriodTableSize(int PeriodKind);

// StageText with the stage letter ("A".."D") of season day k put in front.
std::string StageLetter(const std::string& StageText, int k, int A, int B, int C, int D);

// StageText of elements 1..Count rewritten from letters to the stage names
// (BSFarsiFont glyph code) in the order the letters first appear, joined by
// "-".
TIrrMoonRoshds StageNames(int Count, TIrrMoonRoshds Array);

// The season's daily values that the aggregation reads. Etc and Eta are
// indexed by season day 1..L.
struct TSeasonDays {
  int Month = 0;  // planting month
  int Day = 0;    // planting day
  int A = 0, B = 0, C = 0, D = 0;
  const TStationRecord* Station = nullptr;
  const std::vector<double>* Etc = nullptr;
  const std::vector<double>* Eta = nullptr;
};

// Periods of the irrigation result, numbered from the planting date: Tables
// and MoonRoshds of PeriodTableSize elements, PeriodCount periods filled,
// stage names set. Raises EWaterInput when the season needs more periods than
// the tables hold.
void AggregateSeasonPeriods(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain,
                            TIrrTables& Tables, TIrrMoonRoshds& MoonRoshds, int& PeriodCount);

// Pattern result: ET sums by calendar slot (a season re-entering a slot adds
// to it), effective rain of the slot's last pass.
TIrrTables AggregateCalendarPeriods(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain);

// Optimal-pattern result: net need max(0, ETc sum - effective rain) by
// calendar slot.
TReals AggregateNetNeeds(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain);
