/*
 * Builds and runs the cropping-pattern result dialog. PatternResultRows turns the per-period sums
 * into text rows, and SetPatternSums stores them with the totals. FormShow copies Site and those
 * stored rows into the two grids each time the program shows the dialog, so SetPatternSums must
 * run first. The chart button builds one stacked bar series per crop for fmChart; the series are
 * freed on the next chart press or when the dialog hides. The print button copies both grids into
 * tbResult and tbAlgo, fills fmPatternPrint's title and sum labels, then previews its composite
 * report.
 */
#include "falakin/planning/PtrnRslt.h"

#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "falakin/data/PrintDM.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/bde/TableWriter.h"
#include "platform/report/QuickRep.h"

TfmPatternResult* fmPatternResult = nullptr;

namespace {

// Pixel widths, shared by each grid and its headings widget so the captions line up with the
// cells.
constexpr int CropColumns = 7;
const int CropColumnWidths[CropColumns] = {38, 46, 133, 36, 34, 69, 100};
const int ResultColumnWidths[PatternResultColumns] = {47, 59, 46, 53, 58, 54, 62, 26, 72};
// One stack of caption lines per result column, in the order PatternResultRows fills a row: index
// 0 is the target volume and index 8 the month.
const std::vector<const char*> ResultHeadings[PatternResultColumns] = {{"ناخالص", "راندمان", "هدف", "m^3/ha"},
                                                                       {"دبی", "راندمان", "هدف", "L/S/ha"},
                                                                       {"ناخالص", "راندمان", "موجود", "m^3/ha"},
                                                                       {"دبی", "راندمان", "موجود", "L/S/ha"},
                                                                       {"عمق", "ناخالص", "موجود", "mm"},
                                                                       {"باران", "مؤثر", "(mm)"},
                                                                       {"تبخیر", "تعرق", "پتانسیل", "(mm)"},
                                                                       {"دوره"},
                                                                       {"ماه"}};
const std::vector<const char*> CropHeadings[CropColumns] = {
    {"راندمان", "هدف"}, {"راندمان", "موجود"}, {"روش", "آبیاری"}, {"ماه"}, {"روز"}, {"سهم", "(%)"}, {"گیاه"}};

// A read-only value box: a sunken panel whose text is aligned right inside a left-to-right widget.
QLabel* Display(QWidget* parent, const char* name, const QFont& font, const QRect& at) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(font);
  l->setLayoutDirection(Qt::LeftToRight);
  AlignText(l, Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setGeometry(at);
  return l;
}

// widths must hold at least columns entries. The grid starts with one row and no fixed rows or
// columns, and selects whole rows.
TExtStringGrid* Grid(QWidget* parent, const char* name, const QFont& font, const int* widths, int columns,
                     const QRect& at) {
  auto* g = new TExtStringGrid(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setFont(font);
  g->setLayoutDirection(Qt::LeftToRight);
  g->SetFixedCols(0);
  g->SetFixedRows(0);
  g->SetColCount(columns);
  g->SetRowCount(1);
  g->SetDefaultRowHeight(20);
  for (int c = 0; c < columns; ++c)
    g->SetColWidths(c, widths[c]);
  g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g->setGeometry(at);
  return g;
}

// Clamps a negative requirement to zero, e.g. -3 becomes 0.
double NonNegative(double x) { return std::max(0.0, x); }

}  // namespace

// Converted once on the first call and cached in the static, so every caller gets the same twelve
// glyph-coded letters.
const std::string& PatternMonthLetters() {
  static const std::string letters = [] {
    const char* const initials[MonthsInYear] = {"ف", "ا", "خ", "ت", "م", "ش", "م", "آ", "آ", "د", "ب", "ا"};
    std::string s;
    for (const char* letter : initials)
      s += fromUnicode(letter, TextCode::Ipt);
    return s;
  }();
  return letters;
}

// Slot 0 of Totals is skipped, and Gross is indexed by the same slot, so it must be at least as
// long as Totals. An empty Totals gives no rows and an AnnualSum of 0.
std::vector<TPatternResultRow> PatternResultRows(const TIrrTables& Totals, const TIrrTables& Gross, int PeriodKind,
                                                 double& AnnualSum) {
  AnnualSum = 0;
  std::vector<TPatternResultRow> rows;
  const int last = int(Totals.size()) - 1;
  for (int i = 1; i <= last; ++i) {
    TPatternResultRow row;
    int month, part;
    // For ten-day periods, slots 1 to 3 are month 1, parts 1 to 3. For example, slot 5 gives month
    // 4/3+1 = 2 and part 4%3+1 = 2. For months, the month and the part are both the slot.
    if (PeriodKind != 0) {
      month = (i - 1) / 3 + 1;
      part = (i - 1) % 3 + 1;
    } else {
      month = part = i;
    }
    // Every ten-day period counts as 10 days, the third of a month too.
    const double days = PeriodKind != 0 ? 10.0 : double(MonthDays[std::size_t(month)]);
    const double target = Gross[std::size_t(i)].EtcPot;
    const double existing = Gross[std::size_t(i)].EtcAct;
    // One millimetre over a hectare is 10 m3, so a rounded depth of 85 mm gives 850 m3/ha.
    const double v0 = NonNegative(double(Round(target)) * 10);
    const double v2 = NonNegative(double(Round(existing)) * 10);
    row[5] = FloatToPersianText(double(Round(Totals[std::size_t(i)].RainEff)));
    row[6] = FloatToPersianText(double(Round(Totals[std::size_t(i)].EtcPot)));
    row[0] = FloatToPersianText(v0);
    // The volume per hectare is spread over the period's seconds: 850 / 86400 * 1000 / 10 days ≈
    // 0.98 L/s/ha.
    row[1] = FloatToPersianText(NonNegative(RoundTo(v0 / 86400 * 1000 / days, -2)));
    row[2] = FloatToPersianText(v2);
    row[3] = FloatToPersianText(NonNegative(RoundTo(v2 / 86400 * 1000 / days, -2)));
    row[4] = FloatToPersianText(NonNegative(double(Round(existing))));
    row[7] = std::to_string(part);
    row[8] = PersianMonthNames[std::size_t(month)];
    // Only the existing-efficiency volume, after clamping, enters the annual sum.
    AnnualSum += v2;
    rows.push_back(row);
  }
  return rows;
}

// Every widget is given an object name because FormCreate finds the caption labels by name.
TfmPatternResult::TfmPatternResult(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmPatternResult"));
  setFixedSize(534, 538);
  setLayoutDirection(Qt::RightToLeft);

  const QFont iranSystem = IranSystemFont();
  QFont bsFarsi(QStringLiteral("BSFarsiFont"));
  bsFarsi.setPixelSize(13);

  // Site: captions at the right, values beside them, in two columns.
  const char* names[6] = {"stOstan", "stDasht", "stHozehAbriz", "stEghlim", "stBaft", "stMethod"};
  QLabel** displays[6] = {&stOstan, &stDasht, &stHozehAbriz, &stEghlim, &stBaft, &stMethod};
  // Even i goes in the right column (x 290) and odd i in the left (x 24), with y = 10 + 28 *
  // (i/2); for example, i = 3 (stEghlim) sits at (24, 38). The first four use Iran System and the
  // last two BSFarsi, matching the glyph codes in TPatternSite.
  for (int i = 0; i < 6; ++i) {
    const int x = i % 2 == 0 ? 290 : 24;
    const int y = 10 + (i / 2) * 28;
    *displays[i] = Display(this, names[i], i < 4 ? iranSystem : bsFarsi, QRect(x, y, i % 2 == 0 ? 150 : 166, 24));
  }
  // Label1 to Label7 are left without text here; FormCreate sets their captions. The seventh sits
  // beside the station list.
  for (int i = 0; i < 7; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    AlignText(l, Qt::AlignLeft | Qt::AlignVCenter);
    if (i < 6)
      l->setGeometry(i % 2 == 0 ? 444 : 192, 10 + (i / 2) * 28, 94, 24);
    else
      l->setGeometry(444, 96, 84, 24);
  }
  lbxMoaref = new TPListBox(this);
  lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  lbxMoaref->setFont(iranSystem);
  lbxMoaref->setGeometry(290, 96, 150, 60);
  lbxMoaref->setFocusPolicy(Qt::NoFocus);

  auto* cropHeadings = new TColumnHeadings(this, "imgPatternHeadings",
                                           GridColumnHeadings(CropColumnWidths, CropHeadings, CropColumns), 10, true);
  cropHeadings->setGeometry(24, 164, 466, 30);
  stgPattern = Grid(this, "stgPattern", iranSystem, CropColumnWidths, CropColumns, QRect(24, 194, 486, 86));
  // Columns 2 (method) and 6 (crop) hold words, so they are aligned right.
  stgPattern->GetColumnProperties(2).SetAlignHoriz(a_right);
  stgPattern->GetColumnProperties(6).SetAlignHoriz(a_right);

  auto* resultHeadings =
      new TColumnHeadings(this, "imgResultHeadings",
                          GridColumnHeadings(ResultColumnWidths, ResultHeadings, PatternResultColumns), 10, true);
  resultHeadings->setGeometry(8, 286, 488, 58);
  stgResult = Grid(this, "stgResult", bsFarsi, ResultColumnWidths, PatternResultColumns, QRect(8, 344, 508, 130));
  stgResult->SetAlignHoriz(a_left);
  stgResult->SetAlignVert(a_top);

  stNiazAbiDarSal = Display(this, "stNiazAbiDarSal", bsFarsi, QRect(300, 482, 90, 24));
  QPalette red = stNiazAbiDarSal->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  stNiazAbiDarSal->setPalette(red);
  auto* sumCaption = new QLabel(this);
  sumCaption->setObjectName(QStringLiteral("lblNiazAbiDarSal"));
  sumCaption->setGeometry(394, 482, 122, 24);
  AlignText(sumCaption, Qt::AlignLeft | Qt::AlignVCenter);
  SetReportCaption(sumCaption, "نیاز آبی سالانه:");
  auto* sumUnit = new QLabel(QStringLiteral("m³/ha"), this);
  sumUnit->setObjectName(QStringLiteral("lblNiazAbiUnit"));
  sumUnit->setGeometry(248, 482, 48, 24);
  AlignText(sumUnit, Qt::AlignRight | Qt::AlignVCenter);

  btnChart = new QPushButton(this);
  btnChart->setObjectName(QStringLiteral("btnChart"));
  btnChart->setGeometry(8, 482, 70, 30);
  btnPrint = new QPushButton(this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setGeometry(84, 482, 70, 30);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(160, 482, 76, 30);
  // With auto-default off, a focused button is not pressed by Enter.
  for (QPushButton* b : {btnChart, btnPrint, btnCancel})
    b->setAutoDefault(false);
  connect(btnChart, &QPushButton::clicked, this, &TfmPatternResult::btnChartClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfmPatternResult::btnPrintClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfmPatternResult::btnCancelClick);

  // Runs last because it looks up the Label1..Label7 children created above.
  FormCreate();
}

void TfmPatternResult::FormCreate() {
  // Kept so that FormClose can stop the caption.
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نیاز آبی الگوی کشت", TextCode::BsFarsi));
  SetReportCaption(btnChart, "نمودار");
  SetReportCaption(btnPrint, "چاپ");
  SetReportCaption(btnCancel, "بازگشت");
  const char* captions[7] = {
      "استان:", "دشت:", "حوزه آبریز:", "اقلیم:", "بافت خاک:", "روش محاسبه:", "ایستگاه‌ها:"};
  for (int i = 0; i < 7; ++i)
    SetReportCaption(findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1)), captions[i]);
}

// The rows are built before any member changes, so if PatternResultRows throws, the stored sums,
// rows and annual total stay as they were.
void TfmPatternResult::SetPatternSums(const TIrrTables& Totals, const TIrrTables& Gross) {
  double annual = 0;
  std::vector<TPatternResultRow> rows = PatternResultRows(Totals, Gross, PatternPeriodKind, annual);
  FTotals = Totals;
  FGross = Gross;
  FRows = std::move(rows);
  FAnnualSum = annual;
}

// Spontaneous events come from the window system, such as a restore after minimising; only a show
// by the program refills the dialog.
void TfmPatternResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// As with showing, only a hide by the program stops the caption and frees the chart series.
void TfmPatternResult::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) FormClose();
  QDialog::hideEvent(event);
}

// The list is cleared first so that repeated showings don't stack the stations.
void TfmPatternResult::FormShow() {
  lbxMoaref->ClearItems();
  stOstan->setText(Drawn(Site.Ostan, TextCode::IranSystem));
  stDasht->setText(Drawn(Site.Dasht, TextCode::IranSystem));
  stEghlim->setText(Drawn(Site.Eghlim, TextCode::IranSystem));
  stHozehAbriz->setText(Drawn(Site.HozehAbriz, TextCode::IranSystem));
  stBaft->setText(Drawn(Site.BaftKhak, TextCode::BsFarsi));
  stMethod->setText(Drawn(Site.EtMethodName, TextCode::BsFarsi));
  for (const std::string& s : Site.Stations)
    lbxMoaref->AddItem(s);

  stgPattern->ClearCells();
  // At least one row stays, so an empty pattern shows one blank row.
  stgPattern->SetRowCount(std::max<int>(1, int(Site.Pattern.size())));
  for (int r = 0; r < int(Site.Pattern.size()); ++r)
    for (int c = 0; c < 7; ++c)
      stgPattern->SetCell(c, r, Site.Pattern[std::size_t(r)][std::size_t(c)]);

  stgResult->SetRowCount(std::max<int>(1, int(FRows.size())));
  for (int r = 0; r < int(FRows.size()); ++r)
    for (int c = 0; c < PatternResultColumns; ++c)
      stgResult->SetCell(c, r, FRows[std::size_t(r)][std::size_t(c)]);
  stNiazAbiDarSal->setText(Drawn(FloatToPersianText(FAnnualSum), TextCode::BsFarsi));
}

// Deletes the series built by the last chart press; the next press and FormClose both rely on
// this.
void TfmPatternResult::FreeSeries() {
  for (TBarSeries* s : FSeries)
    delete s;
  FSeries.clear();
}

void TfmPatternResult::FormClose() {
  if (FarsiCaption) FarsiCaption->StopCaption();
  FreeSeries();
}

void TfmPatternResult::btnChartClick() {
  TFontConverterDosToWindows converter;
  FreeSeries();
  // A crop with more than 13 values (slot 0 plus twelve months) is taken as ten-day data. Labels
  // then fall on every third value only.
  const int step = !PatternCrops.empty() && PatternCrops[0].size() > 13 ? 3 : 1;
  std::size_t k = 0;
  TChart* chart = fmChart->PatternChart;
  for (int r = 0; r < int(PatternCrops.size()); ++r) {
    auto* series = new TBarSeries(chart, QStringLiteral("PatternSeries%1").arg(r));
    // The title is taken from crop-grid row r, so grid row r must belong to PatternCrops[r].
    series->Title = converter.Convert(stgPattern->Cell(6, r));
    series->MultiBar = TMultiBar::mbStacked;
    FSeries.push_back(series);
    const TReals& crop = PatternCrops[std::size_t(r)];
    // Value 0 of each crop is skipped, as in PatternResultRows.
    for (std::size_t j = 1; j < crop.size(); ++j) {
      std::string label;
      // Only the first series carries month letters. In ten-day mode they fall on j = 1, 4, 7, …,
      // the first period of each month, and k stops after the last letter.
      if (r == 0 && (step == 1 || j % 3 == 1) && k < PatternMonthLetters().size())
        label = std::string(1, PatternMonthLetters()[k++]);
      series->Add(crop[j], label);
    }
  }
  fmChart->CurrentPanel = fmChart->pnlPattern;
  fmChart->CurrentChart = chart;
  // Runs the chart window modally; the series stay alive until the next FreeSeries.
  fmChart->exec();
}

void TfmPatternResult::btnPrintClick() {
  FillPatternReport();
  fmPatternPrint->qrCompAlgo->Preview();
}

void TfmPatternResult::btnCancelClick() { close(); }

// Iran System values go through the DOS-to-Windows converter and BSFarsi values through
// BsFarsiToWindowsText. There are four station slots, and a missing station prints as dashes.
void TfmPatternResult::FillPatternReport() {
  TFontConverterDosToWindows converter;
  TfmPatternPrint& print = *fmPatternPrint;
  print.SetTitleValue("lblOstan", converter.Convert(Site.Ostan));
  print.SetTitleValue("lblDasht", converter.Convert(Site.Dasht));
  print.SetTitleValue("lblHozeh", converter.Convert(Site.HozehAbriz));
  print.SetTitleValue("lblEghlim", converter.Convert(Site.Eghlim));
  print.SetTitleValue("lblBaft", BsFarsiToWindowsText(Site.BaftKhak));
  print.SetTitleValue("lblMethod", BsFarsiToWindowsText(Site.EtMethodName));
  for (int n = 1; n <= 4; ++n)
    print.SetTitleValue(("lblSt" + std::to_string(n)).c_str(),
                        int(Site.Stations.size()) >= n ? converter.Convert(Site.Stations[std::size_t(n - 1)])
                                                       : std::string("--------"));

  // ResultFields follow result-grid columns 0 to 7, and column 8 (the month) goes to Moon.
  // SummedColumns are the target volume, existing volume, depth, rain and evapotranspiration, in
  // the order of sumLabels below.
  static const char* const ResultFields[8] = {"G1", "G2", "M1", "M2", "M3", "Peff", "Pot", "Index"};
  static const int SummedColumns[5] = {0, 2, 4, 5, 6};
  double sums[5] = {};
  TTable& result = PrintDataModule->tbResult;
  // Emptying the table drops the previous print's rows.
  result.Close();
  result.EmptyTable();
  result.Open();
  // One journal and one sync for all the rows.
  TTableBatch resultRows({&result});
  // RowCount is at least 1, so a dialog with no rows still writes one row from the grid's cells.
  for (int r = 0; r < stgResult->RowCount(); ++r) {
    result.Append();
    for (int c = 0; c < 8; ++c)
      result.FieldByName(ResultFields[c]) = Variant(stgResult->Cell(c, r));
    result.FieldByName("Moon") = Variant(BsFarsiToWindowsText(stgResult->Cell(8, r)));
    result.Post();
    for (int s = 0; s < 5; ++s)
      sums[s] += PersianTextToFloat(stgResult->Cell(SummedColumns[s], r));
  }
  resultRows.Commit();

  TTable& algo = PrintDataModule->tbAlgo;
  algo.Close();
  algo.EmptyTable();
  algo.Open();
  TTableBatch algoRows({&algo});
  // Only month, day, share and crop are written; the efficiency and method columns are not.
  for (int r = 0; r < int(Site.Pattern.size()); ++r) {
    algo.Append();
    algo.FieldByName("Moon") =
        Variant(BsFarsiToWindowsText(PersianMonthNames[std::size_t(PersianTextToInt(stgPattern->Cell(3, r)))]));
    algo.FieldByName("Day") = Variant(PersianDigitsToAscii(stgPattern->Cell(4, r)));
    algo.FieldByName("Percent") = Variant(PersianDigitsToAscii(stgPattern->Cell(5, r)));
    algo.FieldByName("Plant") = Variant(converter.Convert(stgPattern->Cell(6, r)));
    algo.Post();
  }
  algoRows.Commit();

  // Set on the data report, in the same order as SummedColumns.
  const char* sumLabels[5] = {"lblSumG1", "lblSumM1", "lblSumM3", "lblSumPeff", "lblSumPot"};
  for (int s = 0; s < 5; ++s)
    print.qrData->SetLabelCaption(QString::fromLatin1(sumLabels[s]), FloatToPersianText(sums[s]));
}
