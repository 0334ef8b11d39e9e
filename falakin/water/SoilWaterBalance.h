#pragma once
// Daily soil-water balance of one crop over one season with the dual crop
// coefficient method: basal curve adjusted to local wind and humidity, soil
// evaporation from a surface layer, root-zone depletion, water and salinity
// stress, and the irrigation applied.
//
// The irrigation, pattern and optimal-pattern windows each run it under their
// own name; what differs between them is the variant table below.

#include <cstdint>
#include <string>

#include "falakin/data/Func.h"
#include "falakin/water/EffectiveRain.h"
#include "falakin/water/IrrTypes.h"
#include "falakin/water/IrrigationRules.h"
#include "falakin/water/ReferenceEt.h"

enum class TBalanceKind : uint8_t { Irrigation, Pattern, OptimalPattern };

struct TBalanceVariant {
  TBalanceKind Kind;
  bool NetOnly;             // the window always runs in net mode
  double InitialFw;         // wetted fraction before the first rain or irrigation
  bool RoundFcExponent;     // fc exponent 1 + 0.5 Round(h/100) or 1 + 0.5 h/100
  double EvaporationLayer;  // Ze of TEW, m
  int LargestPeriodKind;    // 2 with day periods, 1 without
};

extern const TBalanceVariant IrrigationBalance;
extern const TBalanceVariant PatternBalance;
extern const TBalanceVariant OptimalPatternBalance;

// Irrigation methods: the order of the method radio buttons (Tag - 1).
enum : int {
  MethodDrip = 0,
  MethodSprinkler = 1,
  MethodBasin = 2,
  MethodBorder = 3,
  MethodNarrowFurrow = 4,
  MethodWideFurrow = 5,
};

// Soil constants of the plain, as the window converted them.
struct TSoilConstants {
  double FieldCapacity = 0;  // edtZRotobat, m3/m3
  double WiltingPoint = 0;   // edtPRotobat, m3/m3
  double K = 0;              // edtKhRotobat, used as REW / TEW
};

// Everything else the balance takes from its window. Texts are converted at
// the moment the balance needs them, so a failure shows up where it would
// have with the window's own controls.
struct TBalanceOptions {
  uint8_t NetMode = 1;                // 1 net mode, 0 planning mode
  int IrrigationMethod = MethodDrip;  // irrigation window: checked method radio button (Tag - 1)
  std::string InitialWaterContent;    // edtKhRotobat text, read on season day 1
  std::string LeachingPercent = "5";  // edtAbshoe, planning mode
  std::string WaterSalinity = "0/5";  // edtKeyfiat, dS/m, planning mode
  TIrrigationOptions Irrigation;      // timing and depth, planning mode
  TEffectiveRainOptions Rain;
};

struct TBalanceResult {
  // Irrigation variant: periods 1..PeriodCount in season order.
  // Pattern variant: by calendar slot.
  TIrrTables Tables;
  TIrrMoonRoshds MoonRoshds;  // irrigation variant
  int PeriodCount = 0;        // irrigation variant
  TReals NetNeeds;            // optimal-pattern variant, by calendar slot
  // Daily values, element j for season day j (element 0 unused).
  TIrrigation Irrigation;
  TIrrCharts Charts;
  TReals Etc;
  TReals Eta;
  double YieldLoss = 0;  // irrigation variant
};

// Steps of the day that differ between the variants or hold the constants
// the results depend on.

// Fraction of the soil covered by the crop: 0.1499, not 0.15, so a Kcb of
// exactly 0.15 keeps a positive base. A Kcb below 0.1499 with a fractional
// exponent raises ENegativePowerBase.
double CoveredFraction(const TBalanceVariant& Variant, double Kcb, double KcMax, double h);
// Wetted fraction that an irrigation leaves by method (drip uses 0.666666).
double IrrigationWettedFraction(int MethodIndex, double fc);
// fw of the day: rain above 3 mm wets everything, an irrigation wets its
// method's fraction, otherwise yesterday's fw stays.
double DayWettedFraction(double fw, double P, double I, int MethodIndex, double fc);
// Total evaporable water of the surface layer, mm.
double TotalEvaporableWater(const TBalanceVariant& Variant, double FieldCapacity, double WiltingPoint);
// Evaporation reduction Kr from the depletion De of the surface layer.
double EvaporationReduction(double De, double REW, double TEW);
// Salinity of the soil extract, dS/m, that irrigation water of salinity ECw
// keeps in the root zone with a leaching percentage LR: the leaching
// requirement LR = ECw / (5 ECe - ECw) solved for ECe, ECw (1 + 1/LR) / 5.
// Without leaching, the salt the water brings stays and builds up without
// bound (infinity, beyond every crop's limit); water without salt leaves none
// (0).
double RootZoneSalinity(double LeachingPercent, double ECw);

// Runs the season; MethodIndex 0..5 sets the wetted fraction after an
// irrigation. Raises EConvertError for a text that does not convert,
// EWaterInput for a planting date, stage length, method, period kind or
// option the season cannot use, ESalinityLimit when the water is too salty
// for the leaching given (planning mode), and the floating-point errors of
// WaterErrors.h (a mid-season or, with EndZarib >= 0.45, late-season length
// of 0 divides by zero).
TBalanceResult DailySoilWaterBalance(const TBalanceVariant& Variant, const TStationRecord& Station,
                                     const TDailyET0& ET0, const TSoilConstants& Soil, const TPlantData& Plant,
                                     int PeriodKind, int MethodIndex, const TBalanceOptions& Options);

// The three windows' balances.
TBalanceResult IrrigationSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0,
                                          const TSoilConstants& Soil, const TPlantData& Plant, int PeriodKind,
                                          const TBalanceOptions& Options);
TIrrTables PatternSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0, const TSoilConstants& Soil,
                                   const TPlantData& Plant, int PeriodKind, int MethodIndex,
                                   const TBalanceOptions& Options);
TReals OptimalPatternSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0, const TSoilConstants& Soil,
                                      const TPlantData& Plant, int PeriodKind, int MethodIndex,
                                      const TBalanceOptions& Options);
