/*
 * Checks that a plain appended by AppendDasht, with its soil values, stations and crops, reads
 * back whole through a second data module opened over the same folder, so the values come from the
 * files and not from the first module's state. A second test makes a crop post fail part-way
 * through the append and checks that no row of the plain, in any table, is left on disk. It then
 * checks that the same append succeeds once the post hook is restored.
 */
#include "falakin/reference/DashtStore.h"

#include <gtest/gtest.h>

#include "tests/falakin/reference/ReferenceFolder.h"

namespace {

// Builds the record with two crops: corn is a copy of wheat with its name and date changed, and it
// is listed first, so Crops[1] being wheat shows that the order is kept.
TDashtRecord SamplePlain(int ostCode) {
  TDashtRecord p;
  p.OstCode = ostCode;
  p.Name = Fa("دماوند");
  p.HozehAbriz = Fa("دریاچه نمک");
  p.Eghlim = 2;
  p.Goal = 75;
  p.Mojod = 40;
  p.BftCode = 6;
  p.ZRotobat = 0.33;
  p.PRotobat = 0.2;
  p.KhRotobat = 50;
  p.Stations = {Fa("کرج"), Fa("مهرآباد")};
  TDashtCrop wheat;
  wheat.Name = Fa("گندم");
  wheat.Date = 1205;
  wheat.ARoshd = 30, wheat.BRoshd = 140, wheat.CRoshd = 40, wheat.DRoshd = 30;
  wheat.FirstZarib = 0.15, wheat.MidleZarib = 1.1, wheat.EndZarib = 0.25, wheat.Height = 1.26;
  wheat.FRishe = 20.5, wheat.SRishe = 150, wheat.TShori = 6, wheat.HShori = 1.05;
  wheat.AmalKard = 7.1, wheat.Takhlieh = 55;
  TDashtCrop corn = wheat;
  corn.Name = Fa("ذرت");
  corn.Date = 215;
  p.Crops = {corn, wheat};
  return p;
}

// Counts rows by walking the table; with a master source set, only the detail rows of the current
// master row are counted.
int Rows(TTable& t) {
  int n = 0;
  for (t.First(); !t.Eof(); t.Next())
    ++n;
  return n;
}

TEST(DashtStore, AppendedPlainReadsBackThroughAFreshModule) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  const TDashtRecord plain = SamplePlain(tehran);
  const int32_t code = AppendDasht(dm, plain);

  auto next = folder.Reopen();
  TDashtRecord back;
  ASSERT_TRUE(ReadStoredDasht(*next, tehran, code, back));
  EXPECT_EQ(back.Name, plain.Name);
  EXPECT_EQ(back.HozehAbriz, plain.HozehAbriz);
  EXPECT_EQ(back.Eghlim, 2);
  EXPECT_DOUBLE_EQ(back.Goal, 75);
  EXPECT_DOUBLE_EQ(back.Mojod, 40);
  EXPECT_EQ(back.BftCode, 6);
  EXPECT_DOUBLE_EQ(back.ZRotobat, 0.33);
  EXPECT_DOUBLE_EQ(back.KhRotobat, 50);
  EXPECT_EQ(back.Stations, plain.Stations);
  ASSERT_EQ(back.Crops.size(), 2u);
  EXPECT_EQ(back.Crops[1].Name, Fa("گندم"));
  EXPECT_EQ(back.Crops[1].Date, 1205);
  EXPECT_EQ(back.Crops[1].BRoshd, 140);
  EXPECT_DOUBLE_EQ(back.Crops[1].Height, 1.26);
  EXPECT_DOUBLE_EQ(back.Crops[1].FRishe, 20.5);
  // The soil table holds one row for the plain that was read back.
  EXPECT_EQ(next->tbBaftKhak.RecordCount(), 1);
}

TEST(DashtStore, FailureHalfWayStoresNoPartOfThePlain) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  const int plainsBefore = dm.tbDasht.RecordCount();

  // The hook is saved and put back, so the later AppendDasht posts normally.
  auto flush = dm.tbPlant.AfterPost;
  FailAfterPosts(dm.tbPlant, 1);  // the second crop fails
  EXPECT_THROW(AppendDasht(dm, SamplePlain(tehran)), EDatabaseError);
  dm.tbPlant.AfterPost = flush;

  auto next = folder.Reopen();
  // Locates Tehran so that tbDasht, as its detail, counts Tehran's plains.
  next->tbOstan.Locate("OstCode", Variant(tehran));
  EXPECT_EQ(next->tbDasht.RecordCount(), plainsBefore);
  // No soil, station or crop rows without a plain: every detail row belongs
  // to a plain that exists.
  int details = 0;
  // Sums the detail rows reachable through every province and plain.
  for (next->tbOstan.First(); !next->tbOstan.Eof(); next->tbOstan.Next())
    for (next->tbDasht.First(); !next->tbDasht.Eof(); next->tbDasht.Next())
      details += Rows(next->tbBaftKhak) + Rows(next->tbMoaref) + Rows(next->tbPlant);
  auto whole = folder.Reopen();
  int all = 0;
  for (TTable* t : {&whole->tbBaftKhak, &whole->tbMoaref, &whole->tbPlant}) {
    // With no master, every row counts, so an equal total means there is no row without a plain.
    t->SetMasterSource(nullptr);
    all += Rows(*t);
  }
  EXPECT_EQ(details, all);

  // With the hook restored, the same append succeeds and stores both crops.
  const int32_t code = AppendDasht(dm, SamplePlain(tehran));
  TDashtRecord back;
  EXPECT_TRUE(ReadStoredDasht(dm, tehran, code, back));
  EXPECT_EQ(back.Crops.size(), 2u);
}

}  // namespace
