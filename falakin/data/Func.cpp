/*
 * Defines the exchange globals with their starting values. It also builds the constant name and
 * soil tables once, at static initialisation, by converting fixed Persian words into the glyph
 * codes that the grids, reports and pattern screens use.
 */
#include "falakin/data/Func.h"

std::string CurrentPlantName;
uint8_t PlantEditMode = 0;
uint8_t PlantDialogOK = 0;
TPlantData PlantData;
int32_t CurrentOstCode = 0;
int32_t CurrentDstCode = 0;
uint8_t DashtDialogOK = 0;
int32_t ChosenStCode = 0;
int32_t PatternShareLeft = 0;
TOptimalPlantData OptimalPlantData;

// Six months of 31 days, five of 30 and one of 29 make 365 in all.
const std::array<int, MonthsInYear + 1> MonthDays = {0, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};

namespace {

const char* const MonthNamesUtf8[MonthsInYear] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                                  "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};

constexpr size_t GridMonthNameLength = 14;

// Grid month names are padded with blanks on the left (where a word ends in
// display order) to one width, so that they line up in fixed-width cells.
std::array<std::string, MonthsInYear + 1> MakePersianMonthNames() {
  std::array<std::string, MonthsInYear + 1> names;
  for (int m = 1; m <= MonthsInYear; ++m) {
    std::string word = fromUnicode(MonthNamesUtf8[m - 1], TextCode::BsFarsi);
    std::string name = " " + word;
    // Left-pads to 14 bytes. A 7-byte word becomes 8 bytes with its blank, then gains 6 more. A
    // word of 13 bytes or more keeps only its one leading blank.
    if (name.size() < GridMonthNameLength) name = std::string(GridMonthNameLength - name.size(), ' ') + name;
    names[m] = name;
  }
  return names;
}

std::array<std::string, MonthsInYear + 1> MakeReportMonthNames() {
  std::array<std::string, MonthsInYear + 1> names;
  for (int m = 1; m <= MonthsInYear; ++m)
    names[m] = fromUnicode(MonthNamesUtf8[m - 1], TextCode::Ipt);
  return names;
}

std::array<std::string, IrrigationMethodCount> MakePatternMethodNames() {
  const char* const methods[IrrigationMethodCount] = {"قطره‌ای", "بارانی",    "کرتی",
                                                      "نواری",           "جوی باریک", "جوی پهن"};
  std::array<std::string, IrrigationMethodCount> names;
  // Index i holds the name of irrigation method i.
  for (int i = 0; i < IrrigationMethodCount; ++i)
    names[i] = fromUnicode(methods[i], TextCode::IranSystem);
  return names;
}

}  // namespace

const std::array<std::string, MonthsInYear + 1> PersianMonthNames = MakePersianMonthNames();
const std::array<std::string, MonthsInYear + 1> ReportMonthNames = MakeReportMonthNames();
const std::array<std::string, IrrigationMethodCount> PatternMethodNames = MakePatternMethodNames();

// Each texture's wilting point lies below its field capacity.
const std::array<double, SoilTextureCount> DefaultFieldCapacity = {0.12, 0.15, 0.24, 0.25, 0.29,
                                                                   0.32, 0.33, 0.36, 0.36};
const std::array<double, SoilTextureCount> DefaultWiltingPoint = {0.03, 0.07, 0.11, 0.12, 0.15, 0.17, 0.20, 0.23, 0.22};
