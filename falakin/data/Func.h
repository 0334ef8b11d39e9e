#pragma once
// FALAKIN's shared routines, globals and types: the globals through which
// dialogs hand their results back, the constant tables, and the records that
// the water and planning computations pass between them.
//
// The text routines live in persian/text and the station record in
// StationRecord.h; both are included here so that one include gives the whole
// unit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "falakin/data/StationRecord.h"
#include "persian/text/ConvertFont.h"
#include "persian/text/FontConverter.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/text/TextCodes.h"

// One crop's parameters. Text fields hold numbers as the user typed them.
struct TPlantData {
  std::string Name;      // Iran System text
  std::string Reserved;  // kept for the record layout; nothing uses it
  std::string Day;       // planting day of month
  std::string Moon;      // planting month 1..12
  std::string ARoshd;    // stage lengths, days
  std::string BRoshd;
  std::string CRoshd;
  std::string DRoshd;
  std::string FirstZarib;  // initial basal crop coefficient
  double MidleZarib = 0;   // mid-season basal crop coefficient
  double EndZarib = 0;     // end basal crop coefficient
  double Height = 0;       // cm
  std::string FRishe;      // root depth at planting, cm
  std::string SRishe;      // root depth at full growth, cm
  std::string TShori;      // salinity threshold ECe, dS/m
  std::string HShori;      // yield response factor Ky
  std::string AmalKard;    // yield decrease per dS/m above the threshold, %
  std::string Takhlieh;    // allowable depletion, %
};

constexpr int PeriodsInYear = 36;

// Economic record of one crop of the optimal pattern; copied as a whole.
struct TOptimalPlantData {
  std::string Name;   // BSFarsiFont glyph code, at most 30 bytes
  int32_t Tolid = 0;  // yield per hectare
  // Wide enough for every price and cost the dialog accepts once multiplied
  // by 10000.
  int64_t Gheimat = 0;   // price per unit of yield x 10000
  int64_t Hazineh = 0;   // production cost per hectare x 10000
  int32_t MinKesht = 0;  // least share, %
  int32_t MaxKesht = 0;  // largest share, %
  std::string Moon;      // planting month, at most 2 characters
  std::string Day;       // planting day, at most 2 characters
  int32_t Method = 0;    // 0 drip, 1 sprinkler, 2 basin, 3 border, 4 narrow, 5 wide furrow
  // Water need per hectare of ten-day periods 1..36 (m3/ha); Needs[0] unused.
  std::array<double, PeriodsInYear + 1> Needs{};
  int32_t Efficiency = 0;  // %, of the crop's irrigation method
};

// One crop of a cropping pattern.
struct TPattern {
  std::string Name;     // Iran System text
  std::string Percent;  // share of the area, %, at most 3 ASCII digits
  std::string Moon;     // planting month, at most 2 ASCII digits
  std::string Day;      // planting day, at most 2 ASCII digits
  int32_t Method = 0;   // irrigation method 0..5
};

using TReals = std::vector<double>;
using TpatternPlants = std::vector<TReals>;

// Exchange globals. Each keeps what its last writer set.
extern std::string CurrentPlantName;  // Iran System text
extern uint8_t PlantEditMode;         // 0 add, 1 edit
extern uint8_t PlantDialogOK;         // 1 OK, 0 cancel
extern TPlantData PlantData;
extern int32_t CurrentOstCode;
extern int32_t CurrentDstCode;
extern uint8_t DashtDialogOK;     // 1 a plain was chosen, 0 cancel
extern int32_t ChosenStCode;      // -1 after the station chooser's cancel
extern int32_t PatternShareLeft;  // % of the area not yet given to a crop
extern TOptimalPlantData OptimalPlantData;

constexpr int MonthsInYear = 12;
constexpr int SoilTextureCount = 9;
constexpr int IrrigationMethodCount = 6;

// Days per month of the Persian year: MonthDays[1..12]; MonthDays[0] is 0.
extern const std::array<int, MonthsInYear + 1> MonthDays;
// Month names in BSFarsiFont glyph code, each starting with a blank and
// lengthened to 12..18 bytes: PersianMonthNames[1..12]; element 0 is empty.
extern const std::array<std::string, MonthsInYear + 1> PersianMonthNames;
// Month names in the IPT glyph code, at most 10 bytes: ReportMonthNames[1..12].
extern const std::array<std::string, MonthsInYear + 1> ReportMonthNames;
// Irrigation method names in Iran System text, at most 20 bytes, by method 0..5.
extern const std::array<std::string, IrrigationMethodCount> PatternMethodNames;
// Soil water constants by texture index 0..8 (5.db BftCode).
extern const std::array<double, SoilTextureCount> DefaultFieldCapacity;
extern const std::array<double, SoilTextureCount> DefaultWiltingPoint;
