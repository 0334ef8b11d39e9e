/*
 * Lays out the cropping pattern's printed report as three quick reports and chains them in one
 * composite. The title page shows the plain's site captions with value labels, qrAlgo lists the
 * pattern's crops from PrintDataModule's tbAlgo, and qrData prints the period table from tbResult
 * with a row of sums. The constructor builds every band and label first and then calls FormCreate,
 * which sets their Persian captions by label name. Callers fill the title's values through
 * SetTitleValue. qrCompAlgo's add-reports callback puts the three into the composite in page
 * order.
 */
#include "falakin/planning/PtrnPrnt.h"

#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ReportEmblem.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"

// Null at start; nothing in this file sets it.
TfmPatternPrint* fmPatternPrint = nullptr;

namespace {

// Entry n-1 captions label lbltn: the first two are the headings, the next six are captions beside
// the six value labels, and the last four head the stations, the efficiency block and its two
// rows.
const char* const TitleCaptions[12] = {"نیاز آبی الگوی کشت",
                                       "برآورد نیاز آبیاری ناخالص الگوی کشت دشت",
                                       "استان:",
                                       "حوزه آبریز:",
                                       "دشت:",
                                       "اقلیم:",
                                       "بافت خاک:",
                                       "روش محاسبه تبخیر و تعرق:",
                                       "ایستگاه‌های معرف:",
                                       "راندمان آبیاری",
                                       "موجود:",
                                       "هدف:"};
// Each heading goes to both the page-header label and the title label of its column.
const char* const AlgoHeadings[4] = {"گیاه", "سهم سطح (%)", "روز کاشت", "ماه کاشت"};
// Heading n-1 goes over spans[n-1]. The second and third stack in column 6 as the two lines of one
// heading.
const char* const DataHeadings[6] = {"دوره", "تبخیر و تعرق", "پتانسیل", "باران مؤثر", "راندمان موجود", "راندمان هدف"};
// Left to right, as the period table reads on the window.
const char* const DataFields[9] = {"G1", "G2", "M1", "M2", "M3", "Peff", "Pot", "Index", "Moon"};
// One unit per column of DataFields. An empty unit gets no unit box at all, which leaves the last
// two columns with none.
const char* const DataUnits[9] = {"m^3/ha", "L/S/ha", "m^3/ha", "L/S/ha", "mm", "(mm)", "(mm)", "", ""};

// Centres the text and leaves the caption empty unless the caller gives one. FormCreate or
// SetTitleValue fills the empty ones later.
TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const QFont& font,
                TAlignment align = TAlignment::taCenter, std::string caption = {}) {
  return AddLabel(band, name, at, font, align, std::move(caption));
}

// The number box is 20 wide and centred on the page. With a band width of 190, for example, it
// runs from 85 to 105.
void PageNumber(TQuickRep* report, const QString& name) {
  TQRBand* footer = report->AddBand(TBandType::rbPageFooter, 8, name);
  auto* number =
      new TQRSysData(footer, name + QStringLiteral("Number"), QRectF(report->Page.BandWidth() / 2 - 10, 1, 20, 6));
  number->Font = LotusFont(10);
  number->Alignment = TAlignment::taCenter;
}

}  // namespace

TfmPatternPrint::TfmPatternPrint(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmPatternPrint"));
  setWindowTitle(QStringLiteral("PatternPrint"));

  // Title page.
  qrTitle = new TQuickRep(this, QStringLiteral("qrTitle"));
  qrTitle->Options.LastPageFooter = true;
  const double width = qrTitle->Page.BandWidth();
  TQRBand* title = qrTitle->AddBand(TBandType::rbTitle, 150, QStringLiteral("TitleBand1"));
  // A 24-square emblem stands 3 in from the right edge, with the 30-wide label under it at y 25.
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(width - 27, 0, 24, 24), PaintEmblem(DropOverField()));
  Label(title, QStringLiteral("QRLabel15"), QRectF(width - 30, 25, 30, 6),
        ReportFont(QStringLiteral("Arial"), 10, true), TAlignment::taCenter, "RUDAK");
  Label(title, QStringLiteral("lblt1"), QRectF(35, 2, width - 70, 14), LotusFont(20, true));
  Label(title, QStringLiteral("lblt2"), QRectF(35, 18, width - 70, 10), LotusFont(14, true));
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(0, 34, width, 1), TShapeType::qrsHorLine);
  // Captions at the right edge, values to their left.
  const double captionWidth = 60, valueWidth = 90;
  // With a band width of 190, captions start at 130 and values at 130 - 90 - 2 = 38. This leaves a
  // 2-wide gap, and the text, being right-to-left, starts from the right.
  const double captionX = width - captionWidth, valueX = captionX - valueWidth - 2;
  const char* values[6] = {"lblOstan", "lblHozeh", "lblDasht", "lblEghlim", "lblBaft", "lblMethod"};
  double y = 42;
  // Captions lblt3..lblt8 pair with the six value labels at y 42, 52, …, 92, which leaves y at
  // 102.
  for (int i = 0; i < 6; ++i, y += 10) {
    Label(title, QStringLiteral("lblt%1").arg(i + 3), QRectF(captionX, y, captionWidth, 8), LotusFont(13, true),
          TAlignment::taRightJustify);
    Label(title, QString::fromLatin1(values[i]), QRectF(valueX, y, valueWidth, 8), LotusFont(13),
          TAlignment::taRightJustify);
  }
  // The stations' caption shares its row with the first station line.
  Label(title, QStringLiteral("lblt9"), QRectF(captionX, y, captionWidth, 8), LotusFont(13, true),
        TAlignment::taRightJustify);
  // Each of the four station lines has its number at the right end of the value column and a
  // placeholder name 10 narrower to its left. The rows sit at y 102, 110, 118 and 126.
  for (int n = 1; n <= 4; ++n, y += 8) {
    Label(title, QStringLiteral("QRLabelSt%1").arg(n), QRectF(valueX + valueWidth - 8, y, 8, 7), LotusFont(12),
          TAlignment::taRightJustify, "-" + std::to_string(n));
    Label(title, QStringLiteral("lblSt%1").arg(n), QRectF(valueX, y, valueWidth - 10, 7), LotusFont(12),
          TAlignment::taRightJustify, "--------");
  }
  y += 4;
  Label(title, QStringLiteral("lblt10"), QRectF(captionX, y, captionWidth, 8), LotusFont(13, true),
        TAlignment::taRightJustify);
  // The percent sign sits just left of the efficiency caption, inside the 12 units before
  // captionX.
  Label(title, QStringLiteral("QRLabelPercent"), QRectF(captionX - 12, y, 10, 8),
        ReportFont(QStringLiteral("Arial"), 10), TAlignment::taRightJustify, "(%)");
  y += 10;
  // One pair of efficiencies per irrigation method: the crop table of the
  // window holds them, so the title page shows none.
  Label(title, QStringLiteral("lblt11"), QRectF(captionX, y, captionWidth, 8), LotusFont(13, true),
        TAlignment::taRightJustify);
  Label(title, QStringLiteral("lblIrrMojod"), QRectF(valueX, y, valueWidth, 8), LotusFont(13),
        TAlignment::taRightJustify);
  y += 10;
  Label(title, QStringLiteral("lblt12"), QRectF(captionX, y, captionWidth, 8), LotusFont(13, true),
        TAlignment::taRightJustify);
  Label(title, QStringLiteral("lblIrrGoal"), QRectF(valueX, y, valueWidth, 8), LotusFont(13),
        TAlignment::taRightJustify);
  PageNumber(qrTitle, QStringLiteral("TitleFooter"));

  // The pattern's crops, right to left: crop, share, day, month.
  qrAlgo = new TQuickRep(this, QStringLiteral("qrAlgo"));
  // Without PrintDataModule the report is built with no data set.
  if (PrintDataModule) qrAlgo->SetDataSet(&PrintDataModule->tbAlgo);
  TQRBand* algoHeader = qrAlgo->AddBand(TBandType::rbPageHeader, 10, QStringLiteral("AlgoPageHeader"));
  TQRBand* algoTitle = qrAlgo->AddBand(TBandType::rbTitle, 10, QStringLiteral("AlgoTitle"));
  TQRBand* algoDetail = qrAlgo->AddBand(TBandType::rbDetail, 7, QStringLiteral("AlgoDetail"));
  PageNumber(qrAlgo, QStringLiteral("AlgoFooter"));
  const char* algoFields[4] = {"Plant", "Percent", "Day", "Moon"};
  const double algoWidths[4] = {60, 30, 30, 40};
  // The four widths sum to 160, so this centres the table. With a width of 190 it starts at 175
  // and the columns run leftward: crop 115..175, share 85..115, day 55..85, month 15..55.
  double right = width - (width - 160) / 2;
  for (int n = 1; n <= 4; ++n) {
    const double w = algoWidths[n - 1];
    right -= w;
    for (auto [band, prefix] : {std::pair{algoHeader, "lblhAlgo"}, std::pair{algoTitle, "lbltAlgo"}}) {
      auto* l = Label(band, QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(n), QRectF(right, 1, w, 8),
                      LotusFont(12, true));
      l->Frame = TQRFrame::All();
    }
    // The crop's name keeps clear of the column's line.
    auto* text = new TQRDBText(algoDetail, QStringLiteral("QRDBTextAlgo%1").arg(n),
                               n == 1 ? QRectF(right + 2, 0, w - 4, 7) : QRectF(right, 0, w, 7), algoFields[n - 1]);
    text->Font = LotusFont(12);
    text->Alignment = n == 1 ? TAlignment::taRightJustify : TAlignment::taCenter;
    // Each column draws only its left line; the one added after the loop closes the table's right
    // edge.
    new TQRShape(algoDetail, QStringLiteral("QRShapeAlgo%1").arg(n), QRectF(right, 0, 0.3, 7), TShapeType::qrsVertLine);
  }
  new TQRShape(algoDetail, QStringLiteral("QRShapeAlgoRight"), QRectF(width - (width - 160) / 2, 0, 0.3, 7),
               TShapeType::qrsVertLine);

  // The period table, left to right as on the window.
  qrData = new TQuickRep(this, QStringLiteral("qrData"));
  if (PrintDataModule) qrData->SetDataSet(&PrintDataModule->tbResult);
  TQRBand* dataHeader = qrData->AddBand(TBandType::rbPageHeader, 18, QStringLiteral("DataPageHeader"));
  TQRBand* dataTitle = qrData->AddBand(TBandType::rbTitle, 18, QStringLiteral("DataTitle"));
  TQRBand* dataDetail = qrData->AddBand(TBandType::rbDetail, 6, QStringLiteral("DataDetail"));
  TQRBand* summary = qrData->AddBand(TBandType::rbSummary, 8, QStringLiteral("DataSummary"));
  PageNumber(qrData, QStringLiteral("DataFooter"));
  // Nine equal columns from the left, with x(c) = c × column; a width of 180 gives columns 20
  // wide.
  const double column = width / 9;
  auto x = [&](int c) { return c * column; };
  // Heading n spans columns [from, to].
  struct Span {
    int from, to;
    double top, height;
  };
  // Potential ET's two lines and its unit share one box, open between them.
  const Span spans[6] = {{7, 8, 1, 14}, {6, 6, 1, 5}, {6, 6, 6, 4}, {5, 5, 1, 7}, {2, 4, 1, 7}, {0, 1, 1, 7}};
  for (auto [band, prefix] : {std::pair{dataHeader, "lblhData"}, std::pair{dataTitle, "lbltData"}}) {
    for (int n = 1; n <= 6; ++n) {
      const Span& s = spans[n - 1];
      auto* l = Label(band, QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(n),
                      QRectF(x(s.from), s.top, x(s.to + 1) - x(s.from), s.height), LotusFont(11, true));
      l->Frame = TQRFrame::All();
      if (n == 2) l->Frame.DrawBottom = false;
      if (n == 3) l->Frame.DrawTop = l->Frame.DrawBottom = false;
    }
    for (int c = 0; c < 9; ++c) {
      if (!*DataUnits[c]) continue;
      const QRectF at = c == 6 ? QRectF(x(c), 10, column, 5) : QRectF(x(c), 8, column, 7);
      auto* unit = Label(band, QStringLiteral("%1Unit%2").arg(QString::fromLatin1(prefix)).arg(c), at,
                         ReportFont(QStringLiteral("Arial"), 8), TAlignment::taCenter, DataUnits[c]);
      unit->Frame = TQRFrame::All();
      if (c == 6) unit->Frame.DrawTop = false;
    }
  }
  // Detail cells draw only their side borders, so the rows run together as unbroken columns.
  for (int c = 0; c < 9; ++c) {
    auto* text =
        new TQRDBText(dataDetail, QStringLiteral("QRDBTextData%1").arg(c), QRectF(x(c), 0, column, 6), DataFields[c]);
    // The numbers' ASCII digits and "/" print in Persian in the glyph code's
    // face, as the month's name does.
    text->Font = LotusFont(10);
    text->Alignment = TAlignment::taCenter;
    text->Frame.DrawLeft = text->Frame.DrawRight = true;
  }
  Label(summary, QStringLiteral("lblSum"), QRectF(x(7), 1, 2 * column, 6), LotusFont(11, true), TAlignment::taCenter);
  // Columns 1 and 3 get no sum and show "###" instead. The other five get named labels for the
  // caller to fill. Columns 7 and 8 hold the lblSum caption.
  const std::pair<int, const char*> sums[7] = {{0, "lblSumG1"}, {1, nullptr},      {2, "lblSumM1"}, {3, nullptr},
                                               {4, "lblSumM3"}, {5, "lblSumPeff"}, {6, "lblSumPot"}};
  for (auto [c, name] : sums) {
    // "###" keeps a Latin face: in the glyph code "#" draws a star.
    auto* l =
        Label(summary, name ? QString::fromLatin1(name) : QStringLiteral("lblNoSum%1").arg(c),
              QRectF(x(c), 1, column, 6), name ? LotusFont(10, true) : ReportFont(QStringLiteral("Arial"), 9, true),
              TAlignment::taCenter, name ? std::string() : std::string("###"));
    l->Frame = TQRFrame::All();
  }

  qrCompAlgo = new TQRCompositeReport(this, QStringLiteral("qrCompAlgo"));
  // The callback fixes the composite's pages as title, crops, then periods.
  qrCompAlgo->OnAddReports = [this](TQRCompositeReport& report) { qrCompAlgoAddReports(report); };
  qrCompAlgo->ReportTitle = QStringLiteral("نیاز آبی الگوی کشت");

  // Comes last because it captions labels by name, and they must exist first.
  FormCreate();
}

void TfmPatternPrint::FormCreate() {
  // Every caption here is converted from Unicode to the Ipt text code before it is set.
  qrData->SetLabelCaption(QStringLiteral("lblSum"), fromUnicode("جمع", TextCode::Ipt));
  for (int n = 1; n <= 12; ++n)
    qrTitle->SetLabelCaption(QStringLiteral("lblt%1").arg(n), fromUnicode(TitleCaptions[n - 1], TextCode::Ipt));
  for (int n = 1; n <= 4; ++n) {
    const std::string h = fromUnicode(AlgoHeadings[n - 1], TextCode::Ipt);
    qrAlgo->SetLabelCaption(QStringLiteral("lblhAlgo%1").arg(n), h);
    qrAlgo->SetLabelCaption(QStringLiteral("lbltAlgo%1").arg(n), h);
  }
  for (int n = 1; n <= 6; ++n) {
    const std::string h = fromUnicode(DataHeadings[n - 1], TextCode::Ipt);
    qrData->SetLabelCaption(QStringLiteral("lblhData%1").arg(n), h);
    qrData->SetLabelCaption(QStringLiteral("lbltData%1").arg(n), h);
  }
  // Both efficiency rows get the same fixed caption, because the efficiencies vary by irrigation
  // method.
  qrTitle->SetLabelCaption(QStringLiteral("lblIrrMojod"), fromUnicode("به تفکیک روش آبیاری", TextCode::Ipt));
  qrTitle->SetLabelCaption(QStringLiteral("lblIrrGoal"), fromUnicode("به تفکیک روش آبیاری", TextCode::Ipt));
}

// The label is looked up by its Latin name, such as "lblOstan". Unlike FormCreate, this sets the
// caption as given, with no conversion.
void TfmPatternPrint::SetTitleValue(const char* name, const std::string& caption) {
  qrTitle->SetLabelCaption(QString::fromLatin1(name), caption);
}

// The three reports are appended in print order after whatever the composite already holds.
void TfmPatternPrint::qrCompAlgoAddReports(TQRCompositeReport& report) {
  report.Reports.push_back(qrTitle);
  report.Reports.push_back(qrAlgo);
  report.Reports.push_back(qrData);
}
