/*
 * Shows the result of an irrigation balance: per-period gross requirements, site and crop details,
 * and buttons that chart or print the results. TakeResults must come first. It moves the balance's
 * tables, irrigation, chart data and periods into the window and sets the two efficiency captions.
 * FillFrom then reads the input window, builds the grid rows from those tables and captions, and
 * fills every label. The chart buttons refill series of the shared fmChart charts from the stored
 * vectors and show that window modally. The print button copies the labels and grid into
 * fmIrrPrint and its result table, then previews.
 */
#include "falakin/planning/IrigRslt.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "falakin/data/Func.h"
#include "falakin/data/PrintDM.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/InputPages.h"
#include "falakin/planning/IrrPrint.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/SitePanel.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/water/WaterErrors.h"
#include "persian/text/ConvertFont.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/FontCode.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/bde/TableWriter.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"

TfmIrrigationResult* fmIrrigationResult = nullptr;

namespace {

// The grid has ten columns. The same width list goes to the headings, so they line up with the
// grid's columns.
constexpr int ResultColumns = 10;
constexpr int ColumnWidths[ResultColumns] = {40, 40, 40, 40, 40, 43, 43, 90, 28, 75};
// In net mode, NetStars replaces values on screen and ReportHashes replaces the same values in the
// report.
const std::string NetStars = "****";
const std::string ReportHashes = "####";

std::string Whole(double x) { return FloatToPersianText(x); }

TnmLabel* Panel(QWidget* parent, const char* name, const QRect& at) {
  auto* l = new TnmLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(at);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setStyleSheet(QStringLiteral("color: blue;"));
  return l;
}

// Index 0 is skipped, as in every loop over the irrigation vector here. The maximum starts at 0,
// so an empty or all-negative vector gives 0; the result is rounded half to even.
int LargestIrrigation(const TIrrigation& irrigation) {
  double largest = 0;
  for (std::size_t j = 1; j < irrigation.size(); ++j)
    largest = std::max(largest, irrigation[j]);
  return static_cast<int>(RoundHalfEven(largest));
}

// Gives the last valid index, or 0 for an empty vector rather than −1, so an axis maximum built as
// this + 10 is at least 10.
int HighIndex(std::size_t size) { return size == 0 ? 0 : static_cast<int>(size) - 1; }

}  // namespace

// ---------------------------------------------------------------------------

TCodedText::TCodedText(QWidget* parent, const char* name, TextCode code) : QLabel(parent), code_(code) {
  setObjectName(QString::fromLatin1(name));
  // The face follows the code the caption's bytes are in: IranSystem and Ipt get their own faces,
  // and every other code gets BSFarsiFont.
  QFont f(code == TextCode::IranSystem ? QStringLiteral("Iran System")
          : code == TextCode::Ipt      ? QStringLiteral("IPT.Lotus")
                                       : QStringLiteral("BSFarsiFont"));
  f.setPixelSize(13);
  setFont(f);
  AlignText(this, Qt::AlignRight | Qt::AlignVCenter);
}

void TCodedText::SetCaption(const std::string& bytes) {
  // The bytes are kept as given; the label shows only their drawn form.
  caption_ = bytes;
  setText(Drawn(bytes, code_));
}

double CappedEfficiency(int percent, double LeachingPercent) {
  // The efficiency is capped by the share left after leaching. Percent 70 with LeachingPercent 20
  // gives min(0.7, 0.8) = 0.7; with LeachingPercent 40 it gives 0.6.
  const double e = std::min(percent / 100.0, 1 - LeachingPercent / 100);
  // The test is written as !(e > 0) so that a NaN efficiency throws too. A zero or negative
  // efficiency never reaches the divisions in IrrigationResultRow.
  if (!(e > 0)) throw EDivisionByZero("irrigation efficiency capped to " + std::to_string(e));
  return e;
}

TResultRow IrrigationResultRow(const TIrrTable& Table, const TIrrMoonRoshd& Period, double eg, double em,
                               bool NetMode) {
  TResultRow row;
  auto& c = row.Cells;
  c[7] = Period.StageText;
  c[8] = std::to_string(Period.PartNo);
  c[9] = PersianMonthNames.at(static_cast<std::size_t>(Period.MonthNo));
  c[4] = Whole(RoundHalfEven(Table.RainEff));
  // In net mode the actual-ETc column shows stars, yet the need below is still computed from
  // EtcAct.
  c[5] = NetMode ? NetStars : Whole(RoundHalfEven(Table.EtcAct));
  c[6] = Whole(RoundHalfEven(Table.EtcPot));
  // The need is actual ETc less effective rain, clamped to 0 after division. For EtcAct 120,
  // RainEff 30 and eg 0.6, G is 150 mm and column 0 shows 1500, since 1 mm over a hectare is 10
  // m3.
  const double need = Table.EtcAct - Table.RainEff;
  const double G = RoundHalfEven(std::max(need / eg, 0.0));
  c[1] = Whole(G);
  c[0] = Whole(10 * G);
  const double M = RoundHalfEven(std::max(need / em, 0.0));
  c[3] = Whole(M);
  c[2] = Whole(10 * M);
  // Volume is the per-hectare volume at the existing efficiency; FillFrom sums it into the annual
  // total.
  row.Volume = 10 * M;
  return row;
}

// ---------------------------------------------------------------------------

TfmIrrigationResult::TfmIrrigationResult(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmIrrigationResult"));
  setFixedSize(560, 560);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(110, 4, 340, 28);
  lblCaption = new QLabel(this);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setGeometry(110, 32, 340, 26);
  lblCaption->setAlignment(Qt::AlignCenter);
  QFont titr(QStringLiteral("IPT.Titr"));
  titr.setPixelSize(18);
  lblCaption->setFont(titr);
  lblCaption->setStyleSheet(QStringLiteral("color: red;"));

  // Site and crop: captions at the right, values beside them.
  auto caption = [this](const char* utf8, int x, int y, int w = 70) {
    auto* l = new QLabel(this);
    QFont f(QStringLiteral("BSFarsiFont"));
    f.setPixelSize(12);
    l->setFont(f);
    l->setText(Drawn(fromUnicode(utf8, TextCode::BsFarsi), TextCode::BsFarsi));
    l->setGeometry(x, y, w, 20);
    AlignText(l, Qt::AlignLeft | Qt::AlignVCenter);
  };
  caption("استان:", 480, 64);
  stOstan = Panel(this, "stOstan", QRect(370, 64, 108, 20));
  caption("دشت:", 480, 88);
  stDasht = Panel(this, "stDasht", QRect(370, 88, 108, 20));
  caption("حوضه:", 480, 112);
  stHozehAbriz = Panel(this, "stHozehAbriz", QRect(370, 112, 108, 20));
  caption("اقلیم:", 480, 136);
  stEghlim = Panel(this, "stEghlim", QRect(370, 136, 108, 20));
  caption("گیاه:", 480, 160);
  stPlant = Panel(this, "stPlant", QRect(370, 160, 108, 20));

  auto coded = [this](const char* name, int x, int y, int w = 90) {
    auto* t = new TCodedText(this, name, TextCode::BsFarsi);
    t->setGeometry(x, y, w, 20);
    t->setStyleSheet(QStringLiteral("color: blue;"));
    return t;
  };
  caption("بافت خاک:", 290, 64);
  stBaft = coded("stBaft", 196, 64);
  caption("شوری آب:", 290, 88);
  stKeifiat = coded("stKeifiat", 196, 88);
  caption("آبشویی (%):", 290, 112);
  stAbshoe = coded("stAbshoe", 196, 112);
  caption("روش آبیاری:", 290, 136);
  stAbiari = coded("stAbiari", 196, 136);
  caption("تاریخ کاشت:", 290, 160);
  stDay = coded("stDay", 256, 160, 30);
  stMoon = coded("stMoon", 166, 160, 88);
  caption("روش ET0:", 290, 184);
  stMethod = coded("stMethod", 166, 184, 120);
  caption("راندمان هدف:", 480, 184);
  stGoal = coded("stGoal", 410, 184, 66);
  caption("راندمان موجود:", 480, 208);
  stMojod = coded("stMojod", 410, 208, 66);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 64, 140, 20);
  lbxMoaref = new TPListBox(this);
  lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  QFont iran(QStringLiteral("Iran System"));
  iran.setPixelSize(14);
  lbxMoaref->setFont(iran);
  lbxMoaref->setGeometry(20, 86, 140, 96);

  // Column headings over the grid.
  static const std::vector<const char*> headings[ResultColumns] = {{"ناخالص", "هدف", "m3/ha"},
                                                                   {"ناخالص", "هدف", "mm"},
                                                                   {"ناخالص", "موجود", "m3/ha"},
                                                                   {"ناخالص", "موجود", "mm"},
                                                                   {"باران", "مؤثر"},
                                                                   {"ETc", "واقعی"},
                                                                   {"ETc", "پتانسیل"},
                                                                   {"مراحل", "رشد"},
                                                                   {"دوره"},
                                                                   {"ماه"}};
  // The headings widget is found again by its object name to place it, since no pointer to it is
  // kept.
  new TColumnHeadings(this, "imgHeadings", GridColumnHeadings(ColumnWidths, headings, ResultColumns), 11, true);
  findChild<QWidget*>(QStringLiteral("imgHeadings"))->setGeometry(20, 236, 492, 46);

  stgResult = new TExtStringGrid(this);
  stgResult->setObjectName(QStringLiteral("stgResult"));
  stgResult->setLayoutDirection(Qt::LeftToRight);
  stgResult->SetColCount(ResultColumns);
  stgResult->SetFixedCols(0);
  stgResult->SetFixedRows(0);
  // The grid holds one row until FillFrom sets the row count to the number of periods.
  stgResult->SetRowCount(1);
  stgResult->SetDefaultRowHeight(20);
  for (int c = 0; c < ResultColumns; ++c)
    stgResult->SetColWidths(c, ColumnWidths[c]);
  stgResult->SetDefaultDrawing(false);
  QFont gridFont(QStringLiteral("BSFarsiFont"));
  gridFont.setPixelSize(12);
  stgResult->setFont(gridFont);
  stgResult->SetFontColor(Qt::blue);
  stgResult->SetColor(ColorFromTColor(15400444));
  stgResult->SetAlignHoriz(TExtHAlign::a_left);
  stgResult->SetAlignVert(TExtVAlign::a_top);
  // Column 7 holds the stage text and is right-aligned, unlike the other columns.
  stgResult->GetColumnProperties(7).SetAlignHoriz(TExtHAlign::a_right);
  stgResult->setGeometry(20, 282, 512, 190);

  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(300, 478, 230, 20);
  stNiazAbiDarSal = coded("stNiazAbiDarSal", 200, 478, 96);
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(60, 478, 120, 20);
  stAmalKard = coded("stAmalKard", 10, 478, 48);

  auto button = [this](const char* name, int x) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 512, 100, 34);
    b->setAutoDefault(false);
    return b;
  };
  btnKC = button("btnKC", 448);
  btnMoist = button("btnMoist", 340);
  btnScheduling = button("btnScheduling", 232);
  btnPrint = button("btnPrint", 124);
  btnCancel = button("btnCancel", 16);
  connect(btnKC, &QPushButton::clicked, this, &TfmIrrigationResult::btnKCClick);
  connect(btnMoist, &QPushButton::clicked, this, &TfmIrrigationResult::btnMoistClick);
  connect(btnScheduling, &QPushButton::clicked, this, &TfmIrrigationResult::btnSchedulingClick);
  connect(btnPrint, &QPushButton::clicked, this, &TfmIrrigationResult::btnPrintClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfmIrrigationResult::btnCancelClick);

  // Captions are set only after every control they name exists.
  FormCreate();
}

void TfmIrrigationResult::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نتیجه محاسبات آبیاری", TextCode::BsFarsi));
  SetReportCaption(Label5, "نرم‌افزار برنامه‌ریزی آب کشاورزی فلکین", "IPT.Titr");
  Label5->setAlignment(Qt::AlignCenter);
  SetReportCaption(btnKC, "ضریب گیاهی");
  SetReportCaption(btnMoist, "رطوبت خاک");
  SetReportCaption(btnScheduling, "برنامه آبیاری");
  SetReportCaption(btnPrint, "چاپ");
  SetReportCaption(btnCancel, "بازگشت");
  SetReportCaption(Label3, "نیاز ناخالص سالانه (م۳ در هکتار):");
  SetReportCaption(Label4, "کاهش عملکرد (%):");
  SetReportCaption(Label1, "ایستگاه‌های معرف");
  for (QLabel* l : {Label1, Label3, Label4})
    AlignText(l, Qt::AlignLeft | Qt::AlignVCenter);
}

void TfmIrrigationResult::TakeResults(TBalanceResult&& Result, int Mojod, int Goal, int Month) {
  // Result is left moved-from; the window holds these vectors until the next TakeResults.
  ResultTables = std::move(Result.Tables);
  ResultIrrigation = std::move(Result.Irrigation);
  ResultCharts = std::move(Result.Charts);
  ResultPeriods = std::move(Result.MoonRoshds);
  ResultPeriodCount = Result.PeriodCount;
  ResultYieldLoss = Result.YieldLoss;
  // The efficiencies are kept as decimal text in these captions, and FillFrom reads them back from
  // there with PersianTextToInt.
  stMojod->SetCaption(std::to_string(Mojod));
  stGoal->SetCaption(std::to_string(Goal));
  PlantingMonth = Month;
}

void TfmIrrigationResult::FillFrom(const TfmIrrigation& fm) {
  FarsiCaption->SetText(CaptionText);
  setWindowTitle(QString::fromStdString(LogicalText(CaptionText, TextCode::BsFarsi)));
  NetMode = fm.NetMode;
  Heading = fm.Heading();
  const bool net = NetMode == 1;

  // The numbers first: a failure leaves the window as it was.
  const double LR = net ? 0 : PersianTextToFloat(EditNumberText(fm.Soil->edtAbshoe));
  const double eg = CappedEfficiency(PersianTextToInt(stGoal->Caption()), LR);
  const double em = CappedEfficiency(PersianTextToInt(stMojod->Caption()), LR);
  std::vector<TResultRow> rows;
  rows.reserve(static_cast<std::size_t>(ResultPeriodCount));
  double total = 0;
  // Tables and periods are indexed from 1, with slot 0 unused. at() throws if either holds fewer
  // than ResultPeriodCount + 1 entries.
  for (int i = 1; i <= ResultPeriodCount; ++i) {
    rows.push_back(IrrigationResultRow(ResultTables.at(static_cast<std::size_t>(i)),
                                       ResultPeriods.at(static_cast<std::size_t>(i)), eg, em, net));
    total += rows.back().Volume;
  }
  const std::string month = PersianMonthNames.at(static_cast<std::size_t>(PlantingMonth));

  if (net) {
    stAbshoe->SetCaption("**");
    stKeifiat->SetCaption(NetStars);
    stAmalKard->SetCaption(NetStars);
  } else {
    stAbshoe->SetCaption(EditNumberText(fm.Soil->edtAbshoe));
    stKeifiat->SetCaption(EditNumberText(fm.Soil->edtKeyfiat));
    // Yield loss is shown as a percent with one decimal: 0.1234 gives 123.4, rounded to 123, shown
    // as 12.3.
    stAmalKard->SetCaption(FloatToPersianText(RoundHalfEven(1000 * ResultYieldLoss) / 10));
  }
  stOstan->SetCaption(fm.cmbOstan->Text());
  stDasht->SetCaption(fm.cmbDasht->Text());
  stHozehAbriz->SetCaption(fm.edtHozehAbriz->Caption());
  stDay->SetCaption(EditNumberText(fm.edtDay));
  stMoon->SetCaption(month);
  stPlant->SetCaption(fm.cmbPlant->Text());
  stEghlim->SetCaption(fm.cmbEghlim->Text());
  stBaft->SetCaption(fm.edtBaftKhak->property("Caption").toByteArray().toStdString());
  stAbiari->SetCaption(fm.IrrigationMethodName());
  stMethod->SetCaption(fm.EtMethodName());
  lblCaption->setText(fm.lblCaption->text());
  lbxMoaref->ClearItems();
  // The stations are copied item by item from the input window's list, replacing those of the
  // previous showing.
  for (int i = 0; i < fm.lbxMoaref->ItemCount(); ++i)
    lbxMoaref->AddItem(fm.lbxMoaref->Item(i));

  // The grid is written from the prepared rows only here, after every number above has succeeded.
  stgResult->SetRowCount(ResultPeriodCount);
  for (int r = 0; r < ResultPeriodCount; ++r)
    for (int c = 0; c < ResultColumns; ++c)
      stgResult->SetCell(c, r, rows[static_cast<std::size_t>(r)].Cells[static_cast<std::size_t>(c)]);
  stNiazAbiDarSal->SetCaption(FloatToPersianText(total));
}

void TfmIrrigationResult::btnKCClick() {
  TChart* chart = fmChart->KcChart;
  // Every series is emptied first, because the chart and its series are shared and keep the
  // previous window's points.
  for (int s = 0; s < chart->SeriesCount(); ++s)
    chart->Series(s)->Clear();
  for (std::size_t j = 1; j < ResultCharts.size(); ++j) {
    const TIrrChart& d = ResultCharts[j];
    // Series 0 takes Kcb + Ke and series 1 Kcb alone; series 2 takes the irrigation depths and
    // series 3 rain. All points sit at x = the 1-based index j.
    chart->Series(0)->AddXY(double(j), d.Kcb + d.Ke);
    chart->Series(1)->AddXY(double(j), d.Kcb);
    chart->Series(3)->AddXY(double(j), d.Rain);
  }
  for (std::size_t j = 1; j < ResultIrrigation.size(); ++j)
    chart->Series(2)->AddXY(double(j), ResultIrrigation[j]);
  // For 151 irrigation entries the bottom axis runs 0..160. The right axis leaves 100 above the
  // largest rounded depth.
  chart->BottomAxis.SetMinMax(0, HighIndex(ResultIrrigation.size()) + 10);
  chart->RightAxis.SetMinMax(0, LargestIrrigation(ResultIrrigation) + 100);
  fmChart->CurrentPanel = fmChart->pnlKc;
  fmChart->CurrentChart = chart;
  // exec shows the chart window modally, so this window waits until it is closed.
  fmChart->exec();
}

void TfmIrrigationResult::btnMoistClick() {
  TChart* chart = fmChart->DrChart;
  for (int s = 0; s < chart->SeriesCount(); ++s)
    chart->Series(s)->Clear();
  // R bounds the right axis. S starts at R and rises to the largest Dr, RAW or TAW, so the left
  // axis covers both ranges plus 20.
  const int R = LargestIrrigation(ResultIrrigation) + 100;
  double S = R;
  for (std::size_t j = 1; j < ResultCharts.size(); ++j) {
    const TIrrChart& d = ResultCharts[j];
    // Series 0..2 take Dr, RAW and TAW, series 4 takes rain, and series 3 takes the irrigation
    // depths below.
    chart->Series(0)->AddXY(double(j), d.Dr);
    chart->Series(1)->AddXY(double(j), d.RAW);
    chart->Series(2)->AddXY(double(j), d.TAW);
    chart->Series(4)->AddXY(double(j), d.Rain);
    S = std::max({S, d.Dr, d.RAW, d.TAW});
  }
  for (std::size_t j = 1; j < ResultIrrigation.size(); ++j)
    chart->Series(3)->AddXY(double(j), ResultIrrigation[j]);
  chart->RightAxis.SetMinMax(0, R);
  chart->LeftAxis.SetMinMax(0, RoundHalfEven(S + 20));
  // This axis follows the length of the chart data, unlike the KC chart's, which follows the
  // irrigation vector.
  chart->BottomAxis.SetMinMax(0, HighIndex(ResultCharts.size()) + 10);
  fmChart->CurrentPanel = fmChart->pnlDr;
  fmChart->CurrentChart = chart;
  fmChart->exec();
}

void TfmIrrigationResult::btnSchedulingClick() {
  TChart* chart = fmChart->IrrChart;
  for (int s = 0; s < chart->SeriesCount(); ++s)
    chart->Series(s)->Clear();
  for (std::size_t j = 1; j < ResultIrrigation.size(); ++j)
    chart->Series(0)->AddXY(double(j), ResultIrrigation[j]);
  chart->BottomAxis.SetMinMax(0, HighIndex(ResultIrrigation.size()) + 10);
  // This axis gets only 10 of headroom, against 100 on the other charts' irrigation axes.
  chart->LeftAxis.SetMinMax(0, LargestIrrigation(ResultIrrigation) + 10);
  fmChart->CurrentPanel = fmChart->pnlAbiari;
  fmChart->CurrentChart = chart;
  fmChart->exec();
}

void TfmIrrigationResult::btnPrintClick() {
  // The report is rebuilt from the window's current labels and grid on every print.
  FillIrrigationReport();
  fmIrrPrint->cmpqrIrrStandard->Preview();
}

void TfmIrrigationResult::btnCancelClick() { close(); }

void TfmIrrigationResult::FillIrrigationReport() {
  // Site names from the lists go through this converter, and BsFarsi captions go through
  // BsFarsiToWindowsText. The efficiency captions are ASCII decimal text and pass unchanged.
  const TFontConverterDosToWindows converter;
  const bool net = NetMode == 1;
  TfmIrrPrint& r = *fmIrrPrint;
  r.SetCaption("lblIrrKeyfiat", net ? ReportHashes : stKeifiat->Caption());
  r.SetCaption("lblIrrAbshoe", net ? ReportHashes : stAbshoe->Caption());
  r.SetCaption("lblIrrCaption", Heading);
  r.SetCaption("lblIrrDay", BsFarsiToWindowsText(stDay->Caption()));
  r.SetCaption("lblIrrMoon", BsFarsiToWindowsText(stMoon->Caption()));
  r.SetCaption("lblIrrOstan", converter.Convert(stOstan->Caption()));
  r.SetCaption("lblIrrDasht", converter.Convert(stDasht->Caption()));
  r.SetCaption("lblIrrHozeh", converter.Convert(stHozehAbriz->Caption()));
  r.SetCaption("lblIrrEghlim", converter.Convert(stEghlim->Caption()));
  r.SetCaption("lblIrrPlant", converter.Convert(stPlant->Caption()));
  r.SetCaption("lblIrrBaft", BsFarsiToWindowsText(stBaft->Caption()));
  r.SetCaption("lblIrrAbiari", BsFarsiToWindowsText(stAbiari->Caption()));
  r.SetCaption("lblIrrMethod", BsFarsiToWindowsText(stMethod->Caption()));
  r.SetCaption("lblIrrMojod", stMojod->Caption());
  r.SetCaption("lblIrrGoal", stGoal->Caption());
  // There are four station labels; any beyond the list's count show dashes.
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "lblIrrSt" + std::to_string(k);
    r.SetCaption(name.c_str(), lbxMoaref->ItemCount() >= k ? converter.Convert(lbxMoaref->Item(k - 1)) : "--------");
  }

  TTable& t = PrintDataModule->tbResult;
  r.qrIrrStandard->SetDataSet(&t);
  // The table is closed, emptied and reopened so the report never shows rows from an earlier
  // print.
  t.Close();
  t.EmptyTable();
  t.Open();
  // Seven sums cover columns 0..6. sums[5] stays 0 in net mode, where the column holds stars, and
  // its label shows hashes instead.
  long sums[7] = {};
  const char* fields[5] = {"G1", "G2", "M1", "M2", "Peff"};
  // One journal and one sync for all the rows.
  TTableBatch batch({&t});
  for (int row = 0; row < stgResult->RowCount(); ++row) {
    t.Append();
    for (int c = 0; c < 5; ++c)
      t.FieldByName(fields[c]) = Variant(stgResult->Cell(c, row));
    t.FieldByName("Act") = Variant(net ? ReportHashes : stgResult->Cell(5, row));
    t.FieldByName("Pot") = Variant(stgResult->Cell(6, row));
    t.FieldByName("Marhaleh") = Variant(BsFarsiToWindowsText(stgResult->Cell(7, row)));
    t.FieldByName("Index") = Variant(stgResult->Cell(8, row));
    t.FieldByName("Moon") = Variant(BsFarsiToWindowsText(stgResult->Cell(9, row)));
    t.Post();
    for (int c = 0; c < 7; ++c)
      if (c != 5 || !net) sums[c] += PersianTextToInt(stgResult->Cell(c, row));
  }
  batch.Commit();
  const char* sumLabels[7] = {"lblSumG1", "lblSumG2", "lblSumM1", "lblSumM2", "lblSumPeff", "lblSumAct", "lblSumPot"};
  for (int c = 0; c < 7; ++c)
    r.SetCaption(sumLabels[c], c == 5 && net ? ReportHashes : std::to_string(sums[c]));
}
