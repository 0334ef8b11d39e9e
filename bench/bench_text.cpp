// links: persian_text
// Speed of the text layer that every grid cell, list item and report label
// passes through.

#include <benchmark/benchmark.h>

#include <string>

#include "persian/text/FontConverter.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"

namespace {

const std::string Name = fromUnicode("کهگیلویه و بویراحمد ۱۲", TextCode::IranSystem);

void BM_DosToBsFarsi(benchmark::State& state) {
  for (auto _ : state) {
    TFontConverter conv;  // created per operation, as the windows do
    benchmark::DoNotOptimize(conv.DosToBsFarsi(Name));
  }
}
BENCHMARK(BM_DosToBsFarsi);

void BM_DrawnTextIranSystem(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawnText(Name, TextCode::IranSystem));
}
BENCHMARK(BM_DrawnTextIranSystem);

void BM_FromUnicode(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(fromUnicode("کهگیلویه و بویراحمد ۱۲", TextCode::BsFarsi));
}
BENCHMARK(BM_FromUnicode);

void BM_PersianSortKey(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(PersianSortKey(Name));
}
BENCHMARK(BM_PersianSortKey);

void BM_FloatToPersianText(benchmark::State& state) {
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToPersianText(x));
    x += 0.01;
  }
}
BENCHMARK(BM_FloatToPersianText);

}  // namespace
