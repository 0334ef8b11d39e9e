#pragma once
// When and how much to irrigate: the season schedule of planning mode, the
// daily depletion rule, and the refill rule of net mode.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "falakin/water/IrrTypes.h"

// The timing and depth options of the irrigation window, as the window holds
// them: list indexes and the edits' texts. Texts are converted only when a
// rule needs them (integers with PersianTextToInt, reals with
// PersianTextToFloat), so an edit that the chosen options do not use may hold
// anything.
struct TIrrigationOptions {
  int TimingOption = 0;   // cmbIrrTime: 0 fixed interval, 1 per stage, 2 listed days, 3 depletion; -1 none
  int DepthOption = 0;    // cmbIrrValue: 0 fixed depth, 1 per stage / listed / refill; -1 none
  std::string FixedTime;  // edtFixedTime, days
  std::array<std::string, 4> StageTimes;   // edtTimeRoshd1..4, days
  std::vector<std::string> TimeRows;       // edtTime0, edtTime1, ...: listed season days
  std::string DepletionThreshold = "50";   // edtTimeTakhliehRotobat, % of TAW
  std::string FixedDepth;                  // edtFixedValueOmgh, mm
  std::array<std::string, 4> StageDepths;  // edtValueRoshd1..4, mm
  std::vector<std::string> DepthRows;      // edtValue0, edtValue1, ...: paired with TimeRows by row number
  std::string RefillPercent = "100";       // edtValueTakhliehRotobat, % of the depletion
};

// A + B + C + D; raises EWaterInput for a negative stage or a sum beyond the
// integer range.
int SeasonLength(int A, int B, int C, int D);

// Schedule of a season with stages A, B, C, D. Returns flag 0 (timing by
// depletion: Schedule is left empty) or 1 (Schedule holds L + 1 depths,
// element j for season day j). Raises EWaterInput naming the edit for a text
// that is no whole number, an interval below 1, a listed day outside 1..L and
// a listed-day row without its depth row.
uint8_t BuildIrrigationSchedule(int A, int B, int C, int D, const TIrrigationOptions& Options, TIrrigation& Schedule);

// Depth for the day under the depletion timing, from Dr and TAW as they stand
// before the day's update; EWaterInput names the edit of a text that is no
// number.
double DepletionIrrigationDepth(double Dr, double TAW, const TIrrigationOptions& Options);

// Net mode: refill the whole depletion once it reaches RAW.
double NetModeIrrigation(double Dr, double RAW);
