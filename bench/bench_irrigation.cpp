// links: falakin_planning
// Speed of the irrigation window's OK up to the filled result grid: station
// averaging, reference ET, the balance of a 150-day season and the result
// window's rows, on ten-day periods and on days, over a demo Data folder.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/Irrigate.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/Plist.h"

namespace {

int IndexOf(TByteComboBox* combo, const char* utf8) {
  const std::string name = StripBlanks(fromUnicode(utf8, TextCode::IranSystem));
  for (int i = 0; i < combo->ItemCount(); ++i)
    if (combo->Item(i) == name) return i;
  return -1;
}

// Maize on Varamin: stages 30 + 40 + 50 + 30 = 150 days.
void ChooseMaizeOnVaramin(TfmIrrigation& fm) {
  fm.cmbOstan->SetItemIndex(IndexOf(fm.cmbOstan, "تهران"));
  fm.cmbOstanChange();
  fm.cmbDasht->SetItemIndex(IndexOf(fm.cmbDasht, "ورامین"));
  fm.cmbDashtChange();
  fm.cmbPlant->SetItemIndex(IndexOf(fm.cmbPlant, "ذرت"));
  fm.cmbPlantChange();
}

void BM_IrrigationOkToResultGrid(benchmark::State& state) {
  TfmIrrigation& fm = *fmIrrigation;
  (state.range(0) == 1 ? fm.Periods->RadioButton4 : fm.Periods->RadioButton5)->setChecked(true);
  bool warn = false;
  for (auto _ : state) {
    if (!fm.Compute(warn)) state.SkipWithError("the computation failed");
    benchmark::DoNotOptimize(fmIrrigationResult->ResultPeriodCount);
  }
  state.counters["periods"] = fmIrrigationResult->ResultPeriodCount;
}
BENCHMARK(BM_IrrigationOkToResultGrid)->Arg(1)->Arg(2)->ArgName("period_kind")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir run;
  CreateFalakinDataFolder(run.path().toStdString(), true);
  QDir::setCurrent(run.path());
  fmDataModule = new TfmDataModule;
  fmChart = new TfmChart;
  fmIrrigationResult = new TfmIrrigationResult;
  fmIrrigation = new TfmIrrigation;
  fmIrrigation->SetComputingMode(1, {});
  fmIrrigation->show();
  ChooseMaizeOnVaramin(*fmIrrigation);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  delete fmIrrigation;
  delete fmIrrigationResult;
  delete fmChart;
  delete fmDataModule;
  return 0;
}
