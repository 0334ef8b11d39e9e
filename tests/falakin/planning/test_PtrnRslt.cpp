/*
 * Tests PatternResultRows, which turns per-slot sums into rows of text, and the pattern-result
 * window built on it. The free tests feed tables from Slots and Gross straight into
 * PatternResultRows and check its cells, its annual total and its labels. The fixture creates the
 * print data module, the chart, the print window and the result window as the globals the code
 * reaches them through. HandOver then fills the result window with two crops and a site. The
 * window tests show that window, press its buttons, and answer the modal windows those buttons
 * open. The print tests read back the tables in PrintDataModule and the PDF saved from the print
 * window.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "falakin/data/PrintDM.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/PtrnRslt.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/planning/PatternGui.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace {

// Index 0 is left unused: months fill slots 1 to 12 and ten-day periods slots 1 to 36, and result
// row r comes from slot r + 1.
TIrrTables Slots(int periodKind) { return TIrrTables(periodKind == 0 ? 13 : 37); }

// Gross sums (target, existing) by slot.
TIrrTables Gross(int periodKind, std::vector<std::tuple<int, double, double>> values) {
  TIrrTables t = Slots(periodKind);
  // Only the listed slots are set; every other slot keeps the value TIrrTables gave it on
  // construction.
  for (auto [slot, target, existing] : values) {
    t[std::size_t(slot)].EtcPot = target;
    t[std::size_t(slot)].EtcAct = existing;
  }
  return t;
}

// Worked numbers: 100.4 rounds to 100 and times ten gives 1000. Spread over 31 days of 86400 s
// that is 0.373, written "0/37" with "/" between the whole part and the fraction. Over 10 days it
// is 1.157, written "1/16". A negative sum shows 0 in every volume column.
TEST(PatternResultRows, RoundsTimesTenFloorsAndDividesByThePeriodsDays) {
  struct Case {
    int periodKind, slot;
    double target, existing;
    std::array<const char*, 5> cells;  // columns 0 to 4
    // Expected out-parameter: the sum of column 2 over all rows (340 from the single 33.5 slot).
    double annual;
  } cases[] = {
      {0, 1, 100.4, 0, {"1000", "0/37", "0", "0", "0"}, 0},   // 1000 m3 over 31 days
      {1, 36, 100.4, 0, {"1000", "1/16", "0", "0", "0"}, 0},  // the 9-day third ten-day period counts 10
      {0, 7, 0, 33.5, {"0", "0", "340", "0/13", "34"}, 340},  // 30 days
      {0, 7, 0, 32.5, {"0", "0", "320", "0/12", "32"}, 320},  // halves to even
      {0, 3, -12, -40.2, {"0", "0", "0", "0", "0"}, 0},       // rain above the needs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Starts at -1 so each case proves the out-parameter is written, even where the expected total
    // is 0.
    double annual = -1;
    const auto rows = PatternResultRows(Slots(c.periodKind), Gross(c.periodKind, {{c.slot, c.target, c.existing}}),
                                        c.periodKind, annual);
    for (int col = 0; col < 5; ++col)
      EXPECT_EQ(rows[std::size_t(c.slot - 1)][std::size_t(col)], c.cells[std::size_t(col)]) << col;
    EXPECT_DOUBLE_EQ(annual, c.annual);
  }
}

TEST(PatternResultRows, RainAndEvapotranspirationAreRoundedNotFloored) {
  TIrrTables totals = Slots(0);
  // Slot 2 shows in row 1. Column 6 comes from the entry's first field and column 5 from its
  // third. 10.5 and 7.5 round half to even to 10 and 8, and -0.6 rounds to -1, so these columns
  // keep their sign, unlike the volume columns.
  totals[2] = {10.5, 3, 7.5};
  totals[3] = {-0.6, 0, 0};
  double annual = 0;
  const auto rows = PatternResultRows(totals, Slots(0), 0, annual);
  EXPECT_EQ(rows[1][6], "10");
  EXPECT_EQ(rows[1][5], "8");
  EXPECT_EQ(rows[2][6], "-1");
  EXPECT_EQ(rows[4][5], "0") << "outside every season";
}

// Column 7 numbers the period within its month and column 8 names the month. PersianMonthNames is
// read from index 1, so row r of the ten-day table names month r / 3 + 1.
TEST(PatternResultRows, PeriodLabels) {
  double annual = 0;
  const auto months = PatternResultRows(Slots(0), Slots(0), 0, annual);
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months[0][7], "1");
  EXPECT_EQ(months[11][7], "12");
  EXPECT_EQ(months[11][8], PersianMonthNames[12]);
  const auto tens = PatternResultRows(Slots(1), Slots(1), 1, annual);
  ASSERT_EQ(tens.size(), 36u);
  for (int r : {0, 1, 2, 33, 34, 35}) {
    EXPECT_EQ(tens[std::size_t(r)][7], std::to_string(r % 3 + 1));
    EXPECT_EQ(tens[std::size_t(r)][8], PersianMonthNames[std::size_t(r / 3 + 1)]);
  }
  EXPECT_EQ(PatternMonthLetters().size(), 12u) << "one letter a month";
}

// An infinite sum makes the function throw range_error instead of returning a row.
TEST(PatternResultRows, ASumThatIsNoNumberIsRefused) {
  double annual = 0;
  EXPECT_THROW(PatternResultRows(Slots(0), Gross(0, {{4, std::numeric_limits<double>::infinity(), 0}}), 0, annual),
               std::range_error);
}

// Pattern grid cells are compared as IranSystem text, so expected digits are converted the same
// way.
std::string Ascii(const char* s) { return ToIranSystemText(s); }

class PatternResult : public ::testing::Test {
 protected:
  // Each window is stored in the global that the code under test uses; fm also keeps the result
  // window for the tests.
  void SetUp() override {
    PrintDataModule = new TPrintDataModule;
    fmChart = new TfmChart;
    fmPatternPrint = new TfmPatternPrint;
    fm = new TfmPatternResult;
    fmPatternResult = fm;
  }
  // Deleted in reverse order of creation, and each global is reset to null so no later test
  // reaches a freed window.
  void TearDown() override {
    delete fm;
    fmPatternResult = nullptr;
    delete fmPatternPrint;
    fmPatternPrint = nullptr;
    delete fmChart;
    fmChart = nullptr;
    delete PrintDataModule;
    PrintDataModule = nullptr;
  }

  // Two crops on ten-day periods, as the pattern window hands them over.
  void HandOver(int periodKind) {
    TIrrTables totals = Slots(periodKind), gross = Slots(periodKind);
    fm->PatternCrops.assign(2, TReals(totals.size(), 0.0));
    // The loop starts at 1, so slot 0 stays unused. Slot i gets totals {i, i/2, 1 on odd i} and
    // gross {1.5i, 2i, 0}, and the two crops get 0.6i and 0.4i.
    for (std::size_t i = 1; i < totals.size(); ++i) {
      totals[i] = {double(i), double(i) / 2, i % 2 ? 1.0 : 0.0};
      gross[i] = {double(i) * 1.5, double(i) * 2, 0};
      fm->PatternCrops[0][i] = 0.6 * double(i);
      fm->PatternCrops[1][i] = 0.4 * double(i);
    }
    fm->PatternPeriodKind = uint8_t(periodKind);
    fm->Site.Ostan = Fa("تهران");
    fm->Site.Dasht = Fa("ورامین");
    fm->Site.Eghlim = fromUnicode("نیمه خشک", TextCode::IranSystem);
    fm->Site.HozehAbriz = fromUnicode("دریاچه نمک", TextCode::IranSystem);
    fm->Site.BaftKhak = fromUnicode("لوم", TextCode::BsFarsi);
    fm->Site.EtMethodName = fromUnicode("پنمن مانتیث", TextCode::BsFarsi);
    fm->Site.Stations = {Fa("مهرآباد"), Fa("کرج")};
    // Each pattern row has seven cells. Cell 2 is a method name, cell 3 a month number, cell 4 a
    // day, cell 5 a percent and cell 6 the crop; the print tables read these back.
    fm->Site.Pattern = {
        {Ascii("90"), Ascii("90"), PatternMethodNames[0], Ascii("2"), Ascii("15"), Ascii("60"), Fa("ذرت")},
        {Ascii("70"), Ascii("42"), PatternMethodNames[3], Ascii("8"), Ascii("1"), Ascii("40"), Fa("گندم")}};
    fm->SetPatternSums(totals, gross);
  }

  TReferenceFolder folder;
  TfmPatternResult* fm = nullptr;
};

TEST_F(PatternResult, ShowFillsTheDisplaysAndBothGrids) {
  HandOver(1);
  ShowForTest(fm);
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 2);
  EXPECT_EQ(fm->lbxMoaref->Item(1), Fa("کرج"));
  EXPECT_EQ(fm->stgPattern->RowCount(), 2);
  EXPECT_EQ(fm->stgPattern->Cell(2, 1), PatternMethodNames[3]);
  EXPECT_EQ(fm->stgPattern->Cell(6, 0), Fa("ذرت"));
  EXPECT_EQ(fm->stgPattern->Cell(5, 1), Ascii("40"));
  EXPECT_EQ(fm->stgPattern->Cell(0, 1), Ascii("70"));
  EXPECT_EQ(fm->stgPattern->Cell(1, 1), Ascii("42"));
  ASSERT_EQ(fm->stgResult->RowCount(), 36);
  // Cell takes the column, then the row. Row 9 is slot 10: gross target 15 gives "150" in column
  // 0, gross existing 20 gives "200" in column 2, and the totals' first field 10 gives "10" in
  // column 6.
  EXPECT_EQ(fm->stgResult->Cell(0, 9), "150");  // Round(10 x 1.5) x 10
  EXPECT_EQ(fm->stgResult->Cell(2, 9), "200");
  EXPECT_EQ(fm->stgResult->Cell(6, 9), "10");
  // The annual requirement is the sum of column 2: 10 x Round(2 i), i = 1..36.
  double sum = 0;
  for (int r = 0; r < 36; ++r)
    sum += PersianTextToFloat(fm->stgResult->Cell(2, r));
  EXPECT_EQ(sum, 13320);
  EXPECT_EQ(fm->stNiazAbiDarSal->text(), Drawn("13320", TextCode::BsFarsi));
  fm->close();
}

TEST_F(PatternResult, ChartPressedTwiceShowsOneStackedSeriesPerCropAndClosingFreesThem) {
  HandOver(1);
  ShowForTest(fm);
  // Each press answers the modal chart by clicking its return button. After either press the chart
  // holds exactly two series, so a second press leaves no earlier series behind.
  for (int press = 0; press < 2; ++press) {
    AnswerModal(
        [&](QWidget* w) {
          EXPECT_EQ(w, fmChart);
          EXPECT_TRUE(fmChart->pnlPattern->isVisible());
          Click(w, "btnReturn");
        },
        [&] { Click(fm, "btnChart"); });
    TChart* chart = fmChart->PatternChart;
    ASSERT_EQ(chart->SeriesCount(), 2) << "press " << press;
    ASSERT_EQ(fm->PatternSeries().size(), 2u);
    auto* first = dynamic_cast<TBarSeries*>(chart->Series(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MultiBar, TMultiBar::mbStacked);
    TFontConverterDosToWindows converter;
    EXPECT_EQ(first->Title, converter.Convert(Fa("ذرت")));
    EXPECT_EQ(chart->Series(1)->Title, converter.Convert(Fa("گندم")));
    ASSERT_EQ(first->Count(), 36);
    // Point 4 is slot 5, so crop 0's value is 0.6 × 5.
    EXPECT_DOUBLE_EQ(first->Points()[4].Y, 0.6 * 5);
    EXPECT_DOUBLE_EQ(chart->Series(1)->Points()[35].Y, 0.4 * 36);
    // Only every third point carries a label: the first ten-day period of each month. Point 33
    // starts month 12 and takes letter 11 of PatternMonthLetters.
    for (int j = 0; j < 36; ++j)
      EXPECT_EQ(first->Points()[std::size_t(j)].Label.size(), j % 3 == 0 ? 1u : 0u) << j;
    EXPECT_EQ(first->Points()[33].Label, PatternMonthLetters().substr(11, 1));
  }
  // Leaving through Cancel empties the chart; a plain hide, checked below, does the same.
  Click(fm, "btnCancel");
  EXPECT_FALSE(fm->isVisible());
  EXPECT_EQ(fmChart->PatternChart->SeriesCount(), 0) << "closing frees the series";

  // Hidden another way: the same.
  ShowForTest(fm);
  AnswerModal([&](QWidget* w) { Click(w, "btnReturn"); }, [&] { Click(fm, "btnChart"); });
  fm->hide();
  EXPECT_EQ(fmChart->PatternChart->SeriesCount(), 0);
}

// Runs pdftotext in layout mode, writing to standard output, and waits up to 30 seconds; the
// result is empty if the tool does not run.
QString PdfLayoutText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(PatternResult, PrintWritesTheReportTablesAndThePdfReadsBack) {
  HandOver(0);
  fm->Site.Stations.push_back(Fa("اصفهان"));
  ShowForTest(fm);
  // The preview is closed as soon as it opens; the tables filled for printing stay in
  // PrintDataModule.
  AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(fm, "btnPrint"); });

  TTable& result = PrintDataModule->tbResult;
  ASSERT_EQ(result.RecordCount(), 12);
  result.First();
  // Slot 1's gross target of 1.5 rounds to 2, times ten gives 20. The first algo record is the
  // first pattern row: percent 60, day 15, and the name of month 2.
  EXPECT_EQ(result.FieldByName("G1").AsString(), "20");  // Round(1.5) x 10
  EXPECT_EQ(result.FieldByName("Index").AsString(), "1");
  EXPECT_EQ(result.FieldByName("Moon").AsString(), BsFarsiToWindowsText(PersianMonthNames[1]));
  TTable& algo = PrintDataModule->tbAlgo;
  ASSERT_EQ(algo.RecordCount(), 2);
  algo.First();
  EXPECT_EQ(algo.FieldByName("Percent").AsString(), "60");
  EXPECT_EQ(algo.FieldByName("Day").AsString(), "15");
  EXPECT_EQ(algo.FieldByName("Moon").AsString(), BsFarsiToWindowsText(PersianMonthNames[2]));
  TFontConverterDosToWindows converter;
  EXPECT_EQ(algo.FieldByName("Plant").AsString(), converter.Convert(Fa("ذرت")));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pattern.pdf"));
  ASSERT_TRUE(fmPatternPrint->qrCompAlgo->SaveAsPdf(pdf));
  const QString text = PdfLayoutText(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("RUDAK")));
  EXPECT_EQ(text.count(QStringLiteral("###")), 2);
  EXPECT_TRUE(text.contains(QStringLiteral("m^3/ha")));
  EXPECT_EQ(text.count(QStringLiteral("--------")), 1) << "three stations: line 4 empty";
  // Sums of columns 0, 2, 4: 10 x Round(1.5 i) (halves to even), 10 x 2i, 2i
  // over i = 1..12.
  const std::vector<TPdfWord> words = PdfWords(pdf);
  // Words in the PDF carry Persian digits, so each sum is converted before it is compared. For
  // example 1170 = 10 × (2+3+4+6+8+9+10+12+14+15+16+18).
  for (const char* sum : {"1170", "1560", "156"})
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const TPdfWord& w) {
      return w.Text == PersianDigits(sum);
    })) << sum;
  EXPECT_EQ(fmPatternPrint->qrData->FindLabel(QStringLiteral("lblSumG1"))->Caption(), "1170");
  fm->close();
}

TEST_F(PatternResult, PotentialEtsUnitStandsInsideItsHeadingAsEffectiveRainsDoes) {
  HandOver(1);
  ShowForTest(fm);
  AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(fm, "btnPrint"); });
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pattern.pdf"));
  ASSERT_TRUE(fmPatternPrint->qrCompAlgo->SaveAsPdf(pdf));
  fm->close();

  // The period table's first page: its heading holds the two "(mm)", effective
  // rain's left of potential ET's.
  const std::vector<TPdfWord> words = PdfWords(pdf);
  std::vector<TPdfWord> units;
  const TPdfWord* potential = nullptr;
  for (const TPdfWord& w : words)
    if (w.Text == QLatin1String("(mm)") && (units.empty() || w.Page == units.front().Page)) units.push_back(w);
  ASSERT_EQ(units.size(), 2u);
  // Ordered by centre x, so units[0] is effective rain's unit, which stands left of potential
  // ET's.
  if (units[0].Box.center().x() > units[1].Box.center().x()) std::swap(units[0], units[1]);
  const TPdfWord &rain = units[0], &pot = units[1];
  QString word = Folded(QString::fromUtf8("پتانسیل"));
  std::reverse(word.begin(), word.end());
  for (const TPdfWord& w : words)
    if (w.Page == pot.Page && (w.Text == word || w.Text == Folded(QString::fromUtf8("پتانسیل")))) potential = &w;
  ASSERT_NE(potential, nullptr) << "the heading's second line";

  // PDF word boxes here grow downward, so a larger centre y lies lower on the page.
  EXPECT_GT(pot.Box.center().y(), potential->Box.center().y()) << "under the heading text";
  EXPECT_GT(pot.Box.center().x(), potential->Box.left());
  EXPECT_LT(pot.Box.center().x(), potential->Box.right());
  // Level with effective rain's unit, so inside the heading row whose boxes
  // both end at the same line.
  EXPECT_GT(pot.Box.center().y(), rain.Box.top());
  EXPECT_LT(pot.Box.center().y(), rain.Box.bottom());
  EXPECT_NEAR(pot.Box.height(), rain.Box.height(), 0.5) << "the same size";
}

}  // namespace

// Shares the start-up of the other planning tests.
int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
