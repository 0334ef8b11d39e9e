#include "falakin/reference/StationStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "falakin/data/Func.h"
#include "falakin/reference/AppendGuard.h"
#include "tests/falakin/reference/ReferenceFolder.h"

namespace {

TStationRecord SampleStation(int ostCode, const char* name) {
  TStationRecord r;
  r.Name = Fa(name);
  r.Height = -28;
  r.Tol = 5130;
  r.Arz = 3560;
  r.OstCode = ostCode;
  for (int d = 1; d <= DaysInYear; ++d) {
    TStationDay& v = r.Days[static_cast<size_t>(d)];
    v = {d * 0.01, d * 0.02, 10.0 + d % 50, 60.0 + d % 30, 2.5, 0.7, 4.5, d % 9 == 0 ? 3.2 : 0.0};
  }
  return r;
}

int StationRows(TfmDataModule& dm) {
  // Every station of every province, and every daily row.
  int heads = 0;
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    heads += dm.tbmStation.RecordCount();
  return heads;
}

TEST(StationStore, AppendedStationReadsBackWithItsYear) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  TStationRecord plain = SampleStation(tehran, "ورامین");
  TStationRecord stored;
  ScrambleStationData(plain, stored);
  const int32_t code = AppendStation(dm, stored);

  auto next = folder.Reopen();
  TStationRecord back;
  ASSERT_EQ(ReadStoredStation(*next, tehran, code, back), TStationRead::Ok);
  EXPECT_EQ(next->tbmStation.FieldByName("eName").AsString(), PersianSortKey(plain.Name));
  EXPECT_FALSE(next->tbmStation.FieldByName("Visible").AsBoolean());
  EXPECT_EQ(next->tbmStation.FieldByName("OstCode").AsInteger(), tehran);
  UnscrambleStationData(back, back);
  EXPECT_EQ(back.Name, plain.Name);
  EXPECT_EQ(back.Height, -28);
  EXPECT_EQ(back.Tol, 5130);
  EXPECT_EQ(back.Arz, 3560);
  for (int d : {1, 2, 180, 365}) {
    EXPECT_NEAR(back.Days[d].TMin, plain.Days[d].TMin, 1e-9) << d;
    EXPECT_NEAR(back.Days[d].TMax, plain.Days[d].TMax, 1e-9) << d;
    EXPECT_NEAR(back.Days[d].Pe, plain.Days[d].Pe, 1e-9) << d;
    EXPECT_NEAR(back.Days[d].EPan, plain.Days[d].EPan, 1e-9) << d;
  }
}

TEST(StationStore, FailureHalfWayStoresNothingAndTheTablesStayUsable) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  const int before = StationRows(dm);
  TStationRecord stored;
  ScrambleStationData(SampleStation(tehran, "ورامین"), stored);

  auto flush = dm.tbdStation.AfterPost;
  FailAfterPosts(dm.tbdStation, 180);
  EXPECT_THROW(AppendStation(dm, stored), EDatabaseError);
  dm.tbdStation.AfterPost = flush;

  EXPECT_EQ(StationRows(dm), before);
  auto next = folder.Reopen();
  EXPECT_EQ(StationRows(*next), before) << "nothing of the failed save on disk";
  for (next->tbOstan.First(); !next->tbOstan.Eof(); next->tbOstan.Next())
    for (next->tbmStation.First(); !next->tbmStation.Eof(); next->tbmStation.Next())
      EXPECT_EQ(next->tbdStation.RecordCount(), DaysInYear);

  // The same save goes through once the table works again.
  const int32_t code = AppendStation(dm, stored);
  TStationRecord back;
  EXPECT_EQ(ReadStoredStation(dm, tehran, code, back), TStationRead::Ok);
}

TEST(StationStore, FailureWhoseTablesCannotBePutBackSaysSo) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  TStationRecord stored;
  ScrambleStationData(SampleStation(OstCodeOf(dm, "تهران"), "ورامین"), stored);
  const std::string days = dm.tbdStation.FileName();
  dm.tbdStation.AfterPost = [days](TDataSet*) {
    std::filesystem::remove(days);
    throw EDatabaseError("the Data folder is gone");
  };
  EXPECT_THROW(AppendStation(dm, stored), ERestoreError);
}

TEST(StationStore, StationWithoutAFullYearIsReportedNotRead) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  // A station left short by an earlier program's failed save.
  const int code = AppendBareStation(dm, "ناقص", tehran);
  for (int d = 0; d < 40; ++d) {
    dm.tbdStation.Append();
    dm.tbdStation.FieldByName("StCode") = Variant(code);
    dm.tbdStation.Post();
  }
  TStationRecord r;
  r.Name = "unchanged";
  EXPECT_EQ(ReadStoredStation(dm, tehran, code, r), TStationRead::WrongDayCount);
  EXPECT_EQ(r.Name, "unchanged");
  EXPECT_EQ(ReadStoredStation(dm, tehran, 99999, r), TStationRead::NotFound);
}

}  // namespace
