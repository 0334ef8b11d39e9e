/*
 * Creates a ZEHKAN data folder and describes its four tables. TableFields is the one schema
 * source: CreateZehkanDataFolder uses it to write each table, either empty or filled by WriteDemo,
 * and CheckZehkanStructure uses it to check an opened table by its numeric name. Each table is
 * written with the password slot that TablePassword picks from the set read or created in
 * settings.ini. Creation checks all four table files before writing anything.
 */
#include "zehkan/ZehkanDataFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "platform/bde/DbErrors.h"
#include "platform/bde/Table.h"
#include "platform/bde/TablePasswords.h"
#include "platform/bde/TableWriter.h"
#include "platform/files/SafeFiles.h"

namespace zehkan {

namespace {

using F = TFieldType;

// Names are converted to Iran System code and stripped of blanks; the basin name below is
// converted but not stripped.
std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

std::string TablePath(const std::string& dir, int no) { return dir + "/Data/" + std::to_string(no) + ".db"; }

// Days in ten-day period 1..36 of the Persian year: the third period of a
// month takes the month's remaining days.
int PeriodDays(int id) {
  const int month = (id - 1) / 3 + 1;
  if ((id - 1) % 3 < 2) return 10;
  // Third period: months 1–6 have 31 days, so 11 remain; months 7–11 leave 10; month 12 is taken
  // as 29, so id 36 gives 9.
  return month <= 6 ? 11 : (month <= 11 ? 10 : 9);
}

// first is a ten-day period from 1 to 36; first + periods may pass 36, and the season then wraps
// into the next year.
struct DemoCrop {
  const char* name;
  int first, periods;       // first ten-day period and season length
  double kIni, kMid, kEnd;  // crop coefficient curve
};

const DemoCrop kCrops[] = {
    {"گندم", 23, 21, 0.4, 1.15, 0.3},  // Aban to Khordad, wraps the year
    {"جو", 23, 19, 0.4, 1.10, 0.3},        {"ذرت", 5, 13, 0.3, 1.20, 0.6},        {"یونجه", 1, 24, 0.5, 1.00, 0.9},
    {"چغندر قند", 3, 19, 0.35, 1.20, 0.7}, {"گوجه فرنگی", 4, 13, 0.6, 1.15, 0.8},
};

// crops holds indexes into kCrops; province is an index into kProvinces.
struct DemoPlain {
  const char* name;
  int province;
  const char* basin;
  double etoPeak;  // mm/day in mid-summer
  double rainYear;
  std::vector<int> crops;
};

const char* const kProvinces[] = {"تهران", "اصفهان", "فارس"};

const DemoPlain kPlains[] = {
    {"ورامین", 0, "دریاچه نمک", 7.2, 160, {0, 3, 4}}, {"شهریار", 0, "دریاچه نمک", 6.8, 220, {0, 2, 5}},
    {"برخوار", 1, "گاوخونی", 7.6, 110, {0, 1, 3, 4}}, {"نجف آباد", 1, "گاوخونی", 7.4, 140, {0, 2, 3}},
    {"مرودشت", 2, "بختگان", 7.0, 300, {0, 1, 2, 5}},
};

// All four writers stay open together, so that each plain's crops and their 36 period rows can be
// written in one pass.
void WriteDemo(const std::string& dir, const TTablePasswords& pw) {
  auto open = [&](int no) {
    int keys = 0;
    auto fields = TableFields(no, keys);
    // TablePassword is 1-based, while the password set is indexed from 0.
    return std::make_unique<TTableWriter>(TablePath(dir, no), fields, keys, pw[TablePassword(no) - 1]);
  };
  auto provinces = open(1);
  auto plains = open(2);
  auto crops = open(3);
  auto periods = open(4);
  const double pi = std::acos(-1.0);
  for (int p = 0; p < 3; ++p)
    provinces->Set("OstCode", p + 1).Set("Name", Fa(kProvinces[p])).Add();
  // Both codes run on across all plains, so every plain and every crop row gets its own code.
  int dstCode = 0, pltCode = 0;
  for (const DemoPlain& plain : kPlains) {
    ++dstCode;
    plains->Set("DstCode", dstCode)
        .Set("OstCode", plain.province + 1)
        .Set("Name", Fa(plain.name))
        .Set("Hozeh", fromUnicode(plain.basin, TextCode::IranSystem))
        .Add();
    for (int c : plain.crops) {
      const DemoCrop& crop = kCrops[c];
      ++pltCode;
      int seasonDays = 0;
      double sumEtc = 0, sumIr = 0, sumNi = 0;
      for (int id = 1; id <= 36; ++id) {
        // Position of this period in the crop's season, 0 before or after it.
        const int k = (id - crop.first + 36) % 36;
        double etc = 0, ir = 0, ni = 0;
        if (k < crop.periods) {
          // x is the period's midpoint as a fraction of the season; kc rises from kIni to kMid
          // over the first quarter, stays at kMid until 0.75, then falls to kEnd.
          const double x = (k + 0.5) / crop.periods;
          const double kc = x < 0.25   ? crop.kIni + (crop.kMid - crop.kIni) * x / 0.25
                            : x < 0.75 ? crop.kMid
                                       : crop.kMid + (crop.kEnd - crop.kMid) * (x - 0.75) / 0.25;
          // The cosine is +1 at id 13 and −1 at id 31.
          const double summer = std::cos(2 * pi * (id - 13) / 36.0);  // +1 in Tir/Mordad
          // ETo swings between 1.5 at summer = −1 and etoPeak at summer = +1.
          const double eto = (plain.etoPeak + 1.5) / 2 + (plain.etoPeak - 1.5) / 2 * summer;
          // Rain counts only in the cold part of the year; for rainYear 160 it is 160 / 15 × 0.8 ≈
          // 8.5 mm per period.
          const double rain = summer < -0.2 ? plain.rainYear / 15 * 0.8 : 0.0;  // effective part
          const int days = PeriodDays(id);
          etc = std::round(kc * eto * days);
          // IR is clamped at zero, so rain that exceeds ETC never gives a negative requirement.
          ir = std::max(0.0, etc - std::round(rain));
          ni = std::round(ir * 1.1);  // with the leaching share
          seasonDays += days;
        }
        sumEtc += etc;
        sumIr += ir;
        sumNi += ni;
        // Each of the 36 rows is written, and out-of-season rows carry zeros, so every crop has a
        // full year of periods.
        periods->Set("PltCode", pltCode).Set("ID", id).Set("ETC", etc).Set("IR", ir).Set("NI", ni).Add();
      }
      // The crop row is added after its periods, because its totals are only known once all 36
      // have been summed.
      crops->Set("PltCode", pltCode)
          .Set("DstCode", dstCode)
          .Set("Name", Fa(crop.name))
          .Set("nDay", seasonDays)
          .Set("Etc", sumEtc)
          .Set("IR", sumIr)
          .Set("NI", sumNi)
          .Add();
    }
  }
}

}  // namespace

std::vector<TFieldDef> TableFields(int tableNo, int& keyFields) {
  // Set before the switch, so every table except table 4 gets one key field; table 4 has two,
  // PltCode and ID.
  keyFields = 1;
  switch (tableNo) {
    case 1: return {{"OstCode", F::ftInteger, 0}, {"Name", F::ftString, 40}};
    case 2:
      return {{"DstCode", F::ftInteger, 0},
              {"OstCode", F::ftInteger, 0},
              {"Name", F::ftString, 40},
              {"Hozeh", F::ftString, 40}};
    case 3:
      return {{"PltCode", F::ftInteger, 0}, {"DstCode", F::ftInteger, 0}, {"Name", F::ftString, 40},
              {"nDay", F::ftInteger, 0},    {"Etc", F::ftFloat, 0},       {"IR", F::ftFloat, 0},
              {"NI", F::ftFloat, 0}};
    case 4:
      keyFields = 2;
      return {{"PltCode", F::ftInteger, 0},
              {"ID", F::ftInteger, 0},
              {"ETC", F::ftFloat, 0},
              {"IR", F::ftFloat, 0},
              {"NI", F::ftFloat, 0}};
    default: throw EDatabaseError("No ZEHKAN table " + std::to_string(tableNo));
  }
}

void CheckZehkanStructure(const TTable& table) {
  // "4.db" parses as 4; a name that does not start with digits gives 0, and TableFields then
  // throws.
  const int no = std::atoi(table.TableName.c_str());
  int keyFields = 0;
  const std::vector<TFieldDef> fields = TableFields(no, keyFields);
  table.CheckStructure(fields, keyFields);
}

int TablePassword(int tableNo) {
  // Maps tables 1 to 4 onto 1-based password slots.
  static const int passwords[] = {1, 2, 6, 8};
  if (tableNo < 1 || tableNo > 4) throw EDatabaseError("No ZEHKAN table " + std::to_string(tableNo));
  return passwords[tableNo - 1];
}

void CreateZehkanDataFolder(const std::string& dir, bool demo) {
  std::filesystem::create_directories(dir);
  if (!MakeFolderShared(dir + "/Data")) throw EDatabaseError("Cannot make " + dir + "/Data: " + std::strerror(errno));
  for (int no = 1; no <= 4; ++no) {
    // All four files are checked before the passwords or any table are touched, so an existing
    // table stops creation before anything is written.
    struct stat st {};
    if (::stat(TablePath(dir, no).c_str(), &st) == 0)
      throw EDatabaseError("Table " + TablePath(dir, no) + " already exists");
  }
  // The passwords are read or created before any table is written, because every writer needs its
  // table's password.
  const TTablePasswords pw = ReadOrCreateTablePasswords(dir + "/settings.ini");
  if (demo) {
    WriteDemo(dir, pw);
    return;
  }
  for (int no = 1; no <= 4; ++no) {
    int keys = 0;
    auto fields = TableFields(no, keys);
    // A temporary writer per table, with no rows added.
    TTableWriter(TablePath(dir, no), fields, keys, pw[TablePassword(no) - 1]);
  }
}

}  // namespace zehkan
