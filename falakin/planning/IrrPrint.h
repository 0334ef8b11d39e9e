#pragma once
// The irrigation report: a header page with the site, crop and options of
// the computation, then the table of periods with its totals, from the
// report table tbResult (9.db).

#include <QWidget>
#include <array>
#include <string>

class TQRCompositeReport;
class TQuickRep;

class TfmIrrPrint : public QWidget {
  Q_OBJECT
 public:
  explicit TfmIrrPrint(QWidget* parent = nullptr);

  TQRCompositeReport* cmpqrIrrStandard;
  TQuickRep* qrIrrGlobal;
  TQuickRep* qrIrrStandard;

  // Captions of lblcIrrGlobal3..21 (1..19) and of the nine columns (1..9),
  // IPT glyph code.
  static const std::array<std::string, 20>& IrrReportCaptions();
  static const std::array<std::string, 10>& IrrColumnCaptions();

  // A label of either report by name; the label must exist.
  void SetCaption(const char* name, const std::string& iptText);
  std::string LabelCaption(const char* name) const;

 public slots:
  void FormCreate();
  void cmpqrIrrStandardAddReports(TQRCompositeReport& report);
};

extern TfmIrrPrint* fmIrrPrint;
