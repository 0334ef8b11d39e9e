/*
 * One high-resolution printer is made on first use and kept for the rest of the run. PrinterReady
 * names the machine's default printer when none was given.
 */
#include "platform/report/ReportPrinter.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
QPrinter* thePrinter = nullptr;

void ReleasePrinter() {
  delete thePrinter;
  thePrinter = nullptr;
}
}  // namespace

QPrinter& ReportPrinter() {
  if (!thePrinter) {
    thePrinter = new QPrinter(QPrinter::HighResolution);
    // The printer must go before the application does.
    qAddPostRoutine(ReleasePrinter);
  }
  return *thePrinter;
}

bool PrinterReady(QPrinter& printer) {
  // A PDF target counts as ready as soon as it has a file name.
  if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
  if (printer.printerName().isEmpty()) printer.setPrinterName(QPrinterInfo::defaultPrinterName());
  return !printer.printerName().isEmpty() && printer.isValid();
}
