/*
 * Builds the printed evapotranspiration year as two page reports joined by a composite report. The
 * title report carries the emblem, the headings lblt1 to lblt9, five site value labels and four
 * numbered station rows. The data report is bound to PrintDataModule's tbAlgo when that module
 * exists. It prints one detail row per record in thirteen field columns laid from the right edge
 * leftwards, then a summary band with sum and average rows and the yearly total. The constructor
 * places every label first and FormCreate then captions the headings by name, so the site, station
 * and sum labels get no caption here.
 */
#include "falakin/planning/TbkhPrnt.h"

#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ReportEmblem.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"

TfmTabkhirPrint* fmTabkhirPrint = nullptr;

namespace {

constexpr int Columns = 13;
// Field of each column, with index k matching ColumnHeadings()[k + 1]: the day first, then twelve
// fields in month order. The summary's value labels are named from the same strings, e.g. lblSumA
// under column 1.
const char* const DataFields[Columns] = {"day", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};

// Centred and with an empty caption unless told otherwise.
TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const QFont& font,
                TAlignment align = TAlignment::taCenter, std::string caption = {}) {
  return AddLabel(band, name, at, font, align, std::move(caption));
}

QImage Emblem() {
  // The sun in place of the drop, for evaporation.
  TReportEmblem e = DropOverField();
  // Resetting the drop removes that figure from the emblem; the sun's position, sizes and colour
  // are used as given.
  e.Drop.reset();
  e.Sun = TEmblemSun{QPointF(48, 34), 18, 30, QColor(240, 170, 20)};
  return PaintEmblem(e);
}

// x of column k (0 = the day, at the right edge) of a band `width` wide.
double ColumnX(double width, int k) { return width - (k + 1) * (width / Columns); }

}  // namespace

// Built on the first call only, through the static's initialiser, and shared afterwards. Index n
// holds the caption of lblt n converted to the Ipt code, so the loop fills 1..9 and leaves element
// 0 empty.
const std::array<std::string, 10>& TfmTabkhirPrint::TitleHeadings() {
  static const std::array<std::string, 10> headings = [] {
    const char* const texts[9] = {"گزارش تبخیر و تعرق روزانه گیاه مرجع",
                                  "مشخصات منطقه",
                                  "استان:",
                                  "دشت:",
                                  "حوضه آبریز:",
                                  "اقلیم:",
                                  "روش محاسبه:",
                                  "ایستگاه‌های منتخب:",
                                  "مقادیر به میلیمتر در روز"};
    std::array<std::string, 10> h;
    for (int n = 1; n <= 9; ++n)
      h[static_cast<size_t>(n)] = fromUnicode(texts[n - 1], TextCode::Ipt);
    return h;
  }();
  return headings;
}

// Same scheme with thirteen texts: index n captions both lblh n and lbldt n, the heading of column
// n − 1.
const std::array<std::string, 14>& TfmTabkhirPrint::ColumnHeadings() {
  static const std::array<std::string, 14> headings = [] {
    const char* const texts[Columns] = {"روز", "فروردین", "اردیبهشت", "خرداد", "تیر",  "مرداد", "شهریور",
                                        "مهر", "آبان",    "آذر",      "دی",    "بهمن", "اسفند"};
    std::array<std::string, 14> h;
    for (int n = 1; n <= Columns; ++n)
      h[static_cast<size_t>(n)] = fromUnicode(texts[n - 1], TextCode::Ipt);
    return h;
  }();
  return headings;
}

TfmTabkhirPrint::TfmTabkhirPrint(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmTabkhirPrint"));
  setWindowTitle(QStringLiteral("TabkhirPrint"));
  // Both reports get the same margins. This matters because the band width below is read from the
  // title report alone and reused for every band of the data report.
  auto a4 = [](TQuickRep* r) {
    r->Page.TopMargin = 10;
    r->Page.BottomMargin = 30;
    r->Page.LeftMargin = 40;
    r->Page.RightMargin = 10;
  };

  qrTabkhirTitle = new TQuickRep(this, QStringLiteral("qrTabkhirTitle"));
  a4(qrTabkhirTitle);
  const double width = qrTabkhirTitle->Page.BandWidth();
  // Height 158 holds the lowest label, lblt9 at y 149 with height 7.
  TQRBand* title = qrTabkhirTitle->AddBand(TBandType::rbTitle, 158, QStringLiteral("TitleBand1"));
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(width - 27, 0, 24, 24), Emblem());
  Label(title, QStringLiteral("QRLabel1"), QRectF(width - 30, 25, 30, 6), ReportFont(QStringLiteral("Arial"), 10, true),
        TAlignment::taCenter, "RUDAK");
  Label(title, QStringLiteral("lblt1"), QRectF(32, 4, width - 64, 14), LotusFont(18, true));
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(0, 33, width, 1), TShapeType::qrsHorLine);
  Label(title, QStringLiteral("lblt2"), QRectF(width - 80, 38, 80, 9), LotusFont(15, true), TAlignment::taRightJustify);
  const char* const values[5] = {"lblOstan", "lblDasht", "lblHozeh", "lblEghlim", "lblMethod"};
  // Five rows ten apart, each heading at the right with its value to the left. For example, i = 0
  // puts lblt3 and lblOstan at y 50, and i = 4 puts lblt7 and lblMethod at y 90.
  for (int i = 0; i < 5; ++i) {
    const double y = 50 + i * 10;
    Label(title, QStringLiteral("lblt%1").arg(i + 3), QRectF(width - 40, y, 38, 8), LotusFont(13, true),
          TAlignment::taRightJustify);
    Label(title, QString::fromLatin1(values[i]), QRectF(width - 120, y, 78, 8), LotusFont(13),
          TAlignment::taRightJustify);
  }
  Label(title, QStringLiteral("lblt8"), QRectF(width - 80, 104, 78, 8), LotusFont(13, true),
        TAlignment::taRightJustify);
  // Four station rows eight apart from y 114, numbered "-1" to "-4", with lblSt1 to lblSt4 beside
  // them. The last ends at 138 + 7 = 145, above lblt9.
  for (int n = 1; n <= 4; ++n) {
    const double y = 114 + (n - 1) * 8;
    Label(title, QStringLiteral("QRLabelNo%1").arg(n), QRectF(width - 20, y, 12, 7), LotusFont(12),
          TAlignment::taRightJustify, "-" + std::to_string(n));
    Label(title, QStringLiteral("lblSt%1").arg(n), QRectF(width - 100, y, 78, 7), LotusFont(12),
          TAlignment::taRightJustify);
  }
  Label(title, QStringLiteral("lblt9"), QRectF(0, 149, width, 7), LotusFont(11), TAlignment::taRightJustify);

  qrTabkhirData = new TQuickRep(this, QStringLiteral("qrTabkhirData"));
  a4(qrTabkhirData);
  qrTabkhirData->Options.FirstPageHeader = true;
  qrTabkhirData->Options.LastPageFooter = true;
  // Without the data module the report keeps no data set.
  if (PrintDataModule) qrTabkhirData->SetDataSet(&PrintDataModule->tbAlgo);
  TQRBand* titles = qrTabkhirData->AddBand(TBandType::rbTitle, 9, QStringLiteral("TitleBand2"));
  TQRBand* header = qrTabkhirData->AddBand(TBandType::rbPageHeader, 9, QStringLiteral("PageHeaderBand1"));
  TQRBand* detail = qrTabkhirData->AddBand(TBandType::rbDetail, 6.8, QStringLiteral("DetailBand1"));
  TQRBand* summary = qrTabkhirData->AddBand(TBandType::rbSummary, 24, QStringLiteral("SummaryBand1"));
  // Only one of the two heading bands prints on the first page: the page
  // header (first-page header on); the title band stands for reports that
  // switch that off.
  titles->Enabled = false;
  // The sums and means are set in the face of the days above them.
  const QFont valueFont = LotusFont(12);
  // In a band 190 wide each of the 13 columns is about 14.6 wide. ColumnX(190, 0) ≈ 175.4 puts the
  // day at the right edge and ColumnX(190, 12) = 0 puts the last month at the left, so the columns
  // tile the band exactly.
  const double column = width / Columns;
  for (int k = 0; k < Columns; ++k) {
    const double x = ColumnX(width, k);
    // Both heading bands get identical framed labels, lbldt n and lblh n, so the table header
    // looks the same whichever band prints.
    for (auto [band, prefix] : {std::pair{titles, "lbldt"}, std::pair{header, "lblh"}}) {
      auto* l = Label(band, QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(k + 1),
                      QRectF(x, 0.5, column, 8), LotusFont(8, true));
      l->Frame = TQRFrame::All();
    }
    // Each cell shows its field of the current tbAlgo row. Drawing only its left and right sides
    // makes the vertical rules between day rows run unbroken.
    auto* text =
        new TQRDBText(detail, QStringLiteral("QRDBText%1").arg(k + 1), QRectF(x, 0, column, 6.8), DataFields[k]);
    text->Font = valueFont;
    text->Alignment = TAlignment::taCenter;
    text->Frame.DrawLeft = text->Frame.DrawRight = true;
  }
  QFont captionFont = valueFont;
  captionFont.setBold(true);
  // The day column of the summary holds the two row captions: sums at y 1 and averages at y 8.
  Label(summary, QStringLiteral("lblSum"), QRectF(ColumnX(width, 0), 1, column, 7), captionFont);
  Label(summary, QStringLiteral("lblAve"), QRectF(ColumnX(width, 0), 8, column, 7), captionFont);
  for (int k = 1; k < Columns; ++k) {
    const QString field = QString::fromLatin1(DataFields[k]);
    Label(summary, QStringLiteral("lblSum") + field, QRectF(ColumnX(width, k), 1, column, 7), valueFont);
    Label(summary, QStringLiteral("lblAve") + field, QRectF(ColumnX(width, k), 8, column, 7), valueFont);
  }
  new TQRShape(summary, QStringLiteral("QRShape2"), QRectF(0, 0, width, 0.5), TShapeType::qrsHorLine);
  // Right to left, the total line reads lblCAllSum over the three rightmost columns, then
  // lblAllSum over the next two, with lblUnit across the four leftmost columns.
  Label(summary, QStringLiteral("lblCAllSum"), QRectF(width - 3 * column, 16, 3 * column, 7), LotusFont(11, true),
        TAlignment::taRightJustify);
  Label(summary, QStringLiteral("lblAllSum"), QRectF(width - 5 * column, 16, 2 * column, 7), LotusFont(11, true));
  Label(summary, QStringLiteral("lblUnit"), QRectF(0, 16, 4 * column, 7), LotusFont(11), TAlignment::taLeftJustify);

  cmpqrTabkhir = new TQRCompositeReport(this, QStringLiteral("cmpqrTabkhir"));
  cmpqrTabkhir->ReportTitle = QStringLiteral("ETo");
  // The callback decides which reports the composite prints and in which order.
  cmpqrTabkhir->OnAddReports = [this](TQRCompositeReport& report) { cmpqrTabkhirAddReports(report); };

  // Runs last, since SetLabelCaption finds labels by name and every label must already exist.
  FormCreate();
}

void TfmTabkhirPrint::FormCreate() {
  for (int n = 1; n <= 9; ++n)
    qrTabkhirTitle->SetLabelCaption(QStringLiteral("lblt%1").arg(n), TitleHeadings()[static_cast<size_t>(n)]);
  for (int n = 1; n <= Columns; ++n) {
    qrTabkhirData->SetLabelCaption(QStringLiteral("lblh%1").arg(n), ColumnHeadings()[static_cast<size_t>(n)]);
    qrTabkhirData->SetLabelCaption(QStringLiteral("lbldt%1").arg(n), ColumnHeadings()[static_cast<size_t>(n)]);
  }
  // The four fixed summary captions; lblAllSum and the per-month sum and average labels stay empty
  // here.
  qrTabkhirData->SetLabelCaption(QStringLiteral("lblSum"), fromUnicode("جمع", TextCode::Ipt));
  qrTabkhirData->SetLabelCaption(QStringLiteral("lblAve"), fromUnicode("میانگین", TextCode::Ipt));
  qrTabkhirData->SetLabelCaption(QStringLiteral("lblCAllSum"), fromUnicode("جمع سالانه:", TextCode::Ipt));
  qrTabkhirData->SetLabelCaption(QStringLiteral("lblUnit"), fromUnicode("میلیمتر", TextCode::Ipt));
}

// The title report goes in before the data report, so the title page prints ahead of the table.
void TfmTabkhirPrint::cmpqrTabkhirAddReports(TQRCompositeReport& report) {
  report.Reports.push_back(qrTabkhirTitle);
  report.Reports.push_back(qrTabkhirData);
}
