#include "platform/report/ReportPrinter.h"

#include <QCoreApplication>
#include <QPrinter>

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
