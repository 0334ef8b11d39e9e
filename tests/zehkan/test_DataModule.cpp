// ZEHKAN's data module over its own Data folder: the four tables chained
// master/detail, the demo folder's content, and bad folders failing as
// data-files failures.
#include "zehkan/DataModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "tests/support/TempFolder.h"
#include "zehkan/ZehkanDataFolder.h"

namespace {

// Same conversion as the folder helper's Fa, so names found with Locate match the bytes the tables
// store.
std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

}  // namespace

TEST(ZehkanDataModule, DemoTablesFollowEachOtherDownTheChain) {
  RunFolder run;
  zehkan::CreateZehkanDataFolder(run.Path(), true);
  zehkan::TfmDataModule dm;
  EXPECT_EQ(dm.tbOstan.RecordCount(), 3);
  // Locating a master row narrows the detail table to that row's children. Isfahan leaves two
  // plains, Borkhar four crops, and wheat 36 ten-day rows.
  ASSERT_TRUE(dm.tbOstan.Locate("Name", Variant(Fa("اصفهان")), loCaseInsensitive));
  EXPECT_EQ(dm.tbDasht.RecordCount(), 2);
  ASSERT_TRUE(dm.tbDasht.Locate("Name", Variant(Fa("برخوار")), loCaseInsensitive));
  EXPECT_EQ(dm.tbMPlant.RecordCount(), 4);
  ASSERT_TRUE(dm.tbMPlant.Locate("Name", Variant(Fa("گندم")), loCaseInsensitive));
  ASSERT_EQ(dm.tbDPlant.RecordCount(), 36);
  double etc = 0, ir = 0, ni = 0;
  int id = 1;
  // The IDs must run 1, 2, … 36 in order with no gap, and IR must never exceed ETC within a row.
  for (dm.tbDPlant.First(); !dm.tbDPlant.Eof(); dm.tbDPlant.Next(), ++id) {
    EXPECT_EQ(dm.tbDPlant.FieldByName("ID").AsInteger(), id);
    EXPECT_LE(dm.tbDPlant.FieldByName("IR").AsFloat(), dm.tbDPlant.FieldByName("ETC").AsFloat());
    etc += dm.tbDPlant.FieldByName("ETC").AsFloat();
    ir += dm.tbDPlant.FieldByName("IR").AsFloat();
    ni += dm.tbDPlant.FieldByName("NI").AsFloat();
  }
  // Exact equality on doubles: each season field must equal the plain sum of its 36 rows, in this
  // order.
  EXPECT_EQ(dm.tbMPlant.FieldByName("Etc").AsFloat(), etc) << "season figures add up the ten-day rows";
  EXPECT_EQ(dm.tbMPlant.FieldByName("IR").AsFloat(), ir);
  EXPECT_EQ(dm.tbMPlant.FieldByName("NI").AsFloat(), ni);
  EXPECT_GT(etc, 300);
  EXPECT_GT(dm.tbMPlant.FieldByName("nDay").AsInteger(), 150);

  // Moving only the top table re-chains everything below it. Fars's first plain becomes current,
  // and that plain again has four crops of 36 rows each.
  ASSERT_TRUE(dm.tbOstan.Locate("Name", Variant(Fa("فارس")), loCaseInsensitive));
  EXPECT_EQ(dm.tbDasht.FieldByName("Name").AsString(), Fa("مرودشت"));
  EXPECT_EQ(dm.tbMPlant.RecordCount(), 4);
  EXPECT_EQ(dm.tbDPlant.RecordCount(), 36);
}

TEST(ZehkanDataModule, BadFoldersAreDataFilesFailures) {
  // Zeroes the encryption field of a table's header.
  auto unprotected = [](int no) {
    // in|out opens the file for update without truncating it, so only the four bytes written
    // change.
    return [no](const std::string& d) {
      std::fstream f(d + "/Data/" + std::to_string(no) + ".db", std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(0x25);
      f.write("\0\0\0\0", 4);
    };
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> spoil;
    // The last two cases spoil an empty folder rather than a demo one.
    bool demo = true;
  } cases[] = {
      {"no Data folder", [](const std::string& d) { std::filesystem::remove_all(d + "/Data"); }},
      {"no settings", [](const std::string& d) { std::filesystem::remove(d + "/settings.ini"); }},
      {"a table missing", [](const std::string& d) { std::filesystem::remove(d + "/Data/3.db"); }},
      {"a table cut short", [](const std::string& d) { std::filesystem::resize_file(d + "/Data/4.db", 5000); }},
      {"a field renamed",
       [](const std::string& d) {
         // "Hozeh" is a name only table 2's header holds.
         std::fstream f(d + "/Data/2.db", std::ios::in | std::ios::out | std::ios::binary);
         // The first 2048 bytes are searched for the field name. clear() resets the end-of-file
         // state a shorter file leaves, so that seekp can still move.
         std::string head(2048, '\0');
         f.read(head.data(), static_cast<std::streamsize>(head.size()));
         f.clear();
         f.seekp(static_cast<std::streamoff>(head.find("Hozeh")));
         f.put('X');
       }},
      {"password 8 changed",
       [](const std::string& d) {
         auto pw = ReadTablePasswords(d + "/settings.ini");
         // Index 7 is the eighth password in settings.ini.
         pw[7] = "SomeOtherPass88";
         WriteTablePasswords(d + "/settings.ini", pw);
       }},
      {"an empty table 1 saying it has no password", unprotected(1), false},
      {"an empty table 4 saying it has no password", unprotected(4), false},
  };
  for (const auto& c : cases) {
    RunFolder run;
    zehkan::CreateZehkanDataFolder(run.Path(), c.demo);
    c.spoil(run.Path());
    // Each case starts from a fresh folder and spoils exactly one thing, so the throw can come
    // only from that change.
    EXPECT_THROW(zehkan::TfmDataModule(), EDataFilesFailure) << c.what;
  }
  // The control case: an empty but sound folder opens without throwing, and its tables are empty.
  RunFolder run;
  zehkan::CreateZehkanDataFolder(run.Path(), false);
  zehkan::TfmDataModule dm;
  EXPECT_TRUE(dm.tbOstan.IsEmpty());
  EXPECT_TRUE(dm.tbDPlant.IsEmpty());
}
