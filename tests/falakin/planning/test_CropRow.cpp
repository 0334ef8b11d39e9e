// The irrigation, cropping-pattern and optimal-pattern windows hand the same
// crop to the soil-water balance: each reads its row of the plain's crop
// table alike, the initial coefficient as the field's own text.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>

#include <memory>
#include <vector>

#include "falakin/data/PrintDM.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/OptimalPattern.h"
#include "falakin/planning/Pattern.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/PtrnRslt.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "tests/falakin/planning/PatternGui.h"

namespace {

// Rows of the first demo plain whose initial coefficient is stored as
// nothing, as a number the table writes in exponent form, and plainly.
struct TCropRow {
  // The crop's name as typed, before Fa converts it.
  const char* name;
  // Whether FirstZarib is written at all; when false the field is left unset.
  bool stored;
  double firstZarib;
  const char* text;  // the field's text
};
const TCropRow Rows[] = {
    {"آزمایش یک", false, 0, ""},
    {"آزمایش دو", true, 1e-05, "1e-05"},
    {"آزمایش سه", true, 0.35, "0.35"},
};

// The module is positioned on the plain before each append, so the new row lands in that plain's
// crop table. The other fields are the same for every row, so only FirstZarib tells the rows
// apart.
void AppendCrop(TfmDataModule& dm, const TCropRow& row) {
  PositionOnPlain(dm, "اصفهان", "برخوار");
  dm.tbPlant.Append();
  dm.tbPlant.FieldByName("Name") = Variant(Fa(row.name));
  // Date 312 reads back as month 3, day 12 in the expected fields below.
  const std::pair<const char*, double> fields[] = {
      {"Date", 312},        {"ARoshd", 20},    {"BRoshd", 30},    {"CRoshd", 40},    {"DRoshd", 20},
      {"MidleZarib", 1.15}, {"EndZarib", 0.4}, {"Height", 80.5},  {"FRishe", 20},    {"SRishe", 100.5},
      {"TShori", 2.25},     {"HShori", 1.05},  {"AmalKard", 7.1}, {"Takhlieh", 55.5}};
  for (const auto& [name, value] : fields)
    dm.tbPlant.FieldByName(name) = Variant(value);
  if (row.stored) dm.tbPlant.FieldByName("FirstZarib") = Variant(row.firstZarib);
  dm.tbPlant.Post();
}

// Flattens a crop into strings in a fixed order, so a failing comparison shows which field
// differs. The three double fields pass through FloatToStr; every other field is compared as its
// own text.
std::vector<std::string> Fields(const TPlantData& p) {
  return {p.Name,
          p.Reserved,
          p.Day,
          p.Moon,
          p.ARoshd,
          p.BRoshd,
          p.CRoshd,
          p.DRoshd,
          p.FirstZarib,
          FloatToStr(p.MidleZarib),
          FloatToStr(p.EndZarib),
          FloatToStr(p.Height),
          p.FRishe,
          p.SRishe,
          p.TShori,
          p.HShori,
          p.AmalKard,
          p.Takhlieh};
}

class CropRowWindows : public ::testing::Test {
 protected:
  // The three rows are appended before any window is built, so each window's crop list already
  // holds them.
  void SetUp() override {
    // The windows print through this global module, which lives as long as the fixture.
    PrintDataModule = &print;
    fmChart = new TfmChart;
    for (const TCropRow& row : Rows)
      AppendCrop(folder.Module(), row);
  }
  void TearDown() override {
    delete fmChart;
    fmChart = nullptr;
    PrintDataModule = nullptr;
  }

  // The crop shown in the irrigation window.
  std::vector<TPlantData> FromIrrigation() {
    // The result window global is created before the irrigation window and deleted only after that
    // window is destroyed.
    fmIrrigationResult = new TfmIrrigationResult;
    auto fm = std::make_unique<TfmIrrigation>();
    fm->SetComputingMode(1, {});
    ShowWindow(fm.get());
    std::vector<TPlantData> out;
    for (const TCropRow& row : Rows) {
      // The crop combo is used on page 4, opened through its tab label before each pick as a
      // person would.
      Click(fm->PageControl1->LabelOfPage(4));
      PickItem(fm->cmbPlant, ItemOf(fm->cmbPlant, Fa(row.name)));
      out.push_back(fm->ChosenPlant());
    }
    fm->close();
    fm.reset();
    delete fmIrrigationResult;
    fmIrrigationResult = nullptr;
    return out;
  }

  // The rows of a pattern of the three crops.
  std::vector<TPlantData> FromPattern() {
    fmAddPattern = new TfmAddPattern;
    fmPatternResult = new TfmPatternResult;
    fmPatternPrint = new TfmPatternPrint;
    auto fm = std::make_unique<TfmPattern>();
    fmPattern = fm.get();
    ShowWindow(fm.get());
    Activate(fm.get());
    for (const TCropRow& row : Rows) {
      Click(fm.get(), "StaticText6");
      PickItem(fm.get(), "lbxPlant", ItemOf(fm->lbxPlant, Fa(row.name)));
      AnswerModal(
          [&](QWidget* w) {
            Activate(w);
            Retype(w, "spnedtPercent", QStringLiteral("30"));
            Click(w, "btnOK");
          },
          [&] { Click(fm.get(), "btnAdd"); });
      Activate(fm.get());
    }
    std::vector<TPlantData> out;
    // Grid rows are matched by the name in column 4, so the result follows the order of Rows
    // whatever order the grid keeps.
    for (const TCropRow& row : Rows)
      for (int r = 0; r < fm->stgPattern->RowCount(); ++r)
        if (fm->stgPattern->Cell(4, r) == Fa(row.name)) out.push_back(fm->RowPlant(r));
    fm->close();
    fm.reset();
    fmPattern = nullptr;
    // The helper windows are deleted only after the pattern window, and each global is cleared so
    // no later test sees a freed window.
    delete fmPatternPrint;
    delete fmPatternResult;
    delete fmAddPattern;
    fmPatternPrint = nullptr;
    fmPatternResult = nullptr;
    fmAddPattern = nullptr;
    return out;
  }

  // The chosen crops of the optimal-pattern window.
  std::vector<TPlantData> FromOptimalPattern() {
    fmAddCropselPlantData = new TfmAddCropselPlantData;
    fmCropselPrint = new TfmCropselPrint;
    fmCropselResult = new TfmCropselResult;
    auto fm = std::make_unique<TfmOptimalPattern>();
    fmOptimalPattern = fm.get();
    fm->SetComputingMode(1, {});
    ShowWindow(fm.get());
    for (const TCropRow& row : Rows) {
      Click(fm.get(), "StaticText6");
      PickItem(Find<TPListBox>(fm.get(), "lbxPlant"), ItemOf(fm->lbxPlant, Fa(row.name)));
      // Only yield, price, cost and the share bounds are typed; the planting date is left as the
      // dialog fills it in from the plain.
      InModal(
          [&](QWidget* dialog) {
            Enter(Find<QLineEdit>(dialog, "edtTolid"), "5000");
            Enter(Find<QLineEdit>(dialog, "edtGheimat"), "3");
            Enter(Find<QLineEdit>(dialog, "edtHazineh"), "4000");
            Enter(Find<QLineEdit>(dialog, "edtMinKesht"), "0");
            Enter(Find<QLineEdit>(dialog, "edtMaxKesht"), "100");
            Click(dialog, "btnOK");
          },
          [&] { Click(fm.get(), "btnAdd"); });
    }
    std::vector<TPlantData> out;
    for (const TCropRow& row : Rows)
      for (int k = 0; k < fm->CropCount(); ++k)
        if (fm->lbxDosPlant->item(k)->text().toLatin1().toStdString() == Fa(row.name)) out.push_back(fm->CropPlant(k));
    fm->close();
    fm.reset();
    fmOptimalPattern = nullptr;
    delete fmCropselResult;
    delete fmCropselPrint;
    delete fmAddCropselPlantData;
    fmCropselResult = nullptr;
    fmCropselPrint = nullptr;
    fmAddCropselPlantData = nullptr;
    return out;
  }

  TReferenceFolder folder;
  TPrintDataModule print;
  TMessages messages;
};

TEST_F(CropRowWindows, TheThreeWindowsReadACropRowAlike) {
  const std::vector<TPlantData> irrigation = FromIrrigation();
  const std::vector<TPlantData> pattern = FromPattern();
  const std::vector<TPlantData> optimal = FromOptimalPattern();
  ASSERT_EQ(irrigation.size(), std::size(Rows));
  ASSERT_EQ(pattern.size(), std::size(Rows));
  ASSERT_EQ(optimal.size(), std::size(Rows));
  for (std::size_t i = 0; i < std::size(Rows); ++i) {
    SCOPED_TRACE(Rows[i].text);
    EXPECT_EQ(irrigation[i].FirstZarib, Rows[i].text) << "the field's own text";
    EXPECT_EQ(Fields(pattern[i]), Fields(irrigation[i]));
    EXPECT_EQ(Fields(optimal[i]), Fields(irrigation[i]));
    // The first two fields come back empty; Day 12 and Moon 3 are Date 312 split; FirstZarib is
    // the field's own text: empty, "1e-05" or "0.35".
    const std::vector<std::string> expected = {"",   "",      "12",         "3",    "20",  "30",
                                               "40", "20",    Rows[i].text, "1.15", "0.4", "80.5",
                                               "20", "100.5", "2.25",       "1.05", "7.1", "55.5"};
    EXPECT_EQ(Fields(irrigation[i]), expected);
  }
  EXPECT_TRUE(messages.persian.empty());
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
