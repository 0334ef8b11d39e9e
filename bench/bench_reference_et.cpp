// links: falakin_planning
// Speed of the reference-ET window's computation up to the filled result
// grid: the chosen stations averaged, the 365 daily values of each method and
// the first month written into the result window, over a demo Data folder.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/NA_Marja.h"
#include "falakin/planning/TabkRslt.h"
#include "persian/widgets/Plist.h"

namespace {

void BM_ReferenceEtToResultGrid(benchmark::State& state) {
  TfmNiazAbiGiahMarja& fm = *fmNiazAbiGiahMarja;
  fm.cmbMethod->SetItemIndex(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    fm.ComputeIntoResultWindow();
    benchmark::DoNotOptimize(fmTabkhirResult->DailyET0);
  }
}
BENCHMARK(BM_ReferenceEtToResultGrid)->DenseRange(0, 3)->ArgName("method")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir run;
  CreateFalakinDataFolder(run.path().toStdString(), true);
  QDir::setCurrent(run.path());
  fmDataModule = new TfmDataModule;
  fmChart = new TfmChart;
  fmTabkhirResult = new TfmTabkhirResult;
  fmNiazAbiGiahMarja = new TfmNiazAbiGiahMarja;
  fmNiazAbiGiahMarja->show();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  delete fmNiazAbiGiahMarja;
  delete fmTabkhirResult;
  delete fmChart;
  delete fmDataModule;
  return 0;
}
