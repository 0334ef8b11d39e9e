#include "platform/report/DirectPrinter.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/ReportPrinter.h"

namespace {
QString& StandIn() {
  static QString pdf;
  return pdf;
}
}  // namespace

void StandInForTheMachinesPrinter(const QString& pdf) { StandIn() = pdf; }

TDirectPrinter::TDirectPrinter() = default;

TDirectPrinter::~TDirectPrinter() { delete setUp_; }

QPrinter& TDirectPrinter::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!StandIn().isEmpty())
      printer_->setOutputFileName(StandIn());
    else if (!chosen_.isEmpty())
      printer_->setPrinterName(chosen_);
  }
  return *printer_;
}

QPrintDialog& TDirectPrinter::SetUpDialog(QWidget* parent) {
  QPrinter& printer = Printer();
  if (!setUp_) {
    setUp_ = new QPrintDialog(&printer, parent);
    setUp_->setOption(QAbstractPrintDialog::PrintToFile, false);
    QObject::connect(setUp_, qOverload<QPrinter*>(&QPrintDialog::accepted), setUp_, [this](QPrinter* chosen) {
      chosen_ = chosen->outputFormat() == QPrinter::NativeFormat ? chosen->printerName() : QString();
    });
  }
  return *setUp_;
}

TDirectPrinter::TOutcome TDirectPrinter::Print(const std::function<bool(QPrinter&)>& draw) {
  QPrinter& printer = Printer();
  TOutcome outcome = TOutcome::Printed;
  if (!PrinterReady(printer))
    outcome = TOutcome::NoPrinter;
  else if (!draw(printer))
    outcome = TOutcome::Failed;
  if (outcome != TOutcome::Printed) LetGo();
  return outcome;
}

void TDirectPrinter::LetGo() {
  // The set-up works on the printer that goes.
  delete setUp_;
  printer_.reset();
}
