// The optimal-pattern window on the demo data, driven as a planner does:
// choose the plain's crops through the dialog, type the water and its price,
// solve through the real solver library and read the result window.
#include "falakin/planning/OptimalPattern.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

#include "falakin/data/PrintDM.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/Help.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/EtMethodChoice.h"
#include "falakin/planning/PageRow.h"
#include "falakin/planning/PlanningForms.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontConverter.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/planning/OptimalPatternGui.h"
#include "tests/falakin/planning/PageChecks.h"
#include "tests/falakin/planning/PreviewToPdf.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/CommaLocale.h"

namespace {

// With FALAKIN_SHOTS_DIR set, the windows a test has checked are also saved
// as pictures there, for a person to look at.
void Shot(QWidget* w, const char* name) {
  const QString dir = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
  if (!dir.isEmpty()) w->grab().save(dir + "/" + QString::fromLatin1(name) + ".png");
}

struct TCropTyped {
  const char* name;  // as the demo data names it
  const char* yield;
  const char* price;
  const char* cost;
  const char* least;
  const char* largest;
  int method;
};

class OptimalPatternWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    PrintDataModule = &print;
    fmAddCropselPlantData = new TfmAddCropselPlantData;
    fmCropselPrint = new TfmCropselPrint;
    fmCropselResult = new TfmCropselResult;
    fm = new TfmOptimalPattern;
    fmOptimalPattern = fm;
    fm->SetComputingMode(1, {});
    ShowWindow(fm);
  }
  void TearDown() override {
    fm->close();
    delete fm;
    delete fmCropselResult;
    delete fmCropselPrint;
    delete fmAddCropselPlantData;
    fmOptimalPattern = nullptr;
    fmCropselResult = nullptr;
    fmCropselPrint = nullptr;
    fmAddCropselPlantData = nullptr;
    PrintDataModule = nullptr;
  }

  TPListBox* Plants() { return Find<TPListBox>(fm, "lbxPlant"); }
  TExtStringGrid* Pattern() { return Find<TExtStringGrid>(fm, "stgPattern"); }

  int PlantIndex(const char* name) {
    TPListBox* list = Plants();
    for (int i = 0; i < list->ItemCount(); ++i)
      if (list->Item(i) == Fa(name)) return i;
    return -1;
  }

  // Picks the crop, presses Add and fills the dialog as a planner would.
  void AddCrop(const TCropTyped& c) {
    Click(fm, "StaticText6");
    const int index = PlantIndex(c.name);
    ASSERT_GE(index, 0) << c.name;
    PickItem(Plants(), index);
    InModal(
        [&](QWidget* dialog) {
          Enter(Find<QLineEdit>(dialog, "edtTolid"), c.yield);
          Enter(Find<QLineEdit>(dialog, "edtGheimat"), c.price);
          Enter(Find<QLineEdit>(dialog, "edtHazineh"), c.cost);
          Enter(Find<QLineEdit>(dialog, "edtMinKesht"), c.least);
          Enter(Find<QLineEdit>(dialog, "edtMaxKesht"), c.largest);
          PickItem(Find<TPComboBox>(dialog, "cmbMethod"), c.method);
          Shot(dialog, "dialog");
          Click(dialog, "btnOK");
        },
        [&] { Click(fm, "btnAdd"); });
  }

  // The same water in every month, its unit and the water price.
  void TypeWater(const char* perMonth, bool litres, const char* price) {
    Click(fm, "StaticText8");
    Click(fm, "StaticText2");
    for (int m = 1; m <= MonthsInYear; ++m)
      Enter(Find<QLineEdit>(fm, QStringLiteral("WA%1").arg(m).toLatin1().constData()), perMonth);
    Click(fm, "StaticText1");
    Click(fm, litres ? "rbLitr" : "rbMokaab");
    Enter(Find<QLineEdit>(fm, "edtWP"), price);
  }

  // Presses the solve button; returns whether a result window came up, and
  // runs `inResult` inside it.
  bool Solve(const std::function<void(TfmCropselResult&)>& inResult = {}) {
    Click(fm, "StaticText10");
    WhenModalOpens result([&](QWidget* w) {
      if (inResult) inResult(*fmCropselResult);
      w->close();
    });
    Click(fm, "btnOK");
    QCoreApplication::processEvents();
    return result.Answered();
  }

  TReferenceFolder folder;
  TPrintDataModule print;
  TMessages messages;
  TfmOptimalPattern* fm = nullptr;
};

TEST_F(OptimalPatternWindow, OpensOnTheFirstPlainWithItsCropsAndEfficiencies) {
  EXPECT_EQ(Find<TPComboBox>(fm, "cmbOstan")->Text(), Fa("اصفهان"));
  EXPECT_EQ(Find<TPComboBox>(fm, "cmbDasht")->Text(), Fa("برخوار"));
  EXPECT_EQ(Plants()->ItemCount(), 4);
  EXPECT_EQ(Find<QLineEdit>(fm, "edtMojod0")->text(), "90");
  EXPECT_EQ(Find<QLineEdit>(fm, "edtMojod1")->text(), "70");
  EXPECT_EQ(Find<QLineEdit>(fm, "edtMojod2")->text(), "38");
  EXPECT_EQ(Find<QLineEdit>(fm, "edtZRotobat")->text(), "0/32");
  EXPECT_TRUE(Find<QRadioButton>(fm, "rbMokaab")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(fm, "edtWP")->text(), "0");
  EXPECT_FALSE(Find<QPushButton>(fm, "btnAdd")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(fm, "btnOK")->isEnabled());
}

// The dialog opens with the crop's planting date from the plain (wheat 801).
TEST_F(OptimalPatternWindow, EveryControlOfEveryPageLiesInsideIt) {
  ExpectEveryPageHoldsItsControls(
      fm, {"StaticText10", "StaticText9", "StaticText7", "StaticText8", "StaticText6", "StaticText5"});
}

TEST_F(OptimalPatternWindow, ThePanCoefficientTakesAsManyCharactersAsAreTyped) {
  Click(fm, "StaticText10");
  Click(fm, "rbtnTashtak");
  Retype(fm, "edtTashtak", QStringLiteral("0/66666"));
  EXPECT_EQ(fm->EtMethods->edtTashtak->text(), QStringLiteral("0/66666"));
}

TEST_F(OptimalPatternWindow, AddEditAndDeleteKeepTheListsAligned) {
  Click(fm, "StaticText6");
  PickItem(Plants(), PlantIndex("گندم"));
  EXPECT_TRUE(Find<QPushButton>(fm, "btnAdd")->isEnabled());
  InModal(
      [&](QWidget* dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "edtMoon")->text(), "8");
        EXPECT_EQ(Find<QLineEdit>(dialog, "edtDay")->text(), "1");
        Click(dialog, "btnCancel");
      },
      [&] { Click(fm, "btnAdd"); });
  EXPECT_EQ(Plants()->ItemCount(), 4) << "a cancelled add changes nothing";

  AddCrop({"یونجه", "12000", "1", "0", "10", "60", 1});
  AddCrop({"گندم", "5000", "3", "0", "20", "70", 2});
  ASSERT_EQ(fm->CropCount(), 2);
  EXPECT_EQ(Plants()->ItemCount(), 2);
  // Rows in Persian alphabetical order: wheat (گ) before alfalfa (ی).
  TExtStringGrid* grid = Pattern();
  ASSERT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(fm->Crops()[0].Tolid, 5000);
  EXPECT_EQ(grid->Cell(1, 0), "20");
  EXPECT_EQ(grid->Cell(0, 0), "70");
  EXPECT_EQ(grid->Cell(1, 1), "10");
  EXPECT_EQ(Latin(Find<QListWidget>(fm, "lbxDosPlant")->item(0)->text()), Fa("گندم"));
  EXPECT_EQ(Latin(Find<QListWidget>(fm, "lbxDosPlant")->item(1)->text()), Fa("یونجه"));

  // Cancel in the edit dialog leaves the crop as it was, even after a
  // refused OK.
  PickItem(grid, 1);
  InModal(
      [&](QWidget* dialog) {
        EXPECT_EQ(Find<QLineEdit>(dialog, "edtTolid")->text(), "12000");
        Enter(Find<QLineEdit>(dialog, "edtTolid"), "999");
        Enter(Find<QLineEdit>(dialog, "edtGheimat"), "");
        Click(dialog, "btnOK");
        Click(dialog, "btnCancel");
      },
      [&] { Click(fm, "btnEdit"); });
  EXPECT_EQ(fm->Crops()[1].Tolid, 12000);
  EXPECT_EQ(fm->Crops()[1].Gheimat, 10000);

  PickItem(grid, 1);
  InModal(
      [&](QWidget* dialog) {
        Enter(Find<QLineEdit>(dialog, "edtMaxKesht"), "80");
        Click(dialog, "btnOK");
      },
      [&] { Click(fm, "btnEdit"); });
  EXPECT_EQ(grid->Cell(0, 1), "80");
  EXPECT_EQ(fm->Crops()[1].MaxKesht, 80);

  PickItem(grid, 0);
  Click(fm, "btnDelete");
  ASSERT_EQ(fm->CropCount(), 1);
  EXPECT_EQ(grid->Cell(2, 0), fm->Crops()[0].Name);
  EXPECT_EQ(fm->Crops()[0].Tolid, 12000);
  EXPECT_EQ(Plants()->ItemCount(), 3);
  EXPECT_GE(PlantIndex("گندم"), 0) << "the deleted crop is back in the list";
  PickItem(grid, 0);
  Click(fm, "btnDelete");
  EXPECT_EQ(fm->CropCount(), 0);
  EXPECT_FALSE(Find<QPushButton>(fm, "btnEdit")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(fm, "btnOK")->isEnabled());
}

TEST_F(OptimalPatternWindow, ChangingThePlainEmptiesTheCrops) {
  AddCrop({"گندم", "5000", "3", "0", "20", "100", 2});
  ASSERT_EQ(fm->CropCount(), 1);
  PickItem(Find<TPComboBox>(fm, "cmbDasht"), 1);  // کاشان
  EXPECT_EQ(fm->CropCount(), 0);
  EXPECT_EQ(Pattern()->RowCount(), 1);
  EXPECT_EQ(Pattern()->Cell(2, 0), "");
  EXPECT_EQ(Plants()->ItemCount(), 3);
  AddCrop({"گندم", "5000", "3", "0", "20", "100", 2});
  PickItem(Find<TPComboBox>(fm, "cmbOstan"), 1);  // تهران
  EXPECT_EQ(fm->CropCount(), 0);
  EXPECT_EQ(Find<TPComboBox>(fm, "cmbDasht")->Text(), Fa("شهریار"));
  EXPECT_EQ(Plants()->ItemCount(), 3);
}

// Three crops through the window and the real solver: the pattern shown is
// the best one a search over the shares finds.
TEST_F(OptimalPatternWindow, SolvesThreeCropsToTheBestPattern) {
  AddCrop({"گندم", "5000", "3", "4000", "10", "70", 2});
  AddCrop({"جو", "4000", "3", "3000", "0", "60", 3});
  AddCrop({"پنبه", "3000", "9", "10000", "5", "60", 4});
  TypeWater("300000", false, "0");
  std::vector<int64_t> shares, areas;
  int64_t total = 0;
  ASSERT_TRUE(Solve([&](TfmCropselResult& r) {
    auto* grid = Find<TExtStringGrid>(&r, "stgResult");
    for (int k = 0; k < grid->RowCount(); ++k) {
      shares.push_back(std::stoll(grid->Cell(3, k)));
      areas.push_back(std::stoll(grid->Cell(2, k)));
    }
    total = Find<QLabel>(&r, "lblSood")->text().toLongLong();
    EXPECT_EQ(Find<QPushButton>(fm, "btnOK")->isEnabled(), false) << "no second solve while one runs";
    Shot(&r, "result");
    r.BuildReport();
    const QString dir = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
    if (!dir.isEmpty()) fmCropselPrint->qrCropPattern->SaveAsPdf(dir + "/report.pdf");
  })) << messages.Last();
  const char* pages[] = {"StaticText10", "StaticText9", "StaticText7", "StaticText8", "StaticText6", "StaticText5"};
  for (const char* link : pages) {
    Click(fm, link);
    Shot(fm, link);
  }
  Click(fm, "StaticText8");
  Click(fm, "StaticText2");
  Shot(fm, "water");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_TRUE(Find<QPushButton>(fm, "btnOK")->isEnabled());
  ASSERT_EQ(shares.size(), 3u);

  // The search: for shares x the area is set by the tightest period.
  const auto& crops = fm->Crops();
  const TDoubles PRICE = BuildCropPrices(crops);
  auto value = [&](const double* x, double* area) {
    double h = 1e300;
    for (int j = 1; j <= 36; ++j) {
      double need = 0;
      for (int i = 0; i < 3; ++i)
        need += crops[i].Needs[j] * x[i];
      if (need > 0) h = std::min(h, 100000.0 / need);
    }
    double v = 0;
    for (int i = 0; i < 3; ++i)
      v += PRICE[i + 1] * x[i];
    *area = h;
    return h * v;
  };
  double best = -1, bestArea = 0, bestX[3] = {};
  for (int a = 0; a <= 1000; ++a)
    for (int b = 0; a + b <= 1000; ++b) {
      const double x[3] = {a / 1000.0, b / 1000.0, (1000 - a - b) / 1000.0};
      bool inside = true;
      for (int i = 0; i < 3; ++i)
        inside = inside && x[i] >= crops[i].MinKesht / 100.0 - 1e-9 && x[i] <= crops[i].MaxKesht / 100.0 + 1e-9;
      double area = 0;
      const double v = inside ? value(x, &area) : -1;
      if (v > best) {
        best = v;
        bestArea = area;
        std::copy(x, x + 3, bestX);
      }
    }
  ASSERT_GT(best, 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(shares[i], 100 * bestX[i], 1.01) << "crop " << i;
  int64_t area = 0;
  for (int64_t a : areas)
    area += a;
  EXPECT_NEAR(area, bestArea, bestArea * 0.01 + 2);
  // The benefit shown is in units of 10,000; rounding of shares and areas
  // keeps it within a few percent of the search's best.
  EXPECT_NEAR(total * 10000.0, best, best * 0.03);
}

// Qt makes the environment's locale the C library's at start-up. Where that
// locale writes a comma for the decimal sign, the crops' water needs come out
// of their rows and the pattern out of the solver as under the locale the
// test program started with.
TEST_F(OptimalPatternWindow, SolvesUnderACommaLocaleAsUnderTheStartUpLocale) {
  AddCrop({"گندم", "5000", "3", "4000", "10", "70", 2});
  AddCrop({"جو", "4000", "3", "3000", "0", "60", 3});
  AddCrop({"پنبه", "3000", "9", "10000", "5", "60", 4});
  TypeWater("300000", false, "0");
  struct TSolved {
    std::vector<std::array<double, PeriodsInYear + 1>> needs;
    std::vector<std::string> cells;
    QString benefit;
  };
  auto solve = [&](TSolved& s) {
    const bool shown = Solve([&](TfmCropselResult& r) {
      auto* grid = Find<TExtStringGrid>(&r, "stgResult");
      for (int k = 0; k < grid->RowCount(); ++k)
        for (int c = 0; c < grid->ColCount(); ++c)
          s.cells.push_back(grid->Cell(c, k));
      s.benefit = Find<QLabel>(&r, "lblSood")->text();
    });
    for (const TOptimalPlantData& crop : fm->Crops())
      s.needs.push_back(crop.Needs);
    return shown;
  };
  TSolved before, underComma;
  ASSERT_TRUE(solve(before)) << messages.Last();
  ASSERT_EQ(before.needs.size(), 3u);
  for (const auto& needs : before.needs)
    EXPECT_GT(*std::max_element(needs.begin(), needs.end()), 0);
  {
    const CommaLocale locale("tg_TJ");
    ASSERT_EQ(locale.Error(), "");
    ASSERT_TRUE(solve(underComma)) << messages.Last();
  }
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_EQ(underComma.needs, before.needs);
  EXPECT_EQ(underComma.cells, before.cells);
  EXPECT_EQ(underComma.benefit, before.benefit);
}

// The report reached by the print button prints each crop's area, the share
// of the solved total area, under the area heading, and their sum.
TEST_F(OptimalPatternWindow, TheReportPrintsEachCropsAreaInTheAreaColumn) {
  AddCrop({"گندم", "5000", "3", "4000", "10", "70", 2});
  AddCrop({"جو", "4000", "3", "3000", "0", "60", 3});
  AddCrop({"پنبه", "3000", "9", "10000", "5", "60", 4});
  TypeWater("3000000", false, "0");
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("optimal.pdf"));
  std::vector<int64_t> shares, areas;
  ASSERT_TRUE(Solve([&](TfmCropselResult& r) {
    auto* grid = Find<TExtStringGrid>(&r, "stgResult");
    for (int k = 0; k < grid->RowCount(); ++k) {
      shares.push_back(std::stoll(grid->Cell(3, k)));
      areas.push_back(std::stoll(grid->Cell(2, k)));
    }
    AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, pdf); }, [&] { Click(&r, "btnPrint"); });
  })) << messages.Last();
  ASSERT_EQ(areas.size(), 3u);

  // Each area is its share of one total area, to the rounding of a hectare.
  int64_t shareSum = 0, areaSum = 0;
  for (size_t k = 0; k < areas.size(); ++k) {
    shareSum += shares[k];
    areaSum += areas[k];
  }
  ASSERT_GT(areaSum, 1000);
  const double hectares = 100.0 * double(areaSum) / double(shareSum);
  for (size_t k = 0; k < areas.size(); ++k)
    EXPECT_NEAR(double(areas[k]), double(shares[k]) * hectares / 100, 2.0) << "crop " << k;

  TTable& rows = PrintDataModule->tbAlgo;
  ASSERT_EQ(rows.RecordCount(), 3);
  rows.First();
  for (size_t k = 0; k < areas.size(); ++k, rows.Next())
    EXPECT_EQ(rows.FieldByName("A").AsString(), std::to_string(areas[k])) << "crop " << k;
  TQuickRep& report = *fmCropselPrint->qrCropPattern;
  EXPECT_EQ(report.FindLabel(QStringLiteral("lblpHektar"))->Caption(), std::to_string(areaSum));

  // On paper: every area, and their sum, stands within the area heading's
  // width.
  const TQRLabel* heading = report.FindLabel(QStringLiteral("lblH4"));
  const double mmToPt = 72 / 25.4;
  const double left = (report.Page.LeftMargin + heading->Geometry.left()) * mmToPt;
  const double right = (report.Page.LeftMargin + heading->Geometry.right()) * mmToPt;
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const QString shots = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
  if (!shots.isEmpty()) QFile::copy(pdf, shots + QStringLiteral("/optimal-report.pdf"));
  std::vector<int64_t> expected = areas;
  expected.push_back(areaSum);
  for (int64_t area : expected) {
    const QString digits = Folded(PersianDigits(std::to_string(area)));
    const bool inColumn = std::any_of(words.begin(), words.end(), [&](const TPdfWord& w) {
      return Folded(w.Text) == digits && w.Box.left() >= left - 1 && w.Box.right() <= right + 1;
    });
    EXPECT_TRUE(inColumn) << area;
  }
}

// Solved, closed, a crop taken out and solved again: the result window and
// its report hold the second solve's crops, each once.
TEST_F(OptimalPatternWindow, ASecondSolveShowsOnlyItsOwnCropsOnce) {
  AddCrop({"گندم", "5000", "3", "4000", "10", "70", 2});
  AddCrop({"جو", "4000", "3", "3000", "0", "60", 3});
  AddCrop({"پنبه", "3000", "9", "10000", "5", "60", 4});
  TypeWater("3000000", false, "0");
  ASSERT_TRUE(Solve()) << messages.Last();
  Click(fm, "StaticText6");
  PickItem(Pattern(), 0);
  Click(fm, "btnDelete");
  ASSERT_EQ(fm->CropCount(), 2);
  std::vector<std::string> shown;
  ASSERT_TRUE(Solve([&](TfmCropselResult& r) {
    auto* grid = Find<TExtStringGrid>(&r, "stgResult");
    for (int k = 0; k < grid->RowCount(); ++k)
      shown.push_back(grid->Cell(4, k));
    AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(&r, "btnPrint"); });
  })) << messages.Last();
  const std::vector<std::string> crops{fm->Crops()[0].Name, fm->Crops()[1].Name};
  EXPECT_EQ(shown, crops);
  TTable& rows = PrintDataModule->tbAlgo;
  ASSERT_EQ(rows.RecordCount(), 2);
  rows.First();
  for (const std::string& crop : crops) {
    EXPECT_EQ(rows.FieldByName("Plant").AsString(), TFontConverter().BsFarsiToWindows(crop));
    rows.Next();
  }
}

// A yield of 5000 at a price of 50 is worth 2.5e9 a hectare: in 32 bits it
// would wrap to a loss and the solver would push the crop to its least share.
TEST_F(OptimalPatternWindow, LargeCropValueKeepsItsPlace) {
  AddCrop({"گندم", "5000", "50", "0", "10", "90", 2});
  AddCrop({"جو", "1000", "1", "0", "10", "90", 2});
  TypeWater("300000", false, "0");
  int64_t wheatShare = 0;
  ASSERT_TRUE(Solve([&](TfmCropselResult& r) {
    // Rows in Persian order: barley (ج), then wheat (گ).
    wheatShare = std::stoll(Find<TExtStringGrid>(&r, "stgResult")->Cell(3, 1));
    EXPECT_GT(Find<QLabel>(&r, "lblSood")->text().toLongLong(), 0);
  })) << messages.Last();
  EXPECT_EQ(wheatShare, 90);
}

// 6 + 57 + 37 percent is 100 percent; the water in litres per second.
TEST_F(OptimalPatternWindow, LargestSharesOfExactlyOneHundredAreAccepted) {
  AddCrop({"گندم", "5000", "3", "0", "0", "6", 2});
  AddCrop({"جو", "4000", "3", "0", "0", "57", 2});
  AddCrop({"پنبه", "3000", "9", "0", "0", "37", 2});
  TypeWater("4", true, "10");
  EXPECT_TRUE(Solve()) << messages.Last();
  EXPECT_TRUE(messages.persian.empty());
}

struct Refusal {
  const char* name;
  std::vector<TCropTyped> crops;
  const char* water;
  const char* price;
  const char* message;
  const char* focus;  // the edit that gets the focus, or nothing
};

class SolveRefusal : public OptimalPatternWindow, public ::testing::WithParamInterface<Refusal> {};

// Each check stops the solve before the solver runs, with its message, and
// the busy cursor is gone again.
TEST_P(SolveRefusal, StopsWithItsMessage) {
  const Refusal& c = GetParam();
  for (const TCropTyped& crop : c.crops)
    AddCrop(crop);
  TypeWater(c.water, false, c.price);
  Click(fm, "StaticText9");
  if (std::string(c.name) == "ZeroEfficiency") Enter(Find<QLineEdit>(fm, "edtMojod3"), "0");
  if (std::string(c.name) == "EfficiencyAbove100") Enter(Find<QLineEdit>(fm, "edtMojod3"), "101");
  EXPECT_FALSE(Solve());
  EXPECT_EQ(messages.Last(), Msg(c.message));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  if (*c.focus) {
    EXPECT_TRUE(Find<QLineEdit>(fm, c.focus)->hasFocus()) << c.focus;
  }
  EXPECT_FALSE(std::filesystem::exists("FALAKIN.Lng"));
}

const TCropTyped Wheat{"گندم", "5000", "3", "0", "40", "100", 3};
const TCropTyped Barley{"جو", "4000", "3", "0", "60", "100", 3};

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveRefusal,
    ::testing::Values(Refusal{"NoWaterPrice", {Wheat}, "1000", "", "قیمت آب را وارد کنید", "edtWP"},
                      Refusal{"WaterPriceTooLarge", {Wheat}, "1000", "99999999999", "قیمت آب معتبر نیست", "edtWP"},
                      Refusal{"EmptyWater", {Wheat}, "", "0", "مقادیر آب قابل دسترس معتبر نیست", "WA1"},
                      Refusal{"LeastSharesReachOneHundred",
                              {Wheat, Barley},
                              "1000",
                              "0",
                              "مجموع حداقل سطح کشت گیاهان باید کمتر از 100 درصد باشد",
                              ""},
                      Refusal{"LargestSharesShort",
                              {{"گندم", "5000", "3", "0", "0", "30", 3}, {"جو", "4000", "3", "0", "0", "60", 3}},
                              "1000",
                              "0",
                              "مجموع حداکثر سطح کشت گیاهان باید دست کم 100 درصد باشد",
                              ""},
                      Refusal{"NoCrop", {}, "1000", "0", "مجموع حداکثر سطح کشت گیاهان باید دست کم 100 درصد باشد", ""},
                      Refusal{"ZeroEfficiency",
                              {{"گندم", "5000", "3", "0", "0", "100", 3}},
                              "1000",
                              "0",
                              "راندمان آبیاری باید عددی صحیح از 1 تا 100 باشد",
                              "edtMojod3"},
                      Refusal{"EfficiencyAbove100",
                              {{"گندم", "5000", "3", "0", "0", "100", 3}},
                              "1000",
                              "0",
                              "راندمان آبیاری باید عددی صحیح از 1 تا 100 باشد",
                              "edtMojod3"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A solve the solver library cannot run shows the library's own message.
// A refused value brings its page forward from the solve page, and the red
// label with it, on the inner water pages too.
TEST_F(OptimalPatternWindow, ARefusalBringsItsPageForwardWithItsRedLabel) {
  AddCrop({"گندم", "5000", "3", "4000", "10", "100", 2});
  struct Case {
    int page;
    const char* inner;  // the water page of the edit
    const char* other;  // the water page left shown
    const char* edit;
    const char* text;
  };
  const Case cases[] = {
      {3, "StaticText1", "StaticText2", "edtWP", ""},
      {3, "StaticText2", "StaticText1", "WA3", ""},
      {1, nullptr, nullptr, "edtMojod2", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    TypeWater("300000", false, "0");
    Click(fm->PageControl1->LabelOfPage(c.page));
    if (c.inner) Click(fm, c.inner);
    auto* edit = Find<QLineEdit>(fm, c.edit);
    const QString before = edit->text();
    Enter(edit, c.text);
    if (c.other) Click(fm, c.other);
    messages.Clear();
    EXPECT_FALSE(Solve());
    EXPECT_EQ(messages.persian.size(), 1u);
    EXPECT_EQ(fm->PageControl1->Pages()->currentIndex(), c.page);
    EXPECT_TRUE(edit->hasFocus());
    ExpectRedLabelOnShownPage(fm);
    if (c.inner) ExpectRedLabelOnShownPage(fm, "PageControl2");
    Enter(edit, before.toLatin1().constData());
  }
}

TEST_F(OptimalPatternWindow, SolverFailureShowsTheSolversMessage) {
  AddCrop({"گندم", "5000", "3", "0", "0", "100", 2});
  TypeWater("1000", false, "0");
  // A folder where the log file belongs: the library cannot open its log.
  std::filesystem::create_directory("FALAKIN.Log");
  std::string expected;
  ASSERT_FALSE(ChooseSolverMessage(0, 3, expected));
  EXPECT_FALSE(Solve());
  EXPECT_EQ(messages.Last(), expected);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(Find<QPushButton>(fm, "btnOK")->isEnabled());
  std::filesystem::remove("FALAKIN.Log");
}

TEST_F(OptimalPatternWindow, F1ShowsItsHelpTopic) {
  fmHelp = new TfmHelp;
  Click(fm, "StaticText5");
  PressKey(Find<QLineEdit>(fm, "edtHeight"), Qt::Key_F1);
  EXPECT_EQ(fmHelp->CurrentTopic(), 10);
  delete fmHelp;
  fmHelp = nullptr;
}

TEST(OptimalPatternForms, JoinTheStartUpOrder) {
  JoinPlanningForms();
  for (const char* name : {"fmOptimalPattern", "fmAddCropselPlantData", "fmCropselPrint", "fmCropselResult"})
    EXPECT_TRUE(HasFormCreator(name)) << name;
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
