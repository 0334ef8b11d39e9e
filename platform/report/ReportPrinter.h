#pragma once
// The application's printer: the one the print dialogs start from and keep,
// so a printer chosen once serves every later print of the run.

class QPrinter;

QPrinter& ReportPrinter();
