#pragma once
// Reading back what a report wrote: PDF text through pdftotext, with the
// presentation forms folded back to letters.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Registers the FarsiWeb fonts and substitutes the program's family names.
void SetUpTestFonts();

// Text of the PDF (all pages, or page `page` from 1), NFKC-normalised and
// without directional marks.
QString PdfText(const QString& pdf, int page = 0);
int PdfPageCount(const QString& pdf);
// Page size in points.
QSizeF PdfPageSize(const QString& pdf);

struct TPdfWord {
  QString Text;
  QRectF Box;  // points from the page's top-left corner
  int Page;    // from 1
};
std::vector<TPdfWord> PdfWords(const QString& pdf);

// A Persian phrase as pdftotext gives it back from mapped text.
QString Folded(const QString& text);

// A number as the reports print it: its ASCII digits as Persian digits.
QString PersianDigits(const std::string& ascii);
