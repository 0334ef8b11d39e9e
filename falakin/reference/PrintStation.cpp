/*
 * Builds the daily-station report from two quick reports joined by a composite report. QuickRep1
 * holds the title band: the emblem, the RUDAK mark, a heading line and five caption/value label
 * pairs. QuickRep2 prints tbAlgo: framed heading labels in a page-header band and a title band,
 * one database text per field in the detail band, and an empty summary band. The constructor
 * creates the labels with empty captions and then calls FormCreate, which fills them by object
 * name. The composite's add-reports callback lists QuickRep1 and then QuickRep2.
 */
#include "falakin/reference/PrintStation.h"

#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ReportEmblem.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"

TfmPrintStation* fmPrintStation = nullptr;

namespace {

constexpr int HeadingCount = 9;
// DataFields[n-1] is the tbAlgo field under heading n, so these two tables must keep the same
// order.
const char* const DataFields[HeadingCount] = {"A", "B", "C", "D", "E", "F", "G", "Moon", "Day"};

TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const std::string& caption, const QFont& font,
                TAlignment align = TAlignment::taCenter) {
  return AddLabel(band, name, at, font, align, caption);
}

}  // namespace

// The lambda runs once, on the first call. Slot 0 stays empty, so heading n is simply
// Headings()[n] for n from 1 to 9.
const std::array<std::string, 10>& TfmPrintStation::Headings() {
  static const std::array<std::string, 10> headings = [] {
    std::array<std::string, 10> h;
    const char* const texts[HeadingCount] = {"حداکثر دما",  "حداقل دما", "حداکثر رطوبت", "حداقل رطوبت", "باد ۱۰ متری",
                                             "آفتابی نسبی", "تبخیر",     "ماه",          "روز"};
    for (int n = 1; n <= HeadingCount; ++n)
      h[static_cast<size_t>(n)] = fromUnicode(texts[n - 1], TextCode::Ipt);
    return h;
  }();
  return headings;
}

TfmPrintStation::TfmPrintStation(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmPrintStation"));
  setWindowTitle(QStringLiteral("PrintStation"));

  QuickRep1 = new TQuickRep(this, QStringLiteral("QuickRep1"));
  TQRBand* title = QuickRep1->AddBand(TBandType::rbTitle, 62, QStringLiteral("TitleBand1"));
  const double width = QuickRep1->Page.BandWidth();
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(width - 27, 0, 24, 24), PaintEmblem(DropOverField()));
  auto* rudak = Label(title, QStringLiteral("QRLabel6"), QRectF(width - 30, 25, 30, 6), "RUDAK",
                      ReportFont(QStringLiteral("Arial"), 10, true));
  rudak->Alignment = TAlignment::taCenter;
  lblcIrrTitle =
      Label(title, QStringLiteral("lblcIrrTitle"), QRectF(35, 4, width - 70, 14), std::string(), LotusFont(18, true));
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(0, 33, width, 1), TShapeType::qrsHorLine);
  const char* captionNames[] = {"QRLabel1", "QRLabel2", "QRLabel3", "QRLabel4", "QRLabel5"};
  const char* valueNames[] = {"lblOstan", "lblStation", "lblTol", "lblArz", "lblHeight"};
  // Caption/value pairs are placed with i % 3 as the row. For i = 0, 1 and 2, y is 36, 44 and 52
  // at x = width - 40. For i = 3 and 4, y is 36 and 44 at x = width - 120. Each value label starts
  // 42 units left of its caption.
  for (int i = 0; i < 5; ++i) {
    const double y = 36 + (i % 3) * 8;
    const double x = i < 3 ? width - 40 : width - 120;
    Label(title, QString::fromLatin1(captionNames[i]), QRectF(x, y, 38, 7), std::string(), LotusFont(12, true),
          TAlignment::taRightJustify);
    Label(title, QString::fromLatin1(valueNames[i]), QRectF(x - 42, y, 40, 7), std::string(), LotusFont(12),
          TAlignment::taRightJustify);
  }

  QuickRep2 = new TQuickRep(this, QStringLiteral("QuickRep2"));
  // The dataset is bound only if PrintDataModule already exists when this form is built; otherwise
  // QuickRep2 has no dataset set here.
  if (PrintDataModule) QuickRep2->SetDataSet(&PrintDataModule->tbAlgo);
  TQRBand* header = QuickRep2->AddBand(TBandType::rbPageHeader, 10, QStringLiteral("PageHeaderBand1"));
  TQRBand* titles = QuickRep2->AddBand(TBandType::rbTitle, 10, QStringLiteral("TitleBand2"));
  TQRBand* detail = QuickRep2->AddBand(TBandType::rbDetail, 6, QStringLiteral("DetailBand1"));
  QuickRep2->AddBand(TBandType::rbSummary, 6, QStringLiteral("SummaryBand1"));
  // Each of the nine columns gets an equal share of the band width.
  const double column = QuickRep2->Page.BandWidth() / HeadingCount;
  for (int n = 1; n <= HeadingCount; ++n) {
    // Right to left: the day at the right edge, as the editor's grid reads.
    const double x = (HeadingCount - n) * column;
    // The page-header band and the title band each get an identical framed label per column. They
    // are named hlbl and tlbl, and FormCreate captions them by those names.
    for (auto [band, prefix] : {std::pair{header, "hlbl"}, std::pair{titles, "tlbl"}}) {
      auto* l = Label(band, QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(n), QRectF(x, 1, column, 8),
                      std::string(), LotusFont(11, true));
      l->Frame = TQRFrame::All();
    }
    // Each detail text reads the field DataFields[n-1] and sits under the heading labels of the
    // same column.
    auto* text = new TQRDBText(detail, QStringLiteral("QRDBText%1").arg(n), QRectF(x, 0, column, 6), DataFields[n - 1]);
    text->Font = LotusFont(10);
    text->Alignment = TAlignment::taCenter;
  }

  qrcStation = new TQRCompositeReport(this, QStringLiteral("qrcStation"));
  // The callback captures this, so the composite asks this form for its two reports.
  qrcStation->OnAddReports = [this](TQRCompositeReport& report) { qrcStationAddReports(report); };

  FormCreate();
}

void TfmPrintStation::FormCreate() {
  for (int n = 1; n <= HeadingCount; ++n) {
    // Captions are found by object name, so these names must match the ones the constructor built.
    QuickRep2->SetLabelCaption(QStringLiteral("tlbl%1").arg(n), Headings()[static_cast<size_t>(n)]);
    QuickRep2->SetLabelCaption(QStringLiteral("hlbl%1").arg(n), Headings()[static_cast<size_t>(n)]);
  }
  QuickRep1->SetLabelCaption(QStringLiteral("lblcIrrTitle"),
                             fromUnicode("اطلاعات روزانه ایستگاه هواشناسی", TextCode::Ipt));
  const char* captions[] = {"استان:", "ایستگاه:", "طول:", "عرض:", "ارتفاع:"};
  // Only the five caption labels get text here. lblOstan and the other value labels keep the empty
  // caption they were created with.
  for (int i = 0; i < 5; ++i)
    QuickRep1->SetLabelCaption(QStringLiteral("QRLabel%1").arg(i + 1), fromUnicode(captions[i], TextCode::Ipt));
}

void TfmPrintStation::qrcStationAddReports(TQRCompositeReport& report) {
  // The order here is the order in which the composite prints: the title first, then the days.
  report.Reports.push_back(QuickRep1);
  report.Reports.push_back(QuickRep2);
}
