#include "platform/report/DirectPrinter.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include "platform/report/ReportPrinter.h"

namespace {
QStringList& StandIns() {
  static QStringList pdfs;
  return pdfs;
}

// Points the printer at the machine's printer of that name; an empty name,
// or one the machine no longer has, leaves the machine's default.
void PointAt(QPrinter& printer, const QString& name) {
  if (!StandIns().isEmpty())
    printer.setOutputFileName(StandIns().contains(name) ? name : StandIns().front());
  else if (!name.isEmpty())
    printer.setPrinterName(name);
}

// The set-up lists the machine's printers, among which the files standing in
// for them are not: they are listed here, the printer's own current. A name
// the machine does not know leaves the dialog's printer pointing nowhere, so
// the printer is pointed again here and when the set-up closes.
QComboBox* OfferStandIns(QPrintDialog& setUp, QPrinter& printer) {
  auto* list = setUp.findChild<QComboBox*>(QStringLiteral("printers"));
  if (!list) return nullptr;
  const QString current = printer.outputFileName();
  list->addItems(StandIns());
  list->setCurrentIndex(static_cast<int>(StandIns().indexOf(current)));
  PointAt(printer, current);
  return list;
}
}  // namespace

void StandInForTheMachinesPrinter(const QString& pdf) {
  StandInForTheMachinesPrinters(pdf.isEmpty() ? QStringList() : QStringList{pdf});
}

void StandInForTheMachinesPrinters(const QStringList& pdfs) { StandIns() = pdfs; }

TDirectPrinter::TDirectPrinter() = default;

TDirectPrinter::~TDirectPrinter() { delete setUp_; }

QPrinter& TDirectPrinter::Printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PointAt(*printer_, chosen_);
  }
  return *printer_;
}

QPrintDialog& TDirectPrinter::SetUpDialog(QWidget* parent) {
  QPrinter& printer = Printer();
  if (!setUp_) {
    setUp_ = new QPrintDialog(&printer, parent);
    setUp_->setOption(QAbstractPrintDialog::PrintToFile, false);
    if (StandIns().isEmpty()) {
      QObject::connect(setUp_, qOverload<QPrinter*>(&QPrintDialog::accepted), setUp_, [this](QPrinter* chosen) {
        chosen_ = chosen->outputFormat() == QPrinter::NativeFormat ? chosen->printerName() : QString();
      });
    } else if (QComboBox* list = OfferStandIns(*setUp_, printer)) {
      QObject::connect(setUp_, qOverload<QPrinter*>(&QPrintDialog::accepted), setUp_, [this, list](QPrinter*) {
        chosen_ = list->currentText();
        PointAt(*printer_, chosen_);
      });
      QObject::connect(setUp_, &QDialog::rejected, setUp_, [this] { PointAt(*printer_, chosen_); });
    }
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
