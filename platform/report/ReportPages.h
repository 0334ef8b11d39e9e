#pragma once
// A report laid out into pages: what stands where on each sheet, with the
// data texts already read from their rows.

#include <QPageLayout>
#include <QRectF>
#include <string>
#include <vector>

class TQRPrintable;
class TQRBand;

struct TPlacedItem {
  // Exactly one of the two: an element of a band, or a band's own frame.
  const TQRPrintable* Element = nullptr;
  const TQRBand* BandFrame = nullptr;
  QRectF Rect;       // mm from the paper's top-left corner
  std::string Text;  // the text of a label or data text as it prints
};

struct TReportPage {
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  double Width = 210;   // mm
  double Height = 297;  // mm
  std::vector<TPlacedItem> Items;
};
