#pragma once
// The small picture in the title of every report: a field, and over it the
// water or the sun the report is about. A report describes its own picture;
// this paints any of them, so they all look of one family.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <optional>

// A field seen from the side: one band, or rows of it one under the other.
struct TEmblemField {
  QRectF Area;  // the (first) band
  QColor Colour;
  int Rows = 1;
  double RowPitch = 0;   // from one row's top to the next
  double Corner = 0;     // radius of rounded corners
  bool Furrows = false;  // faint slanted furrows across the band
};

// A drop hanging from its point `Tip`, its lowest point straight below at
// `Bottom`. `Upper` and `Lower` shape its right-hand side; the left mirrors it.
struct TEmblemDrop {
  QPointF Tip;
  QPointF Upper;
  QPointF Lower;
  double Bottom = 0;
  QColor Colour;
};

struct TEmblemSun {
  QPointF Centre;
  double Radius = 0;
  double RayReach = 0;  // from the centre to the ends of its eight rays; 0 for none
  QColor Colour;
};

struct TReportEmblem {
  int Size = 96;  // pixels of the square
  std::optional<TEmblemField> Field;
  std::optional<TEmblemSun> Sun;
  std::optional<TEmblemDrop> Drop;
};

// A drop over a field, the picture of most reports.
TReportEmblem DropOverField();

// On a transparent square; the parts do not overlap, so their order does not show.
QImage PaintEmblem(const TReportEmblem& emblem);
