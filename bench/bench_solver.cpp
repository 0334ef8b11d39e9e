// links: falakin_solver
// One optimal-pattern solve as the window makes it: 20 crops over the 36
// ten-day periods, model file written, read back and parsed by the solver
// library, the linear program solved, work files deleted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "falakin/solver/LingoSolver.h"
#include "tests/support/TempFolder.h"

namespace {

void BM_SolveCroppingModel20x36(benchmark::State& state) {
  const int n = 20;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  TDoubles PRICE(n + 1, 0), L(n + 2, 0), U(n + 2, 0), WA(37, 0), WN(36 * n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    PRICE[i] = std::round(50 + 450 * unit(random));
    L[i] = 0.01 * std::round(3 * unit(random));
    U[i] = 0.05 + 0.01 * std::round(30 * unit(random));
    L[n + 1] += L[i];
    U[n + 1] += U[i];
    // A season of 10 to 20 periods starting anywhere in the year.
    const int start = static_cast<int>(36 * unit(random));
    const int length = 10 + static_cast<int>(10 * unit(random));
    for (int k = 0; k < length; ++k) {
      const int j = (start + k) % 36 + 1;
      WN[36 * (i - 1) + j] = 10 * std::round(100 * 60 * unit(random) / 70);
    }
  }
  for (int j = 1; j <= 36; ++j)
    WA[j] = 1e6 + std::round(2e6 * unit(random));

  RunFolder run("bench-solver");
  double h = 0;
  TDoubles X;
  std::string message;
  for (auto _ : state) {
    const bool ok = SolveCroppingModel(PRICE, L, U, WA, WN, h, X, message);
    if (!ok) state.SkipWithError("solve failed");
    benchmark::DoNotOptimize(h);
  }
  state.counters["hectares"] = h;
}
BENCHMARK(BM_SolveCroppingModel20x36)->Unit(benchmark::kMillisecond);

}  // namespace
