/*
 * Each report element becomes a Qt child of the band it is given, so the band owns and deletes it
 * and lists it in creation order. The constructors only set the object name, the millimetre
 * geometry and the type's own data. AddLabel builds a label and sets its font and alignment in one
 * call.
 */
#include "platform/report/ReportElements.h"

#include "platform/report/ReportBand.h"
#include "platform/report/ReportText.h"

TQRPrintable::TQRPrintable(TQRBand* band, const QString& name, const QRectF& geometryMm)
    : QObject(band), Geometry(geometryMm) {
  setObjectName(name);
}

TQRBand* TQRPrintable::Band() const { return static_cast<TQRBand*>(parent()); }

TQRCustomText::TQRCustomText(TQRBand* band, const QString& name, const QRectF& geometryMm)
    : TQRPrintable(band, name, geometryMm), Font(ReportFont(QStringLiteral("IPT.Lotus"), 12)) {}

TQRLabel::TQRLabel(TQRBand* band, const QString& name, const QRectF& geometryMm, std::string caption)
    : TQRCustomText(band, name, geometryMm), caption_(std::move(caption)) {}

TQRLabel* AddLabel(TQRBand* band, const QString& name, const QRectF& geometryMm, const QFont& font, TAlignment align,
                   std::string caption) {
  // The band owns the new label through its Qt parent; the caller gets a borrowed pointer.
  auto* l = new TQRLabel(band, name, geometryMm, std::move(caption));
  l->Font = font;
  l->Alignment = align;
  return l;
}

TQRDBText::TQRDBText(TQRBand* band, const QString& name, const QRectF& geometryMm, std::string dataField,
                     TReportDataSet* dataSet)
    : TQRCustomText(band, name, geometryMm), DataField(std::move(dataField)), DataSet(dataSet) {}

TQRSysData::TQRSysData(TQRBand* band, const QString& name, const QRectF& geometryMm)
    : TQRCustomText(band, name, geometryMm) {}

TQRShape::TQRShape(TQRBand* band, const QString& name, const QRectF& geometryMm, TShapeType shape)
    : TQRPrintable(band, name, geometryMm), Shape(shape) {}

TQRImage::TQRImage(TQRBand* band, const QString& name, const QRectF& geometryMm, QImage picture)
    : TQRPrintable(band, name, geometryMm), Picture(std::move(picture)) {}
