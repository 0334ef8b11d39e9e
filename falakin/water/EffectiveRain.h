#pragma once
// Effective part of a period's rain by the rule chosen in the computing window.

#include <array>
#include <cstdint>
#include <string>

enum class TRainRule : uint8_t {
  PercentOfPrc,  // rbtnPercentOfPRC: edtPercent x P
  Fao,           // rbtnFaoo
  Exp,           // rbtnExp: two-line empirical rule of Edit1..Edit5
  Usbr,          // rbtnUsbr: USDA Soil Conservation Service
  None,          // rbtnBiBaran, or no rule button checked
};

struct TEffectiveRainOptions {
  TRainRule Rule = TRainRule::PercentOfPrc;
  std::string Percent = "0/75";  // edtPercent
  // Edit1..Edit5 of the empirical rule: P <= Edit3: Edit1 x P - Edit2,
  // otherwise Edit4 x P - Edit5. Empty edits count as 0.
  std::array<std::string, 5> Edits;
};

// Effective rain (mm, never below 0) of a period whose station rain totals P
// mm. The texts are converted with PersianTextToFloat at each call.
double EffectiveRain(double P, const TEffectiveRainOptions& Options);
