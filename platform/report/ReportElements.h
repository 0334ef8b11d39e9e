#pragma once
// What a report band holds: labels, data texts, shapes and lines, pictures
// and the page number. Geometry is in millimetres from the band's top-left
// corner (from the sheet's corner for items on the sheet itself); pen widths
// are in design pixels of 1/96 inch, as the report forms were drawn.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <string>

class TQRBand;
class TReportDataSet;

// Millimetres of a length given in design pixels (96 per inch).
constexpr double PxToMm(double px) { return px * 25.4 / 96.0; }

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Which edges of a box get a line.
struct TQRFrame {
  bool DrawTop = false;
  bool DrawBottom = false;
  bool DrawLeft = false;
  bool DrawRight = false;
  double Width = 1;  // design pixels
  QColor Color = Qt::black;

  bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
  static TQRFrame All(double width = 1) {
    TQRFrame f;
    f.DrawTop = f.DrawBottom = f.DrawLeft = f.DrawRight = true;
    f.Width = width;
    return f;
  }
};

class TQRPrintable : public QObject {
  Q_OBJECT
 public:
  TQRPrintable(TQRBand* band, const QString& name, const QRectF& geometryMm);

  TQRBand* Band() const;
  QRectF Geometry;  // mm, within the band
  TQRFrame Frame;
  bool Enabled = true;
};

// A text element: the bytes are in the code of its font (see ReportText.h).
class TQRCustomText : public TQRPrintable {
  Q_OBJECT
 public:
  TQRCustomText(TQRBand* band, const QString& name, const QRectF& geometryMm);

  QFont Font;
  QColor FontColor = Qt::black;
  QColor Color = Qt::transparent;  // background
  TAlignment Alignment = TAlignment::taLeftJustify;
};

class TQRLabel : public TQRCustomText {
  Q_OBJECT
 public:
  TQRLabel(TQRBand* band, const QString& name, const QRectF& geometryMm, std::string caption = {});

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string caption_;
};

// A label on `band` in `font`, aligned as given.
TQRLabel* AddLabel(TQRBand* band, const QString& name, const QRectF& geometryMm, const QFont& font, TAlignment align,
                   std::string caption = {});

// A text bound to a field of a table; it shows the field of the row the
// report is on when the band prints.
class TQRDBText : public TQRCustomText {
  Q_OBJECT
 public:
  TQRDBText(TQRBand* band, const QString& name, const QRectF& geometryMm, std::string dataField,
            TReportDataSet* dataSet = nullptr);

  std::string DataField;
  // Null: the report's own data set.
  TReportDataSet* DataSet = nullptr;
};

// The page number, optionally after a fixed text.
class TQRSysData : public TQRCustomText {
  Q_OBJECT
 public:
  TQRSysData(TQRBand* band, const QString& name, const QRectF& geometryMm);

  std::string Text;  // printed before the number
};

enum class TShapeType { qrsRectangle, qrsHorLine, qrsVertLine, qrsCircle };

class TQRShape : public TQRPrintable {
  Q_OBJECT
 public:
  TQRShape(TQRBand* band, const QString& name, const QRectF& geometryMm, TShapeType shape = TShapeType::qrsRectangle);

  TShapeType Shape;
  double PenWidth = 1;  // design pixels
  QColor PenColor = Qt::black;
  QColor BrushColor = Qt::transparent;
};

class TQRImage : public TQRPrintable {
  Q_OBJECT
 public:
  TQRImage(TQRBand* band, const QString& name, const QRectF& geometryMm, QImage picture = {});

  QImage Picture;
  // Fill the box; otherwise keep the picture's proportions, centred.
  bool Stretch = false;
};
