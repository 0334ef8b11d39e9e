/*
 * Builds and drives the dialog that shows a year of daily reference ET0: the site on the right,
 * one month's daily values with their average on the left. DailyET0, indexed by day of year from
 * 1, feeds the month grid, the chart and the printed report. FormShow starts at month 1, and the
 * next and previous buttons step CurrentMonth within 1..12, refilling the grid each time. Printing
 * fills the report's labels, rewrites tbAlgo with 31 day rows of twelve month columns, then
 * previews the report.
 */
#include "falakin/planning/TabkRslt.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <stdexcept>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/data/PrintDM.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/TbkhPrnt.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/StandardIcon.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/bde/TableWriter.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/report/QuickRep.h"

// Null until assigned; the dialog does not set it itself.
TfmTabkhirResult* fmTabkhirResult = nullptr;

// Month tables indexed 1..12, with index 0 unused: six months of 31 days, five of 30 and one of
// 29, for 365 days. Each first day is the previous month's last day plus one; for example, month 8
// runs from day 187 to day 216.
const std::array<int, 13> TabkhirMonthLength = {0, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};
const std::array<int, 13> TabkhirFirstDay = {0, 1, 32, 63, 94, 125, 156, 187, 217, 247, 277, 307, 337};
const std::array<int, 13> TabkhirLastDay = {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365};
// Each letter names a month's column in tbAlgo and is the suffix of that month's report labels, as
// in lblAveA and lblSumA for month 1.
const std::array<const char*, 13> TabkhirMonthFields = {"", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
// Converted once to BsFarsi at static initialization; index 0 stays empty.
const std::array<std::string, 13> TabkhirMonthNames = [] {
  const char* const names[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                               "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
  std::array<std::string, 13> n;
  for (int m = 1; m <= 12; ++m)
    n[static_cast<size_t>(m)] = fromUnicode(names[m - 1], TextCode::BsFarsi);
  return n;
}();

namespace {

// Sunken panels in the Iran System font hold the site texts; PrintEt0Report reads their captions.
TnmLabel* SitePanelText(QWidget* parent, const char* name, const QRect& at) {
  auto* l = new TnmLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(at);
  l->setFont(IranSystemFont());
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  return l;
}

}  // namespace

TfmTabkhirResult::TfmTabkhirResult(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmTabkhirResult"));
  setFixedSize(500, 470);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  // Right: the site the values belong to.
  Caption(this, "lblOstan", "استان", QRect(400, 12, 90, 26));
  edtOstan = SitePanelText(this, "edtOstan", QRect(230, 12, 160, 26));
  Caption(this, "lblDasht", "دشت", QRect(400, 44, 90, 26));
  edtDasht = SitePanelText(this, "edtDasht", QRect(230, 44, 160, 26));
  Caption(this, "lblHozeh", "حوضه آبریز", QRect(400, 76, 90, 26));
  edtHozehAbriz = SitePanelText(this, "edtHozehAbriz", QRect(230, 76, 160, 26));
  Caption(this, "lblEghlim", "اقلیم", QRect(400, 108, 90, 26));
  edtEghlim = SitePanelText(this, "edtEghlim", QRect(230, 108, 160, 26));
  Caption(this, "lblMethod", "روش محاسبه", QRect(400, 140, 90, 26));
  edtMethod = new QLabel(this);
  edtMethod->setObjectName(QStringLiteral("edtMethod"));
  edtMethod->setGeometry(230, 140, 160, 26);
  edtMethod->setFrameShape(QFrame::Panel);
  edtMethod->setFrameShadow(QFrame::Sunken);
  AlignText(edtMethod, Qt::AlignRight | Qt::AlignVCenter);
  Caption(this, "lblMoaref", "ایستگاه‌های منتخب", QRect(230, 174, 260, 24));
  lbxMoaref = new TPListBox(this);
  lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  lbxMoaref->setFont(IranSystemFont());
  lbxMoaref->setGeometry(230, 200, 260, 150);
  lbxMoaref->setFocusPolicy(Qt::NoFocus);

  // Left: one month of daily values and its average.
  stgResult = new TExtStringGrid(this);
  stgResult->setObjectName(QStringLiteral("stgResult"));
  stgResult->setLayoutDirection(Qt::LeftToRight);
  stgResult->setFont(FormFont());
  stgResult->SetColCount(2);
  // One header row plus up to 31 days; FillMonth then sizes the grid to the month shown.
  stgResult->SetRowCount(32);
  stgResult->SetFixedCols(0);
  stgResult->SetFixedRows(1);
  stgResult->SetDefaultRowHeight(20);
  stgResult->SetColWidths(0, 60);
  stgResult->SetColWidths(1, 27);
  stgResult->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine);
  stgResult->SetAlignHoriz(a_center);
  stgResult->SetAlignVert(a_middle);
  stgResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The grid width is the two column widths (60 and 27) plus one each, plus 2 and the scroll bar's
  // width, centred in a strip 190 wide from x 20. For example, with a 17-pixel scroll bar, the
  // width is 108 and the left edge is 20 + 41 = 61.
  const int gridWidth = 2 + 61 + 28 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  stgResult->setGeometry(20 + (190 - gridWidth) / 2, 12, gridWidth, 330);

  edtAverage = new QLabel(this);
  edtAverage->setObjectName(QStringLiteral("edtAverage"));
  edtAverage->setGeometry(110, 352, 100, 26);
  edtAverage->setAlignment(Qt::AlignCenter);
  edtAverage->setFrameShape(QFrame::Panel);
  edtAverage->setFrameShadow(QFrame::Sunken);
  edtAverage->setLayoutDirection(Qt::LeftToRight);
  Label1 = new QLabel(QStringLiteral("mm/day"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 352, 84, 26);
  Label1->setAlignment(Qt::AlignCenter);
  Caption(this, "lblAverage", "میانگین ماه", QRect(110, 380, 100, 22))->setAlignment(Qt::AlignCenter);

  auto button = [this](const char* name, const QRect& at, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    b->setAutoDefault(false);
    b->setIcon(StandardIcon(this, icon));
    return b;
  };
  // Next reads leftwards, as the months do in a right-to-left window.
  btnPreviouse = button("btnPreviouse", QRect(365, 364, 125, 34), QStyle::SP_ArrowRight);
  btnNext = button("btnNext", QRect(230, 364, 125, 34), QStyle::SP_ArrowLeft);
  btnCurve = button("btnCurve", QRect(365, 420, 125, 34), QStyle::SP_FileDialogContentsView);
  btnPrint = button("btnPrint", QRect(230, 420, 125, 34), QStyle::SP_DialogSaveButton);
  btnClose = button("btnClose", QRect(20, 420, 190, 34), QStyle::SP_DialogCloseButton);
  connect(btnNext, &QPushButton::clicked, this, &TfmTabkhirResult::btnNextClick);
  connect(btnPreviouse, &QPushButton::clicked, this, &TfmTabkhirResult::btnPreviouseClick);
  connect(btnCurve, &QPushButton::clicked, this, &TfmTabkhirResult::btnCurveClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfmTabkhirResult::btnPrintClick);
  connect(btnClose, &QPushButton::clicked, this, &TfmTabkhirResult::btnCloseClick);

  // Runs after every widget exists, since it sets their texts.
  FormCreate();
}

void TfmTabkhirResult::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نیاز آبی گیاه مرجع", TextCode::BsFarsi));
  // Column 1 holds the day numbers, right-aligned; the header of column 0 gets the month name in
  // FillMonth.
  stgResult->GetColumnProperties(1).SetAlignHoriz(a_right);
  stgResult->SetCell(1, 0, fromUnicode("روز", TextCode::BsFarsi));
  SetReportCaption(btnNext, "ماه بعد");
  SetReportCaption(btnPreviouse, "ماه قبل");
  SetReportCaption(btnCurve, "نمودار");
  SetReportCaption(btnPrint, "چاپ");
  SetReportCaption(btnClose, "بازگشت");
}

// The BsFarsi text is kept for the report, which converts it separately; the label shows the drawn
// form.
void TfmTabkhirResult::SetMethodText(const std::string& bsFarsi) {
  FMethodText = bsFarsi;
  edtMethod->setText(Drawn(bsFarsi, TextCode::BsFarsi));
}

// Row r shows day TabkhirFirstDay[month] + r - 1. For example, month 12 fills rows 1 to 29 with
// days 337 to 365 and sets 30 rows. The average is rounded to one decimal, and month must lie in
// 1..12 for the table lookups.
void TfmTabkhirResult::FillMonth(int month) {
  stgResult->SetCell(0, 0, TabkhirMonthNames[static_cast<size_t>(month)]);
  const int length = TabkhirMonthLength[static_cast<size_t>(month)];
  stgResult->SetRowCount(length + 1);
  double sum = 0;
  for (int r = 1; r <= length; ++r) {
    const double value = DailyET0[static_cast<size_t>(TabkhirFirstDay[static_cast<size_t>(month)] + r - 1)];
    stgResult->SetCell(0, r, FloatToPersianText(value));
    stgResult->SetCell(1, r, std::to_string(r));
    sum += value;
  }
  edtAverage->setText(Drawn(FloatToPersianText(RoundTo(sum / length, -1)), TextCode::BsFarsi));
}

// Every show restarts at month 1 with only the next button enabled.
void TfmTabkhirResult::FormShow() {
  CurrentMonth = 1;
  btnPreviouse->setEnabled(false);
  btnNext->setEnabled(true);
  FillMonth(CurrentMonth);
}

// Row 1 of the current column is selected so the view returns to the new month's first day. Next
// is disabled on reaching month 12.
void TfmTabkhirResult::btnNextClick() {
  if (CurrentMonth >= 12) return;
  ++CurrentMonth;
  FillMonth(CurrentMonth);
  stgResult->SetCurrentCell(stgResult->Col(), 1);
  btnPreviouse->setEnabled(true);
  if (CurrentMonth == 12) btnNext->setEnabled(false);
}

void TfmTabkhirResult::btnPreviouseClick() {
  if (CurrentMonth <= 1) return;
  --CurrentMonth;
  FillMonth(CurrentMonth);
  stgResult->SetCurrentCell(stgResult->Col(), 1);
  btnNext->setEnabled(true);
  if (CurrentMonth == 1) btnPreviouse->setEnabled(false);
}

// Plots days 1..DaysInYear and sets the axis top to the rounded peak plus one; for example, a peak
// of 7.6 gives an axis of 0 to 9. Because highest starts at 0, values that are all zero or
// negative give an axis of 0 to 1.
void TfmTabkhirResult::btnCurveClick() {
  if (!fmChart) throw std::logic_error("the chart window does not exist");
  TChartSeries* series = fmChart->TabkhirChart->Series(0);
  series->Clear();
  double highest = 0;
  for (int i = 1; i <= DaysInYear; ++i) {
    const double value = DailyET0[static_cast<size_t>(i)];
    series->AddXY(i, value);
    if (value > highest) highest = value;
  }
  fmChart->TabkhirChart->LeftAxis.SetMinMax(0, static_cast<double>(Round(highest) + 1));
  fmChart->CurrentPanel = fmChart->pnlTabkhir;
  fmChart->CurrentChart = fmChart->TabkhirChart;
  fmChart->exec();
}

void TfmTabkhirResult::btnPrintClick() {
  PrintEt0Report();
  fmTabkhirPrint->cmpqrTabkhir->Preview();
}

void TfmTabkhirResult::btnCloseClick() { close(); }

// Throws unless both the report window and the print data module exist. Only the first four chosen
// stations are printed, converted for the report; for example, with two stations, lblSt3 and
// lblSt4 get dashes.
void TfmTabkhirResult::PrintEt0Report() {
  if (!fmTabkhirPrint || !PrintDataModule) throw std::logic_error("the daily report does not exist");
  TfmTabkhirPrint& print = *fmTabkhirPrint;
  const TFontConverterDosToWindows toReport;
  for (int n = 1; n <= 4; ++n) {
    const std::string name =
        n <= lbxMoaref->ItemCount() ? toReport.Convert(lbxMoaref->Item(n - 1)) : std::string("--------");
    print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblSt%1").arg(n), name);
  }
  print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblOstan"), toReport.Convert(edtOstan->Caption()));
  print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblDasht"), toReport.Convert(edtDasht->Caption()));
  print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblHozeh"), toReport.Convert(edtHozehAbriz->Caption()));
  print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblEghlim"), toReport.Convert(edtEghlim->Caption()));
  print.qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblMethod"), BsFarsiToWindowsText(FMethodText));

  // The table layer appends whole rows only, so the 31 rows are laid out
  // here first; each month leaves the days it does not have empty.
  std::vector<std::array<std::string, 13>> rows(31);
  double yearTotal = 0;
  int day = 1;
  for (int m = 1; m <= 12; ++m) {
    double sum = 0;
    // day keeps counting across months, so each month's first value is the day after the previous
    // month's last.
    const int length = MonthDays[static_cast<size_t>(m)];
    for (int d = 1; d <= length; ++d, ++day) {
      const double value = DailyET0[static_cast<size_t>(day)];
      rows[static_cast<size_t>(d - 1)][static_cast<size_t>(m)] = FloatToPersianText(value);
      sum += value;
    }
    // For example, month 3 sets lblAveC to its average rounded to one decimal and lblSumC to its
    // unrounded sum.
    const QString field = QString::fromLatin1(TabkhirMonthFields[static_cast<size_t>(m)]);
    print.qrTabkhirData->SetLabelCaption(QStringLiteral("lblAve") + field,
                                         FloatToPersianText(RoundTo(sum / length, -1)));
    print.qrTabkhirData->SetLabelCaption(QStringLiteral("lblSum") + field, FloatToPersianText(sum));
    yearTotal += sum;
  }
  // Only the year total is rounded; it adds up the unrounded monthly sums.
  print.qrTabkhirData->SetLabelCaption(QStringLiteral("lblAllSum"), FloatToPersianText(RoundTo(yearTotal, -1)));

  TTable& algo = PrintDataModule->tbAlgo;
  // The table is emptied and reopened before the rows are appended, so the report reads only this
  // run's values.
  algo.Close();
  algo.EmptyTable();
  algo.Open();
  // One journal and one sync for all the rows.
  TTableBatch batch({&algo});
  for (int d = 1; d <= 31; ++d) {
    algo.Append();
    algo.FieldByName("day") = Variant(std::to_string(d));
    for (int m = 1; m <= 12; ++m) {
      const std::string& text = rows[static_cast<size_t>(d - 1)][static_cast<size_t>(m)];
      // A day that a month does not have stays unset in that month's column rather than getting an
      // empty string.
      if (!text.empty()) algo.FieldByName(TabkhirMonthFields[static_cast<size_t>(m)]) = Variant(text);
    }
    algo.Post();
  }
  // Commits all 31 appended rows together.
  batch.Commit();
}
