/*
 * Laid-out pages are drawn in millimetres scaled to device dots. RenderPages sets an A4 full-page
 * layout, begins one painter, starts a sheet for each page and hands it to RenderPage. RenderPage
 * walks the placed items in order: band frames are drawn directly, and each element goes by type
 * to TPagePainter, which turns millimetre boxes and design-pixel pens into dots. Page-number items
 * get their number at draw time; other texts use the text stored at layout.
 */
#include "platform/report/ReportRenderer.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>

#include "platform/report/ReportBand.h"
#include "platform/report/ReportElements.h"
#include "platform/report/ReportText.h"

namespace {

// Margins are zero because item rectangles are measured from the paper's corner; the size is
// always A4 and only the orientation varies.
QPageLayout SheetLayout(const TReportPage& page) {
  return QPageLayout(QPageSize(QPageSize::A4), page.Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

class TPagePainter {
 public:
  TPagePainter(QPainter& painter, double dotsPerMm) : p_(painter), dpm_(dotsPerMm) {}

  // At 300 dpi dpm_ is about 11.81, so a 10 mm box becomes about 118 dots.
  QRectF Dev(const QRectF& mm) const {
    return QRectF(mm.left() * dpm_, mm.top() * dpm_, mm.width() * dpm_, mm.height() * dpm_);
  }
  // A 1-pixel pen is 25.4/96 ≈ 0.265 mm, about 3.1 dots at 300 dpi.
  double PenDots(double designPx) const { return PxToMm(designPx) * dpm_; }

  void Frame(const TQRFrame& frame, const QRectF& mm) {
    if (!frame.Any()) return;
    const QRectF r = Dev(mm);
    p_.save();
    // Square caps carry each edge line half a pen past its ends, so neighbouring edges meet at the
    // corners without a notch.
    p_.setPen(QPen(frame.Color, PenDots(frame.Width), Qt::SolidLine, Qt::SquareCap));
    p_.setBrush(Qt::NoBrush);
    if (frame.DrawTop) p_.drawLine(r.topLeft(), r.topRight());
    if (frame.DrawBottom) p_.drawLine(r.bottomLeft(), r.bottomRight());
    if (frame.DrawLeft) p_.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.DrawRight) p_.drawLine(r.topRight(), r.bottomRight());
    p_.restore();
  }

  void Text(const TQRCustomText& element, const std::string& bytes, const QRectF& mm) {
    QRectF r = Dev(mm);
    if (element.Color.alpha() > 0) p_.fillRect(r, element.Color);
    // The font is remade for the paint device so its point size maps to that device's resolution.
    QFont font(element.Font, p_.device());
    const QString text = ReportText(bytes, element.Font);
    // The report fonts' captions were sized on the forms, and our faces run
    // a little wider: a text wider than its box is first set up to a quarter
    // smaller, so it keeps off the box's frame and its neighbours' lines;
    // what is still too wide grows away from its aligned edge rather than
    // being cut.
    double width = QFontMetricsF(font, p_.device()).horizontalAdvance(text);
    const double room = r.width() - dpm_;  // half a millimetre clear of each side
    // The shrink is skipped for an empty text, a box no wider than a millimetre, and a font sized
    // in pixels (pointSizeF is -1).
    if (width > room && width > 0 && room > 0 && font.pointSizeF() > 0) {
      // At 300 dpi a 40 mm box gives room 460.6 dots: a text 540 dots wide is scaled by 0.853, one
      // 700 dots wide stops at the 0.75 floor.
      font.setPointSizeF(font.pointSizeF() * std::max(0.75, room / width));
      width = QFontMetricsF(font, p_.device()).horizontalAdvance(text);
    }
    // AlignAbsolute keeps left and right literal, whatever the layout direction.
    Qt::Alignment align = Qt::AlignVCenter | Qt::AlignAbsolute;
    // A box too narrow grows away from its aligned edge: left keeps its left side, right keeps its
    // right side, centre spreads evenly, so 10 dots too wide moves each side 5.
    switch (element.Alignment) {
      case TAlignment::taLeftJustify:
        align |= Qt::AlignLeft;
        if (width > r.width()) r.setWidth(width);
        break;
      case TAlignment::taRightJustify:
        align |= Qt::AlignRight;
        if (width > r.width()) r.setLeft(r.right() - width);
        break;
      case TAlignment::taCenter:
        align |= Qt::AlignHCenter;
        if (width > r.width()) r.adjust(-(width - r.width()) / 2, 0, (width - r.width()) / 2, 0);
        break;
    }
    p_.save();
    p_.setFont(font);
    p_.setPen(element.FontColor);
    // A QPicture recording gets outlines; on any other engine real text is drawn unclipped, so the
    // widened box never cuts glyphs.
    if (p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Picture)
      TextAsOutline(font, r, align, width, text, element.FontColor);
    else
      p_.drawText(r, int(align) | Qt::TextDontClip | Qt::TextSingleLine, text);
    p_.restore();
    // The frame uses the designed millimetre box, not the widened one.
    Frame(element.Frame, mm);
  }

  // A recorded page (the print preview) keeps a text without the marks that
  // hold its glyphs in drawn order and lays it out afresh when shown, which
  // turns Persian words around. There the text goes in as its outline.
  void TextAsOutline(const QFont& font, const QRectF& r, Qt::Alignment align, double width, const QString& text,
                     const QColor& colour) {
    const QFontMetricsF metrics(font, p_.device());
    // x starts at the left edge, the right edge less the width, or the centre less half the width.
    double x = r.left();
    if (align & Qt::AlignRight) x = r.right() - width;
    if (align & Qt::AlignHCenter) x = r.center().x() - width / 2;
    // With ascent 40 and descent 10 dots in a box centred at y=100, the baseline is 115.
    const double baseline = r.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    QPainterPath outline;
    outline.addText(QPointF(x, baseline), font, text);
    p_.fillPath(outline, colour);
  }

  void Shape(const TQRShape& shape, const QRectF& mm) {
    const QRectF r = Dev(mm);
    p_.save();
    p_.setPen(QPen(shape.PenColor, PenDots(shape.PenWidth)));
    // A fully transparent brush colour means no fill, only the outline.
    p_.setBrush(shape.BrushColor.alpha() > 0 ? QBrush(shape.BrushColor) : QBrush(Qt::NoBrush));
    switch (shape.Shape) {
      case TShapeType::qrsRectangle: p_.drawRect(r); break;
      case TShapeType::qrsHorLine:
        // Lines run through the box's middle, so the box's height or width only places them.
        p_.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
      case TShapeType::qrsVertLine:
        p_.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
      case TShapeType::qrsCircle: p_.drawEllipse(r); break;
    }
    p_.restore();
    Frame(shape.Frame, mm);
  }

  void Image(const TQRImage& image, const QRectF& mm) {
    if (!image.Picture.isNull()) {
      QRectF r = Dev(mm);
      // A 200×100 picture in a 50×50 box fits to 50×25 and sits 12.5 down.
      if (!image.Stretch) {
        QSizeF size = image.Picture.size();
        size.scale(r.size(), Qt::KeepAspectRatio);
        r = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
      }
      p_.save();
      p_.setRenderHint(QPainter::SmoothPixmapTransform);
      p_.drawImage(r, image.Picture);
      p_.restore();
    }
    // The frame is drawn even when there is no picture.
    Frame(image.Frame, mm);
  }

 private:
  QPainter& p_;
  double dpm_;
};

}  // namespace

void RenderPage(const TReportPage& page, int pageNumber, QPainter& painter, double dotsPerMm) {
  TPagePainter out(painter, dotsPerMm);
  painter.setLayoutDirection(Qt::LeftToRight);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const TPlacedItem& item : page.Items) {
    // A band-frame item carries no element, only the band whose frame goes at the item's
    // rectangle.
    if (item.BandFrame) {
      out.Frame(item.BandFrame->Frame, item.Rect);
      continue;
    }
    // An element of a type none of the branches below matches draws nothing.
    const TQRPrintable* element = item.Element;
    // TQRSysData derives from TQRCustomText, so it must be tested first or it would print its
    // stored text instead of the page number.
    if (auto* sys = qobject_cast<const TQRSysData*>(element))
      out.Text(*sys, sys->Text + std::to_string(pageNumber), item.Rect);
    else if (auto* text = qobject_cast<const TQRCustomText*>(element))
      out.Text(*text, item.Text, item.Rect);
    else if (auto* shape = qobject_cast<const TQRShape*>(element))
      out.Shape(*shape, item.Rect);
    else if (auto* image = qobject_cast<const TQRImage*>(element))
      out.Image(*image, item.Rect);
  }
}

bool RenderPages(const std::vector<TReportPage>& pages, QPagedPaintDevice& device) {
  if (pages.empty()) return true;  // nothing to print is not a failure
  // Full-page mode puts the origin at the paper corner, not inside the printer's printable area.
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);  // our margins are the report's own
  device.setPageLayout(SheetLayout(pages.front()));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      // A layout change goes in before newPage so the new sheet takes it; portrait, landscape,
      // landscape switches once.
      if (pages[i].Orientation != pages[i - 1].Orientation) device.setPageLayout(SheetLayout(pages[i]));
      if (!device.newPage()) {
        // The painter is ended before failing so the device is not left mid-job.
        painter.end();
        return false;
      }
    }
    // At 600 dpi this is 23.62 dots per mm.
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    RenderPage(pages[i], int(i) + 1, painter, dotsPerMm);
  }
  return painter.end();
}
