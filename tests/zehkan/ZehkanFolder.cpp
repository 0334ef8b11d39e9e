/*
 * Builds throwaway run folders for ZEHKAN's tests. The constructor makes a temporary folder that
 * is kept in a process-wide list, can run the font install script into its Fonts subfolder, and
 * then fills Data with either the demo tables or the few known rows that WriteKnownTables writes;
 * TData::None leaves Data absent. Enter makes the folder the current directory and records the
 * directory it replaced, so the destructor can switch back. Fa turns a UTF-8 name into the
 * blank-stripped Iran System bytes that the tables hold and the tests compare against.
 */
#include "ZehkanFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <vector>

#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "platform/bde/TablePasswords.h"
#include "platform/bde/TableWriter.h"
#include "zehkan/ZehkanDataFolder.h"

namespace {

// Registered fonts are read from their files when drawn, so a folder stays
// on disk until the test program ends.
std::vector<std::unique_ptr<QTemporaryDir>>& Folders() {
  // A function-local static is made on first use and destroyed only at program exit. Each
  // QTemporaryDir removes its folder when destroyed, so every folder made here stays on disk until
  // then.
  static std::vector<std::unique_ptr<QTemporaryDir>> folders;
  return folders;
}

// One ten-day row of table 4: its ID and the three figures written to its ETC, IR and NI fields.
struct TRow {
  int id;
  double etc, ir, ni;
};

void WriteKnownTables(const std::string& dir) {
  std::filesystem::create_directories(dir + "/Data");
  const TTablePasswords pw = ReadOrCreateTablePasswords(dir + "/settings.ini");
  // TableFields reports the key count through its reference argument. TablePassword gives a
  // 1-based password number, which is why one is taken off before indexing pw.
  auto open = [&](int no) {
    int keys = 0;
    const auto fields = zehkan::TableFields(no, keys);
    return std::make_unique<TTableWriter>(dir + "/Data/" + std::to_string(no) + ".db", fields, keys,
                                          pw[zehkan::TablePassword(no) - 1]);
  };
  // Qom (code 2) is given no plain below, so its plain and crop lists come out empty.
  auto provinces = open(1);
  provinces->Set("OstCode", 1).Set("Name", Fa(kTehran)).Add();
  provinces->Set("OstCode", 2).Set("Name", Fa(kQom)).Add();
  provinces->Set("OstCode", 3).Set("Name", Fa(kIsfahan)).Add();
  auto plains = open(2);
  plains->Set("DstCode", 1).Set("OstCode", 1).Set("Name", Fa(kVaramin)).Set("Hozeh", Fa(kBasin)).Add();
  plains->Set("DstCode", 2).Set("OstCode", 3).Set("Name", Fa(kBorkhar)).Set("Hozeh", Fa("گاوخونی")).Add();

  // Both writers stay open for the rest of the function, so each crop call adds one season row to
  // table 3 and all of its period rows to table 4.
  auto crops = open(3);
  auto periods = open(4);
  auto crop = [&](int code, int plain, const char* name, int days, double etc, double ir, double ni,
                  std::initializer_list<TRow> rows) {
    crops->Set("PltCode", code).Set("DstCode", plain).Set("Name", Fa(name)).Set("nDay", days);
    crops->Set("Etc", etc).Set("IR", ir).Set("NI", ni).Add();
    for (const TRow& r : rows)
      periods->Set("PltCode", code).Set("ID", r.id).Set("ETC", r.etc).Set("IR", r.ir).Set("NI", r.ni).Add();
  };
  // Season figures are written as given, not summed from the rows: wheat's rows add up to NI 5 + 0
  // + 7 = 12, while its season NI is 456.
  crop(1, 1, kWheat, 30, 60, 0, 456,
       {{1, 10, 0, 5}, {2, 20, 0, 0}, {3, 30, 0, 7}, {4, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}});
  // Barley's IDs 0, 37 and 38 fall outside the periods the report lays out, and its season ETC of
  // 123456 has six characters.
  crop(2, 1, kBarley, 40, 123456, 7, 12345, {{0, 11, 12, 13}, {36, 40, 41, 42}, {37, 21, 22, 23}, {38, 31, 32, 33}});
  crop(3, 2, kMaize, 150, 1000, 1200, 999,
       {{1, 111, 222, 333}, {2, 100, 100, 100}, {19, 444, 555, 666}, {20, 1, 2, 3}});
}

}  // namespace

std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

// With TData::None no Data folder is made at all, and with withFonts false there is no Fonts
// folder either.
TZehkanFolder::TZehkanFolder(TData data, bool withFonts) {
  Folders().push_back(std::make_unique<QTemporaryDir>());
  path_ = Folders().back()->path();
  if (withFonts) {
    // A failed font install is recorded as a test failure, but the rest of the folder is still
    // made.
    const int rc = QProcess::execute(QStringLiteral(FALAKIN_SOURCE_DIR "/scripts/install-fonts.sh"),
                                     {QStringLiteral("zehkan"), path_ + QStringLiteral("/Fonts")});
    EXPECT_EQ(rc, 0) << "install-fonts.sh failed";
  }
  if (data == TData::Demo) zehkan::CreateZehkanDataFolder(path_.toStdString(), true);
  if (data == TData::Known) WriteKnownTables(path_.toStdString());
}

TZehkanFolder::~TZehkanFolder() {
  // Restores the directory only when Enter ran; a folder that was never entered leaves the current
  // directory alone.
  if (!previous_.isEmpty()) QDir::setCurrent(previous_);
}

void TZehkanFolder::Enter() {
  // Only the first Enter records a directory, so after repeated calls the destructor still returns
  // to the one that was current before the first.
  if (previous_.isEmpty()) previous_ = QDir::currentPath();
  QDir::setCurrent(path_);
}
