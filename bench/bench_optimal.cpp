// links: falakin_planning
// One optimal-pattern solve of 20 crops as a planner starts it: from the
// solve button to the filled result grid (the site's climate and reference
// ET, 20 soil-water balances, the model file, the solver library, the fill),
// over a demo Data folder whose first plain is given 20 more crops.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/PrintDM.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/OptimalPattern.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "tests/support/TempFolder.h"

namespace {

// Closes the result window as soon as it shows, so the solve returns.
class CloseOnShow : public QObject {
 protected:
  // Returns false so the Show event still reaches the window. The reject call is queued, so it
  // runs from the event loop after the show has finished; that ends the result window and lets the
  // solve started by the OK click return.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) QMetaObject::invokeMethod(watched, "reject", Qt::QueuedConnection);
    return false;
  }
};

// Finds the province by its sort key, then its plain by name, and appends count plants under that
// plain's DstCode. Stage lengths grow with i: i = 0 gives 20 + 30 + 40 + 20 = 110 days and i = 19
// gives 148. Dates spread as 101 + 100·(i % 10) + i, so i = 3 gives 404 and i = 12 gives 313.
void AddCrops(TfmDataModule& dm, int count) {
  const std::string province = StripBlanks(fromUnicode("اصفهان", TextCode::IranSystem));
  dm.tbOstan.FindKey({Variant(PersianSortKey(province))});
  dm.tbDasht.Locate("Name", Variant(StripBlanks(fromUnicode("برخوار", TextCode::IranSystem))));
  const int dstCode = dm.tbDasht.FieldByName("DstCode").AsInteger();
  for (int i = 0; i < count; ++i) {
    dm.tbPlant.Append();
    dm.tbPlant.FieldByName("DstCode") = Variant(dstCode);
    dm.tbPlant.FieldByName("Name") = Variant(fromUnicode("گیاه" + std::to_string(10 + i), TextCode::IranSystem));
    dm.tbPlant.FieldByName("Date") = Variant(101 + 100 * (i % 10) + i);
    for (auto [field, v] : {std::pair{"ARoshd", 20 + i}, {"BRoshd", 30 + i}, {"CRoshd", 40}, {"DRoshd", 20}})
      dm.tbPlant.FieldByName(field) = Variant(v);
    for (auto [field, v] : {std::pair{"FirstZarib", 0.15},
                            {"MidleZarib", 1.1},
                            {"EndZarib", 0.4},
                            {"Height", 80.0},
                            {"FRishe", 20.0},
                            {"SRishe", 120.0},
                            {"TShori", 5.0},
                            {"HShori", 1.0},
                            {"AmalKard", 6.0},
                            {"Takhlieh", 50.0}})
      dm.tbPlant.FieldByName(field) = Variant(v);
    dm.tbPlant.Post();
  }
}

// All setup happens outside the timed loop. The globals point at stack objects and heap forms, so
// they must be nulled at the end, before dm and print go out of scope.
void BM_SolveOptimalPattern20Crops(benchmark::State& state) {
  RunFolder run("bench-optimal");
  CreateFalakinDataFolder(run.Path(), true);
  TfmDataModule dm;
  fmDataModule = &dm;
  AddCrops(dm, 20);
  TPrintDataModule print;
  PrintDataModule = &print;
  fmShowMyMessage = new TfmShowMyMessage;
  fmAddCropselPlantData = new TfmAddCropselPlantData;
  fmCropselPrint = new TfmCropselPrint;
  fmCropselResult = new TfmCropselResult;
  CloseOnShow closer;
  fmCropselResult->installEventFilter(&closer);
  auto* fm = new TfmOptimalPattern;
  fmOptimalPattern = fm;
  fm->show();
  // Lets the window finish showing before the add loop drives it.
  QCoreApplication::processEvents();

  // 20 crops through the dialog, each answered from inside its loop.
  for (int i = 0; i < 20; ++i) {
    const int index = fm->lbxPlant->ItemCount() - 1;
    fm->lbxPlant->SetItemIndex(index);
    // The lambda is queued before btnAddClick, so it runs from inside the dialog's loop and
    // answers it. Yield is 3000 + 100·i and price cycles through 2..6, so i = 7 gives 3700 and 4.
    QTimer::singleShot(0, [i] {
      TfmAddCropselPlantData& d = *fmAddCropselPlantData;
      d.edtTolid->setText(QString::number(3000 + 100 * i));
      d.edtGheimat->setText(QString::number(2 + i % 5));
      d.edtHazineh->setText(QStringLiteral("500"));
      d.edtMinKesht->setText(QStringLiteral("1"));
      d.edtMaxKesht->setText(QStringLiteral("20"));
      d.btnOKClick();
    });
    fm->btnAddClick();
  }
  for (QLineEdit* e : fm->WA)
    e->setText(QStringLiteral("3000000"));
  // Checks that the dialog round-trips really added all 20 crops; otherwise every timed solve
  // would measure a smaller model.
  if (fm->CropCount() != 20) state.SkipWithError("crops were not added");

  // Each click performs the whole solve and fill. CloseOnShow lets the click return instead of
  // waiting for the result window.
  for (auto _ : state) {
    fm->btnOK->click();
    benchmark::DoNotOptimize(fmCropselResult->stgResult->Cell(0, 0));
  }
  state.counters["rows"] = fmCropselResult->stgResult->RowCount();

  // Deletes the window first, then the forms it used, then nulls every global so nothing points at
  // freed or out-of-scope objects.
  fm->close();
  delete fm;
  delete fmCropselResult;
  delete fmCropselPrint;
  delete fmAddCropselPlantData;
  delete fmShowMyMessage;
  fmOptimalPattern = nullptr;
  fmCropselResult = nullptr;
  fmCropselPrint = nullptr;
  fmAddCropselPlantData = nullptr;
  fmShowMyMessage = nullptr;
  PrintDataModule = nullptr;
  fmDataModule = nullptr;
}
BENCHMARK(BM_SolveOptimalPattern20Crops)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A platform chosen by the caller, such as xcb, is kept; offscreen is only the default.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
