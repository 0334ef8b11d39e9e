/*
 * Lays out ZEHKAN's one-page report on a TQuickRep. A title band holds the place labels and the
 * two half-year tables. Placed on the sheet from the paper's corner are the emblem, three title
 * lines, four season boxes and the notes. Cells are made empty and only named; the names encode
 * position (l for fixed captions, d for figures, j for month totals), so any code that fills them
 * must use the same numbering. FormCreate then sets the fixed captions from Texts().
 */
#include "zehkan/PrintForm.h"

#include "persian/text/FontMapping.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportText.h"
#include "zehkan/Pictures.h"

namespace zehkan {

TfmPrint* fmPrint = nullptr;

namespace {

std::string Ipt(const char* utf8) { return fromUnicode(utf8, TextCode::Ipt); }

QFont Titr(double points) { return ReportFont(QStringLiteral("IPT.Titr"), points); }

TQRLabel* Label(TQRBand* band, const QString& name, const QRectF& at, const QFont& font,
                TAlignment align = TAlignment::taCenter, bool framed = false, std::string caption = {}) {
  TQRLabel* l = AddLabel(band, name, at, font, align, std::move(caption));
  // Framed labels draw all four edges, and these edges form the grid lines of the tables.
  if (framed) l->Frame = TQRFrame::All();
  return l;
}

QString Named(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// Millimetres across the report band (160 mm between the margins). The
// first six months run down the right half, the last six down the left;
// within a half the columns read month, period, ETC, IR, NI from the right.
constexpr double kHalf = 76;  // width of a half
// The right half starts at 84 mm, leaving 8 mm between the halves; the middle line at kHalf + 4
// falls in that gap.
constexpr double kRightHalf = 160 - kHalf;
constexpr double kMonthW = 20, kPeriodW = 8, kValueW = 16;
constexpr double kHeadTop = 33, kHeadH = 8;
constexpr double kRowH = 6.5;
constexpr double kBlockH = 4 * kRowH;  // three periods and the total
constexpr double kTableTop = kHeadTop + kHeadH;
// The band is 41 mm of top matter and headings, six month blocks of 26 mm and 2 mm spare: 199 mm
// in all.
constexpr double kBandH = kTableTop + 6 * kBlockH + 2;

// Left edge of column c of a half (0 month, 1 period, 2 ETC, 3 IR, 4 NI).
double ColumnLeft(double halfLeft, int c) {
  switch (c) {
    // Columns run right to left from the half's right edge. In the right half (left edge 84), the
    // month column starts at 140, period at 132, ETC at 116, IR at 100 and NI at 84, so NI ends
    // exactly at the half's left edge.
    case 0: return halfLeft + kHalf - kMonthW;
    case 1: return halfLeft + kHalf - kMonthW - kPeriodW;
    default: return halfLeft + kHalf - kMonthW - kPeriodW - (c - 1) * kValueW;
  }
}

double ColumnWidth(int c) { return c == 0 ? kMonthW : (c == 1 ? kPeriodW : kValueW); }

const char* const kMonths[12] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                                 "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};

}  // namespace

const std::array<std::string, 38>& TfmPrint::Texts() {
  // Built once on the first call and kept. Index 0 stays empty, so index n is the caption of label
  // ln.
  static const std::array<std::string, 38> texts = [] {
    std::array<std::string, 38> t;
    const char* const fixed[] = {
        "جدول نیاز آبی و نیاز خالص آبیاری",
        "ارقام ده روزه، ماهانه و فصلی یک محصول در یک دشت",
        "(ارقام دهه ها و ماه ها به میلیمتر)",
        "استان:",
        "دشت:",
        "حوزه آبریز:",
        "محصول:",
        "طول دوره رشد:",
    };
    for (int n = 1; n <= 8; ++n)
      t[n] = Ipt(fixed[n - 1]);
    const char* const headings[] = {"ماه", "دهه", "نیاز آبی", "نیاز آبیاری", "نیاز خالص"};
    for (int k = 0; k < 5; ++k)
      t[9 + k] = t[14 + k] = Ipt(headings[k]);
    // Month names pair each month of the right half with its left neighbour.
    for (int k = 0; k < 6; ++k) {
      // l(19 + 2k) is right-half month k and l(20 + 2k) is left-half month k + 6, matching the
      // names the constructor builds as 19 + 2k + half.
      t[19 + 2 * k] = Ipt(kMonths[k]);
      t[20 + 2 * k] = Ipt(kMonths[k + 6]);
    }
    const char* const season[] = {
        "نیاز آبی فصل (میلیمتر)",
        "نیاز آبیاری فصل (میلیمتر)",
        "نیاز خالص فصل (میلیمتر)",
        "نیاز خالص فصل (مترمکعب در هکتار)",
        "توضیحات:",
        "دهه های 1، 2 و 3 دهه های اول، دوم و سوم هر ماه هستند.",
        "خانه خالی: برای آن دهه رقمی ثبت نشده است.",
    };
    // l31 to l34 head the four season boxes, l35 heads the notes, and l36 and l37 are the two
    // notes.
    for (int n = 31; n <= 37; ++n)
      t[n] = Ipt(season[n - 31]);
    return t;
  }();
  return texts;
}

TfmPrint::TfmPrint(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fmPrint"));
  setWindowTitle(QStringLiteral("Print"));

  qrPrintIrr = new TQuickRep(this, QStringLiteral("qrPrintIrr"));
  qrPrintIrr->ReportTitle = QStringLiteral("ZEHKAN");
  qrPrintIrr->Page.TopMargin = 20;
  qrPrintIrr->Page.BottomMargin = 20;
  qrPrintIrr->Page.LeftMargin = 30;
  qrPrintIrr->Page.RightMargin = 20;
  qrPrintIrr->Options.FirstPageHeader = true;
  qrPrintIrr->Options.LastPageFooter = true;
  qrPrintIrr->PrintIfEmpty = true;
  const double width = qrPrintIrr->Page.BandWidth();

  // The band's top stays empty for the titles on the sheet above it.
  TQRBand* band = qrPrintIrr->AddBand(TBandType::rbTitle, kBandH, QStringLiteral("TitleBand1"));
  const QFont caption = LotusFont(11, true);
  const QFont name = LotusFont(12, true);
  const auto R = TAlignment::taRightJustify;
  // l4 to l8 and lbl81 get fixed captions in FormCreate; lblOstan, lbldasht, lblHozehAbriz,
  // lblPlant and d0 stay empty here.
  Label(band, QStringLiteral("l4"), QRectF(136, 14, 22, 7), caption, R);
  Label(band, QStringLiteral("lblOstan"), QRectF(106, 14, 32, 7), name, R);
  Label(band, QStringLiteral("l5"), QRectF(88, 14, 16, 7), caption, R);
  Label(band, QStringLiteral("lbldasht"), QRectF(54, 14, 34, 7), name, R);
  Label(band, QStringLiteral("l6"), QRectF(32, 14, 21, 7), caption, R);
  Label(band, QStringLiteral("lblHozehAbriz"), QRectF(0, 14, 32, 7), name, R);
  Label(band, QStringLiteral("l7"), QRectF(136, 22, 22, 7), caption, R);
  Label(band, QStringLiteral("lblPlant"), QRectF(106, 22, 32, 7), name, R);
  Label(band, QStringLiteral("l8"), QRectF(78, 22, 26, 7), caption, R);
  Label(band, QStringLiteral("d0"), QRectF(64, 22, 14, 7), name);
  Label(band, QStringLiteral("lbl81"), QRectF(54, 22, 10, 7), caption, R);
  new TQRShape(band, QStringLiteral("QRShape1"), QRectF(0, 12, width, 18.5));

  const QFont heading = LotusFont(9, true);
  const QFont cell = LotusFont(11);
  const QFont month = Titr(11);
  const QFont total = LotusFont(10, true);
  for (int half = 0; half < 2; ++half) {
    const double left = half == 0 ? kRightHalf : 0;
    for (int c = 0; c < 5; ++c)
      Label(band, Named("l", 9 + 5 * half + c), QRectF(ColumnLeft(left, c), kHeadTop, ColumnWidth(c), kHeadH), heading,
            TAlignment::taCenter, true);
    new TQRShape(band, Named("QRShapeHalf", half + 1), QRectF(left, kHeadTop, kHalf, kHeadH + 6 * kBlockH));
    new TQRShape(band, Named("QRShapeHead", half + 1), QRectF(left, kTableTop, kHalf, 0.4), TShapeType::qrsHorLine);
    for (int k = 0; k < 6; ++k) {
      const int m = k + 6 * half;  // month index 0..11
      const double top = kTableTop + k * kBlockH;
      Label(band, Named("l", 19 + 2 * k + half), QRectF(ColumnLeft(left, 0), top, kMonthW, 3 * kRowH), month,
            TAlignment::taCenter, true);
      for (int d = 0; d < 3; ++d) {
        const double y = top + d * kRowH;
        // Period cells are numbered 1 to 36 through the year and captioned 1, 2 or 3.
        Label(band, Named("QRLabelP", 3 * m + d + 1), QRectF(ColumnLeft(left, 1), y, kPeriodW, kRowH), cell,
              TAlignment::taCenter, true, std::to_string(d + 1));
        // Month m takes d(12m + 1) to d(12m + 9) for its periods and d(12m + 10) to d(12m + 12)
        // for its total row; for m 3, second period, IR: 36 + 3 + 1 + 1 = 41.
        for (int v = 0; v < 3; ++v)
          Label(band, Named("d", 12 * m + 3 * d + v + 1), QRectF(ColumnLeft(left, 2 + v), y, kValueW, kRowH), cell,
                TAlignment::taCenter, true);
      }
      const double y = top + 3 * kRowH;
      // The total caption jn spans the month and period columns; n is odd in the right half and
      // even in the left.
      Label(band, Named("j", 2 * k + half + 1), QRectF(ColumnLeft(left, 1), y, kMonthW + kPeriodW, kRowH), total,
            TAlignment::taCenter, true);
      for (int v = 0; v < 3; ++v)
        Label(band, Named("d", 12 * m + 10 + v), QRectF(ColumnLeft(left, 2 + v), y, kValueW, kRowH), total,
              TAlignment::taCenter, true);
    }
  }
  new TQRShape(band, QStringLiteral("QRShapeMiddle"), QRectF(kHalf + 4, kHeadTop, 0.4, 6 * kBlockH + kHeadH),
               TShapeType::qrsVertLine);
  // Band y 10 is 30 mm down the paper, just below the sheet title l3, which ends at 29.
  new TQRShape(band, QStringLiteral("QRShapeTop"), QRectF(0, 10, width, 0.4), TShapeType::qrsHorLine);

  // On the sheet, from the paper's corner: the titles above the band and the
  // season block below it.
  TQRBand* sheet = qrPrintIrr->Sheet();
  const double x0 = qrPrintIrr->Page.LeftMargin;
  // The emblem is 20 mm square at the right end of the band width; the titles stay 22 mm in from
  // each side to clear it.
  new TQRImage(sheet, QStringLiteral("QRImage1"), QRectF(x0 + width - 20, 8, 20, 20), ReportEmblem());
  Label(sheet, QStringLiteral("l1"), QRectF(x0 + 22, 7, width - 44, 10), Titr(16));
  Label(sheet, QStringLiteral("l2"), QRectF(x0 + 22, 17, width - 44, 6), LotusFont(12, true));
  Label(sheet, QStringLiteral("l3"), QRectF(x0 + 22, 23, width - 44, 6), LotusFont(10));

  // The band begins at the 20 mm top margin, so the season boxes start at 20 + 199 + 4 = 223 mm.
  const double seasonTop = 20 + kBandH + 4;
  const double boxW = width / 4;
  for (int i = 0; i < 4; ++i) {
    // Boxes run right to left, so i 0 (l31, d145) is the rightmost; the season figures d145 to
    // d148 follow the months' d1 to d144.
    const double x = x0 + width - (i + 1) * boxW;
    Label(sheet, Named("l", 31 + i), QRectF(x, seasonTop, boxW, 8), LotusFont(i == 3 ? 8 : 9, true));
    Label(sheet, Named("d", 145 + i), QRectF(x, seasonTop + 8, boxW, 8), LotusFont(12, true));
  }
  new TQRShape(sheet, QStringLiteral("QRShapeSeason"), QRectF(x0, seasonTop, width, 16));
  new TQRShape(sheet, QStringLiteral("QRShapeSeasonMid"), QRectF(x0, seasonTop + 8, width, 0.4),
               TShapeType::qrsHorLine);
  for (int i = 1; i < 4; ++i)
    new TQRShape(sheet, Named("QRShapeSeasonCol", i), QRectF(x0 + i * boxW, seasonTop, 0.4, 16),
                 TShapeType::qrsVertLine);
  new TQRShape(sheet, QStringLiteral("QRShapeNotes"), QRectF(x0, seasonTop + 20, width, 0.4), TShapeType::qrsHorLine);

  const double notesTop = seasonTop + 22;
  Label(sheet, QStringLiteral("l35"), QRectF(x0 + width - 30, notesTop, 30, 6), LotusFont(10, true), R);
  for (int i = 0; i < 2; ++i) {
    const double y = notesTop + 6 + 6 * i;
    Label(sheet, Named("QRLabelSharp", i + 1), QRectF(x0 + width - 5, y, 5, 6),
          ReportFont(QStringLiteral("Arial"), 10, true), TAlignment::taCenter, false, "#");
    Label(sheet, Named("l", 36 + i), QRectF(x0, y, width - 6, 6), LotusFont(10), R);
  }

  FormCreate();
}

void TfmPrint::FormCreate() {
  // Sets l1 to l37, including the band and sheet captions the constructor left empty, so it must
  // run after every label exists.
  for (int n = 1; n <= 37; ++n)
    qrPrintIrr->SetLabelCaption(Named("l", n), Texts()[static_cast<std::size_t>(n)]);
  // lbl81 is the unit written after the figure d0.
  qrPrintIrr->SetLabelCaption(QStringLiteral("lbl81"), Ipt("روز"));
  for (int n = 1; n <= 12; ++n)
    qrPrintIrr->SetLabelCaption(Named("j", n), Ipt("جمع"));
}

}  // namespace zehkan
