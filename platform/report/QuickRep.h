#pragma once
// A banded report on an A4 sheet, and a report made of several reports.
//
// Both are laid out into pages once (the data set is walked then) and the
// same pages are drawn on the preview, the printer or a PDF file.

#include <QObject>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/ReportBand.h"
#include "platform/report/ReportPages.h"

class QPrinter;
class TDataSet;
class TReportDataSet;

// Something that can be laid out into pages and shown, printed or saved.
class TReportDocument : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual std::vector<TReportPage> Layout() = 0;

  // A print preview window; returns when the user closes it.
  void Preview();
  // The print dialog on the application's printer; prints when accepted.
  // Returns whether it printed.
  bool Print();
  // Prints straight to `printer`, no dialog.
  bool PrintTo(QPrinter& printer);
  // Writes the report as a PDF file; false when the file cannot be written.
  bool SaveAsPdf(const QString& path);

  // The preview window's title and the PDF's title.
  QString ReportTitle;
};

struct TQRPage {
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  double TopMargin = 10;
  double BottomMargin = 10;
  double LeftMargin = 10;
  double RightMargin = 10;

  double PaperWidth() const;   // mm, after orientation
  double PaperHeight() const;  // mm, after orientation
  double BandWidth() const { return PaperWidth() - LeftMargin - RightMargin; }
};

struct TQROptions {
  bool FirstPageHeader = false;  // page header on page 1 as well
  bool LastPageFooter = false;   // page footer on the last page as well
};

class TQuickRep : public TReportDocument {
  Q_OBJECT
 public:
  explicit TQuickRep(QObject* owner = nullptr, const QString& name = {});
  ~TQuickRep() override;

  TQRBand* AddBand(TBandType type, double heightMm, const QString& name);
  // The sheet itself, for items outside every band.
  TQRBand* Sheet();
  std::vector<TQRBand*> Bands() const;

  // A label of this report by name; null when there is none.
  TQRLabel* FindLabel(const QString& name) const;
  // Sets the caption of a named label; false when the report has no such label.
  bool SetLabelCaption(const QString& name, std::string caption);

  std::vector<TReportPage> Layout() override;

  // The report walks a table of the data store (the report tables) row by
  // row; null: no data set.
  void SetDataSet(TDataSet* table);

  TQRPage Page;
  TQROptions Options;
  TReportDataSet* DataSet = nullptr;  // not owned, unless set through SetDataSet
  bool PrintIfEmpty = true;

 private:
  TQRBand* sheet_ = nullptr;
  std::unique_ptr<TReportDataSet> tableRows_;
};

// Runs its reports one after the other into one document; OnAddReports fills
// Reports before every layout, in the order the parts are to print.
class TQRCompositeReport : public TReportDocument {
  Q_OBJECT
 public:
  explicit TQRCompositeReport(QObject* owner = nullptr, const QString& name = {});

  std::vector<TReportPage> Layout() override;

  std::function<void(TQRCompositeReport&)> OnAddReports;
  std::vector<TQuickRep*> Reports;
};
