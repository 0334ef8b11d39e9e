#pragma once
// The reports' printer: the one the previews and print dialogs start from and
// keep, so a printer or file chosen once serves every later report print of
// the run. Prints without a dialog have their own (TDirectPrinter).

class QPrinter;

QPrinter& ReportPrinter();

// Readies a printer for a print without a dialog: the file or printer it was
// given, else the machine's default printer. False when there is nowhere to
// print.
bool PrinterReady(QPrinter& printer);
