/*
 * Tests storing a station's head row and its 365 daily rows through the data module's tables. A
 * record is scrambled, appended with AppendStation, reopened from disk, read with
 * ReadStoredStation and unscrambled. The tests check that a failure part way, a failure that
 * leaves a table replaced or not restorable, and a process killed at a random moment each leave
 * either the old set of stations or the new one whole. ReadStoredStation reports a station whose
 * day count is not a full year without touching the caller's record.
 */
#include "falakin/reference/StationStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "falakin/data/Func.h"
#include "falakin/reference/AppendGuard.h"
#include "tests/falakin/reference/ReferenceFolder.h"
#include "tests/support/KilledAtStep.h"

namespace {

// Days are filled from index 1 to DaysInYear. Values vary with the day so a misplaced row would
// show. The last field is non-zero only on every ninth day.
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

// Passed to TParadoxFile::Open as the predicate; it answers true for every value.
bool Any(uint32_t) { return true; }

// Sums tbmStation's count once per tbOstan row, so it counts station heads across all provinces.
// It moves both tables' cursors.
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
  // The province code is looked up by its stored name and reused for both the save and the read.
  const int tehran = OstCodeOf(dm, "تهران");
  TStationRecord plain = SampleStation(tehran, "ورامین");
  TStationRecord stored;
  ScrambleStationData(plain, stored);
  const int32_t code = AppendStation(dm, stored);

  auto next = folder.Reopen();
  TStationRecord back;
  ASSERT_EQ(ReadStoredStation(*next, tehran, code, back), TStationRead::Ok);
  // The stored sort key is built from the unscrambled name. A new station is appended hidden.
  EXPECT_EQ(next->tbmStation.FieldByName("eName").AsString(), PersianSortKey(plain.Name));
  EXPECT_FALSE(next->tbmStation.FieldByName("Visible").AsBoolean());
  EXPECT_EQ(next->tbmStation.FieldByName("OstCode").AsInteger(), tehran);
  UnscrambleStationData(back, back);
  EXPECT_EQ(back.Name, plain.Name);
  EXPECT_EQ(back.Height, -28);
  EXPECT_EQ(back.Tol, 5130);
  EXPECT_EQ(back.Arz, 3560);
  // Days 1, 2, 180 and 365 cover both ends of the year. EXPECT_NEAR allows for storage rounding
  // after the scramble round trip.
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

  // FailAfterPosts replaces the days table's AfterPost, so the original handler is kept and put
  // back before anything else uses the table.
  auto flush = dm.tbdStation.AfterPost;
  FailAfterPosts(dm.tbdStation, 180);
  EXPECT_THROW(AppendStation(dm, stored), EDatabaseError);
  dm.tbdStation.AfterPost = flush;

  EXPECT_EQ(StationRows(dm), before);
  auto next = folder.Reopen();
  EXPECT_EQ(StationRows(*next), before) << "nothing of the failed save on disk";
  // Every remaining station on disk must still have a full year of day rows after the rollback.
  for (next->tbOstan.First(); !next->tbOstan.Eof(); next->tbOstan.Next())
    for (next->tbmStation.First(); !next->tbmStation.Eof(); next->tbmStation.Next())
      EXPECT_EQ(next->tbdStation.RecordCount(), DaysInYear);

  // The same save goes through once the table works again.
  const int32_t code = AppendStation(dm, stored);
  TStationRecord back;
  EXPECT_EQ(ReadStoredStation(dm, tehran, code, back), TStationRead::Ok);
}

// A failed save whose tables could not be put back says so, since what they
// hold is not known; one that met its days table taken away (removed, or
// another file renamed over it) wrote into no file the folder names, every
// table it wrote on is back, and it says the table was replaced.
TEST(StationStore, AFailedSaveTellsWhetherItsTablesAreBack) {
  enum class TEnd { Restored, NotRestored, Replaced, Other };
  const struct {
    const char* what;
    TEnd expected;
  } cases[] = {
      {"the days table removed during the save", TEnd::Replaced},
      {"a table write failing, and putting the tables back too", TEnd::NotRestored},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TReferenceFolder folder;
    TfmDataModule& dm = folder.Module();
    // Opens the head table's file directly on each call, so the count reflects what is on disk,
    // not the module's cached view.
    auto heads = [&dm] { return TParadoxFile::Open(dm.tbmStation.FileName(), false, Any)->RecordCount(); };
    const int before = heads();
    TStationRecord stored;
    ScrambleStationData(SampleStation(OstCodeOf(dm, "تهران"), "ورامین"), stored);
    const std::string days = dm.tbdStation.FileName();
    auto flush = dm.tbdStation.AfterPost;
    if (c.expected == TEnd::Replaced)
      dm.tbdStation.AfterPost = [flush, days](TDataSet* d) {
        flush(d);
        std::filesystem::remove(days);
      };
    TEnd end = TEnd::Restored;
    {
      // The failing-writes scope ends before AfterPost is restored and the heads are counted, so
      // those steps run on working tables.
      TTableWritesFailing failing(c.expected == TEnd::NotRestored ? 1 : 0, EIO, true);
      try {
        AppendStation(dm, stored);
      } catch (const ERestoreError&) {
        end = TEnd::NotRestored;
      } catch (const ETableReplaced&) {
        end = TEnd::Replaced;
      } catch (const std::exception&) {
        end = TEnd::Other;
      }
    }
    dm.tbdStation.AfterPost = flush;
    EXPECT_EQ(end, c.expected);
    EXPECT_EQ(heads(), before) << "nothing of the failed save in the folder";
  }
}

// Every station of the folder whole, and no daily row without its station.
void ExpectWholeStations(TfmDataModule& dm, int heads) {
  EXPECT_EQ(StationRows(dm), heads);
  for (dm.tbOstan.First(); !dm.tbOstan.Eof(); dm.tbOstan.Next())
    for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next())
      EXPECT_EQ(dm.tbdStation.RecordCount(), DaysInYear) << dm.tbmStation.FieldByName("StCode").AsInteger();
  // One row count for the whole days file: heads times DaysInYear proves no day row exists without
  // its station.
  auto days = TParadoxFile::Open(dm.tbdStation.FileName(), false, [](uint32_t) { return true; });
  EXPECT_EQ(days->RecordCount(), heads * DaysInYear);
}

TEST(StationStore, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewStationWhole) {
  TReferenceFolder folder;
  const int tehran = OstCodeOf(folder.Module(), "تهران");
  TStationRecord stored;
  ScrambleStationData(SampleStation(tehran, "ورامین"), stored);
  int heads = StationRows(folder.Module());

  // The save runs in a child process that tells the parent, through a pipe,
  // when it starts; the parent kills it a random time later.
  auto run = [&](std::chrono::microseconds killAfter) {
    // The child writes one byte only after its own data module is open. The parent's clock
    // therefore starts when the save begins, not when the child is created.
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      TfmDataModule dm;
      ::write(ready[1], "s", 1);
      // _exit ends the child without running the parent's exit handlers or test teardown in the
      // copied process.
      AppendStation(dm, stored);
      ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ::read(ready[0], &c, 1);
    ::close(ready[0]);
    const auto start = std::chrono::steady_clock::now();
    // A negative delay means no kill, which gives the length of an undisturbed save.
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  };

  // A save left alone, to know how long one takes here.
  const auto whole = run(std::chrono::microseconds(-1));
  ++heads;
  ExpectWholeStations(*folder.Reopen(), heads);

  std::mt19937 random(17);
  // Kill moments range up to 1.25 times an undisturbed save, so some runs end before the kill and
  // count as saved. The fixed seed 17 repeats the same moments on every run.
  std::uniform_int_distribution<long> moment(0, whole.count() * 5 / 4);
  int killed = 0, saved = 0;
  for (int i = 0; i < 60; ++i) {
    run(std::chrono::microseconds(moment(random)));
    auto dm = folder.Reopen();
    const int now = StationRows(*dm);
    // A killed save may add at most one station. Adopting the new count lets the next run build on
    // whatever this one left.
    ASSERT_TRUE(now == heads || now == heads + 1) << "run " << i << ": " << now << " stations after " << heads;
    now == heads ? ++killed : ++saved;
    heads = now;
    ExpectWholeStations(*dm, heads);
    // After reopening, no journal file may remain in the Data folder.
    ASSERT_FALSE(std::filesystem::exists(TParadoxJournal::PathIn(folder.Path() + "/Data")));
  }
  // Both outcomes must have occurred, or the loop did not really test an interrupted save.
  EXPECT_GT(killed, 0);
  EXPECT_GT(saved, 0);
}

TEST(StationStore, StationWithoutAFullYearIsReportedNotRead) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  const int tehran = OstCodeOf(dm, "تهران");
  // A station left short by an earlier program's failed save.
  const int code = AppendBareStation(dm, "ناقص", tehran);
  // Forty bare day rows carrying only StCode leave the station short of DaysInYear.
  for (int d = 0; d < 40; ++d) {
    dm.tbdStation.Append();
    dm.tbdStation.FieldByName("StCode") = Variant(code);
    dm.tbdStation.Post();
  }
  TStationRecord r;
  r.Name = "unchanged";
  // The read refuses before writing, so the record keeps its marker name.
  EXPECT_EQ(ReadStoredStation(dm, tehran, code, r), TStationRead::WrongDayCount);
  EXPECT_EQ(r.Name, "unchanged");
  EXPECT_EQ(ReadStoredStation(dm, tehran, 99999, r), TStationRead::NotFound);
}

}  // namespace
