/*
 * Cuts a season into month, ten-day or single-day periods and sums its daily crop ET and station
 * rain per period. SeasonPeriods builds the period list from the planting date with FirstPeriod
 * and NextPeriod. WalkSeason walks that list day by day, calling one lambda for each season day
 * and another at each period's end with the period's summed rain. The aggregations differ in where
 * the sums land: numbered from planting with stage labels, or by calendar slot.
 */
#include "falakin/water/PeriodAggregation.h"

#include <algorithm>
#include <array>

#include "falakin/data/Func.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"
#include "falakin/water/WaterMath.h"
#include "persian/text/FontMapping.h"

namespace {

// Accepts kinds from PeriodMonths up to largest; the calendar aggregations pass PeriodTenDays, so
// the daily kind fails there.
void CheckPeriodKind(int PeriodKind, int largest) {
  if (PeriodKind < PeriodMonths || PeriodKind > largest)
    throw EWaterInput("period kind " + std::to_string(PeriodKind) + " is not offered here", "PeriodKind");
}

// The first period runs from the planting day to its period's end: planted on day 14, a ten-day
// period is part 2 with 21 - 14 = 7 days.
TSeasonPeriod FirstPeriod(int PeriodKind, int m, int d) {
  switch (PeriodKind) {
    case PeriodMonths: return {m, m, MonthDays[m] - d + 1};
    case PeriodTenDays:
      if (d <= 10) return {m, 1, 11 - d};
      if (d <= 20) return {m, 2, 21 - d};
      return {m, 3, MonthDays[m] - d + 1};
    default: return {m, d, 1};
  }
}

// The modulo wraps the last month back to 1. Ten-day part 3 takes the month's days beyond day 20,
// and the daily kind moves to day 1 of the next month after the month's last day.
TSeasonPeriod NextPeriod(int PeriodKind, const TSeasonPeriod& p) {
  const int nextMonth = p.MonthNo % MonthsInYear + 1;
  switch (PeriodKind) {
    case PeriodMonths: return {nextMonth, nextMonth, MonthDays[nextMonth]};
    case PeriodTenDays: {
      if (p.PartNo == 3) return {nextMonth, 1, 10};
      const int t = p.PartNo + 1;
      return {p.MonthNo, t, t == 2 ? 10 : MonthDays[p.MonthNo] - 20};
    }
    default:
      if (p.PartNo >= MonthDays[p.MonthNo]) return {nextMonth, 1, 1};
      return {p.MonthNo, p.PartNo + 1, 1};
  }
}

// Walks the given periods of the season in order: onDay(period, k) for each
// of its season days k, then onPeriodEnd(period, P) with P the station rain
// of the period's calendar days.
template <typename DayFn, typename EndFn>
void WalkSeason(const TSeasonDays& s, const std::vector<TSeasonPeriod>& periods, DayFn&& onDay, EndFn&& onPeriodEnd) {
  // i follows the calendar day for the station's rain, while k counts season days from 1, the
  // index Etc and Eta use.
  int i = DayNumber(s.Month, s.Day);
  int k = 0;
  for (const TSeasonPeriod& p : periods) {
    double P = 0;
    for (int day = 0; day < p.Length; ++day) {
      ++k;
      onDay(p, k);
      P += s.Station->Days[i].Pe;
      i = CalendarDayAfter(i, 1);
    }
    onPeriodEnd(p, P);
  }
}

std::vector<TSeasonPeriod> PeriodsOf(const TSeasonDays& s, int PeriodKind) {
  return SeasonPeriods(PeriodKind, s.Month, s.Day, s.A + s.B + s.C + s.D);
}

const std::array<std::string, 4>& StageNameTexts() {
  static const std::array<std::string, 4> names = {
      fromUnicode("ابتدایی", TextCode::BsFarsi),
      fromUnicode("توسعه", TextCode::BsFarsi),
      fromUnicode("میانی", TextCode::BsFarsi),
      fromUnicode("پایانی", TextCode::BsFarsi),
  };
  return names;
}

}  // namespace

std::vector<TSeasonPeriod> SeasonPeriods(int PeriodKind, int m, int d, int L) {
  CheckPeriodKind(PeriodKind, PeriodDays);
  std::vector<TSeasonPeriod> periods;
  if (L <= 0) return periods;
  TSeasonPeriod p = FirstPeriod(PeriodKind, m, d);
  int used = 0;
  while (used < L) {
    // Only the last period is cut: L = 40 planted on day 5 of a 31-day month gives 27 days, then
    // 13.
    p.Length = std::min(p.Length, L - used);
    periods.push_back(p);
    used += p.Length;
    p = NextPeriod(PeriodKind, p);
  }
  return periods;
}

void CheckSeasonFitsTables(int PeriodKind, int m, int d, int L) {
  const int capacity = PeriodTableSize(PeriodKind) - 1;
  // A season longer than a year spans more periods than a year has however it
  // is cut, so its period list (millions of entries for a mistyped stage
  // length) is never built. A season of nearly a year planted inside a period
  // can still span one period more than the year has.
  if (L > DaysInYear || static_cast<int>(SeasonPeriods(PeriodKind, m, d, L).size()) > capacity)
    throw EWaterInput("the season spans more than the " + std::to_string(capacity) + " periods of a year",
                      "PeriodKind");
}

int CalendarSlot(int PeriodKind, const TSeasonPeriod& Period) {
  return PeriodKind == PeriodMonths ? Period.MonthNo : TenDaySlot(Period.MonthNo, Period.PartNo);
}

int PeriodTableSize(int PeriodKind) {
  CheckPeriodKind(PeriodKind, PeriodDays);
  // CheckPeriodKind keeps the index within 0..2; each size is one more than the year's periods
  // because element 0 is unused.
  static constexpr int sizes[3] = {MonthsInYear + 1, PeriodsInYear + 1, DaysInYear + 1};
  return sizes[PeriodKind];
}

std::string StageLetter(const std::string& StageText, int k, int A, int B, int C, int D) {
  // The sums are long long, so large stage lengths cannot overflow; a day past A + B + C + D adds
  // no letter. Letters go in front, so with A = 2, days 1 to 3 give "BAA".
  const long long a = A, ab = a + B, abc = ab + C, abcd = abc + D;
  if (k <= a) return "A" + StageText;
  if (k <= ab) return "B" + StageText;
  if (k <= abc) return "C" + StageText;
  if (k <= abcd) return "D" + StageText;
  return StageText;
}

TIrrMoonRoshds StageNames(int Count, TIrrMoonRoshds Array) {
  const auto& names = StageNameTexts();
  // Count is capped at the array's last index, and element 0 is left as it is.
  const int last = std::min<int>(Count, static_cast<int>(Array.size()) - 1);
  for (int n = 1; n <= last; ++n) {
    std::string text;
    bool seen[4] = {false, false, false, false};
    for (char letter : Array[n].StageText) {
      const int s = letter - 'A';
      // Characters other than A..D are dropped and repeats are named once, so "BAA" becomes the
      // second name, "-", then the first.
      if (s < 0 || s > 3 || seen[s]) continue;
      seen[s] = true;
      if (!text.empty()) text += "-";
      text += names[s];
    }
    Array[n].StageText = std::move(text);
  }
  return Array;
}

void AggregateSeasonPeriods(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain,
                            TIrrTables& Tables, TIrrMoonRoshds& MoonRoshds, int& PeriodCount) {
  const int size = PeriodTableSize(PeriodKind);
  CheckSeasonFitsTables(PeriodKind, Season.Month, Season.Day, Season.A + Season.B + Season.C + Season.D);
  const std::vector<TSeasonPeriod> periods = PeriodsOf(Season, PeriodKind);

  // Built locally and moved into the outputs only at the end, so a throw from the effective rain
  // leaves Tables, MoonRoshds and PeriodCount untouched.
  TIrrTables tables(size);
  TIrrMoonRoshds labels(size);
  int n = 1;
  std::string stages;
  WalkSeason(
      Season, periods,
      [&](const TSeasonPeriod&, int k) {
        // stages gathers the letters of the current period's days; CheckSeasonFitsTables keeps n
        // below the tables' size.
        stages = StageLetter(stages, k, Season.A, Season.B, Season.C, Season.D);
        tables[n].EtcPot += (*Season.Etc)[k];
        tables[n].EtcAct += (*Season.Eta)[k];
      },
      [&](const TSeasonPeriod& p, double P) {
        tables[n].RainEff = CheckedFinite(EffectiveRain(P, Rain), "effective rain");
        labels[n] = {p.MonthNo, p.PartNo, std::move(stages)};
        // The moved-from string is cleared so that the next period starts with no letters.
        stages.clear();
        ++n;
      });
  PeriodCount = static_cast<int>(periods.size());
  MoonRoshds = StageNames(PeriodCount, std::move(labels));
  Tables = std::move(tables);
}

TIrrTables AggregateCalendarPeriods(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain) {
  CheckPeriodKind(PeriodKind, PeriodTenDays);
  TIrrTables tables(PeriodTableSize(PeriodKind));
  WalkSeason(
      Season, PeriodsOf(Season, PeriodKind),
      [&](const TSeasonPeriod& p, int k) {
        TIrrTable& slot = tables[CalendarSlot(PeriodKind, p)];
        slot.EtcPot += (*Season.Etc)[k];
        slot.EtcAct += (*Season.Eta)[k];
      },
      [&](const TSeasonPeriod& p, double P) {
        tables[CalendarSlot(PeriodKind, p)].RainEff = CheckedFinite(EffectiveRain(P, Rain), "effective rain");
      });
  return tables;
}

TReals AggregateNetNeeds(const TSeasonDays& Season, int PeriodKind, const TEffectiveRainOptions& Rain) {
  CheckPeriodKind(PeriodKind, PeriodTenDays);
  TReals needs(PeriodTableSize(PeriodKind), 0.0);
  WalkSeason(
      Season, PeriodsOf(Season, PeriodKind),
      [&](const TSeasonPeriod& p, int k) { needs[CalendarSlot(PeriodKind, p)] += (*Season.Etc)[k]; },
      [&](const TSeasonPeriod& p, double P) {
        double& need = needs[CalendarSlot(PeriodKind, p)];
        // The floor applies per pass: ETc of 30 against effective rain of 45 gives 0, and a later
        // pass adds to that 0 before taking off its own rain.
        need = std::max(0.0, need - CheckedFinite(EffectiveRain(P, Rain), "effective rain"));
      });
  return needs;
}
