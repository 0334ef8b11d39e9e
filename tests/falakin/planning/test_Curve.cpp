/*
 * Tests the chart window TfmChart and its TChart wrappers over Qt Charts, running in an offscreen,
 * right-to-left QApplication. SetUp builds a fresh window for each test, and the test fills its
 * series with synthetic daily data. Each test then checks one of three things: the drawn QChart
 * (series, axes, legend, colours), PDFs printed through the window's print button and read back
 * with pdftotext and pdfinfo, or images rendered with QPainter. Persian fonts are registered once
 * per suite, before any window exists. Written files go to a per-test temporary directory, which
 * is kept when FALAKIN_KEEP_TEST_FILES is set.
 */
#include <gtest/gtest.h>
#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <cmath>

#include "falakin/planning/Curve.h"
#include "persian/text/FontMapping.h"
#include "platform/report/PersianFonts.h"
#include "platform/report/ReportPrinter.h"
#include "tests/support/UserActions.h"

namespace {

// Runs pdftotext with UTF-8 output to stdout ("-") and waits up to 30 s. It applies NFKC
// normalization so Arabic presentation forms fold to their base letters, then strips zero-width
// and bidi control marks (U+200B–U+200F, U+202A–U+202E) so plain substring checks can match. If
// the tool is absent or fails, the text is empty and every contains() check fails.
QString PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  process.waitForFinished(30000);
  QString text = QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  static const QRegularExpression marks(QStringLiteral("[\\x{200B}-\\x{200F}\\x{202A}-\\x{202E}]"));
  return text.remove(marks);
}

// Takes the text after "Pages:" (6 characters) up to the end of that line, trimmed, as the page
// count. Returns -1 when pdfinfo printed no such field, and 0 when the value does not parse.
int PdfPages(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {pdf});
  process.waitForFinished(30000);
  const QString info = QString::fromUtf8(process.readAllStandardOutput());
  const qsizetype at = info.indexOf(QLatin1String("Pages:"));
  return at < 0 ? -1 : info.mid(at + 6).split(QLatin1Char('\n')).first().trimmed().toInt();
}

// The drawn series whose legend name is `name`, and the axes it hangs on.
QList<QAbstractAxis*> AxesOf(TChart* chart, const QString& name) {
  // A bar series carries its legend name on its bar sets, not on the series, so both are matched;
  // the axes of the first match are returned, and an empty list means no drawn series has that
  // name.
  for (QAbstractSeries* series : chart->chart()->series()) {
    if (series->name() == name) return series->attachedAxes();
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
      for (QBarSet* set : bars->barSets())
        if (set->label() == name) return series->attachedAxes();
  }
  return {};
}

class ChartWindowTest : public ::testing::Test {
 protected:
  // Registers every .ttf in the farsiweb folder once for the whole suite; the ASSERT fails suite
  // setup when SetUpPersianFonts reports false.
  static void SetUpTestSuite() {
    const QDir dir(QStringLiteral("/usr/share/fonts/truetype/farsiweb"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}))
      files << dir.filePath(name);
    ASSERT_TRUE(SetUpPersianFonts(files));
  }

  void SetUp() override {
    // When FALAKIN_KEEP_TEST_FILES is non-empty, the temporary directory outlives the test and its
    // path is printed so the PDFs and PNGs can be inspected.
    if (!qEnvironmentVariableIsEmpty("FALAKIN_KEEP_TEST_FILES")) {
      dir.setAutoRemove(false);
      std::printf("chart files in %s\n", qPrintable(dir.path()));
    }
    fmChart = new TfmChart;
  }
  void TearDown() override {
    // Nulling after delete lets a test that deletes the window itself leave TearDown deleting a
    // null pointer, which does nothing.
    delete fmChart;
    fmChart = nullptr;
  }

  // What the irrigation result window puts into the depletion chart.
  void FillDepletion() {
    // Clearing first keeps a second call from appending another 120 days after the first.
    for (TChartSeries* s :
         {(TChartSeries*)fmChart->Series4, (TChartSeries*)fmChart->Series5, (TChartSeries*)fmChart->Series6,
          (TChartSeries*)fmChart->Series10, (TChartSeries*)fmChart->Series9})
      s->Clear();
    // Worked numbers: at j=10, taw=50 and raw=25, so depletion is fmod(30,25)=5; irrigation bars
    // stand at 60 on every 12th day and rain at 15 on every 17th.
    for (int j = 1; j <= 120; ++j) {
      const double taw = 40 + j, raw = 0.5 * taw;
      fmChart->Series4->AddXY(j, std::fmod(j * 3.0, raw));
      fmChart->Series5->AddXY(j, raw);
      fmChart->Series6->AddXY(j, taw);
      fmChart->Series10->AddXY(j, j % 12 == 0 ? 60 : 0);
      fmChart->Series9->AddXY(j, j % 17 == 0 ? 15 : 0);
    }
    // These explicit ranges are the caller's ranges, which replace the chart's design ranges on
    // Refresh.
    fmChart->DrChart->RightAxis.SetMinMax(0, 160);
    fmChart->DrChart->LeftAxis.SetMinMax(0, 180);
    fmChart->DrChart->BottomAxis.SetMinMax(0, 130);
  }

  // Points the window's own printer at a PDF in the temporary directory, then shows the window and
  // presses btnPrint as a user would; the path is returned whether or not a file was written.
  QString PrintToPdf(const char* name) {
    QPrinter& printer = fmChart->ChartPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    printer.setOutputFileName(pdf);
    ShowWindow(fmChart);
    Click(fmChart, "btnPrint");
    return pdf;
  }

  QTemporaryDir dir;
};

TEST_F(ChartWindowTest, OnlyTheCallersPanelShowsAndClosingHidesItAgain) {
  const std::vector<QWidget*> panels{fmChart->pnlDr, fmChart->pnlKc, fmChart->pnlTabkhir, fmChart->pnlAbiari,
                                     fmChart->pnlPattern};
  // isVisibleTo(fmChart) judges each panel relative to the window, so it gives the same answer
  // while the window itself is hidden.
  auto visiblePanels = [&] {
    std::vector<QWidget*> out;
    for (QWidget* p : panels)
      if (p->isVisibleTo(fmChart)) out.push_back(p);
    return out;
  };
  EXPECT_TRUE(visiblePanels().empty());

  // The daily reference-ET chart, shown modally and closed with the return
  // button, then the irrigation chart.
  fmChart->CurrentPanel = fmChart->pnlTabkhir;
  fmChart->CurrentChart = fmChart->TabkhirChart;
  std::vector<QWidget*> whileShown;
  // The first callback records the visible panels while exec() is running and leaves through
  // btnReturn; the second starts the modal run.
  AnswerModal(
      [&](QWidget*) {
        whileShown = visiblePanels();
        Click(fmChart, "btnReturn");
      },
      [&] { fmChart->exec(); });
  // During the modal run only the caller's panel shows, and after return none do.
  EXPECT_EQ(whileShown, std::vector<QWidget*>{fmChart->pnlTabkhir});
  EXPECT_TRUE(visiblePanels().empty());

  // The same rule holds for the non-modal show()/close() path.
  fmChart->CurrentPanel = fmChart->pnlAbiari;
  fmChart->CurrentChart = fmChart->IrrChart;
  fmChart->show();
  EXPECT_EQ(visiblePanels(), std::vector<QWidget*>{fmChart->pnlAbiari});
  fmChart->close();
  EXPECT_TRUE(visiblePanels().empty());
}

TEST_F(ChartWindowTest, PrintPrintsTheCurrentChartWholeEvenWhenNeverShown) {
  // 365 daily values between 1 and 7, inside the 0..8 left range set next.
  for (int i = 1; i <= 365; ++i)
    fmChart->Series1->AddXY(i, 4 + 3 * std::sin(i / 58.0));
  fmChart->TabkhirChart->LeftAxis.SetMinMax(0, 8);
  FillDepletion();
  // The depletion panel is the one on screen, the reference-ET chart the one
  // to print.
  fmChart->CurrentPanel = fmChart->pnlDr;
  fmChart->CurrentChart = fmChart->TabkhirChart;
  const QString pdf = PrintToPdf("tabkhir.pdf");
  EXPECT_EQ(PdfPages(pdf), 1);
  const QString text = PdfText(pdf);
  // Upright axis titles come back with their closing bracket moved.
  EXPECT_TRUE(text.contains(QStringLiteral("ETo ( mm / day"))) << text.toStdString();
  // Nothing of the depletion chart may appear in the reference-ET print.
  EXPECT_FALSE(text.contains(QStringLiteral("Dr ( mm")));
  // Persian digits on the axes: the bottom axis runs to 350.
  EXPECT_TRUE(text.contains(QString::fromUtf8("۳۵۰")) || text.contains(QString::fromUtf8("٣٥٠"))) << text.toStdString();

  // The second print reuses the same printer with a new output file.
  fmChart->CurrentChart = fmChart->DrChart;
  const QString dr = PrintToPdf("dr.pdf");
  const QString drText = PdfText(dr);
  EXPECT_TRUE(drText.contains(QStringLiteral("Dr ( mm"))) << drText.toStdString();
  EXPECT_TRUE(drText.contains(QStringLiteral("Irrigation Depth")));
  EXPECT_TRUE(drText.contains(QStringLiteral("precipitation")));
}

TEST_F(ChartWindowTest, AChartItsCallerNeverRefreshedIsDrawnFromItsModelWhenFirstShown) {
  QWidget host;
  // Chart and series are built and filled without any Refresh, so the assert below shows the
  // QChart still empty until the host is shown.
  auto* chart = new TChart(&host, QStringLiteral("chart"));
  chart->TitleText = "Daily";
  chart->LegendVisible = false;
  chart->LeftAxis.SetMinMax(0, 40);
  auto* series = new TFastLineSeries(chart, QStringLiteral("series"));
  series->AddXY(1, 10);
  series->AddXY(2, 20);
  ASSERT_TRUE(chart->chart()->series().isEmpty());
  host.show();
  EXPECT_EQ(chart->chart()->series().size(), 1);
  EXPECT_FALSE(chart->chart()->title().isEmpty());
  EXPECT_FALSE(chart->chart()->legend()->isVisible());
  // The drawn left axis takes the model's 0..40 range on first show.
  EXPECT_EQ(chart->DrawnAxis(Qt::AlignLeft)->max(), 40);
}

TEST_F(ChartWindowTest, BarsOfIrrigationAndRainHangOnTheRightAxis) {
  FillDepletion();
  fmChart->DrChart->Refresh();
  for (TChart* chart : {fmChart->DrChart, fmChart->KcChart}) {
    chart->Refresh();
    QValueAxis* right = chart->DrawnAxis(Qt::AlignRight);
    QValueAxis* left = chart->DrawnAxis(Qt::AlignLeft);
    // For every model series: its drawn counterpart, found by Title, hangs on the right axis
    // exactly when OnRightAxis is set and on the left otherwise, and OnRightAxis is set exactly
    // for TBarSeries.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
      TChartSeries* s = chart->Series(i);
      const auto axes = AxesOf(chart, QString::fromStdString(s->Title));
      ASSERT_FALSE(axes.isEmpty()) << s->Title;
      EXPECT_EQ(axes.contains(right), s->OnRightAxis) << s->Title;
      EXPECT_EQ(axes.contains(left), !s->OnRightAxis) << s->Title;
      EXPECT_EQ(s->OnRightAxis, qobject_cast<TBarSeries*>(s) != nullptr) << s->Title;
    }
    EXPECT_TRUE(right->isVisible());
  }
  // A bar at day j stands at x = j.
  QBarSet* irrigation = nullptr;
  // Finds the bar set labelled "Irrigation" among the drawn bar series.
  for (QAbstractSeries* series : fmChart->DrChart->chart()->series())
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
      for (QBarSet* set : bars->barSets())
        if (set->label() == QLatin1String("Irrigation")) irrigation = set;
  ASSERT_NE(irrigation, nullptr);
  // Series10 has 60 at j=12 and 0 at j=13; since data starts at j=1, day 12 at index 12 shows the
  // set is indexed by x, not by position among the added points (which would put it at index 11).
  EXPECT_EQ(irrigation->at(12), 60);
  EXPECT_EQ(irrigation->at(13), 0);
}

TEST_F(ChartWindowTest, DepletionAxisIsInvertedAndFixed) {
  TChart* chart = fmChart->DrChart;
  // With no caller ranges, the design values apply: left 0..935 reversed, right up to 1200 not
  // reversed, Kc left up to 1.5.
  chart->Refresh();
  QValueAxis* left = chart->DrawnAxis(Qt::AlignLeft);
  EXPECT_TRUE(left->isReverse());
  EXPECT_EQ(left->min(), 0);
  EXPECT_EQ(left->max(), 935);
  EXPECT_FALSE(chart->DrawnAxis(Qt::AlignRight)->isReverse());
  EXPECT_EQ(chart->DrawnAxis(Qt::AlignRight)->max(), 1200);
  fmChart->KcChart->Refresh();
  EXPECT_EQ(fmChart->KcChart->DrawnAxis(Qt::AlignLeft)->max(), 1.5);

  // A caller's range replaces the design range; the axis stays inverted.
  FillDepletion();
  // FillDepletion set the left axis to 0..180; after Refresh that range shows, still reversed.
  chart->Refresh();
  EXPECT_EQ(chart->DrawnAxis(Qt::AlignLeft)->max(), 180);
  EXPECT_TRUE(chart->DrawnAxis(Qt::AlignLeft)->isReverse());
}

TEST_F(ChartWindowTest, SeriesStandInTheCallersOrderWithTheirColoursAndPens) {
  struct Row {
    TChart* Chart;
    int Index;
    TChartSeries* Series;
    QColor Colour;
    double Pen;  // 0: a bar series
  };
  const QColor darkPurple(64, 0, 128);
  const Row rows[] = {
      {fmChart->DrChart, 0, fmChart->Series4, QColor(255, 255, 128), 3},
      {fmChart->DrChart, 1, fmChart->Series5, QColor(255, 0, 0), 3},
      {fmChart->DrChart, 2, fmChart->Series6, darkPurple, 3},
      {fmChart->DrChart, 3, fmChart->Series10, QColor(64, 0, 0), 0},
      {fmChart->DrChart, 4, fmChart->Series9, QColor(0, 128, 0), 0},
      {fmChart->KcChart, 0, fmChart->Series2, QColor(255, 0, 0), 3},
      {fmChart->KcChart, 1, fmChart->Series3, darkPurple, 3},
      {fmChart->KcChart, 2, fmChart->Series7, QColor(0, 0, 255), 0},
      {fmChart->KcChart, 3, fmChart->Series8, QColor(255, 255, 0), 0},
      {fmChart->TabkhirChart, 0, fmChart->Series1, QColor(255, 0, 0), 3},
      {fmChart->IrrChart, 0, fmChart->FastLineSeries1, QColor(255, 0, 0), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Series->objectName().toStdString());
    EXPECT_EQ(row.Chart->Series(row.Index), row.Series);
    EXPECT_EQ(row.Series->SeriesColor, row.Colour);
    // A row passes either when the series is a fast line with that pen width, or when it is not a
    // fast line and the row's pen is 0.
    if (auto* line = qobject_cast<TFastLineSeries*>(row.Series))
      EXPECT_EQ(line->PenWidth, row.Pen);
    else
      EXPECT_EQ(row.Pen, 0);
  }
  // The pattern chart starts with no design series; its callers add them.
  EXPECT_EQ(fmChart->PatternChart->SeriesCount(), 0);
  // The single-series charts show no legend when the window shows them.
  for (auto [panel, chart] :
       {std::pair{fmChart->pnlTabkhir, fmChart->TabkhirChart}, std::pair{fmChart->pnlAbiari, fmChart->IrrChart}}) {
    fmChart->CurrentPanel = panel;
    fmChart->CurrentChart = chart;
    fmChart->show();
    EXPECT_FALSE(chart->chart()->legend()->isVisible()) << chart->objectName().toStdString();
    fmChart->close();
  }
}

TEST_F(ChartWindowTest, PatternBarsStackWithMonthLettersAndLeaveWhenFreed) {
  TChart* chart = fmChart->PatternChart;
  // Two month letters converted to the Ipt encoding, used as bar labels.
  const std::string letters[] = {fromUnicode("ف", TextCode::Ipt), fromUnicode("ا", TextCode::Ipt)};
  std::vector<TBarSeries*> crops;
  for (const char* crop : {"گندم", "جو"}) {
    auto* s = new TBarSeries(chart, QStringLiteral("crop"));
    s->Title = fromUnicode(crop, TextCode::Ipt);
    s->MultiBar = TMultiBar::mbStacked;
    s->SeriesColor = crops.empty() ? Qt::darkGreen : Qt::darkYellow;
    // Worked case: only the first crop gets labels, at j=1 and j=4 (j%3==1), taking letters[0] and
    // letters[1] because j/3 is 0 and 1, so the bottom category axis has 2 entries.
    for (int j = 1; j <= 6; ++j)
      s->AddXY(j, 10.0 * j, crops.empty() && j % 3 == 1 ? letters[j / 3] : std::string());
    crops.push_back(s);
  }
  chart->Refresh();
  auto* categories = qobject_cast<QCategoryAxis*>(chart->DrawnAxis(Qt::AlignBottom));
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->count(), 2);
  // Each crop peaks at 10×6=60 on j=6.
  EXPECT_GE(chart->DrawnAxis(Qt::AlignLeft)->max(), 120);  // two crops of 60 stacked
  const QStringList legend = [&] {
    QStringList names;
    for (QLegendMarker* m : chart->chart()->legend()->markers())
      names << m->label();
    return names;
  }();
  EXPECT_EQ(legend.size(), 2);
  // Legend labels are drawn text, so the first marker must equal DrawnText of the first crop's
  // encoded Title.
  EXPECT_EQ(legend.first(), QString::fromUtf8(DrawnText(crops.front()->Title, TextCode::Ipt)));

  // Series added without a colour of their own get the palette's, each its own.
  auto* third = new TBarSeries(chart, QStringLiteral("crop"));
  third->MultiBar = TMultiBar::mbStacked;
  auto* fourth = new TBarSeries(chart, QStringLiteral("crop"));
  fourth->MultiBar = TMultiBar::mbStacked;
  // Neither series set SeriesColor, so the colour checked here is the one the chart assigns.
  EXPECT_TRUE(chart->DrawnColor(third).isValid());
  EXPECT_NE(chart->DrawnColor(third), chart->DrawnColor(fourth));
  crops.push_back(third);
  crops.push_back(fourth);

  // The pattern window frees its series before the next chart.
  for (TBarSeries* s : crops)
    delete s;
  EXPECT_EQ(chart->SeriesCount(), 0);
  chart->Refresh();
  EXPECT_TRUE(chart->chart()->series().isEmpty());
}

// The window goes at the end of the run with the series its callers left in
// it; each series leaves its chart's list before that list is gone.
TEST_F(ChartWindowTest, ClosingTheRunFreesTheSeriesCallersLeft) {
  // QPointer becomes null once its QObject is destroyed, so both a caller-added series and a
  // design series are shown freed by deleting the window alone.
  QPointer<TChartSeries> left = new TBarSeries(fmChart->PatternChart, QStringLiteral("crop"));
  QPointer<TChartSeries> design = fmChart->Series1;
  delete fmChart;
  fmChart = nullptr;
  EXPECT_TRUE(left.isNull());
  EXPECT_TRUE(design.isNull());
}

// Each chart drawn whole, as the window shows and prints it; kept as PNG for
// a look with FALAKIN_KEEP_TEST_FILES=1.
TEST_F(ChartWindowTest, EveryChartDrawsWhole) {
  FillDepletion();
  // Gives every chart data: Kc lines around 0.3..1.1, bars on days 12k and 17k, and the irrigation
  // series on days 12k with 55 plus j%7.
  for (int j = 1; j <= 120; ++j) {
    fmChart->Series2->AddXY(j, 0.3 + 0.8 * std::sin(j / 40.0));
    fmChart->Series3->AddXY(j, 0.2 + 0.8 * std::sin(j / 40.0));
    fmChart->Series7->AddXY(j, j % 12 == 0 ? 60 : 0);
    fmChart->Series8->AddXY(j, j % 17 == 0 ? 15 : 0);
    fmChart->FastLineSeries1->AddXY(j, j % 12 == 0 ? 55 + j % 7 : 0);
  }
  fmChart->KcChart->BottomAxis.SetMinMax(0, 130);
  fmChart->KcChart->RightAxis.SetMinMax(0, 160);
  fmChart->IrrChart->BottomAxis.SetMinMax(0, 130);
  fmChart->IrrChart->LeftAxis.SetMinMax(0, 72);
  for (int i = 1; i <= 365; ++i)
    fmChart->Series1->AddXY(i, 4 + 3 * std::sin(i / 58.0));
  fmChart->TabkhirChart->LeftAxis.SetMinMax(0, 8);
  for (const char* crop : {"گندم", "جو", "ذرت"}) {
    auto* s = new TBarSeries(fmChart->PatternChart, QStringLiteral("crop"));
    s->Title = fromUnicode(crop, TextCode::Ipt);
    s->MultiBar = TMultiBar::mbStacked;
    // The hue steps by 90 with the pattern chart's series count, so each crop gets its own colour.
    s->SeriesColor = QColor::fromHsv(fmChart->PatternChart->SeriesCount() * 90, 160, 200);
    const char* months[] = {"ف", "ا", "خ", "ت", "م", "ش", "م", "آ", "آ", "د", "ب", "ا"};
    for (int j = 1; j <= 12; ++j)
      s->AddXY(j, 20 + 10 * std::sin(j + fmChart->PatternChart->SeriesCount()),
               fmChart->PatternChart->SeriesCount() == 1 ? fromUnicode(months[j - 1], TextCode::Ipt) : "");
  }
  for (TChart* chart :
       {fmChart->DrChart, fmChart->KcChart, fmChart->TabkhirChart, fmChart->IrrChart, fmChart->PatternChart}) {
    chart->Refresh();
    // Each chart is rendered at 960×686 on white; the inner scope ends the painter before pixels
    // are read.
    QImage image(960, 686, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      chart->Draw(painter, QRectF(0, 0, 960, 686));
    }
    // Samples every fourth pixel each way (240×172 = 41,280 samples) and needs over 2000 non-white
    // ones, so a blank or near-blank drawing fails.
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) ++coloured;
    EXPECT_GT(coloured, 2000) << chart->objectName().toStdString();
    image.save(dir.filePath(chart->objectName() + QStringLiteral(".png")));
  }
  fmChart->CurrentPanel = fmChart->pnlDr;
  fmChart->CurrentChart = fmChart->DrChart;
  fmChart->show();
  // processEvents lets the shown window lay out and paint before grab().
  QCoreApplication::processEvents();
  fmChart->grab().save(dir.filePath(QStringLiteral("fmChart.png")));
  fmChart->close();
}

}  // namespace

int main(int argc, char** argv) {
  // Test discovery runs the program without the test environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Right-to-left layout is applied for the whole run, before any window is made.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
