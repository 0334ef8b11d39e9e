/*
 * Paints the landscape from back to front into any rectangle, with every position a fraction of
 * its width or height, so one painting serves any size. The order is sky, optional sun, two
 * mountain ridges, bands of fields with converging lines, then the canal over them. The title is
 * drawn separately: four offset halo copies, then the coloured text on top.
 */
#include "persian/widgets/PlainScene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>

namespace {
const QColor kSkyTop(58, 122, 196);
const QColor kSkyLow(196, 226, 246);
}  // namespace

void PaintPlain(QPainter& p, const QRectF& r, bool withSun) {
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = r.width(), h = r.height(), x0 = r.left(), y0 = r.top();
  // The horizon sits at 52% of the height; sky and ridges lie above it, fields and canal below.
  const qreal horizon = y0 + h * 0.52;

  QLinearGradient sky(r.topLeft(), QPointF(x0, horizon));
  sky.setColorAt(0, kSkyTop);
  sky.setColorAt(1, kSkyLow);
  // The extra pixel overlaps the first field band, so no gap shows where the horizon falls between
  // pixels.
  p.fillRect(QRectF(x0, y0, w, horizon - y0 + 1), sky);

  if (withSun) {
    const QPointF sun(x0 + w * 0.2, y0 + h * 0.2);
    // The gradient radius equals the disc's, so the glow fades to transparent exactly at its rim.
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
    // Peaks are spread evenly from the left edge to the right: nine peaks give eight steps of w/8.
    // Each peak rises a fraction of the height above the base, and the path closes back along the
    // horizon.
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
  // The nearer ridge is drawn second, lower and darker, over the far one.
  ridge(QColor(104, 120, 96), horizon, {0.03, 0.07, 0.04, 0.09, 0.05, 0.03, 0.08, 0.04, 0.02});

  // Fields in rows, alternating greens and a ploughed brown, narrowing
  // towards the horizon.
  const QColor fields[] = {QColor(118, 170, 70), QColor(164, 196, 86), QColor(150, 118, 72), QColor(96, 152, 64),
                           QColor(190, 200, 96)};
  const int bands = 7;
  qreal top = horizon;
  for (int i = 0; i < bands; ++i) {
    // Band edges grow with the square of the index, so rows deepen towards the viewer: with seven
    // bands the first ends 1/49 of the way from horizon to bottom, the second 4/49, the last at
    // the bottom.
    const qreal bottom = horizon + (y0 + h - horizon) * (i + 1) * (i + 1) / qreal(bands * bands);
    // Five colours cycle over seven bands, so the last two bands repeat the first two colours.
    p.fillRect(QRectF(x0, top, w, bottom - top + 1), fields[i % 5]);
    p.setPen(QPen(QColor(0, 0, 0, 28), 1));
    for (int k = 1; k < 9; ++k) {
      const qreal fx = x0 + w * k / 9.0;
      // Each line starts on the horizon at a fifth of its end's distance from the centre and ends
      // at a ninth-step across the band's bottom, so the lines converge towards the horizon's
      // middle.
      p.drawLine(QPointF(x0 + w / 2 + (fx - x0 - w / 2) * 0.2, horizon), QPointF(fx, bottom));
    }
    top = bottom;
  }

  // The canal: a band of water widening towards the viewer.
  QPainterPath canal;
  // The canal is 2% of the width at the horizon and 14% at the bottom edge, curving right as it
  // nears the viewer.
  canal.moveTo(x0 + w * 0.47, horizon);
  canal.lineTo(x0 + w * 0.49, horizon);
  canal.cubicTo(x0 + w * 0.55, y0 + h * 0.7, x0 + w * 0.72, y0 + h * 0.86, x0 + w * 0.80, y0 + h);
  canal.lineTo(x0 + w * 0.66, y0 + h);
  canal.cubicTo(x0 + w * 0.60, y0 + h * 0.86, x0 + w * 0.50, y0 + h * 0.7, x0 + w * 0.47, horizon);
  QLinearGradient water(QPointF(x0, horizon), QPointF(x0, y0 + h));
  water.setColorAt(0, kSkyLow);
  water.setColorAt(1, kSceneWater);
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
  // The explicit right-to-left direction lays out the Persian title that way whatever the
  // painter's own direction.
  QTextOption option(Qt::AlignCenter);
  option.setTextDirection(Qt::RightToLeft);
  // A light halo keeps the title readable over the sky.
  p.setPen(QColor(255, 255, 255, 170));
  // Four diagonal one-pixel copies in translucent white form the halo beneath the final text.
  for (int dx : {-1, 1})
    for (int dy : {-1, 1})
      p.drawText(box.translated(dx, dy), text, option);
  p.setPen(colour);
  p.drawText(box, text, option);
}
