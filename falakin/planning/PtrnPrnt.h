#pragma once
// The cropping pattern's printed report: a title page with the site, the
// pattern's crops from tbAlgo and the period table from tbResult, joined into
// one document.

#include <QWidget>

#include <array>
#include <string>

class TQRCompositeReport;
class TQuickRep;

class TfmPatternPrint : public QWidget {
  Q_OBJECT
 public:
  explicit TfmPatternPrint(QWidget* parent = nullptr);

  TQuickRep* qrTitle = nullptr;
  TQuickRep* qrAlgo = nullptr;  // tbAlgo
  TQuickRep* qrData = nullptr;  // tbResult
  TQRCompositeReport* qrCompAlgo = nullptr;

  // A value label of the title page (lblOstan, lblSt1, ...), IPT glyph code.
  void SetTitleValue(const char* name, const std::string& caption);

 public slots:
  void FormCreate();
  void qrCompAlgoAddReports(TQRCompositeReport& report);
};

extern TfmPatternPrint* fmPatternPrint;
