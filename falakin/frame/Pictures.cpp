#include "falakin/frame/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

namespace {

const QColor kSkyTop(58, 122, 196);
const QColor kSkyLow(196, 226, 246);
const QColor kWater(64, 150, 214);
const QColor kTitle(18, 62, 110);

// A plain seen from a low hill: sky, sun, two ridges of mountains, fields in
// rows and a canal running towards the viewer.
void PaintPlain(QPainter& p, const QRectF& r, bool withSun) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = r.width(), h = r.height(), x0 = r.left(), y0 = r.top();
  const qreal horizon = y0 + h * 0.52;

  QLinearGradient sky(r.topLeft(), QPointF(x0, horizon));
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyLow);
  p.fillRect(QRectF(x0, y0, w, horizon - y0 + 1), sky);

  if (withSun) {
    const QPointF sun(x0 + w * 0.2, y0 + h * 0.2);
    QRadialGradient glow(sun, h * 0.16);
    glow.setColorAt(0, QColor(255, 244, 180));
    glow.setColorAt(0.45, QColor(255, 214, 90));
    glow.setColorAt(1, QColor(255, 214, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, h * 0.16, h * 0.16);
  }

  auto ridge = [&](const QColor& colour, qreal base, std::initializer_list<qreal> peaks) {
    QPainterPath path(QPointF(x0, horizon));
    const qreal step = w / (peaks.size() - 1);
    qreal x = x0;
    for (qreal peak : peaks) {
      path.lineTo(x, base - peak * h);
      x += step;
    }
    path.lineTo(x0 + w, horizon);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
  };
  ridge(QColor(132, 150, 178), horizon, {0.06, 0.16, 0.10, 0.22, 0.13, 0.19, 0.08, 0.14, 0.05});
  ridge(QColor(104, 120, 96), horizon, {0.03, 0.07, 0.04, 0.09, 0.05, 0.03, 0.08, 0.04, 0.02});

  // Fields in rows, alternating greens and a ploughed brown, narrowing
  // towards the horizon.
  const QColor fields[] = {QColor(118, 170, 70), QColor(164, 196, 86), QColor(150, 118, 72), QColor(96, 152, 64),
                           QColor(190, 200, 96)};
  const int bands = 7;
  qreal top = horizon;
  for (int i = 0; i < bands; ++i) {
    const qreal bottom = horizon + (y0 + h - horizon) * (i + 1) * (i + 1) / qreal(bands * bands);
    p.fillRect(QRectF(x0, top, w, bottom - top + 1), fields[i % 5]);
    p.setPen(QPen(QColor(0, 0, 0, 28), 1));
    for (int k = 1; k < 9; ++k) {
      const qreal fx = x0 + w * k / 9.0;
      p.drawLine(QPointF(x0 + w / 2 + (fx - x0 - w / 2) * 0.2, horizon), QPointF(fx, bottom));
    }
    top = bottom;
  }

  // The canal: a band of water widening towards the viewer.
  QPainterPath canal;
  canal.moveTo(x0 + w * 0.47, horizon);
  canal.lineTo(x0 + w * 0.49, horizon);
  canal.cubicTo(x0 + w * 0.55, y0 + h * 0.7, x0 + w * 0.72, y0 + h * 0.86, x0 + w * 0.80, y0 + h);
  canal.lineTo(x0 + w * 0.66, y0 + h);
  canal.cubicTo(x0 + w * 0.60, y0 + h * 0.86, x0 + w * 0.50, y0 + h * 0.7, x0 + w * 0.47, horizon);
  QLinearGradient water(QPointF(x0, horizon), QPointF(x0, y0 + h));
  water.setColorAt(0, kSkyLow);
  water.setColorAt(1, kWater);
  p.setPen(QPen(QColor(240, 248, 255), 1.2));
  p.setBrush(water);
  p.drawPath(canal);
}

void PaintTitle(QPainter& p, const QRectF& box, const QString& text, const QString& family, int pixelSize,
                const QColor& colour) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  QTextOption option(Qt::AlignCenter);
  option.setTextDirection(Qt::RightToLeft);
  // A light halo keeps the title readable over the sky.
  p.setPen(QColor(255, 255, 255, 170));
  for (int dx : {-1, 1})
    for (int dy : {-1, 1})
      p.drawText(box.translated(dx, dy), text, option);
  p.setPen(colour);
  p.drawText(box, text, option);
}

}  // namespace

QPixmap MainPicture(QSize size) {
  QPixmap pix(size);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  PaintPlain(p, r, true);
  PaintTitle(p, QRectF(0, r.height() * 0.06, r.width(), r.height() * 0.2), QString::fromUtf8("فلکین"),
             QStringLiteral("IPT.Titr"), 44, kTitle);
  PaintTitle(p, QRectF(0, r.height() * 0.25, r.width(), r.height() * 0.1),
             QString::fromUtf8("برنامه‌ریزی مصرف آب کشاورزی"), QStringLiteral("IPT.Lotus"), 20,
             kTitle);
  return pix;
}

QPixmap SplashPicture(QSize size) {
  QPixmap pix(size);
  pix.fill(Qt::white);
  QPainter p(&pix);
  const QRectF r(QPointF(0, 0), size);
  PaintPlain(p, r.adjusted(10, 10, -10, -70), true);
  PaintTitle(p, QRectF(0, r.height() - 68, r.width(), 36), QString::fromUtf8("فلکین"), QStringLiteral("IPT.Titr"), 30,
             kTitle);
  PaintTitle(p, QRectF(0, r.height() - 34, r.width(), 26),
             QString::fromUtf8("نیاز آبی گیاهان و الگوی کشت دشت‌ها"),
             QStringLiteral("IPT.Lotus"), 17, kTitle);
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
  PaintPlain(p, r.adjusted(0, 0, 0, -96), false);
  QFont font(QStringLiteral("IPT.Lotus"));
  font.setPixelSize(17);
  p.setFont(font);
  p.setPen(kTitle);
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

QPixmap BulletPicture() {
  QPixmap pix(10, 10);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kWater);
  QPainterPath drop;
  drop.moveTo(5, 0.5);
  drop.cubicTo(8, 4, 9, 6, 9, 7);
  drop.arcTo(QRectF(1, 3, 8, 7), 0, -180);
  drop.cubicTo(1, 6, 2, 4, 5, 0.5);
  p.drawPath(drop);
  return pix;
}
