/*
 * Draws ZEHKAN's pictures with QPainter: the shared plain from PaintPlain with the program's name
 * from PaintTitle over it, in layouts for the main window, the splash and the about box, plus the
 * report emblem from PaintEmblem. AboutPicture measures its text before drawing, because a
 * pixmap's size is fixed when it is made.
 */
#include "zehkan/Pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include "persian/widgets/PlainScene.h"
#include "persian/widgets/ReportEmblem.h"
#include "persian/widgets/TextAlignment.h"

namespace zehkan {

namespace {

const char* const kName = "زهکان";
const char* const kPurpose = "جدول نیاز خالص آبیاری دشت‌ها";

// The about text, a paragraph a string.
const char* const kAbout[] = {
    "زهکان جدول ده‌روزه نیاز آبی گیاهان دشت‌های کشور را نشان می‌دهد و چاپ می‌کند.",
    "برای هر استان، دشت و محصول، سه رقم در هر دهه از سال ثبت شده است: نیاز آبی گیاه، نیاز آبیاری و نیاز خالص "
    "آبیاری، همه به میلی‌متر.",
    "گزارش یک‌صفحه‌ای برنامه، شش ماه نخست سال را در نیمه راست و شش ماه دوم را در نیمه چپ صفحه می‌آورد؛ هر ماه "
    "سه دهه و جمع ماه دارد.",
    "در پایین گزارش، ارقام فصل رشد محصول آمده است و نیاز خالص آبیاری فصل به مترمکعب در هکتار نیز نوشته می‌شود.",
    "برای دیدن گزارش، استان، دشت و محصول را برگزینید و دکمه پیش‌نمایش را بزنید. دکمه چاپ گزارش را بی‌درنگ به "
    "چاپگری می‌فرستد که در تنظیم چاپگر برگزیده‌اید، و اگر چاپگری برنگزیده باشید به چاپگر پیش‌فرض.",
};

// Setting a pixel size rather than a point size keeps the text at the same number of pixels on any
// screen.
QFont Face(const char* family, int pixelSize, bool bold = false) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QPixmap MainPicture(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  PaintPlain(p, r, true);
  // The name sits in a strip from 4% to 24% of the height; at 500 pixels tall, that is from 20 to
  // 120.
  PaintTitle(p, QRectF(0, r.height() * 0.04, r.width(), r.height() * 0.2), QString::fromUtf8(kName),
             QStringLiteral("IPT.Titr"), 30, kSceneTitle);
  return pix;
}

QPixmap SplashPicture(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  // The plain keeps a 10-pixel border on three sides and leaves the bottom 70 pixels for the name
  // (68 to 32 above the bottom) and the purpose line (34 to 8 above it).
  PaintPlain(p, r.adjusted(10, 10, -10, -70), true);
  PaintTitle(p, QRectF(0, r.height() - 68, r.width(), 36), QString::fromUtf8(kName), QStringLiteral("IPT.Titr"), 30,
             kSceneTitle);
  PaintTitle(p, QRectF(0, r.height() - 34, r.width(), 26), QString::fromUtf8(kPurpose), QStringLiteral("IPT.Lotus"), 17,
             kSceneTitle);
  return pix;
}

QPixmap AboutPicture(int width) {
  const int margin = 16, banner = 150;
  const QFont body = Face("IPT.Lotus", 17);
  QTextOption option(AsSeen(Qt::AlignRight | Qt::AlignTop));
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WordWrap);
  const QFontMetrics metrics(body);
  const int textWidth = width - 2 * margin;
  std::vector<QRect> boxes;
  // Text starts below the banner and the two title lines, which end at banner + 64.
  int y = banner + 70;
  for (const char* paragraph : kAbout) {
    // Each paragraph is measured in a box tall enough not to clip it; its wrapped height sets the
    // next paragraph's top, 14 pixels further down.
    const QRect box = metrics.boundingRect(QRect(margin, y, textWidth, 10000), Qt::AlignRight | Qt::TextWordWrap,
                                           QString::fromUtf8(paragraph));
    boxes.emplace_back(margin, y, textWidth, box.height());
    y += box.height() + 14;
  }

  // After the last paragraph, y already includes its 14-pixel gap, so adding the margin leaves 30
  // pixels below the text.
  QPixmap pix(width, y + margin);
  pix.fill(Qt::white);
  QPainter p(&pix);
  PaintPlain(p, QRectF(0, 0, width, banner), true);
  PaintTitle(p, QRectF(0, banner + 4, width, 36), QString::fromUtf8(kName), QStringLiteral("IPT.Titr"), 28,
             kSceneTitle);
  PaintTitle(p, QRectF(0, banner + 40, width, 24), QString::fromUtf8(kPurpose), QStringLiteral("IPT.Lotus"), 16,
             kSceneTitle);
  p.setFont(body);
  p.setPen(kSceneTitle);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    p.drawText(boxes[i], QString::fromUtf8(kAbout[i]), option);
  return pix;
}

QImage ReportEmblem() {
  // A drop over a furrowed field, in the colours of the pictures.
  TReportEmblem e;
  e.Field = TEmblemField{QRectF(6, 64, 84, 24), QColor(96, 152, 64), 1, 0, 4, true};
  e.Drop = TEmblemDrop{QPointF(48, 4), QPointF(72, 34), QPointF(74, 56), 60, kSceneWater};
  return PaintEmblem(e);
}

}  // namespace zehkan
