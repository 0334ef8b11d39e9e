/*
 * Paints the program's pictures at the size asked for, each into a new pixmap, with no state kept
 * between calls. Most combine the PaintPlain scene with PaintTitle text placed as fractions of the
 * height or by fixed margins. AboutBanner draws its own gradient and waves instead of the scene,
 * and BulletPicture draws a small drop in the scene's water colour.
 */
#include "falakin/frame/Pictures.h"

#include "persian/widgets/PlainScene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

QPixmap MainPicture(QSize size) {
  QPixmap pix(size);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  PaintPlain(p, r, true);
  // Example at 400 px high: the title band is 24 to 104 and the subtitle band is 100 to 140.
  PaintTitle(p, QRectF(0, r.height() * 0.06, r.width(), r.height() * 0.2), QString::fromUtf8("فلکین"),
             QStringLiteral("IPT.Titr"), 44, kSceneTitle);
  PaintTitle(p, QRectF(0, r.height() * 0.25, r.width(), r.height() * 0.1),
             QString::fromUtf8("برنامه‌ریزی مصرف آب کشاورزی"), QStringLiteral("IPT.Lotus"), 20,
             kSceneTitle);
  return pix;
}

QPixmap SplashPicture(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  // The scene is inset 10 px and leaves 70 px at the bottom. At 300 high, the scene is 10 to 230,
  // the title 232 to 268 and the subtitle 266 to 292.
  PaintPlain(p, r.adjusted(10, 10, -10, -70), true);
  PaintTitle(p, QRectF(0, r.height() - 68, r.width(), 36), QString::fromUtf8("فلکین"), QStringLiteral("IPT.Titr"), 30,
             kSceneTitle);
  PaintTitle(p, QRectF(0, r.height() - 34, r.width(), 26),
             QString::fromUtf8("نیاز آبی گیاهان و الگوی کشت دشت‌ها"),
             QStringLiteral("IPT.Lotus"), 17, kSceneTitle);
  return pix;
}

QPixmap AboutBanner(QSize size) {
  QPixmap pix(size);
  QPainter p(&pix);
  QLinearGradient band(QPointF(0, 0), QPointF(size.width(), 0));
  band.setColorAt(0, QColor(22, 84, 150));
  band.setColorAt(1, QColor(64, 150, 214));
  p.fillRect(pix.rect(), band);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(255, 255, 255, 90), 2));
  // Four waves at 55, 65, 75 and 85 percent of the height. Each 40 px period is two quadratic
  // halves, 6 px up and then 6 px down. The loop runs while x is within the width, so the last
  // period may pass the right edge.
  for (int k = 0; k < 4; ++k) {
    QPainterPath wave;
    const qreal y = size.height() * (0.55 + 0.1 * k);
    wave.moveTo(0, y);
    for (int x = 0; x <= size.width(); x += 40)
      wave.quadTo(x + 10, y - 6, x + 20, y), wave.quadTo(x + 30, y + 6, x + 40, y);
    p.drawPath(wave);
  }
  PaintTitle(p, QRectF(0, 4, size.width(), size.height() * 0.55), QString::fromUtf8("فلکین"),
             QStringLiteral("IPT.Titr"), 36, Qt::white);
  return pix;
}

QPixmap AboutPicture(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  // The bottom 96 px are left for the text, drawn from height - 90 with 12 px margins at each
  // side.
  PaintPlain(p, r.adjusted(0, 0, 0, -96), false);
  QFont font(QStringLiteral("IPT.Lotus"));
  font.setPixelSize(17);
  p.setFont(font);
  p.setPen(kSceneTitle);
  QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WordWrap);
  p.drawText(
      r.adjusted(12, r.height() - 90, -12, 0),
      QString::fromUtf8(
          "برآورد نیاز آبی گیاه مرجع، برنامه‌ریزی آبیاری، نیاز آبی الگوی کشت"
          " و الگوی بهینه کشت برای دشت‌های کشور"),
      option);
  return pix;
}

QPixmap HeadingPicture(QSize size) {
  QPixmap pix(size);
  QPainter p(&pix);
  PaintPlain(p, QRectF(QPointF(0, 0), size), true);
  return pix;
}

// The drop fits the 10 by 10 pixmap: a tip at (5, 0.5), curves to the right side, the lower half
// of the ellipse in (1, 3, 8, 7) swept clockwise from right to left, and a curve back to the tip.
QPixmap BulletPicture() {
  QPixmap pix(10, 10);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kSceneWater);
  QPainterPath drop;
  drop.moveTo(5, 0.5);
  drop.cubicTo(8, 4, 9, 6, 9, 7);
  drop.arcTo(QRectF(1, 3, 8, 7), 0, -180);
  drop.cubicTo(1, 6, 2, 4, 5, 0.5);
  p.drawPath(drop);
  return pix;
}
