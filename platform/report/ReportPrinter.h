#pragma once
// The application's printer: the one the print dialogs start from and keep,
// so a printer chosen once serves every later print of the run.

class QPrinter;

QPrinter& ReportPrinter();

// Readies the application's printer for a print without a dialog: the file
// or printer chosen in set-up, else the machine's default printer. False
// when there is nowhere to print.
bool PrinterReady(QPrinter& printer);
