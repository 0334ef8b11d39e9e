/*
 * Paints a report emblem into a transparent square from its optional field, sun and drop, each
 * drawn by its own helper when present. DropOverField builds the common case of a green band under
 * a blue drop.
 */
#include "persian/widgets/ReportEmblem.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>

namespace {

void PaintField(QPainter& p, const TEmblemField& field) {
  p.setPen(Qt::NoPen);
  p.setBrush(field.Colour);
  for (int r = 0; r < field.Rows; ++r) {
    // Rows repeat the first band downwards by RowPitch: three rows of pitch 24 from a band at top
    // 66 start at 66, 90 and 114.
    const QRectF row = field.Area.translated(0, r * field.RowPitch);
    if (field.Corner > 0)
      p.drawRoundedRect(row, field.Corner, field.Corner);
    else
      p.drawRect(row);
  }
  if (!field.Furrows) return;
  // Furrows in shade rather than colour, so they suit a field of any green.
  p.setPen(QPen(QColor(0, 0, 0, 40), 2));
  const QRectF& a = field.Area;
  // Furrows cross only the first band: they start 10 pixels in, repeat every 14, and slant 6
  // pixels left from top to bottom inside a 2-pixel margin.
  for (double x = a.left() + 10; x < a.right(); x += 14)
    p.drawLine(QLineF(x, a.top() + 2, x - 6, a.bottom() - 2));
}

void PaintSun(QPainter& p, const TEmblemSun& sun) {
  p.setPen(Qt::NoPen);
  p.setBrush(sun.Colour);
  p.drawEllipse(sun.Centre, sun.Radius, sun.Radius);
  if (sun.RayReach <= 0) return;
  p.setPen(QPen(sun.Colour, 4));
  // Eight rays at 45° steps, each drawn only over its outer quarter, from 0.75 of RayReach to the
  // end; a gap shows around the disc when that exceeds the radius.
  for (int a = 0; a < 360; a += 45) {
    QLineF ray(sun.Centre, QPointF(sun.Centre.x(), sun.Centre.y() - sun.RayReach));
    ray.setAngle(a);
    p.drawLine(QLineF(ray.pointAt(0.75), ray.p2()));
  }
}

void PaintDrop(QPainter& p, const TEmblemDrop& drop) {
  const double axis = drop.Tip.x();
  auto mirrored = [axis](QPointF at) { return QPointF(2 * axis - at.x(), at.y()); };
  QPainterPath path;
  path.moveTo(drop.Tip);
  // The right half runs from the tip through the two control points to the bottom on the axis; the
  // left half returns by the mirrored points in reverse, so the outline is symmetric about the
  // tip's vertical.
  path.cubicTo(drop.Upper, drop.Lower, QPointF(axis, drop.Bottom));
  path.cubicTo(mirrored(drop.Lower), mirrored(drop.Upper), drop.Tip);
  p.setPen(Qt::NoPen);
  p.setBrush(drop.Colour);
  p.drawPath(path);
}

}  // namespace

TReportEmblem DropOverField() {
  TReportEmblem e;
  e.Field = TEmblemField{QRectF(8, 66, 80, 20), QColor(30, 110, 40)};
  // The tip at x 48 sets the axis; the controls at 70 and 72 mirror to 26 and 24, and the drop
  // ends at y 60, above the field's top at 66.
  e.Drop = TEmblemDrop{QPointF(48, 6), QPointF(70, 36), QPointF(72, 56), 60, QColor(30, 90, 200)};
  return e;
}

QImage PaintEmblem(const TReportEmblem& emblem) {
  QImage img(emblem.Size, emblem.Size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (emblem.Field) PaintField(p, *emblem.Field);
  if (emblem.Sun) PaintSun(p, *emblem.Sun);
  if (emblem.Drop) PaintDrop(p, *emblem.Drop);
  return img;
}
