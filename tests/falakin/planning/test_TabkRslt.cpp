// The daily ET0 result window and its report, driven through their buttons.
#include "falakin/planning/TabkRslt.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>

#include "falakin/planning/Curve.h"
#include "falakin/planning/TbkhPrnt.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/report/DirectPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportPrinter.h"
#include "tests/falakin/planning/Et0Gui.h"
#include "tests/falakin/planning/Et0Windows.h"
#include "tests/falakin/planning/PreviewToPdf.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace {

class TabkhirResult : public ::testing::Test {
 public:
  void SetUp() override {
    // Works on the one shared result window, so each test starts from what SetUp sets here, not
    // from a fresh window.
    fm = fmTabkhirResult;
    for (int d = 1; d <= DaysInYear; ++d)
      fm->DailyET0[d] = d / 100.0;
    // Leaves a single station in the list. The report's title shows it in its first station label
    // and dashes in the other three.
    fm->lbxMoaref->ClearItems();
    fm->lbxMoaref->AddItem(Fa("کرج"));
    // FormShow runs after DailyET0 and the list are filled.
    fm->FormShow();
    ShowWindow(fm);
    const QString shots = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
    if (!shots.isEmpty()) fm->grab().save(shots + QStringLiteral("/TabkhirResult.png"));
  }
  // Hiding leaves the window ready for the next test's SetUp to show it again.
  void TearDown() override { fm->hide(); }
  void Print() {
    // The click prints, which refills the report's table; the handler only closes the preview that
    // the print opens.
    AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(fm->btnPrint); });
  }

  TEt0Windows windows;
  TMessages messages;
  TfmTabkhirResult* fm = nullptr;
};

TEST_F(TabkhirResult, MonthsStepOnWithTheirDaysAndButtons) {
  // Row 0 holds the heading, so the first month's 31 days make 32 rows. The first month has no
  // previous month, and its back button is disabled.
  EXPECT_EQ(fm->stgResult->RowCount(), 32);
  EXPECT_FALSE(fm->btnPreviouse->isEnabled());
  EXPECT_TRUE(fm->btnNext->isEnabled());
  // Six clicks step from month 1 to month 7.
  for (int m = 2; m <= 7; ++m)
    Click(fm->btnNext);
  EXPECT_EQ(fm->CurrentMonth, 7);
  // Month 7 has 30 days, running from day 187 (1.87) to day 216 (2.16). Column 1 holds the day
  // number and column 0 the value.
  EXPECT_EQ(fm->stgResult->RowCount(), 31);
  EXPECT_EQ(fm->stgResult->Cell(0, 1), FloatToPersianText(1.87));
  EXPECT_EQ(fm->stgResult->Cell(0, 30), FloatToPersianText(2.16));
  EXPECT_EQ(fm->stgResult->Cell(1, 30), "30");
  EXPECT_EQ(fm->stgResult->Cell(0, 0), TabkhirMonthNames[7]);
  EXPECT_TRUE(fm->btnPreviouse->isEnabled());
  for (int m = 8; m <= 12; ++m)
    Click(fm->btnNext);
  // Month 12 has 29 days, days 337 to 365, so it has 30 rows.
  EXPECT_EQ(fm->stgResult->RowCount(), 30);
  EXPECT_EQ(fm->stgResult->Cell(0, 1), FloatToPersianText(3.37));
  EXPECT_EQ(fm->stgResult->Cell(0, 29), FloatToPersianText(3.65));
  EXPECT_FALSE(fm->btnNext->isEnabled());
  Click(fm->btnNext);
  EXPECT_EQ(fm->CurrentMonth, 12) << "a disabled button does nothing";
  for (int m = 11; m >= 1; --m)
    Click(fm->btnPreviouse);
  EXPECT_EQ(fm->CurrentMonth, 1);
  EXPECT_FALSE(fm->btnPreviouse->isEnabled());
  EXPECT_TRUE(fm->btnNext->isEnabled());
}

TEST_F(TabkhirResult, AverageIsTheSumOverTheMonthsLengthToOneDecimal) {
  // Thirty days of 4.6 sum to 138.0; 138.0 / 30 gives 4.6.
  for (int d = 187; d <= 216; ++d)
    fm->DailyET0[d] = 4.6;  // 138.0 over 30 days
  fm->FormShow();
  for (int m = 2; m <= 7; ++m)
    Click(fm->btnNext);
  // The expected text uses "/" as the decimal sign, drawn in BsFarsi code.
  EXPECT_EQ(fm->edtAverage->text(), Drawn("4/6", TextCode::BsFarsi));
}

TEST_F(TabkhirResult, ChartTopsOutAtTheRoundedMaximumPlusOne) {
  // Every other day stays at or below 3.65, so day 100 sets the maximum. 7.5 rounds to 8, giving a
  // top of 9. 6.5 rounds to 6, giving 7: a half rounds to the even number.
  for (auto [highest, top] : {std::pair{7.5, 9.0}, std::pair{6.5, 7.0}}) {
    fm->DailyET0[100] = highest;
    double axisTop = 0;
    int points = 0;
    AnswerModal(
        [&](QWidget* chart) {
          // The chart's axis and series are read while its modal window is still open.
          axisTop = fmChart->TabkhirChart->LeftAxis.Maximum;
          points = fmChart->Series1->Count();
          chart->close();
        },
        [&] { Click(fm->btnCurve); });
    EXPECT_EQ(axisTop, top) << highest;
    // One point per day of the year.
    EXPECT_EQ(points, 365);
  }
}

TEST_F(TabkhirResult, ReportTableHoldsThirtyOneRowsWithTheMonthsGaps) {
  Print();
  // A second print rebuilds the table instead of adding to it.
  Print();
  TTable& algo = PrintDataModule->tbAlgo;
  ASSERT_EQ(algo.RecordCount(), 31) << "printing twice leaves 31 rows";
  algo.First();
  for (int d = 1; d <= 31; ++d, algo.Next()) {
    EXPECT_EQ(algo.FieldByName("day").AsString(), std::to_string(d));
    for (int m = 1; m <= 12; ++m) {
      const std::string text = algo.FieldByName(TabkhirMonthFields[m]).AsString();
      // A month shorter than the day leaves its cell empty. For example, day 31 of month 7, which
      // has 30 days, is empty.
      const bool has = d <= TabkhirMonthLength[m];
      EXPECT_EQ(text.empty(), !has) << d << " " << m;
      if (has) {
        // Day d of month m is day TabkhirFirstDay[m] + d - 1 of the year. Day 1 of month 7 is day
        // 187, which reads 1.87.
        EXPECT_EQ(text, FloatToPersianText((TabkhirFirstDay[m] + d - 1) / 100.0));
      }
    }
  }
  auto* title = fmTabkhirPrint->qrTabkhirTitle;
  const TFontConverterDosToWindows toReport;
  // Title captions are in the report's font code, so the station name goes through the
  // DOS-to-Windows converter.
  EXPECT_EQ(title->FindLabel("lblSt1")->Caption(), toReport.Convert(Fa("کرج")));
  for (const char* n : {"lblSt2", "lblSt3", "lblSt4"})
    EXPECT_EQ(title->FindLabel(n)->Caption(), "--------") << n;

  QTemporaryDir dir;
  const QString pdf = dir.filePath("eto.pdf");
  ASSERT_TRUE(fmTabkhirPrint->cmpqrTabkhir->SaveAsPdf(pdf));
  if (getenv("SHOW_PDF")) QFile::copy(pdf, QString::fromLatin1(getenv("SHOW_PDF")));
  QProcess text;
  text.start("pdftotext", {"-layout", pdf, "-"});
  // Waits up to 30 seconds for pdftotext. Its output is the PDF's text laid out, and the three
  // dashes come from the three unset station labels.
  text.waitForFinished(30000);
  const QString all = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_EQ(all.count("--------"), 3);
  EXPECT_FALSE(all.isEmpty());
}

TEST_F(TabkhirResult, ReportHeadsEachPageOnceAndSetsSumsInTheFaceOfTheDays) {
  Print();
  const std::string ordibehesht = TfmTabkhirPrint::ColumnHeadings()[3];
  // Layout gives the placed items of every page of the data report.
  const std::vector<TReportPage> pages = fmTabkhirPrint->qrTabkhirData->Layout();
  ASSERT_FALSE(pages.empty());
  for (size_t n = 0; n < pages.size(); ++n) {
    int headings = 0;
    for (const TPlacedItem& item : pages[n].Items)
      headings += item.Element && item.Text == ordibehesht;
    EXPECT_EQ(headings, 1) << "page " << n + 1;
  }
  auto font = [](const char* name) {
    auto* text = fmTabkhirPrint->qrTabkhirData->findChild<TQRCustomText*>(QString::fromLatin1(name));
    return text ? text->Font : QFont();
  };
  // Each sum or mean label must match the point size of the day values in its month's column.
  EXPECT_EQ(font("lblSumB").pointSizeF(), font("QRDBText3").pointSizeF()) << "sum of the second month";
  EXPECT_EQ(font("lblAveB").pointSizeF(), font("QRDBText3").pointSizeF()) << "mean of the second month";
  EXPECT_EQ(font("lblSum").pointSizeF(), font("QRDBText1").pointSizeF());
}

// The note under the title page's stations reads from the page's right, as
// every Persian text of the page does.
TEST_F(TabkhirResult, TheValuesNoteStandsAtTheRightOfTheTitlePage) {
  Print();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("et0.pdf"));
  ASSERT_TRUE(fmTabkhirPrint->cmpqrTabkhir->SaveAsPdf(pdf));
  const double pageWidth = PdfPageSize(pdf).width();
  // The word may come out of the PDF in either order, so the test matches it and its reversal.
  QString word = Folded(QStringLiteral("مقادیر")), reversed = word;
  std::reverse(reversed.begin(), reversed.end());
  const std::vector<TPdfWord> words = PdfWords(pdf);
  const TPdfWord* note = nullptr;
  for (const TPdfWord& w : words)
    if (w.Page == 1 && (w.Text == word || w.Text == reversed)) note = &w;
  ASSERT_NE(note, nullptr) << "the note is on the title page";
  // The word's right edge must pass 80% of the page's width.
  EXPECT_GT(note->Box.right(), pageWidth * 0.8) << "its first word at x " << note->Box.left() << " of " << pageWidth;
  // Below the last station line, clear of it.
  int emptyStations = 0;
  for (const TPdfWord& w : words)
    if (w.Page == 1 && w.Text.contains(QStringLiteral("--------"))) {
      ++emptyStations;
      // Page coordinates grow downward, so a larger top means lower on the page.
      EXPECT_GT(note->Box.top(), w.Box.bottom()) << "under the stations";
    }
  EXPECT_EQ(emptyStations, 3) << "one station chosen";
}

// The chart's print button, pressed in the chart window the result window
// opens.
void PrintTheChart(TfmTabkhirResult* fm) {
  AnswerModal(
      [](QWidget* chart) {
        // Pressing return after print closes the chart's modal window, which ends the wait.
        Click(chart, "btnPrint");
        Click(chart, "btnReturn");
      },
      [&] { Click(fm, "btnCurve"); });
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  // An unreadable or missing file gives an empty array. The tests read that as nothing printed.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chart's printer with nowhere to print, as on a machine without a
// printer.
void NoChartPrinter() {
  QPrinter& printer = fmChart->ChartPrinter();
  // A PDF printer with no output file counts as not ready.
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::PdfFormat);
  // A failed assertion here returns only from this helper, and the test goes on.
  ASSERT_FALSE(PrinterReady(printer));
}

TEST_F(TabkhirResult, ChartPrintWithNoPrinterReadySaysSoInPersian) {
  NoChartPrinter();
  PrintTheChart(fm);
  EXPECT_EQ(messages.persian, std::vector{Msg("چاپگری روی این رایانه آماده نیست؛ نمودار چاپ نشد")});
}

TEST_F(TabkhirResult, ChartPrintLeavesTheReportsPdfAsItWas) {
  QTemporaryDir dir;
  const QString report = dir.filePath("report.pdf"), chart = dir.filePath("chart.pdf");
  // Set first: were the chart's printer the reports' printer, the report's
  // print dialog would take it over and the chart would land in the report.
  fmChart->ChartPrinter().setOutputFileName(chart);
  // The report goes to its own PDF first, and its bytes are kept to compare after the chart
  // prints.
  AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, report); }, [&] { Click(fm, "btnPrint"); });
  const QByteArray before = Bytes(report);
  ASSERT_FALSE(before.isEmpty());

  PrintTheChart(fm);
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_FALSE(Bytes(chart).isEmpty()) << "the chart printed on its own printer";
  // The report's PDF must match the earlier bytes exactly, and the chart's own file must not be
  // empty.
  EXPECT_TRUE(Bytes(report) == before) << "the report's PDF was written over";
}

// A PDF file in place of the machine's printer while it lives.
class TStandInPrinter {
 public:
  explicit TStandInPrinter(const QString& pdf) { StandInForTheMachinesPrinter(pdf); }
  ~TStandInPrinter() { StandInForTheMachinesPrinter({}); }
};

TEST_F(TabkhirResult, ChartPrintsOnTheMachinesPrinterOnceItIsReadyAfterAFailedPrint) {
  QTemporaryDir dir;
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* said;
  } cases[] = {
      {"no printer ready", NoChartPrinter, "چاپگری روی این رایانه آماده نیست؛ نمودار چاپ نشد"},
      {"a printer that cannot print",
       [&] { fmChart->ChartPrinter().setOutputFileName(dir.filePath("no such folder/chart.pdf")); },
       "چاپ نمودار انجام نشد"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    messages.Clear();
    // Breaks the chart's printer in this case's way before the print.
    c.fail();
    PrintTheChart(fm);
    // Exactly one message, the one for this failure.
    ASSERT_EQ(messages.persian, std::vector{Msg(c.said)});

    // The printer is set right (switched on, installed) before the next print.
    const QString chart = dir.filePath(QStringLiteral("chart%1.pdf").arg(++n));
    const TStandInPrinter ready(chart);
    PrintTheChart(fm);
    // The messages are not cleared, so a size of 1 shows the second print added none.
    EXPECT_EQ(messages.persian.size(), 1u) << messages.Last();
    EXPECT_FALSE(Bytes(chart).isEmpty()) << "the chart printed";
  }
}

TEST_F(TabkhirResult, AReportPrintsToPdfAfterAChartPrintFailed) {
  NoChartPrinter();
  PrintTheChart(fm);
  ASSERT_EQ(messages.persian.size(), 1u);

  QTemporaryDir dir;
  const QString report = dir.filePath("after-chart.pdf");
  AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, report); }, [&] { Click(fm, "btnPrint"); });
  // The PDF must hold every page of the report's layout, even after the chart's printer failed.
  EXPECT_EQ(PdfPageCount(report), int(fmTabkhirPrint->cmpqrTabkhir->Layout().size()));
}

TEST_F(TabkhirResult, EscapeClosesTheWindowAndItsCaption) {
  // Escape alone must hide the window.
  QTest::keyClick(fm, Qt::Key_Escape);
  EXPECT_FALSE(fm->isVisible());
}

}  // namespace

// RunEt0Tests runs the tests of this file.
int main(int argc, char** argv) { return RunEt0Tests(argc, argv); }
