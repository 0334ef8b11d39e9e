// The Data folder maker: empty and demo folders that the program opens,
// passwords owner-only and reused, nothing existing overwritten, and demo
// stations with a plausible, scrambled year.
#include "falakin/data/FalakinDataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "falakin/data/DataModl.h"
#include "falakin/data/PrintDM.h"
#include "falakin/data/StationRecord.h"
#include "tests/support/TempFolder.h"

TEST(FalakinDataFolder, EmptyFolderOpensWithBothModules) {
  RunFolder run;
  // false makes a folder whose tables hold no rows.
  CreateFalakinDataFolder(run.Path(), false);
  TfmDataModule dm;
  TPrintDataModule pm;
  for (TTable* t : {&dm.tbOstan, &dm.tbPlt, &dm.tbDasht, &dm.tbmStation})
    EXPECT_TRUE(t->IsEmpty()) << t->Name;
  // The report tables are opened explicitly, since building the module leaves them closed.
  pm.tbAlgo.Open();
  pm.tbResult.Open();
  EXPECT_TRUE(pm.tbResult.IsEmpty());
  struct stat st {};
  ASSERT_EQ(stat((run / "settings.ini").c_str(), &st), 0);
  // Only the owner may read or write the settings, which hold the table passwords.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FalakinDataFolder, KeepsExistingPasswordsAndNeverOverwritesATable) {
  RunFolder run;
  TTablePasswords mine;
  for (int k = 0; k < 8; ++k)
    mine[k] = "MyOwnPassword0" + std::to_string(k + 1);
  WriteTablePasswords(run / "settings.ini", mine);
  CreateFalakinDataFolder(run.Path(), true);
  EXPECT_EQ(ReadTablePasswords(run / "settings.ini"), mine);
  const auto size = std::filesystem::file_size(run / "Data/2.db");
  // A second make over an existing folder throws. The unchanged size of 2.db and the 3 demo
  // provinces show that nothing was overwritten.
  EXPECT_THROW(CreateFalakinDataFolder(run.Path(), false), EDatabaseError);
  EXPECT_EQ(std::filesystem::file_size(run / "Data/2.db"), size);
  TfmDataModule dm;
  EXPECT_EQ(dm.tbOstan.RecordCount(), 3);
}

TEST(FalakinDataFolder, DemoStationsHoldAPlausibleScrambledYear) {
  RunFolder run;
  CreateFalakinDataFolder(run.Path(), true);
  TfmDataModule dm;
  TPrintDataModule pm;
  pm.tbAlgo.Open();
  pm.tbResult.Open();
  EXPECT_TRUE(pm.tbAlgo.IsEmpty() && pm.tbResult.IsEmpty());
  int stations = 0;
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next(), ++stations) {
      ASSERT_EQ(dm.tbdStation.RecordCount(), 365);
      TStationRecord r;
      int d = 1;
      // Days are stored in order, so the d-th row fills r.Days[d] for d from 1 to 365.
      for (dm.tbdStation.First(); !dm.tbdStation.Eof(); dm.tbdStation.Next(), ++d) {
        TStationDay& v = r.Days[d];
        v.TMax = dm.tbdStation.FieldByName("TMax").AsFloat();
        v.TMin = dm.tbdStation.FieldByName("TMin").AsFloat();
        v.RhMax = dm.tbdStation.FieldByName("RhMax").AsFloat();
        v.RhMin = dm.tbdStation.FieldByName("RhMin").AsFloat();
        v.Wind = dm.tbdStation.FieldByName("Wind").AsFloat();
        v.NN = dm.tbdStation.FieldByName("NN").AsFloat();
        v.EPan = dm.tbdStation.FieldByName("EPan").AsFloat();
        v.Pe = dm.tbdStation.FieldByName("Pe").AsFloat();
      }
      TStationRecord plain;
      UnscrambleStationData(r, plain);
      // Day 1's TMax before and after unscrambling must differ, which shows the stored values are
      // not the plain ones.
      EXPECT_NE(plain.Days[1].TMax, r.Days[1].TMax) << "stored scrambled";
      double rain = 0, summer = 0, winter = 0;
      for (int day = 1; day <= 365; ++day) {
        const TStationDay& v = plain.Days[day];
        ASSERT_GT(v.TMax, v.TMin);
        ASSERT_GE(v.RhMax, v.RhMin);
        ASSERT_TRUE(v.RhMin >= 0 && v.RhMax <= 100);
        ASSERT_TRUE(v.NN > 0 && v.NN < 1);
        ASSERT_TRUE(v.Wind > 0 && v.EPan > 0 && v.Pe >= 0);
        rain += v.Pe;
      }
      for (int day = 110; day < 130; ++day)
        summer += plain.Days[day].TMax;
      for (int day = 290; day < 310; ++day)
        winter += plain.Days[day].TMax;
      // Each window covers 20 days, so summer's TMax must beat winter's by more than 15 per day on
      // average: 20 × 15 = 300 over the window.
      EXPECT_GT(summer, winter + 20 * 15);
      EXPECT_TRUE(rain > 80 && rain < 400) << rain;
    }
  // The outer loop walks every province and the inner one its stations, so 6 is the count across
  // all provinces.
  EXPECT_EQ(stations, 6);
  int plains = 0, crops = 0;
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    for (dm.tbDasht.First(); !dm.tbDasht.Eof(); dm.tbDasht.Next(), ++plains) {
      EXPECT_EQ(dm.tbBaftKhak.RecordCount(), 1);
      EXPECT_GE(dm.tbMoaref.RecordCount(), 1);
      crops += dm.tbPlant.RecordCount();
      for (dm.tbPlant.First(); !dm.tbPlant.Eof(); dm.tbPlant.Next()) {
        // Lookup returns Null when no tbPlt row has the crop's name.
        EXPECT_FALSE(dm.tbPlt.Lookup("Name", dm.tbPlant.FieldValues("Name"), "Name").IsNull())
            << "crop names come from the list";
        const int date = dm.tbPlant.FieldByName("Date").AsInteger();
        // The date is decoded as month × 100 + day, so 1231 is month 12, day 31. Only the ranges
        // 1–12 and 1–31 are checked, not each month's length.
        EXPECT_TRUE(date / 100 >= 1 && date / 100 <= 12 && date % 100 >= 1 && date % 100 <= 31);
      }
    }
  // Plains are counted over every province, and each plain must have exactly one soil row.
  EXPECT_EQ(plains, 5);
  EXPECT_GE(crops, 15);
}
