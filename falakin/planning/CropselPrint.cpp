/*
 * Builds the optimal cropping pattern report on a TQuickRep bound to PrintDataModule->tbAlgo. The
 * title band holds the emblem, the titles, province and plain labels, a grid of the twelve months
 * with a value label each, and the column headings. The detail band prints one row per record, and
 * the summary band holds the column totals and the total area. FormCreate then sets the fixed
 * captions by object name; the other labels are reached by the names given here.
 */
#include "falakin/planning/CropselPrint.h"

#include "falakin/data/Func.h"
#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ReportEmblem.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"

TfmCropselPrint* fmCropselPrint = nullptr;

namespace {

// Report fonts sized in points by family.
QFont Titr(double points) { return ReportFont(QStringLiteral("IPT.Titr"), points); }
QFont Traffic(double points, bool bold = false) { return ReportFont(QStringLiteral("IPT.Traffic"), points, bold); }

// Centred unless told otherwise.
TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const QFont& font,
                TAlignment align = TAlignment::taCenter) {
  return AddLabel(band, name, at, font, align);
}

// Columns right to left: crop, share, area, water, benefit; x and width in mm.
struct TColumn {
  double x, width;
};
// Widths in mm that abut right to left: crop 140–190, share 115–140, area 85–115, water 40–85,
// benefit 0–40, so the table spans 190 mm.
constexpr TColumn CropColumn{140, 50};
constexpr TColumn ShareColumn{115, 25};
constexpr TColumn AreaColumn{85, 30};
constexpr TColumn WaterColumn{40, 45};
constexpr TColumn BenefitColumn{0, 40};

QRectF At(TColumn c, double y, double height) { return QRectF(c.x, y, c.width, height); }

// The emblem is painted at run time from shapes rather than loaded from a file.
QImage Emblem() {
  // Rows of a field under a sun and a drop.
  TReportEmblem e;
  e.Size = 120;
  e.Sun = TEmblemSun{QPointF(34, 32), 18, 0, QColor(240, 180, 20)};
  e.Drop = TEmblemDrop{QPointF(82, 10), QPointF(102, 38), QPointF(104, 58), 62, QColor(30, 90, 200)};
  e.Field = TEmblemField{QRectF(10, 74, 100, 6), QColor(30, 120, 40), 4, 11};
  return PaintEmblem(e);
}

}  // namespace

// Built once on first call. Index 0 stays empty so that entries 1 to 10 match lblH1 to lblH10;
// each text is put in the Ipt code.
const std::array<std::string, 11>& TfmCropselPrint::Headings() {
  static const std::array<std::string, 11> headings = [] {
    const char* const texts[10] = {"نام محصول", "سهم",
                                   "درصد",      "سطح به هکتار",
                                   "حجم آب",    "مترمکعب",
                                   "سود خالص",  "ده‌هزار ریال",
                                   "جمع",       "کل سطح زیر کشت به هکتار:"};
    std::array<std::string, 11> h;
    for (int n = 1; n <= 10; ++n)
      h[static_cast<size_t>(n)] = fromUnicode(texts[n - 1], TextCode::Ipt);
    return h;
  }();
  return headings;
}

TfmCropselPrint::TfmCropselPrint(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmCropselPrint"));
  setWindowTitle(QStringLiteral("cropselPrint"));

  qrCropPattern = new TQuickRep(this, QStringLiteral("qrCropPattern"));
  qrCropPattern->ReportTitle = QStringLiteral("FALAKIN");
  qrCropPattern->Options.FirstPageHeader = true;
  qrCropPattern->Options.LastPageFooter = true;
  qrCropPattern->PrintIfEmpty = true;
  // Without a print data module the report has no data set.
  if (PrintDataModule) qrCropPattern->SetDataSet(&PrintDataModule->tbAlgo);
  // The band width is in mm; most right-hand positions are measured back from it.
  const double width = qrCropPattern->Page.BandWidth();

  TQRBand* title = qrCropPattern->AddBand(TBandType::rbTitle, 104, QStringLiteral("TitleBand1"));
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(width - 26, 0, 26, 26), Emblem());
  Label(title, QStringLiteral("QRLabel16"), QRectF(width - 34, 27, 34, 8),
        ReportFont(QStringLiteral("Times New Roman"), 22, true))
      ->SetCaption("FALAKIN");
  Label(title, QStringLiteral("lblcIrrTitle"), QRectF(40, 2, width - 80, 11), LotusFont(16, true));
  Label(title, QStringLiteral("lblcIrrTitle1"), QRectF(40, 14, width - 80, 12), Titr(18));
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(0, 37, width, 1), TShapeType::qrsHorLine);
  Label(title, QStringLiteral("lblcOstan"), QRectF(width - 22, 40, 22, 8), Traffic(13, true),
        TAlignment::taRightJustify);
  Label(title, QStringLiteral("lbldOstan"), QRectF(width - 92, 40, 68, 8), Traffic(13), TAlignment::taRightJustify);
  Label(title, QStringLiteral("lblcDasht"), QRectF(width - 22, 48, 22, 8), Traffic(13, true),
        TAlignment::taRightJustify);
  Label(title, QStringLiteral("lbldDasht"), QRectF(width - 92, 48, 68, 8), Traffic(13), TAlignment::taRightJustify);
  Label(title, QStringLiteral("lblcWA"), QRectF(20, 57, width - 40, 8), Traffic(13, true));
  // Four columns of three months, months 1 to 3 at the right.
  const double monthColumn = width / 4;
  for (int m = 1; m <= MonthsInYear; ++m) {
    // For m = 1 the month sits in the rightmost column at y 66; m = 3 sits at y 80; m = 4 starts
    // the second column, at width - 2*monthColumn.
    const double x = width - monthColumn * ((m - 1) / 3 + 1);
    const double y = 66 + ((m - 1) % 3) * 7;
    // The month name takes the right 20 mm of its column and the framed value label fills the
    // rest.
    Label(title, QStringLiteral("lblMoon%1").arg(m), QRectF(x + monthColumn - 20, y, 19, 7), LotusFont(12, true),
          TAlignment::taRightJustify);
    auto* value = Label(title, QStringLiteral("lblWA%1").arg(m), QRectF(x + 2, y, monthColumn - 24, 7), LotusFont(12));
    value->Frame = TQRFrame::All();
  }
  // Two-line headings use 7 + 7 mm, the height of the single-line ones. The title band's 104 mm is
  // 90 + 14.
  const double head = 90;
  auto headFrame = [](TQRLabel* l) {
    l->Frame = TQRFrame::All();
    l->Color = QColor(225, 225, 225);
  };
  headFrame(Label(title, QStringLiteral("lblH1"), At(CropColumn, head, 14), Traffic(12, true)));
  headFrame(Label(title, QStringLiteral("lblH2"), At(ShareColumn, head, 7), Traffic(12, true)));
  headFrame(Label(title, QStringLiteral("lblH3"), At(ShareColumn, head + 7, 7), Traffic(11)));
  headFrame(Label(title, QStringLiteral("lblH4"), At(AreaColumn, head, 14), Traffic(12, true)));
  headFrame(Label(title, QStringLiteral("lblH5"), At(WaterColumn, head, 7), Traffic(12, true)));
  headFrame(Label(title, QStringLiteral("lblH6"), At(WaterColumn, head + 7, 7), Traffic(11)));
  headFrame(Label(title, QStringLiteral("lblH7"), At(BenefitColumn, head, 7), Traffic(12, true)));
  headFrame(Label(title, QStringLiteral("lblH8"), At(BenefitColumn, head + 7, 7), Traffic(11)));

  // The detail rows are 7 mm high, the height of one heading line.
  TQRBand* detail = qrCropPattern->AddBand(TBandType::rbDetail, 7, QStringLiteral("DetailBand1"));
  auto text = [detail](const char* name, TColumn c, const char* field, const QFont& font) {
    auto* t = new TQRDBText(detail, QString::fromLatin1(name), At(c, 0, 7), field);
    t->Font = font;
    t->Alignment = TAlignment::taCenter;
    t->Frame = TQRFrame::All();
  };
  text("QRDBText1", CropColumn, "Plant", Traffic(12));
  text("QRDBText2", ShareColumn, "Percent", LotusFont(12));
  text("QRDBText3", AreaColumn, "A", LotusFont(12));
  text("QRDBText4", WaterColumn, "B", LotusFont(12));
  text("QRDBText5", BenefitColumn, "Moon", LotusFont(12));

  // The totals row takes 8 mm at the top; the total area line sits from 13 to 22 mm.
  TQRBand* summary = qrCropPattern->AddBand(TBandType::rbSummary, 24, QStringLiteral("SummaryBand1"));
  auto sum = [summary](const char* name, TColumn c, const QFont& font) {
    auto* l = Label(summary, QString::fromLatin1(name), At(c, 0, 8), font);
    l->Frame = TQRFrame::All(2);
  };
  sum("lblH9", CropColumn, Traffic(12, true));
  sum("lblPercent", ShareColumn, LotusFont(12, true));
  sum("lblpHektar", AreaColumn, LotusFont(12, true));
  sum("lblNI", WaterColumn, LotusFont(12, true));
  sum("lblPSood", BenefitColumn, LotusFont(12, true));
  Label(summary, QStringLiteral("lblH10"), QRectF(width - 80, 13, 80, 9), Titr(13), TAlignment::taRightJustify);
  Label(summary, QStringLiteral("lblAllHektar"), QRectF(width - 130, 13, 48, 9), LotusFont(14, true),
        TAlignment::taRightJustify);

  FormCreate();
}

void TfmCropselPrint::FormCreate() {
  for (int m = 1; m <= MonthsInYear; ++m)
    qrCropPattern->SetLabelCaption(QStringLiteral("lblMoon%1").arg(m), ReportMonthNames[static_cast<size_t>(m)]);
  qrCropPattern->SetLabelCaption(
      QStringLiteral("lblcIrrTitle"),
      fromUnicode("برنامه‌ریزی آب کشاورزی دشت‌ها", TextCode::Ipt));
  qrCropPattern->SetLabelCaption(QStringLiteral("lblcIrrTitle1"), fromUnicode("الگوی بهینه کشت", TextCode::Ipt));
  qrCropPattern->SetLabelCaption(QStringLiteral("lblcOstan"), fromUnicode("استان:", TextCode::Ipt));
  qrCropPattern->SetLabelCaption(QStringLiteral("lblcDasht"), fromUnicode("دشت:", TextCode::Ipt));
  // lblH9 and lblH10 sit in the summary band, yet take their captions here by name like the
  // headings of the title band.
  for (int n = 1; n <= 10; ++n)
    qrCropPattern->SetLabelCaption(QStringLiteral("lblH%1").arg(n), Headings()[static_cast<size_t>(n)]);
}
