#pragma once
// The printer of a print without a dialog (ZEHKAN's Print, the chart's
// Print): the machine's printer, kept apart from the reports' printer so that
// a file chosen in a preview's print dialog never receives it.
//
// Qt leaves a printer whose print failed in the middle of starting unusable
// for good, and a printer made while the machine had none never sees one
// installed later. So a print that did not happen lets its printer go, and
// the next print asks the machine again; a printer chosen in the set-up is
// asked for again by name.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

class TDirectPrinter {
 public:
  enum class TOutcome { Printed, NoPrinter, Failed };

  TDirectPrinter();
  ~TDirectPrinter();
  TDirectPrinter(const TDirectPrinter&) = delete;
  TDirectPrinter& operator=(const TDirectPrinter&) = delete;

  // The printer the next print goes to; made when first asked for, so that
  // finding the printers does not delay start-up.
  QPrinter& Printer();

  // The printer set-up over Printer(). It offers the machine's printers only:
  // a file chosen there would be written over by every later print.
  QPrintDialog& SetUpDialog(QWidget* parent);

  // Draws on Printer() when it is ready; `draw` returns whether the print
  // went through.
  TOutcome Print(const std::function<bool(QPrinter&)>& draw);

 private:
  void LetGo();

  std::unique_ptr<QPrinter> printer_;
  QPointer<QPrintDialog> setUp_;
  QString chosen_;  // in the set-up; empty: the machine's default printer
};

// A test machine has no printer: tests name a PDF file that stands in for
// the machine's printer in every direct printer made from then on. An empty
// name gives the machine's own printer back.
void StandInForTheMachinesPrinter(const QString& pdf);
// Several files standing in for the machine's printers, each named by its
// path, the first the default; the set-up lists them as the printers to
// choose from.
void StandInForTheMachinesPrinters(const QStringList& pdfs);
