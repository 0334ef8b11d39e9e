/*
 * Builds the daily irrigation depths of a season from the options typed in the irrigation window,
 * and gives the depletion-driven and net-mode depths for a single day. Typed texts go through
 * Whole, Real and Interval, which turn a bad value into an EWaterInput that names its edit.
 * BuildIrrigationSchedule splits the season at the growth-stage bounds. It fills days by the
 * timing option (a fixed interval, an interval per stage, or listed days) and by the depth option
 * (one depth, or one per stage).
 */
#include "falakin/water/IrrigationRules.h"

#include <limits>

#include "falakin/water/WaterErrors.h"
#include "persian/text/PersianText.h"

namespace {

// The typed numbers the schedule reads; a text that is no number (an edit
// left empty, for one) names its edit like any other unusable value.
int Whole(const std::string& text, const std::string& field) {
  try {
    return PersianTextToInt(text);
  } catch (const EConvertError&) {
    throw EWaterInput("'" + text + "' is not a whole number", field);
  }
}

double Real(const std::string& text, const std::string& field) {
  try {
    return PersianTextToFloat(text);
  } catch (const EConvertError&) {
    throw EWaterInput("'" + text + "' is not a number", field);
  }
}

int Interval(const std::string& text, const std::string& field) {
  const int n = Whole(text, field);
  // An interval of 0 would never move on to the next irrigation day.
  if (n < 1) throw EWaterInput("irrigation interval " + std::to_string(n) + " is below 1 day", field);
  return n;
}

std::string StageDepth(int stage) { return "edtValueRoshd" + std::to_string(stage); }

// j is long long, so j += n cannot overflow past the end of the int range. Example: first 1, last
// 10 and n 3 mark days 1, 4, 7 and 10.
void Every(TIrrigation& schedule, int first, int last, int n, double depth) {
  for (long long j = first; j <= last; j += n)
    schedule[static_cast<std::size_t>(j)] = depth;
}

}  // namespace

int SeasonLength(int A, int B, int C, int D) {
  if (A < 0 || B < 0 || C < 0 || D < 0) throw EWaterInput("negative growth-stage length", "");
  const long long L = static_cast<long long>(A) + B + C + D;
  // Keeping L below INT_MAX keeps L + 1, the schedule's size, and every day number within int.
  if (L >= std::numeric_limits<int>::max()) throw EWaterInput("growing season too long", "");
  return static_cast<int>(L);
}

uint8_t BuildIrrigationSchedule(int A, int B, int C, int D, const TIrrigationOptions& Options, TIrrigation& Schedule) {
  const int T = Options.TimingOption;
  const int V = Options.DepthOption;
  const int L = SeasonLength(A, B, C, D);
  // Timing option 3 returns 0 before anything is built, and leaves Schedule as it was.
  if (T == 3) return 0;
  // Example: stages of 10, 20, 30 and 10 days give bounds 0, 10, 30, 60 and 70, so stage 2 covers
  // days 11..30.
  const int bound[5] = {0, A, A + B, A + B + C, L};
  TIrrigation schedule(static_cast<std::size_t>(L) + 1, 0.0);

  if (T == 0 && (V == 0 || V == 1)) {
    const int n = Interval(Options.FixedTime, "edtFixedTime");
    if (V == 0) {
      Every(schedule, 1, L, n, Whole(Options.FixedDepth, "edtFixedValueOmgh"));
    } else {
      // The count restarts on the first day of every stage.
      for (int s = 1; s <= 4; ++s)
        Every(schedule, bound[s - 1] + 1, bound[s], n, Whole(Options.StageDepths[s - 1], StageDepth(s)));
    }
  } else if (T == 1 && (V == 0 || V == 1)) {
    for (int s = 1; s <= 4; ++s) {
      const int n = Interval(Options.StageTimes[s - 1], "edtTimeRoshd" + std::to_string(s));
      const double depth =
          V == 0 ? Whole(Options.FixedDepth, "edtFixedValueOmgh") : Whole(Options.StageDepths[s - 1], StageDepth(s));
      Every(schedule, bound[s - 1] + 1, bound[s], n, depth);
    }
  } else if (T == 2 && (V == 0 || V == 1)) {
    // Rows are converted and checked in order, so the first bad row stops the build.
    for (std::size_t r = 0; r < Options.TimeRows.size(); ++r) {
      const std::string field = "edtTime" + std::to_string(r);
      const int t = Whole(Options.TimeRows[r], field);
      if (t < 1 || t > L)
        throw EWaterInput(
            "listed irrigation day " + std::to_string(t) + " outside the season of " + std::to_string(L) + " days",
            field);
      double depth = 0;
      if (V == 0) {
        depth = Whole(Options.FixedDepth, "edtFixedValueOmgh");
      } else {
        if (r >= Options.DepthRows.size())
          throw EWaterInput("listed irrigation day without a depth", "edtValue" + std::to_string(r));
        depth = Whole(Options.DepthRows[r], "edtValue" + std::to_string(r));
      }
      schedule[t] = depth;  // a day listed twice keeps the later row's depth
    }
  }
  // Any other timing or depth option (no item chosen) leaves the schedule dry.
  Schedule = std::move(schedule);
  return 1;
}

double DepletionIrrigationDepth(double Dr, double TAW, const TIrrigationOptions& Options) {
  // Example: a threshold of 50 and a TAW of 120 give 60 mm. A Dr of 60 or more irrigates, and
  // anything less returns 0.
  if (Real(Options.DepletionThreshold, "edtTimeTakhliehRotobat") * TAW / 100 > Dr) return 0;
  switch (Options.DepthOption) {
    case 0: return Real(Options.FixedDepth, "edtFixedValueOmgh");
    // Refills the given percent of the depletion. For example, 100 with a Dr of 70 gives 70 mm.
    case 1: return Real(Options.RefillPercent, "edtValueTakhliehRotobat") / 100 * Dr;
    default: return 0;
  }
}

// Irrigates the whole depletion once it reaches RAW. For example, with RAW 40, a Dr of 40 gives 40
// and a Dr of 39 gives 0.
double NetModeIrrigation(double Dr, double RAW) { return Dr >= RAW ? Dr : 0; }
