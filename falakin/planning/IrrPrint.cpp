/*
 * Builds the irrigation report in code as two reports joined by a composite report. The first is a
 * header page with an emblem, title lines, two columns of caption and value labels and four
 * station lines; the second is a table bound to the report data set, with a two-row column
 * heading, ten data fields and a totals band. One table of column widths, laid out from the right
 * edge, places the headings, the data fields and the totals, so they line up. Fixed captions are
 * IPT-coded byte strings built once from Unicode text and set by label name; construction ends
 * with FormCreate, so every label it names must exist by then.
 */
#include "falakin/planning/IrrPrint.h"

#include <stdexcept>

#include "falakin/data/PrintDM.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/ReportEmblem.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"

TfmIrrPrint* fmIrrPrint = nullptr;

namespace {

// Design pixels of the report forms to millimetres (96 per inch).
constexpr double Mm = 25.4 / 96;

QFont Titr(double points) { return ReportFont(QStringLiteral("IPT.Titr"), points); }
QFont Traffic(double points) { return ReportFont(QStringLiteral("IPT.Traffic"), points, true); }

// Right-justified with an empty caption by default, so the value labels stay blank until something
// sets their text by name.
TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const QFont& font,
                TAlignment align = TAlignment::taRightJustify, std::string caption = {}) {
  return AddLabel(band, name, at, font, align, std::move(caption));
}

QImage Emblem() {
  // A fuller drop over a narrower band of field.
  TReportEmblem e = DropOverField();
  e.Field->Area = QRectF(8, 70, 80, 16);
  e.Drop = TEmblemDrop{QPointF(48, 6), QPointF(72, 38), QPointF(72, 62), 64, QColor(30, 90, 200)};
  return PaintEmblem(e);
}

// The detail columns from the right edge of the band, in design pixels.
struct TColumn {
  const char* Field;
  int Width;
  bool Traffic;
};
// Listed from the right edge leftwards, so entry 0 prints rightmost. Each Field is the data-set
// field its column reads. The widths add up to 696, which leaves 2 pixels at the left of the
// 698-pixel band.
const TColumn Columns[10] = {{"Moon", 87, true}, {"Index", 30, false}, {"Marhaleh", 115, true}, {"Pot", 60, false},
                             {"Act", 70, false}, {"Peff", 94, false},  {"M2", 60, false},       {"M1", 60, false},
                             {"G2", 60, false},  {"G1", 60, false}};
constexpr int BandPixels = 698;

// Left edge (pixels) of detail column i.
int ColumnLeft(int i) {
  int right = BandPixels;
  for (int k = 0; k < i; ++k)
    right -= Columns[k].Width;
  return right - Columns[i].Width;
}

}  // namespace

// Built on the first call only and shared after that. Slot 0 stays empty, because FormCreate reads
// slots 1..19 into lblcIrrGlobal3..21 (index + 2).
const std::array<std::string, 20>& TfmIrrPrint::IrrReportCaptions() {
  static const std::array<std::string, 20> captions = [] {
    const char* const texts[19] = {"استان:",
                                   "حوضه آبریز:",
                                   "دشت:",
                                   "اقلیم:",
                                   "گیاه:",
                                   "بافت خاک:",
                                   "روش آبیاری:",
                                   "روز کاشت:",
                                   "ماه کاشت:",
                                   "شوری آب:",
                                   "درصد آبشویی:",
                                   "راندمان موجود:",
                                   "راندمان هدف:",
                                   "روش تبخیر و تعرق:",
                                   "ایستگاه‌های معرف:",
                                   "-1",
                                   "-2",
                                   "-3",
                                   "-4"};
    std::array<std::string, 20> c;
    // Slots 16..19 hold the ASCII list markers "-1".."-4" for the four station lines and are kept
    // as they are; only slots 1..15 are converted to IPT.
    for (int i = 1; i <= 19; ++i)
      c[static_cast<std::size_t>(i)] = i >= 16 ? std::string(texts[i - 1]) : fromUnicode(texts[i - 1], TextCode::Ipt);
    return c;
  }();
  return captions;
}

// Slot 0 is unused; slots 1..9 feed both lblcIrrHead1..9 and lblcIrrStandardTitle1..9, so the two
// heading bands always show the same text.
const std::array<std::string, 10>& TfmIrrPrint::IrrColumnCaptions() {
  static const std::array<std::string, 10> captions = [] {
    const char* const texts[9] = {"ماه",
                                  "دوره",
                                  "مراحل رشد",
                                  "تعرق پتانسیل",
                                  "تعرق واقعی",
                                  "باران مؤثر",
                                  "با راندمان موجود",
                                  "با راندمان هدف",
                                  "نیاز ناخالص آبیاری"};
    std::array<std::string, 10> c;
    for (int n = 1; n <= 9; ++n)
      c[static_cast<std::size_t>(n)] = fromUnicode(texts[n - 1], TextCode::Ipt);
    return c;
  }();
  return captions;
}

TfmIrrPrint::TfmIrrPrint(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmIrrPrint"));
  setWindowTitle(QStringLiteral("IrrPrint"));

  // Header page.
  qrIrrGlobal = new TQuickRep(this, QStringLiteral("qrIrrGlobal"));
  qrIrrGlobal->Page.TopMargin = 50;
  qrIrrGlobal->Page.BottomMargin = 10;
  qrIrrGlobal->Page.LeftMargin = qrIrrGlobal->Page.RightMargin = 12.7;
  // Every header-page position is measured from this printable width, so the layout follows the
  // page's right edge when the margins change.
  const double width = qrIrrGlobal->Page.BandWidth();
  TQRBand* title = qrIrrGlobal->AddBand(TBandType::rbTitle, 150, QStringLiteral("TitleBand1"));
  // The first page is one framed box, closed at the bottom as well.
  title->Frame = TQRFrame::All();
  new TQRImage(title, QStringLiteral("QRImage1"), QRectF(width - 26, 4, 22, 22), Emblem());
  Label(title, QStringLiteral("QRLabel16"), QRectF(width - 28, 27, 26, 6), ReportFont(QStringLiteral("Arial"), 9, true),
        TAlignment::taCenter, "RUDAK");
  Label(title, QStringLiteral("lblcIrrTitle"), QRectF(30, 4, width - 60, 10), LotusFont(16, true),
        TAlignment::taCenter);
  Label(title, QStringLiteral("lblcIrrTitle1"), QRectF(30, 15, width - 60, 10), Titr(16), TAlignment::taCenter);
  Label(title, QStringLiteral("lblIrrCaption"), QRectF(30, 27, width - 60, 10), Titr(14), TAlignment::taCenter);
  new TQRShape(title, QStringLiteral("QRShape1"), QRectF(0, 40, width, 1), TShapeType::qrsHorLine);

  // Two columns of caption and value, right column first.
  const char* values[15] = {"lblIrrOstan",  "lblIrrHozeh",  "lblIrrDasht", "lblIrrEghlim", "lblIrrPlant",
                            "lblIrrBaft",   "lblIrrAbiari", "lblIrrDay",   "lblIrrMoon",   "lblIrrKeyfiat",
                            "lblIrrAbshoe", "lblIrrMojod",  "lblIrrGoal",  "lblIrrMethod", nullptr};
  // Lays out fourteen caption/value pairs, the first seven in the right column and the rest in the
  // left, 10 apart from y = 46. For example, i = 9 (lblIrrKeyfiat) lands in the left column at y =
  // 66. Each caption label is lblcIrrGlobal3..16, and its value label sits 36 to its left. The
  // loop stops before the trailing nullptr.
  for (int i = 0; i < 14; ++i) {
    const bool right = i < 7;
    const double y = 46 + (i % 7) * 10;
    const double x = right ? width - 40 : width / 2 - 40;
    Label(title, QStringLiteral("lblcIrrGlobal%1").arg(i + 3), QRectF(x, y, 38, 8), LotusFont(12, true));
    Label(title, QString::fromLatin1(values[i]), QRectF(x - 36, y, 34, 8), LotusFont(12));
  }
  // Row 2 of the left column is lblIrrKeyfiat (i = 9), so the EC unit sits beside that value.
  Label(title, QStringLiteral("lblIrrKeyfiatUnit"), QRectF(width / 2 - 90, 46 + 2 * 10, 12, 8),
        ReportFont(QStringLiteral("Arial"), 9), TAlignment::taLeftJustify, "(EC)");
  // Rows 3..5 of the left column hold lblIrrAbshoe, lblIrrMojod and lblIrrGoal (i = 10..12); each
  // of them gets a percent unit.
  for (int k : {3, 4, 5})
    Label(title, QStringLiteral("lblIrrUnit%1").arg(k), QRectF(width / 2 - 90, 46 + k * 10, 12, 8),
          ReportFont(QStringLiteral("Arial"), 9), TAlignment::taLeftJustify, "(%)");
  Label(title, QStringLiteral("lblcIrrGlobal17"), QRectF(width - 40, 120, 38, 8), LotusFont(12, true));
  // Four station lines in a 2 x 2 grid: k = 1, 2 go in the right column at y = 130 and 139, and k
  // = 3, 4 go in the left. Each line has a marker label, lblcIrrGlobal18..21, which later receives
  // "-1".."-4", and a value label lblIrrSt1..4.
  for (int k = 1; k <= 4; ++k) {
    const double x = k <= 2 ? width - 60 : width / 2 - 60;
    const double y = 130 + ((k - 1) % 2) * 9;
    Label(title, QStringLiteral("lblcIrrGlobal%1").arg(17 + k), QRectF(x + 48, y, 8, 8), LotusFont(12),
          TAlignment::taLeftJustify);
    Label(title, QStringLiteral("lblIrrSt%1").arg(k), QRectF(x - 20, y, 66, 8), LotusFont(12));
  }

  // The table.
  qrIrrStandard = new TQuickRep(this, QStringLiteral("qrIrrStandard"));
  qrIrrStandard->Page.TopMargin = 50;
  qrIrrStandard->Page.BottomMargin = 30;
  qrIrrStandard->Page.LeftMargin = qrIrrStandard->Page.RightMargin = 12.7;
  // With this option the page header prints on the first page as well, which is why the title band
  // below is switched off.
  qrIrrStandard->Options.FirstPageHeader = true;
  qrIrrStandard->Options.LastPageFooter = true;
  // The table is bound to tbResult only when the print data module already exists at construction
  // time.
  if (PrintDataModule) qrIrrStandard->SetDataSet(&PrintDataModule->tbResult);
  TQRBand* header = qrIrrStandard->AddBand(TBandType::rbPageHeader, 50 * Mm, QStringLiteral("QRBand1"));
  TQRBand* titles = qrIrrStandard->AddBand(TBandType::rbTitle, 50 * Mm, QStringLiteral("TitleBand2"));
  TQRBand* detail = qrIrrStandard->AddBand(TBandType::rbDetail, 28 * Mm, QStringLiteral("DetailBand1"));
  TQRBand* summary = qrIrrStandard->AddBand(TBandType::rbSummary, 28 * Mm, QStringLiteral("SummaryBand1"));
  summary->Frame = TQRFrame::All();
  // Only one of the two heading bands prints on the first page: the page
  // header (first-page header on); the title band stands for reports that
  // switch that off.
  titles->Enabled = false;
  // Both heading bands get the same layout and differ only in their label-name prefix, so
  // FormCreate can fill either of them by number.
  for (auto [band, prefix] : {std::pair{header, "lblcIrrHead"}, std::pair{titles, "lblcIrrStandardTitle"}}) {
    band->Frame = TQRFrame::All();
    // Makes one framed heading cell spanning columns first..last. Because columns run right to
    // left, the cell's left edge comes from the last column and its right edge from the first. For
    // example, (9, 6, 9) spans from 2 to 242 pixels.
    auto spanned = [&](int n, int first, int last, double top, double height) {
      const double left = ColumnLeft(last) * Mm;
      const double right = (ColumnLeft(first) + Columns[first].Width) * Mm;
      auto* l = Label(band, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n),
                      QRectF(left, top, right - left, height), LotusFont(10, true), TAlignment::taCenter);
      l->Frame = TQRFrame::All();
    };
    // Captions 1..6 each fill the full band height over one column, 0..5.
    for (int n = 1; n <= 6; ++n)
      spanned(n, n - 1, n - 1, 0, 50 * Mm);
    // Rows at 0, 4.4 and 8.8 mm stack into a three-row heading: caption 9 covers columns 6..9 on
    // top, captions 7 and 8 each cover a pair of columns below it, and the units sit at the
    // bottom.
    spanned(7, 6, 7, 4.4, 4.4);
    spanned(8, 8, 9, 4.4, 4.4);
    spanned(9, 6, 9, 0, 4.4);
    const char* units[4] = {"mm", "m^3/ha", "mm", "m^3/ha"};
    for (int i = 0; i < 4; ++i)
      Label(band, QStringLiteral("%1Unit%2").arg(QLatin1String(prefix)).arg(i + 1),
            QRectF(ColumnLeft(6 + i) * Mm, 8.8, Columns[6 + i].Width * Mm, 4.4), ReportFont(QStringLiteral("Arial"), 8),
            TAlignment::taCenter, units[i]);
    Label(band, QStringLiteral("%1UnitPeff").arg(QLatin1String(prefix)), QRectF(ColumnLeft(5) * Mm, 8.8, 94 * Mm, 4.4),
          ReportFont(QStringLiteral("Arial"), 8), TAlignment::taCenter, "(mm)");
  }
  // One data field per column, inset 0.5 mm from the top and 1 mm short of the band height. Only
  // the two text columns, Moon and Marhaleh, use the Traffic font.
  for (int i = 0; i < 10; ++i) {
    auto* text = new TQRDBText(detail, QStringLiteral("QRDBText%1").arg(i + 1),
                               QRectF(ColumnLeft(i) * Mm, 0.5, Columns[i].Width * Mm, 28 * Mm - 1), Columns[i].Field);
    text->Font = Columns[i].Traffic ? Traffic(10) : LotusFont(11);
    text->Alignment = TAlignment::taCenter;
  }
  // The totals caption covers columns 0..2: from ColumnLeft(2) = 466 to the 698-pixel edge, 232
  // pixels in all.
  Label(summary, QStringLiteral("lblSum"), QRectF(ColumnLeft(2) * Mm, 0.5, (BandPixels - ColumnLeft(2)) * Mm, 6.4),
        Titr(11), TAlignment::taCenter);
  const std::pair<const char*, int> sums[7] = {{"lblSumPot", 3}, {"lblSumAct", 4}, {"lblSumPeff", 5}, {"lblSumM2", 6},
                                               {"lblSumM1", 7},  {"lblSumG2", 8},  {"lblSumG1", 9}};
  for (const auto& [name, column] : sums)
    Label(summary, QString::fromLatin1(name), QRectF(ColumnLeft(column) * Mm, 0.5, Columns[column].Width * Mm, 6.4),
          LotusFont(11, true), TAlignment::taCenter);

  cmpqrIrrStandard = new TQRCompositeReport(this, QStringLiteral("cmpqrIrrStandard"));
  cmpqrIrrStandard->ReportTitle = QStringLiteral("FALAKIN");
  // The handler clears the report list before adding the two reports, so repeated printing never
  // collects duplicates, and the header page always comes before the table.
  cmpqrIrrStandard->OnAddReports = [this](TQRCompositeReport& report) { cmpqrIrrStandardAddReports(report); };

  // Runs last because SetCaption needs every named label to exist; a missing one throws
  // std::logic_error from the constructor.
  FormCreate();
}

void TfmIrrPrint::FormCreate() {
  SetCaption("lblcIrrTitle",
             fromUnicode("نرم‌افزار برنامه‌ریزی آب کشاورزی فلکین", TextCode::Ipt));
  SetCaption("lblcIrrTitle1", fromUnicode("گزارش نیاز آبیاری", TextCode::Ipt));
  SetCaption("lblSum", fromUnicode("جمع", TextCode::Ipt));
  // Index i goes to lblcIrrGlobal(i + 2): slot 1 fills lblcIrrGlobal3 and slot 19 fills
  // lblcIrrGlobal21.
  for (int i = 1; i <= 19; ++i)
    SetCaption(("lblcIrrGlobal" + std::to_string(i + 2)).c_str(), IrrReportCaptions()[static_cast<std::size_t>(i)]);
  for (int n = 1; n <= 9; ++n) {
    SetCaption(("lblcIrrStandardTitle" + std::to_string(n)).c_str(), IrrColumnCaptions()[static_cast<std::size_t>(n)]);
    SetCaption(("lblcIrrHead" + std::to_string(n)).c_str(), IrrColumnCaptions()[static_cast<std::size_t>(n)]);
  }
}

void TfmIrrPrint::cmpqrIrrStandardAddReports(TQRCompositeReport& report) {
  report.Reports.clear();
  report.Reports.push_back(qrIrrGlobal);
  report.Reports.push_back(qrIrrStandard);
}

void TfmIrrPrint::SetCaption(const char* name, const std::string& iptText) {
  const QString n = QString::fromLatin1(name);
  // Short-circuits: the table report is searched only when the header report has no label of that
  // name.
  if (!qrIrrGlobal->SetLabelCaption(n, iptText) && !qrIrrStandard->SetLabelCaption(n, iptText))
    throw std::logic_error(std::string("the irrigation report has no label ") + name);
}

// Looks in the same order as SetCaption and throws in the same way, so a misspelt name fails
// loudly rather than returning an empty caption.
std::string TfmIrrPrint::LabelCaption(const char* name) const {
  const QString n = QString::fromLatin1(name);
  if (TQRLabel* l = qrIrrGlobal->FindLabel(n)) return l->Caption();
  if (TQRLabel* l = qrIrrStandard->FindLabel(n)) return l->Caption();
  throw std::logic_error(std::string("the irrigation report has no label ") + name);
}
