/*
 * Holds the field layout of each of FALAKIN's ten tables, checks open tables against it, maps
 * tables to their passwords, and creates a run folder. Folder ties the folder path and password
 * list to TTableWriter, so each table is created with its own fields, key count and password.
 * CreateFalakinDataFolder refuses before writing anything if any table file exists. It then either
 * makes all ten tables empty or calls WriteDemo, which writes provinces first so that their codes
 * can link stations and plains, and builds each station's year of daily climate in DemoYear.
 */
#include "falakin/data/FalakinDataFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "falakin/data/StationRecord.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "platform/bde/DbErrors.h"
#include "platform/bde/Table.h"
#include "platform/bde/TablePasswords.h"
#include "platform/bde/TableWriter.h"
#include "platform/files/SafeFiles.h"

namespace {

using F = TFieldType;

// Only text fields carry a size; the others pass 0.
TFieldDef Text(const char* name, int size) { return {name, F::ftString, size}; }
TFieldDef Int(const char* name) { return {name, F::ftInteger, 0}; }
TFieldDef Real(const char* name) { return {name, F::ftFloat, 0}; }
TFieldDef Counter(const char* name) { return {name, F::ftAutoInc, 0}; }

// A name as the editors store it: Iran System, blanks removed.
std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

// For example dir "run" and no 7 give "run/Data/7.db".
std::string TablePath(const std::string& dir, int no) { return dir + "/Data/" + std::to_string(no) + ".db"; }

class Folder {
 public:
  Folder(const std::string& dir, const TTablePasswords& pw) : dir_(dir), pw_(pw) {}
  // Passwords are numbered from 1, hence the minus one: table 9 uses pw_[0] and table 10 uses
  // pw_[1].
  std::unique_ptr<TTableWriter> Table(int no) {
    int keys = 0;
    auto fields = FalakinTableFields(no, keys);
    return std::make_unique<TTableWriter>(TablePath(dir_, no), fields, keys, pw_[FalakinTablePassword(no) - 1]);
  }

 private:
  std::string dir_;
  TTablePasswords pw_;
};

struct DemoStation {
  const char* name;
  int province;  // index into the provinces
  int height, latDeg, latMin, lonDeg, lonMin;
  double meanT, swingT, dailyRange, meanRh, wind, rainYear;
};

// A plausible year of one station: a yearly wave of temperature peaking in
// mid-summer (day 1 is the first of Farvardin, about 21 March), humidity and
// cloud following the other way, rain in the cool half of the year.
TStationRecord DemoYear(const DemoStation& s, int ostCode) {
  TStationRecord r;
  r.Name = Fa(s.name);
  r.Height = s.height;
  // Degrees and minutes are packed as deg*100+min, so 35 degrees 41 minutes is stored as 3541.
  r.Arz = s.latDeg * 100 + s.latMin;
  r.Tol = s.lonDeg * 100 + s.lonMin;
  r.OstCode = ostCode;
  const double pi = std::acos(-1.0);
  int rainyDays = 0;
  // Counted first with the same test the day loop uses. Each rainy day then gets rainYear divided
  // by this count, scaled between 0.5 and 1.5 by a sine, so the year's total lands roughly at
  // rainYear.
  for (int d = 1; d <= 365; ++d)
    if (std::cos(2 * pi * (d - 120) / 365.0) < -0.2 && d % 4 == 0) ++rainyDays;
  for (int d = 1; d <= 365; ++d) {
    const double season = std::cos(2 * pi * (d - 120) / 365.0);  // +1 in summer, -1 in winter
    // A fixed wiggle of at most 1.3 either way, so every run writes the same year.
    const double wobble = 0.8 * std::sin(d * 1.7) + 0.5 * std::sin(d * 0.37);
    TStationDay& day = r.Days[d];
    const double mean = s.meanT + s.swingT * season + wobble;
    // Rounded to one decimal by round(x*10)/10, so 17.46 gives 17.5.
    day.TMax = std::round((mean + s.dailyRange / 2) * 10) / 10;
    day.TMin = std::round((mean - s.dailyRange / 2) * 10) / 10;
    day.RhMax = std::round(std::clamp(s.meanRh + 18 - 14 * season + 2 * wobble, 20.0, 100.0));
    // The upper clamp is that day's RhMax, so RhMin never exceeds it. With meanRh 40, season 1 and
    // no wobble, RhMax is 44 and RhMin is 13.
    day.RhMin = std::round(std::clamp(s.meanRh - 15 - 12 * season + 2 * wobble, 5.0, day.RhMax));
    day.Wind = std::round((s.wind + 0.6 * season + 0.3 * wobble) * 10) / 10;
    day.NN = std::round(std::clamp(0.68 + 0.18 * season + 0.03 * wobble, 0.2, 0.95) * 100) / 100;
    // Pan evaporation never drops below 0.5.
    day.EPan = std::round(std::max(0.5, 6.5 + 5.5 * season + 0.4 * wobble) * 10) / 10;
    const bool rainy = season < -0.2 && d % 4 == 0;
    day.Pe = rainy ? std::round(s.rainYear / rainyDays * (1 + 0.5 * std::sin(d * 2.3)) * 10) / 10 : 0.0;
  }
  return r;
}

struct DemoCrop {
  const char* name;
  int date;  // month * 100 + day
  int a, b, c, d;
  double kIni, kMid, kEnd, height, rootIni, rootMax, ecThreshold, ky, slope, depletion;
};

// FAO-56 stage lengths, basal crop coefficients, heights and root depths;
// salinity thresholds, slopes and yield response factors of FAO-56/FAO-33.
const DemoCrop kCrops[] = {
    {"گندم", 801, 30, 140, 40, 30, 0.15, 1.10, 0.15, 100, 20, 150, 6.0, 1.05, 7.1, 55},
    {"ذرت", 215, 30, 40, 50, 30, 0.15, 1.15, 0.50, 200, 20, 140, 1.7, 1.25, 12.0, 55},
    {"یونجه", 115, 10, 30, 260, 25, 0.30, 1.15, 1.10, 70, 30, 150, 2.0, 1.10, 7.3, 55},
    {"گوجه فرنگی", 201, 30, 40, 45, 30, 0.15, 1.10, 0.70, 60, 20, 100, 2.5, 1.05, 9.9, 40},
    {"چغندر قند", 120, 45, 75, 80, 40, 0.15, 1.15, 0.50, 50, 20, 100, 7.0, 1.00, 5.9, 55},
    {"جو", 810, 40, 60, 60, 40, 0.15, 1.10, 0.15, 100, 20, 130, 8.0, 1.00, 5.0, 55},
    {"پنبه", 210, 30, 50, 60, 55, 0.15, 1.15, 0.50, 120, 20, 150, 7.7, 0.85, 5.2, 65},
    {"سیب زمینی", 125, 25, 30, 45, 30, 0.15, 1.10, 0.65, 60, 20, 50, 1.7, 1.10, 12.0, 35},
};

// DemoStation::province and DemoPlain::province index this list, and WriteDemo turns each index
// into the code that province's row received.
const char* const kProvinces[] = {"تهران", "اصفهان", "خراسان رضوی"};

const DemoStation kStations[] = {
    {"مهرآباد", 0, 1191, 35, 41, 51, 19, 17.5, 12.0, 13.0, 40, 2.8, 230},
    {"کرج", 0, 1313, 35, 55, 50, 54, 15.5, 11.5, 14.0, 45, 2.2, 250},
    {"اصفهان", 1, 1550, 32, 37, 51, 40, 16.5, 12.5, 15.0, 38, 2.5, 120},
    {"کاشان", 1, 982, 33, 59, 51, 27, 19.5, 13.0, 14.0, 33, 2.6, 130},
    {"مشهد", 2, 999, 36, 16, 59, 38, 14.5, 12.5, 14.0, 52, 2.4, 250},
    {"سبزوار", 2, 978, 36, 12, 57, 43, 17.0, 13.0, 14.0, 42, 2.9, 190},
};

struct DemoPlain {
  const char* name;
  int province;
  const char* basin;
  int climate;  // 0 to 3
  double goal, existing;
  int texture;  // 0 to 8
  double fieldCapacity, wiltingPoint;
  std::vector<int> stations;  // indexes into kStations
  std::vector<int> crops;     // indexes into kCrops
};

const DemoPlain kPlains[] = {
    {"ورامین", 0, "دریاچه نمک", 1, 70, 42, 4, 0.30, 0.15, {0}, {0, 1, 2, 4}},
    {"شهریار", 0, "دریاچه نمک", 1, 72, 45, 3, 0.28, 0.13, {0, 1}, {0, 3, 7}},
    {"برخوار", 1, "گاوخونی", 0, 68, 38, 5, 0.32, 0.17, {2}, {0, 2, 5, 6}},
    {"کاشان", 1, "دشت کویر", 0, 65, 35, 2, 0.24, 0.11, {3}, {0, 5, 6}},
    {"مشهد", 2, "قره قوم", 2, 70, 40, 4, 0.31, 0.16, {4, 5}, {0, 1, 4, 7, 2}},
};

// Each block's writers live only until its closing brace. The value Add returns is kept as the new
// row's code and written into the detail rows that point to it.
void WriteDemo(Folder& folder) {
  // 7.db provinces, 1.db and 2.db stations.
  std::vector<int32_t> ostCodes;
  {
    auto t = folder.Table(7);
    for (const char* p : kProvinces)
      ostCodes.push_back(t->Set("Name", Fa(p)).Set("CName", PersianSortKey(Fa(p))).Add());
  }
  {
    auto heads = folder.Table(1);
    auto days = folder.Table(2);
    for (const DemoStation& s : kStations) {
      TStationRecord r = DemoYear(s, ostCodes[s.province]);
      // Source and destination are the same record, so everything stored below, the sort key
      // included, comes from the record as ScrambleStationData leaves it.
      ScrambleStationData(r, r);
      int32_t code = heads->Set("Name", r.Name)
                         .Set("eName", PersianSortKey(r.Name))
                         .Set("OstCode", r.OstCode)
                         .Set("Tol", r.Tol)
                         .Set("Arz", r.Arz)
                         .Set("Height", r.Height)
                         .Set("Visible", false)
                         .Add();
      for (int d = 1; d <= 365; ++d) {
        const TStationDay& v = r.Days[d];
        // 365 rows per station, each tagged with its station's code.
        days->Set("StCode", code)
            .Set("TMax", v.TMax)
            .Set("TMin", v.TMin)
            .Set("RhMax", v.RhMax)
            .Set("RhMin", v.RhMin)
            .Set("Wind", v.Wind)
            .Set("NN", v.NN)
            .Set("EPan", v.EPan)
            .Set("Pe", v.Pe)
            .Add();
      }
    }
  }
  // 3.db plains with 5.db soil, 6.db representative stations, 4.db crops.
  {
    auto plains = folder.Table(3);
    auto crops = folder.Table(4);
    auto soil = folder.Table(5);
    auto reps = folder.Table(6);
    for (const DemoPlain& p : kPlains) {
      // The basin keeps its blanks, unlike the names passed through Fa.
      int32_t code = plains->Set("Name", Fa(p.name))
                         .Set("OstCode", ostCodes[p.province])
                         .Set("HozehAbriz", fromUnicode(p.basin, TextCode::IranSystem))
                         .Set("Eghlim", p.climate)
                         .Set("Goal", p.goal)
                         .Set("Mojod", p.existing)
                         .Add();
      // Every plain's soil row gets 50 for KhRotobat.
      soil->Set("BftCode", p.texture)
          .Set("DstCode", code)
          .Set("ZRotobat", p.fieldCapacity)
          .Set("PRotobat", p.wiltingPoint)
          .Set("KhRotobat", 50.0)
          .Add();
      // Representative stations are stored by converted name, not by station code.
      for (int s : p.stations)
        reps->Set("DstCode", code).Set("Name", Fa(kStations[s].name)).Add();
      for (int c : p.crops) {
        const DemoCrop& k = kCrops[c];
        crops->Set("DstCode", code)
            .Set("Name", Fa(k.name))
            .Set("Date", k.date)
            .Set("ARoshd", k.a)
            .Set("BRoshd", k.b)
            .Set("CRoshd", k.c)
            .Set("DRoshd", k.d)
            .Set("FirstZarib", k.kIni)
            .Set("MidleZarib", k.kMid)
            .Set("EndZarib", k.kEnd)
            .Set("Height", k.height)
            .Set("FRishe", k.rootIni)
            .Set("SRishe", k.rootMax)
            .Set("TShori", k.ecThreshold)
            .Set("HShori", k.ky)
            .Set("AmalKard", k.slope)
            .Set("Takhlieh", k.depletion)
            .Add();
      }
    }
  }
  {
    auto names = folder.Table(8);
    for (const DemoCrop& k : kCrops)
      names->Set("Name", Fa(k.name)).Add();
  }
  // Tables 9 and 10 are made with no rows, so a demo folder holds all ten files just as a plain
  // one does.
  folder.Table(9);
  folder.Table(10);
}

}  // namespace

std::vector<TFieldDef> FalakinTableFields(int tableNo, int& keyFields) {
  // Reset first, so every table but 7, and the throwing default, leave 0.
  keyFields = 0;
  switch (tableNo) {
    case 1:
      return {Counter("StCode"), Text("Name", 20), Text("eName", 20), Int("OstCode"),
              Int("Tol"),        Int("Arz"),       Int("Height"),     {"Visible", F::ftBoolean, 0}};
    case 2:
      return {Int("StCode"), Real("TMax"), Real("TMin"), Real("RhMax"), Real("RhMin"),
              Real("Wind"),  Real("NN"),   Real("EPan"), Real("Pe")};
    case 3:
      return {Counter("DstCode"), Text("Name", 40), Int("OstCode"), Text("HozehAbriz", 40),
              Int("Eghlim"),      Real("Goal"),     Real("Mojod")};
    case 4:
      return {Int("DstCode"), Text("Name", 40),   Int("Date"),        Int("ARoshd"),    Int("BRoshd"),   Int("CRoshd"),
              Int("DRoshd"),  Real("FirstZarib"), Real("MidleZarib"), Real("EndZarib"), Real("Height"),  Real("FRishe"),
              Real("SRishe"), Real("TShori"),     Real("HShori"),     Real("AmalKard"), Real("Takhlieh")};
    case 5:
      return {Counter("Counter"),
              {"BftCode", F::ftSmallint, 0},
              {"DstCode", F::ftSmallint, 0},
              Real("ZRotobat"),
              Real("PRotobat"),
              Real("KhRotobat")};
    case 6: return {Int("DstCode"), Text("Name", 20)};
    // Only table 7 has a key: its first field, CName, which WriteDemo fills with the sort key of
    // the name.
    case 7: keyFields = 1; return {Text("CName", 40), Counter("OstCode"), Text("Name", 40)};
    case 8: return {Text("Name", 40)};
    case 9:
      return {Text("G1", 20),       Text("G2", 20),    Text("M1", 20),  Text("M2", 20),
              Text("M3", 20),       Text("Peff", 20),  Text("Act", 20), Text("Pot", 20),
              Text("Marhaleh", 40), Text("Index", 20), Text("Moon", 40)};
    case 10: {
      // One text field "day" serves both the daily report's day and the
      // pattern report's "Day": field names do not tell case apart.
      std::vector<TFieldDef> f = {Text("day", 20)};
      // Twelve single-letter fields, A through L.
      for (char c = 'A'; c <= 'L'; ++c)
        f.push_back({std::string(1, c), F::ftString, 20});
      for (const char* n : {"Moon", "Percent", "Plant"})
        f.push_back(Text(n, 40));
      return f;
    }
    default: throw EDatabaseError("No FALAKIN table " + std::to_string(tableNo));
  }
}

void CheckFalakinStructure(const TTable& table) {
  // atoi reads the leading number, so "7.db" gives 7. A name without one gives 0, which
  // FalakinTableFields rejects by throwing.
  const int no = std::atoi(table.TableName.c_str());
  int keyFields = 0;
  const std::vector<TFieldDef> fields = FalakinTableFields(no, keyFields);
  table.CheckStructure(fields, keyFields);
}

int FalakinTablePassword(int tableNo) {
  // The two report tables reuse the first two passwords; tables 1 to 8 use their own number.
  if (tableNo == 9) return 1;
  if (tableNo == 10) return 2;
  return tableNo;
}

void CreateFalakinDataFolder(const std::string& dir, bool demo) {
  std::filesystem::create_directories(dir);
  // Data is made through MakeFolderShared; on failure, errno's message is added to the error.
  if (!MakeFolderShared(dir + "/Data")) throw EDatabaseError("Cannot make " + dir + "/Data: " + std::strerror(errno));
  // Every path is checked before the passwords are read or made and before any table is written,
  // so a refusal leaves settings.ini and the existing tables untouched.
  for (int no = 1; no <= 10; ++no) {
    struct stat st {};
    if (::stat(TablePath(dir, no).c_str(), &st) == 0)
      throw EDatabaseError("Table " + TablePath(dir, no) + " already exists");
  }
  Folder folder(dir, ReadOrCreateTablePasswords(dir + "/settings.ini"));
  if (demo) {
    WriteDemo(folder);
  } else {
    // Each writer is dropped at once, so each table gets no rows.
    for (int no = 1; no <= 10; ++no)
      folder.Table(no);
  }
}
