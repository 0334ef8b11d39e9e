/*
 * Runs one crop season day by day from the planting date, tracking surface-layer depletion De and
 * root-zone depletion Dr to produce crop and actual ET, irrigation depths and per-day chart
 * values. DailySoilWaterBalance checks the date, stage lengths, period kind and method before
 * sizing any array, then interpolates Kcb and root depth by growth stage inside the loop. The
 * three TBalanceVariant constants choose net-only mode, the starting wetted fraction, fc exponent
 * rounding, surface-layer depth and the largest period kind. After the loop the variant kind
 * decides how the daily values are aggregated. Each of the three window wrappers passes one
 * variant and returns only the part of the result that window uses.
 */
#include "falakin/water/SoilWaterBalance.h"

#include <algorithm>
#include <cmath>

#include "falakin/water/PeriodAggregation.h"
#include "falakin/water/PlainNumbers.h"
#include "falakin/water/WaterCalendar.h"
#include "falakin/water/WaterErrors.h"
#include "falakin/water/WaterMath.h"
#include "persian/text/PersianText.h"

// Fields in order: Kind, NetOnly, InitialFw, RoundFcExponent, EvaporationLayer, LargestPeriodKind.
// Irrigation may run in planning mode, starts fully wetted, rounds the fc exponent, uses a 0.15 m
// layer and offers day periods.
const TBalanceVariant IrrigationBalance{TBalanceKind::Irrigation, false, 1.0, true, 0.15, PeriodDays};
const TBalanceVariant PatternBalance{TBalanceKind::Pattern, true, 0.0001, false, 0.1499, PeriodTenDays};
const TBalanceVariant OptimalPatternBalance{TBalanceKind::OptimalPattern, true, 0.0001, true, 0.15, PeriodTenDays};

namespace {

// A crop text converted with PersianTextToFloat when first needed; the text
// does not change during a season, so one conversion serves every later use.
class TCropNumber {
 public:
  explicit TCropNumber(const std::string& text) : text_(text) {}
  double operator()() {
    if (!read_) {
      value_ = PersianTextToFloat(text_);
      read_ = true;
    }
    return value_;
  }

 private:
  // Holds a reference rather than a copy, so the plant text must outlive the object; every
  // instance lives inside DailySoilWaterBalance.
  const std::string& text_;
  bool read_ = false;
  double value_ = 0;
};

// A length of 0 passes this check; only the season total is checked against 0 later.
int StageLength(const std::string& text, const char* field) {
  const int n = PlainTextToInt(text);
  if (n < 0) throw EWaterInput(std::string("negative length of growth stage ") + field, field);
  return n;
}

// The wind and humidity term that moves a tabled Kcb to the local climate.
double ClimateAdjustment(double u2, double rhMin, double heightFactor) {
  // Zero at u2 = 2 and rhMin = 45; u2 = 4, rhMin = 25 and a factor of 1 give 0.08 + 0.08 = 0.16.
  return (0.04 * (u2 - 2) - 0.004 * (rhMin - 45)) * heightFactor;
}

// Mean wind and minimum humidity over `count` calendar days from `first`
// turned into the Kcb adjustment term.
double StageAdjustment(const TStationRecord& station, int first, int count, double heightFactor, const char* what) {
  double wind = 0, rh = 0;
  for (int k = 0; k < count; ++k) {
    const TStationDay& d = station.Days[CalendarDayAfter(first, k)];
    wind += d.Wind;
    rh += d.RhMin;
  }
  // A count of 0 reaches CheckedDiv, which receives `what` naming the stage.
  const double u10 = CheckedDiv(wind, count, what);
  const double rhMin = CheckedDiv(rh, count, what);
  // Turns the mean u10 into u2 with a factor of about 0.748.
  const double u2 = u10 * 4.87 / std::log(672.58);
  return ClimateAdjustment(u2, rhMin, heightFactor);
}

}  // namespace

double CoveredFraction(const TBalanceVariant& Variant, double Kcb, double KcMax, double h) {
  // With h = 180 the rounded form gives 1 + 0.5 * 2 = 2 and the unrounded form gives 1.9.
  const double exponent = Variant.RoundFcExponent ? 1 + 0.5 * static_cast<double>(Round(h / 100)) : 1 + 0.5 * h / 100;
  return Power(CheckedDiv(Kcb - 0.1499, KcMax - 0.1499, "fc"), exponent);
}

double IrrigationWettedFraction(int MethodIndex, double fc) {
  switch (MethodIndex) {
    // With fc = 0.3: (1 - 0.2) * 0.35 = 0.28.
    case MethodDrip: return (1 - 0.666666 * fc) * 0.35;
    case MethodNarrowFurrow: return 0.8;
    case MethodWideFurrow: return 0.5;
    default: return 1.0;  // sprinkler, basin, border
  }
}

double DayWettedFraction(double fw, double P, double I, int MethodIndex, double fc) {
  // Rain is tested first, so a day with both rain above 3 mm and irrigation wets everything.
  if (P > 3) return 1.0;
  if (I > 0) return IrrigationWettedFraction(MethodIndex, fc);
  return fw;
}

double TotalEvaporableWater(const TBalanceVariant& Variant, double FieldCapacity, double WiltingPoint) {
  // FieldCapacity 0.3, WiltingPoint 0.1 and a 0.15 m layer give (0.3 - 0.05) * 1000 * 0.15 = 37.5
  // mm.
  return (FieldCapacity - 0.5 * WiltingPoint) * 1000 * Variant.EvaporationLayer;
}

double EvaporationReduction(double De, double REW, double TEW) {
  if (De <= REW) return 1;
  // REW 10, TEW 37.5 and De 20 give 17.5 / 27.5, about 0.64.
  if (De < TEW) return CheckedDiv(TEW - De, TEW - REW, "Kr");
  return 0;
}

double RootZoneSalinity(double LeachingPercent, double ECw) {
  if (LeachingPercent == 0) return ECw == 0 ? 0.0 : std::copysign(HUGE_VAL, ECw);
  const double lr = LeachingPercent / 100;
  // LR 10 % and ECw 1: (1.1 / 0.1) * (1 / 5) = 2.2 dS/m.
  return CheckedDiv(lr + 1, lr, "ECe") * (ECw / 5);
}

TBalanceResult DailySoilWaterBalance(const TBalanceVariant& Variant, const TStationRecord& Station,
                                     const TDailyET0& ET0, const TSoilConstants& Soil, const TPlantData& Plant,
                                     int PeriodKind, int MethodIndex, const TBalanceOptions& Options) {
  // Set-up. Everything the arrays are sized and indexed by is checked before
  // any of them is touched.
  const int d = PlainTextToInt(Plant.Day);
  // The month is checked before the day, so MonthDays[m] is indexed only within 1..12.
  const int m = PlainTextToInt(Plant.Moon);
  if (m < 1 || m > MonthsInYear) throw EWaterInput("planting month " + std::to_string(m) + " outside 1..12", "Moon");
  if (d < 1 || d > MonthDays[m])
    throw EWaterInput("planting day " + std::to_string(d) + " outside month " + std::to_string(m), "Day");
  const int A = StageLength(Plant.ARoshd, "ARoshd");
  const int B = StageLength(Plant.BRoshd, "BRoshd");
  const int C = StageLength(Plant.CRoshd, "CRoshd");
  const int D = StageLength(Plant.DRoshd, "DRoshd");
  const int L = SeasonLength(A, B, C, D);
  if (L < 1) throw EWaterInput("a growing season of 0 days", "ARoshd");
  if (PeriodKind < PeriodMonths || PeriodKind > Variant.LargestPeriodKind)
    throw EWaterInput("period kind " + std::to_string(PeriodKind) + " is not offered here", "PeriodKind");
  // Only the irrigation variant checks that the season fits its period tables.
  if (Variant.Kind == TBalanceKind::Irrigation) CheckSeasonFitsTables(PeriodKind, m, d, L);
  const int method = MethodIndex;
  if (method < MethodDrip || method > MethodWideFurrow)
    throw EWaterInput("irrigation method " + std::to_string(method) + " outside 0..5", "IrrigationMethod");
  const int i0 = DayNumber(m, d);
  const bool net = Variant.NetOnly || Options.NetMode == 1;

  TBalanceResult r;
  // L + 1 entries let season day j index directly; element 0 stays default.
  r.Charts.assign(L + 1, TIrrChart{});
  r.Etc.assign(L + 1, 0.0);
  r.Eta.assign(L + 1, 0.0);

  double LR = 0, ECw = 0;
  uint8_t scheduleFlag = 1;
  if (!net) {
    LR = PersianTextToFloat(Options.LeachingPercent);
    ECw = PersianTextToFloat(Options.WaterSalinity);
    // The returned flag picks the source of the depths: 1 uses the scheduled depths filled in
    // here, and 0 falls back to depletion-based depths.
    scheduleFlag = BuildIrrigationSchedule(A, B, C, D, Options.Irrigation, r.Irrigation);
  }
  // Filled with zeros so the loop can write each day's depth into r.Irrigation[j].
  if (net || scheduleFlag == 0) r.Irrigation.assign(L + 1, 0.0);

  double fw = Variant.InitialFw;

  const double h = Plant.Height;
  // A 300 cm crop gives a factor of 1; lower crops damp the climate term.
  const double heightFactor = Power(h / 300, 0.3);
  const double kcbMid =
      Plant.MidleZarib + StageAdjustment(Station, CalendarDayAfter(i0, A + B), C, heightFactor, "mid-season Kcb");
  // An EndZarib below 0.45 is used as tabled, with no late-season wind or humidity average.
  const double kcbEnd = Plant.EndZarib >= 0.45
                            ? Plant.EndZarib + StageAdjustment(Station, CalendarDayAfter(i0, A + B + C), D,
                                                               heightFactor, "late-season Kcb")
                            : Plant.EndZarib;
  const double thetaFC = Soil.FieldCapacity, thetaWP = Soil.WiltingPoint;

  // Converted lazily, so a text a run never reads, such as salinity data in net mode, never raises
  // a conversion error.
  TCropNumber kcbIni(Plant.FirstZarib), rootFirst(Plant.FRishe), rootFull(Plant.SRishe), depletion(Plant.Takhlieh);
  TCropNumber salinityThreshold(Plant.TShori), ky(Plant.HShori), yieldDecrease(Plant.AmalKard);

  bool yieldDecreaseRead = false;
  double yieldDecreasePlain = 0;

  double De = 0, Dr = 0, TAW = 0, RAW = 0;
  double stageEtc[4] = {0, 0, 0, 0}, stageEta[4] = {0, 0, 0, 0};

  for (int j = 1; j <= L; ++j) {
    const int i = CalendarDayAfter(i0, j - 1);
    const TStationDay& day = Station.Days[i];
    const double P = day.Pe;
    const double et0 = ET0[i];
    // With A = 20 and B = 30, days 1..20 are stage 0, days 21..50 stage 1, and day 51 starts stage
    // 2.
    const int stage = j <= A ? 0 : j <= A + B ? 1 : j <= A + B + C ? 2 : 3;

    double Kcb = 0;
    switch (stage) {
      case 0: Kcb = kcbIni(); break;
      // Linear from kcbIni to kcbMid: day A + 1 moves one B-th of the way, and day A + B reaches
      // kcbMid.
      case 1: Kcb = kcbIni() + CheckedDiv((kcbMid - kcbIni()) * (j - A), B, "Kcb"); break;
      case 2: Kcb = kcbMid; break;
      default: Kcb = kcbMid + CheckedDiv((kcbEnd - kcbMid) * (j - A - B - C), D, "Kcb"); break;
    }

    const double u2 = 4.87 / std::log(672.58) * day.Wind;
    // The Kcb + 0.05 floor keeps KcMax - Kcb, and so the room left for Ke, positive.
    const double KcMax = std::max(1.2 + ClimateAdjustment(u2, day.RhMin, heightFactor), Kcb + 0.05);

    const double fc = CoveredFraction(Variant, Kcb, KcMax, h);

    // Day 1 sets the starting Dr, TAW and RAW from the initial water content and first root depth,
    // because the irrigation decision below reads them before today's roots are computed.
    if (j == 1) {
      const double theta0 = PersianTextToFloat(Options.InitialWaterContent);
      Dr = (thetaFC - theta0) * 1000 * rootFirst() / 100;
      TAW = (thetaFC - thetaWP) * 1000 * rootFirst() / 100;
      RAW = depletion() * 0.01 * TAW;
    }

    double I = 0;
    // Each irrigation decision uses yesterday's Dr and RAW.
    if (net)
      I = NetModeIrrigation(Dr, RAW);
    else if (scheduleFlag == 1)
      I = r.Irrigation[j];
    else
      I = DepletionIrrigationDepth(Dr, TAW, Options.Irrigation);
    r.Irrigation[j] = CheckedFinite(I, "irrigation depth");

    fw = DayWettedFraction(fw, P, I, method, fc);

    const double few = std::min(1 - fc, fw);
    const double TEW = TotalEvaporableWater(Variant, thetaFC, thetaWP);
    const double REW = Soil.K * TEW;
    const double Kr = EvaporationReduction(De, REW, TEW);

    const double Ke = std::min((KcMax - Kcb) * Kr, few * KcMax);
    const double infiltration = CheckedDiv(I, fw, "I / fw");
    // 0.85 P counts as infiltrating rain; DPe is the water the surface layer cannot hold beyond
    // its current depletion.
    const double DPe = std::max(0.0, (P - 0.15 * P) + infiltration - De);
    De = std::max(0.0, De - (P - 0.15 * P) - infiltration + CheckedDiv(Ke * et0, few, "De") + DPe);

    const double ETc = (Kcb + Ke) * et0;

    double rootCm = 0;
    if (j <= A)
      rootCm = rootFirst();
    else if (j <= A + B)
      rootCm = rootFirst() + CheckedDiv((rootFull() - rootFirst()) * (j - A), B, "Zr");
    else
      rootCm = rootFull();
    const double Zr = rootCm / 100;

    TAW = (thetaFC - thetaWP) * 1000 * Zr;
    // Depletion 50 and ETc 5 give p = 0.5; ETc 3 raises p to 0.58.
    const double p = depletion() / 100 + 0.04 * (5 - ETc);
    RAW = p * TAW;

    double KsSalt = 1;
    if (!net) {
      if (!yieldDecreaseRead) {
        yieldDecreasePlain = PlainTextToFloat(Plant.AmalKard);
        yieldDecreaseRead = true;
      }
      const double b = yieldDecreasePlain;
      if (b != 0) {
        const double ECe = RootZoneSalinity(LR, ECw);
        // Raises when root-zone ECe passes the threshold plus 50 / yield decrease; an infinite ECe
        // from zero leaching with salty water always raises.
        if (salinityThreshold() + CheckedDiv(50, yieldDecrease(), "salinity limit") < ECe)
          throw ESalinityLimit("irrigation water too salty for the leaching percentage");
        // Capped at 1, so an ECe below the threshold causes no salt stress.
        KsSalt = std::min(1.0, 1 - CheckedDiv((ECe - salinityThreshold()) * b, ky() * 100, "Ks salt"));
      }
    }

    double Ks = 1;
    // Net mode leaves the crop unstressed; otherwise water stress starts once Dr passes RAW and is
    // scaled by the salt factor.
    if (!net) Ks = Dr > RAW ? CheckedDiv(TAW - Dr, TAW - RAW, "Ks") * KsSalt : KsSalt;

    const double ETa = (Ks * Kcb + Ke) * et0;
    const double DP = std::max(0.0, 0.85 * P + I - ETa - Dr);
    Dr = std::max(0.0, Dr - 0.85 * P - I + ETa + DP);
    // Depletion is capped at TAW, the whole available water.
    if (Dr > TAW) Dr = TAW;

    r.Charts[j] = {CheckedFinite(Zr, "Zr"),
                   CheckedFinite(Kcb, "Kcb"),
                   CheckedFinite(Ke, "Ke"),
                   CheckedFinite(Dr, "Dr"),
                   CheckedFinite(TAW, "TAW"),
                   CheckedFinite(RAW, "RAW"),
                   P};
    r.Etc[j] = CheckedFinite(ETc, "ETc");
    r.Eta[j] = CheckedFinite(ETa, "ETa");
    // De is only checked for finiteness; it is not stored in the result.
    CheckedFinite(De, "De");
    stageEtc[stage] += ETc;
    stageEta[stage] += ETa;
  }

  // Holds pointers to Station and to r's daily vectors; both stay in place until the aggregation
  // below finishes.
  TSeasonDays season{m, d, A, B, C, D, &Station, &r.Etc, &r.Eta};
  switch (Variant.Kind) {
    case TBalanceKind::Irrigation: {
      const double sumEtc = stageEtc[0] + stageEtc[1] + stageEtc[2] + stageEtc[3];
      const double sumEta = stageEta[0] + stageEta[1] + stageEta[2] + stageEta[3];
      // A season without crop ET (a pan coefficient of 0, say) loses no yield.
      r.YieldLoss = sumEtc == 0 ? 0 : CheckedFinite(ky() * (1 - sumEta / sumEtc), "yield loss");
      AggregateSeasonPeriods(season, PeriodKind, Options.Rain, r.Tables, r.MoonRoshds, r.PeriodCount);
      break;
    }
    case TBalanceKind::Pattern: r.Tables = AggregateCalendarPeriods(season, PeriodKind, Options.Rain); break;
    case TBalanceKind::OptimalPattern: r.NetNeeds = AggregateNetNeeds(season, PeriodKind, Options.Rain); break;
  }
  return r;
}

TBalanceResult IrrigationSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0,
                                          const TSoilConstants& Soil, const TPlantData& Plant, int PeriodKind,
                                          const TBalanceOptions& Options) {
  // The irrigation window takes its method from Options, while the pattern windows pass one
  // explicitly.
  return DailySoilWaterBalance(IrrigationBalance, Station, ET0, Soil, Plant, PeriodKind, Options.IrrigationMethod,
                               Options);
}

TIrrTables PatternSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0, const TSoilConstants& Soil,
                                   const TPlantData& Plant, int PeriodKind, int MethodIndex,
                                   const TBalanceOptions& Options) {
  return DailySoilWaterBalance(PatternBalance, Station, ET0, Soil, Plant, PeriodKind, MethodIndex, Options).Tables;
}

TReals OptimalPatternSoilWaterBalance(const TStationRecord& Station, const TDailyET0& ET0, const TSoilConstants& Soil,
                                      const TPlantData& Plant, int PeriodKind, int MethodIndex,
                                      const TBalanceOptions& Options) {
  return DailySoilWaterBalance(OptimalPatternBalance, Station, ET0, Soil, Plant, PeriodKind, MethodIndex, Options)
      .NetNeeds;
}
