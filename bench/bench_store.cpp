// links: falakin_data
// The store's speed as a user meets it: opening the demo Data folder,
// opening a folder of 500 stations (182,500 daily rows), saving one
// station the way the station editor does (1 + 365 posts in one batch), the
// same after another program saved one, walking every station with its days
// at rest and while another program saves, and one row posted on its own,
// as the report tables are filled. The save after another's and the walks
// are measured at 500 stations and at 5,000 (1,825,000 daily rows, near
// what the daily table holds).
// The large folder is also opened by a fresh process, as a user's first
// open finds it: nothing of the tables in its memory yet.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "tests/falakin/data/YearStation.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

constexpr const char* kFirstOpenVariable = "BENCH_STORE_FIRST_OPEN";

// The fresh process: opens the folder named by the variable, writes the
// nanoseconds it took and leaves before the benchmarks start.
const bool firstOpenChild = [] {
  const char* dir = std::getenv(kFirstOpenVariable);
  if (!dir) return false;
  std::filesystem::current_path(dir);
  const auto start = std::chrono::steady_clock::now();
  long long rows = 0;
  {
    TfmDataModule dm;
    rows = dm.tbdStation.RecordCount();
  }
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
  std::printf("%lld %lld\n", static_cast<long long>(ns.count()), rows);
  std::fflush(stdout);
  std::_Exit(0);
}();

// The folders made for the run, removed when it ends; the 500-station one
// is some 40 MB.
std::vector<std::unique_ptr<TempFolder>> made;

std::string NewFolder(const char* name) {
  made.push_back(std::make_unique<TempFolder>(name));
  return made.back()->Path();
}

const std::string& DemoFolder() {
  static const std::string dir = [] {
    std::string d = NewFolder("bench-demo");
    CreateFalakinDataFolder(d, true);
    return d;
  }();
  return dir;
}

// Ten provinces of a tenth of the stations each, filled straight into the
// files with one flush at the end, as a made folder would be.
const std::string& LargeFolder(int stations = 500) {
  static std::map<int, std::string> folders;
  if (auto found = folders.find(stations); found != folders.end()) return found->second;
  const std::string& dir = folders[stations] = [stations] {
    std::string d = NewFolder(("bench-" + std::to_string(stations)).c_str());
    CreateFalakinDataFolder(d, false);
    std::filesystem::current_path(d);
    {
      TfmDataModule dm;
      for (int p = 0; p < 10; ++p) {
        dm.tbOstan.Append();
        dm.tbOstan.FieldByName("Name") = "P" + std::to_string(p);
        dm.tbOstan.FieldByName("CName") = "P" + std::to_string(p);
        dm.tbOstan.Post();
      }
    }
    auto any = [](uint32_t) { return true; };
    auto heads = TParadoxFile::Open(d + "/Data/1.db", true, any);
    auto days = TParadoxFile::Open(d + "/Data/2.db", true, any);
    auto put = [](TParadoxFile& f, std::vector<char>& row, const char* field, const Variant& v) {
      for (size_t i = 0; i < f.Fields().size(); ++i)
        if (f.Fields()[i].Name == field) EncodeParadoxField(row.data() + f.FieldOffsets()[i], f.Fields()[i], v);
    };
    const char* reals[] = {"TMax", "TMin", "RhMax", "RhMin", "Wind", "NN", "EPan", "Pe"};
    for (int s = 1; s <= stations; ++s) {
      std::vector<char> h(static_cast<size_t>(heads->RecordSize()), 0);
      put(*heads, h, "Name", "S" + std::to_string(s));
      put(*heads, h, "eName", "S" + std::to_string(s));
      put(*heads, h, "OstCode", (s - 1) % 10 + 1);
      put(*heads, h, "Tol", 5130);
      put(*heads, h, "Arz", 3541);
      put(*heads, h, "Height", 1000 + s);
      put(*heads, h, "Visible", false);
      heads->Append(h.data(), false);
      for (int day = 1; day <= 365; ++day) {
        std::vector<char> r(static_cast<size_t>(days->RecordSize()), 0);
        put(*days, r, "StCode", s);
        for (const char* f : reals)
          put(*days, r, f, day * 0.1);
        days->Append(r.data(), false);
      }
    }
    heads->Flush();
    days->Flush();
    return d;
  }();
  return dir;
}

void BM_OpenDemoFolder(benchmark::State& state) {
  std::filesystem::current_path(DemoFolder());
  for (auto _ : state) {
    TfmDataModule dm;
    benchmark::DoNotOptimize(dm.tbdStation.RecordCount());
  }
}
BENCHMARK(BM_OpenDemoFolder)->Unit(benchmark::kMillisecond);

void BM_Open500StationFolder(benchmark::State& state) {
  std::filesystem::current_path(LargeFolder());
  for (auto _ : state) {
    TfmDataModule dm;
    benchmark::DoNotOptimize(dm.tbdStation.RecordCount());
  }
}
BENCHMARK(BM_Open500StationFolder)->Unit(benchmark::kMillisecond);

// Time of the open alone, measured inside a new process of this program.
void BM_FirstOpen500StationFolder(benchmark::State& state) {
  const std::string dir = LargeFolder();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    env.emplace_back(*e);
  env.push_back(std::string(kFirstOpenVariable) + "=" + dir);
  std::vector<char*> envp;
  for (std::string& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  for (auto _ : state) {
    int out[2];
    if (::pipe(out) != 0) state.SkipWithError("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string arg0 = self;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char text[64] = {};
    ssize_t n = rc == 0 ? ::read(out[0], text, sizeof text - 1) : -1;
    ::close(out[0]);
    int status = 0;
    if (rc == 0) ::waitpid(pid, &status, 0);
    long long ns = 0;
    if (n <= 0 || std::sscanf(text, "%lld", &ns) != 1) {
      state.SkipWithError("the fresh process did not report");
      break;
    }
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
}
BENCHMARK(BM_FirstOpen500StationFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void SaveStation(TfmDataModule& dm, const std::string& name) {
  dm.tbOstan.First();
  SaveYearStation(dm, name);
}

void BM_SaveOneStationInto500(benchmark::State& state) {
  std::filesystem::current_path(LargeFolder());
  TfmDataModule dm;
  int n = 0;
  for (auto _ : state)
    SaveStation(dm, "New" + std::to_string(++n));
}
BENCHMARK(BM_SaveOneStationInto500)->Unit(benchmark::kMillisecond)->Iterations(5);

// Another program saved a station since this one last read the tables:
// the save takes in the other's rows first. The other program is a second
// data module on its own views of the files; its save is not timed.
void BM_SaveOneStationAfterAnotherProgramsSave(benchmark::State& state) {
  std::filesystem::current_path(LargeFolder(static_cast<int>(state.range(0))));
  TfmDataModule dm, other;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SaveStation(other, "Other" + std::to_string(++n));
    state.ResumeTiming();
    SaveStation(dm, "After" + std::to_string(n));
  }
}
BENCHMARK(BM_SaveOneStationAfterAnotherProgramsSave)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Every station in turn with its year of days, as a planner pages through
// them; between moves the other program saves a station every `every`
// moves (0: never), untimed. Each move takes in what was saved since.
void WalkStations(benchmark::State& state, int every) {
  std::filesystem::current_path(LargeFolder(static_cast<int>(state.range(0))));
  TfmDataModule dm, other;
  int saved = 0;
  for (auto _ : state) {
    double sum = 0;
    int moves = 0;
    for (dm.tbmStation.First(); !dm.tbmStation.Eof(); dm.tbmStation.Next()) {
      for (dm.tbdStation.First(); !dm.tbdStation.Eof(); dm.tbdStation.Next())
        sum += dm.tbdStation.FieldByName("TMax").AsFloat();
      if (every > 0 && ++moves % every == 0) {
        state.PauseTiming();
        SaveStation(other, "Walked" + std::to_string(++saved));
        state.ResumeTiming();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_WalkStationsAtRest(benchmark::State& state) { WalkStations(state, 0); }
BENCHMARK(BM_WalkStationsAtRest)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A save every 100 moves: 50 saves in a walk of 5,000 stations, which
// keeps the daily table clear of its limit over the run.
void BM_WalkStationsWhileAnotherSaves(benchmark::State& state) { WalkStations(state, 100); }
BENCHMARK(BM_WalkStationsWhileAnotherSaves)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A single post reaches the disk before it returns, journaled on its own.
void BM_PostOneRowAlone(benchmark::State& state) {
  std::filesystem::current_path(DemoFolder());
  TfmDataModule dm;
  for (auto _ : state) {
    dm.tbdStation.Append();
    dm.tbdStation.FieldByName("StCode") = 1;
    dm.tbdStation.FieldByName("TMax") = 20.5;
    dm.tbdStation.Post();
  }
}
BENCHMARK(BM_PostOneRowAlone)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
