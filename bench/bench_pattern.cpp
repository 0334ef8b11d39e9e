// links: falakin_planning falakin_frame
// Speed of the cropping-pattern window: a pattern of twenty crops on ten-day
// periods, from OK (the checks, the climate of the plain's stations, the
// reference ET, twenty balances and their sums) to the filled result grid.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/PrintDM.h"
#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/Pattern.h"
#include "falakin/planning/PeriodChoice.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/PtrnRslt.h"
#include "falakin/planning/SpinEdit.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_list.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int Crops = 20;

// A demo folder whose first plain has twenty crops, and the pattern window
// with all of them at 5 % each.
class TPatternBench {
 public:
  TPatternBench() : run_("falakin-bench") {
    CreateFalakinDataFolder(run_.Path(), true);
    module_ = std::make_unique<TfmDataModule>();
    fmDataModule = module_.get();
    AddCrops();
    PrintDataModule = new TPrintDataModule;
    fmChart = new TfmChart;
    fmAddPattern = new TfmAddPattern;
    fmPatternResult = new TfmPatternResult;
    fmPatternPrint = new TfmPatternPrint;
    fmPattern = new TfmPattern;
    fmPattern->show();
    fmPattern->Periods->RadioButton4->setChecked(true);
    for (int i = 0; i < Crops; ++i) {
      fmPattern->lbxPlant->SetItemIndex(0);
      QTimer::singleShot(0, [] {
        fmAddPattern->spnedtPercent->setText(QStringLiteral("5"));
        fmAddPattern->cmbAbiari->setCurrentIndex(2);
        fmAddPattern->btnOKClick();
      });
      fmPattern->btnAddClick();
    }
  }

 private:
  // Twenty crops for the first plain of the first province, planted through
  // the year.
  void AddCrops() {
    TTable& plant = fmDataModule->tbPlant;
    plant.First();
    const std::vector<std::string> fields = {"ARoshd",     "BRoshd",   "CRoshd",   "DRoshd",  "FirstZarib",
                                             "MidleZarib", "EndZarib", "Height",   "FRishe",  "SRishe",
                                             "TShori",     "HShori",   "AmalKard", "Takhlieh"};
    std::vector<Variant> model;
    for (const std::string& f : fields)
      model.push_back(plant.FieldByName(f).Value());
    const int dstCode = plant.FieldByName("DstCode").AsInteger();
    for (int n = plant.RecordCount(); n < Crops; ++n) {
      plant.Append();
      plant.FieldByName("DstCode") = Variant(dstCode);
      plant.FieldByName("Name") = Variant(ToIranSystemText("GIAH" + std::to_string(100 + n)));
      plant.FieldByName("Date") = Variant((n % 12 + 1) * 100 + 1 + n % 20);
      for (std::size_t f = 0; f < fields.size(); ++f)
        plant.FieldByName(fields[f]) = model[f];
      plant.Post();
    }
  }

  RunFolder run_;
  std::unique_ptr<TfmDataModule> module_;
};

void BM_PatternOkToResultGrid(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench_pattern";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  static TPatternBench bench;
  if (fmPattern->tmplbxPlantstg->count() != Crops) {
    state.SkipWithError("the pattern did not get its twenty crops");
    return;
  }
  for (auto _ : state) {
    fmPattern->ComputePattern();
    fmPatternResult->FormShow();
    benchmark::DoNotOptimize(fmPatternResult);
  }
}
BENCHMARK(BM_PatternOkToResultGrid)->Unit(benchmark::kMillisecond);

}  // namespace
