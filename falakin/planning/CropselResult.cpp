/*
 * Builds and fills a fixed-size right-to-left dialog that shows an optimal cropping pattern: a
 * title, the province and plain, a five-column grid with one row per crop, and two boxes for the
 * totals. Fill must run before the dialog is shown or printed. It keeps copies of its inputs in
 * members and writes the grid and the totals. The print button calls BuildReport, which rewrites
 * the shared print table tbAlgo from the kept rows and sets captions on fmCropselPrint's report,
 * and then previews that report, so fmCropselPrint must already exist by then.
 */
#include "falakin/planning/CropselResult.h"

#include <QLabel>
#include <QPushButton>

#include "falakin/data/PrintDM.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/bde/TableWriter.h"
#include "platform/report/QuickRep.h"

TfmCropselResult* fmCropselResult = nullptr;

namespace {

// Columns run from index 0, net benefit, to index 4, the crop's name; the grid lies left to right,
// so the name ends up at the right edge.
constexpr int ColumnCount = 5;
constexpr int ColumnWidths[ColumnCount] = {76, 66, 76, 49, 140};
// The crop-name column has one heading line; each of the others has two, a title and its unit.
const std::vector<const char*> ColumnLines[ColumnCount] = {
    {"سود خالص", "ده‌هزار ریال"}, {"حجم آب", "(m3)"}, {"سطح", "هکتار"}, {"سهم", "(%)"}, {"نام محصول"}};

constexpr int GridLeft = 24;
// The grid is six pixels wider than the columns' sum of 407, so 413 pixels; the form adds a
// 24-pixel margin on each side, giving 461.
constexpr int GridWidth = 76 + 66 + 76 + 49 + 140 + 6;
constexpr int FormWidth = GridWidth + 2 * GridLeft;

// Every label is laid out left to right inside the right-to-left form, so its geometry and its
// alignment mean the same thing as in the design.
QLabel* NewLabel(QWidget* parent, const char* name, const QRect& at, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(at);
  AlignText(l, align);
  l->setLayoutDirection(Qt::LeftToRight);
  return l;
}

// A sunken white panel with a bold 15-pixel font, used for the two total boxes.
QLabel* ValueBox(QWidget* parent, const char* name, const QRect& at) {
  QLabel* l = NewLabel(parent, name, at, Qt::AlignCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, Qt::white);
  l->setPalette(pal);
  QFont f = FormFont();
  f.setPixelSize(15);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Plain ASCII digits from std::to_string, without grouping, for both the grid and the report.
std::string Decimal(int64_t v) { return std::to_string(v); }

}  // namespace

// A function-local static, so the conversion runs once, on the first call.
const std::string& OptimalPatternTitle() {
  static const std::string title = fromUnicode("الگوی بهینه کشت", TextCode::BsFarsi);
  return title;
}

// Positions are counted from FormWidth. For example, lblOstan covers x 211 to 377, just left of
// Label1 at 381, and lblDasht covers 24 to 151, just left of Label2 at 155.
TfmCropselResult::TfmCropselResult(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmCropselResult"));
  setFixedSize(FormWidth, 470);
  setLayoutDirection(Qt::RightToLeft);

  lblTitle = NewLabel(this, "lblTitle", QRect(0, 6, FormWidth, 40), Qt::AlignCenter);
  Label1 = NewLabel(this, "Label1", QRect(FormWidth - 80, 54, 56, 24), Qt::AlignLeft | Qt::AlignVCenter);
  lblOstan = NewLabel(this, "lblOstan", QRect(FormWidth - 250, 54, 166, 24), Qt::AlignRight | Qt::AlignVCenter);
  Label2 = NewLabel(this, "Label2", QRect(FormWidth - 310 - 56 + 60, 54, 56, 24), Qt::AlignLeft | Qt::AlignVCenter);
  lblDasht = NewLabel(this, "lblDasht", QRect(GridLeft, 54, FormWidth - 310 - GridLeft, 24),
                      Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* l : {lblOstan, lblDasht})
    l->setFont(IranSystemFont());

  // The heading image uses the same widths, lines, left edge and width as the grid, so its columns
  // stand over the grid's columns.
  auto* headings =
      new TColumnHeadings(this, "imgHeadings", GridColumnHeadings(ColumnWidths, ColumnLines, ColumnCount), 12, true);
  headings->setGeometry(GridLeft, 88, GridWidth, 44);

  stgResult = new TExtStringGrid(this);
  stgResult->setObjectName(QStringLiteral("stgResult"));
  // Columns lie left to right as designed: the crop's name at the right end.
  stgResult->setLayoutDirection(Qt::LeftToRight);
  stgResult->setGeometry(GridLeft, 132, GridWidth, 210);
  stgResult->setFont(FormFont());
  stgResult->SetColCount(ColumnCount);
  stgResult->SetFixedCols(0);
  stgResult->SetFixedRows(0);
  // One row at first, so the grid is never empty before Fill runs.
  stgResult->SetRowCount(1);
  stgResult->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  for (int c = 0; c < ColumnCount; ++c)
    stgResult->SetColWidths(c, ColumnWidths[c]);
  stgResult->SetAlignVert(a_middle);
  stgResult->SetAlignHoriz(a_center);
  // Only the name column is right-aligned; the numbers stay centred.
  stgResult->GetColumnProperties(4).SetAlignHoriz(a_right);

  Label3 = NewLabel(this, "Label3", QRect(FormWidth - 200, 356, 176, 28), Qt::AlignLeft | Qt::AlignVCenter);
  // Each total box sits left of its caption: the box covers x 131 to 251 and the caption 261 to
  // 437.
  lblHektar = ValueBox(this, "lblHektar", QRect(FormWidth - 330, 356, 120, 28));
  Label4 = NewLabel(this, "Label4", QRect(FormWidth - 200, 390, 176, 28), Qt::AlignLeft | Qt::AlignVCenter);
  lblSood = ValueBox(this, "lblSood", QRect(FormWidth - 330, 390, 120, 28));

  btnPrint = new QPushButton(this);
  btnPrint->setObjectName(QStringLiteral("btnPrint"));
  btnPrint->setGeometry(GridLeft + 110, 428, 100, 32);
  // With autoDefault off, neither button becomes the dialog's default button when it takes focus.
  btnPrint->setAutoDefault(false);
  connect(btnPrint, &QPushButton::clicked, this, &TfmCropselResult::btnPrintClick);
  btnExit = new QPushButton(this);
  btnExit->setObjectName(QStringLiteral("btnExit"));
  btnExit->setGeometry(GridLeft, 428, 100, 32);
  btnExit->setAutoDefault(false);
  connect(btnExit, &QPushButton::clicked, this, &TfmCropselResult::btnExitClick);

  // Runs after every widget exists, because it sets their captions.
  FormCreate();
}

void TfmCropselResult::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, OptimalPatternTitle(), false);
  SetReportCaption(btnExit, "خروج");
  SetReportCaption(btnPrint, "چاپ");
  SetReportCaption(lblTitle, "الگوی بهینه کشت", "IPT.Titr");
  // The caption call picks the title's font; only the pixel size is raised afterwards, so this
  // must follow that call.
  QFont titr = lblTitle->font();
  titr.setPixelSize(26);
  lblTitle->setFont(titr);
  SetReportCaption(Label1, "استان:");
  SetReportCaption(Label2, "دشت:");
  SetReportCaption(Label3, "کل سطح زیر کشت (هکتار):");
  SetReportCaption(Label4, "کل سود خالص (10000 ریال):");
}

void TfmCropselResult::Fill(const std::string& ostan, const std::string& dasht, const TCropselResultData& result,
                            const std::array<std::string, MonthsInYear>& waterTexts, bool cubicMetres) {
  // Copies are kept so that BuildReport can rebuild the report later without going back to the
  // caller.
  ostan_ = ostan;
  dasht_ = dasht;
  result_ = result;
  waterTexts_ = waterTexts;
  cubicMetres_ = cubicMetres;
  lblOstan->setText(Drawn(ostan, TextCode::IranSystem));
  lblDasht->setText(Drawn(dasht, TextCode::IranSystem));
  // At least one row, so an empty result still shows a single blank row.
  stgResult->SetRowCount(std::max<int>(1, static_cast<int>(result.Rows.size())));
  // Cleared after resizing, so text from an earlier Fill doesn't remain in rows that are reused.
  stgResult->ClearCells();
  for (size_t k = 0; k < result.Rows.size(); ++k) {
    const TCropselRow& row = result.Rows[k];
    const int r = static_cast<int>(k);
    // Column 4 holds the name and column 0 the benefit, matching ColumnWidths.
    stgResult->Cells(4, r) = row.Name;
    stgResult->Cells(3, r) = Decimal(row.Share);
    stgResult->Cells(2, r) = Decimal(row.Area);
    stgResult->Cells(1, r) = ResultNumberText(row.Water);
    stgResult->Cells(0, r) = Decimal(row.Benefit);
  }
  // The boxes show the result's own totals, not sums of the rows.
  lblHektar->setText(QString::number(result.TotalArea));
  lblSood->setText(QString::number(result.TotalBenefit));
}

void TfmCropselResult::btnExitClick() { close(); }

void TfmCropselResult::btnPrintClick() {
  // The table and the captions must be in place before Preview reads them.
  BuildReport();
  fmCropselPrint->qrCropPattern->Preview();
}

void TfmCropselResult::BuildReport() {
  TFontConverter converter;
  TQuickRep& report = *fmCropselPrint->qrCropPattern;
  // The heading names the unit that the planner chose for the monthly water.
  report.SetLabelCaption(QStringLiteral("lblcWA"), fromUnicode(cubicMetres_ ? "آب قابل دسترس هر ماه به مترمکعب"
                                                                            : "آب قابل دسترس هر ماه به لیتر در ثانیه",
                                                               TextCode::Ipt));
  // The water as the planner typed it, in the unit chosen, not as converted
  // for the solver.
  for (int m = 1; m <= MonthsInYear; ++m)
    report.SetLabelCaption(QStringLiteral("lblWA%1").arg(m),
                           PersianDigitsToAscii(waterTexts_[static_cast<size_t>(m - 1)]));
  // The province and plain are held in Iran System code and converted with DosToWindows for the
  // report.
  report.SetLabelCaption(QStringLiteral("lbldOstan"), converter.DosToWindows(ostan_));
  report.SetLabelCaption(QStringLiteral("lbldDasht"), converter.DosToWindows(dasht_));

  // The table is shared through PrintDataModule. Closing, emptying and reopening it drops the rows
  // of any earlier print before the new ones are appended.
  TTable& tbAlgo = PrintDataModule->tbAlgo;
  tbAlgo.Close();
  tbAlgo.EmptyTable();
  tbAlgo.Open();
  // The sums come from the numbers kept from the fill, not from the cells'
  // text, and are 64 bits wide as the rows are.
  int64_t shares = 0, areas = 0, water = 0, benefits = 0;
  // One journal and one sync for all the rows.
  TTableBatch batch({&tbAlgo});
  // Each row is appended, its fields set, and then posted, in the same order as the rows in
  // result_.
  for (const TCropselRow& row : result_.Rows) {
    tbAlgo.Append();
    // The name is converted from BsFarsi for the report, while the grid shows it unconverted.
    tbAlgo.FieldByName("Plant") = Variant(converter.BsFarsiToWindows(row.Name));
    tbAlgo.FieldByName("Percent") = Variant(Decimal(row.Share));
    tbAlgo.FieldByName("A") = Variant(Decimal(row.Area));
    tbAlgo.FieldByName("B") = Variant(ResultNumberText(row.Water));
    tbAlgo.FieldByName("Moon") = Variant(Decimal(row.Benefit));
    tbAlgo.Post();
    shares += row.Share;
    areas += row.Area;
    // Each row's water is rounded before it is added, so the total is a sum of rounded values.
    water += Round(row.Water);
    benefits += row.Benefit;
  }
  // Commits once, after every row has been posted.
  batch.Commit();
  // Both the sum of the rows' areas and the result's TotalArea are printed, under separate labels.
  report.SetLabelCaption(QStringLiteral("lblpHektar"), Decimal(areas));
  report.SetLabelCaption(QStringLiteral("lblAllHektar"), Decimal(result_.TotalArea));
  report.SetLabelCaption(QStringLiteral("lblPSood"), Decimal(benefits));
  report.SetLabelCaption(QStringLiteral("lblPercent"), Decimal(shares));
  report.SetLabelCaption(QStringLiteral("lblNI"), Decimal(water));
}
