/*
 * Helps the report tests read the PDFs they produce: it installs the Persian fonts found in a
 * fixed system folder, runs the pdftotext and pdfinfo programs and folds their text so it compares
 * with expected strings. Run returns an empty string when a program fails, times out or exits
 * nonzero, so the readers give empty text, a page count of -1 or an empty size, not an error.
 */
#include "ReportTestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "platform/report/PersianFonts.h"

void SetUpTestFonts() {
  const QDir dir(QStringLiteral("/usr/share/fonts/truetype/farsiweb"));
  QStringList files;
  // Files are taken in name order so the set is the same on every run. A failed ASSERT here
  // returns only from this function.
  for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name))
    files << dir.filePath(name);
  ASSERT_FALSE(files.isEmpty()) << "FarsiWeb fonts missing";
  ASSERT_TRUE(SetUpPersianFonts(files));
}

namespace {
QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  // A 30 s limit; failure gives the same empty string as no output.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

QString Folded(const QString& text) {
  // NFKC folds compatibility forms, such as Arabic presentation forms, back to the base letters.
  QString out = text.normalized(QString::NormalizationForm_KC);
  // Zero-width characters and direction marks, embeddings and isolates are removed so they play no
  // part in comparisons.
  static const QRegularExpression marks(QStringLiteral("[\\x{200B}-\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  out.remove(marks);
  // The fonts draw Arabic-Indic and Persian digits with one glyph, so a PDF
  // reader may name either; the reports print Persian digits.
  for (QChar& c : out)
    if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar(char16_t(c.unicode() - 0x0660 + 0x06F0));
  return out;
}

// "12.5" becomes the Persian digits one, two, a point and five; characters other than digits are
// kept as Latin-1.
QString PersianDigits(const std::string& ascii) {
  QString out;
  for (char c : ascii)
    out += c >= '0' && c <= '9' ? QChar(char16_t(0x06F0 + (c - '0'))) : QChar::fromLatin1(c);
  return out;
}

QString PdfText(const QString& pdf, int page) {
  QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  // A positive page limits the text to that page with -f and -l; "-" sends the text to standard
  // output.
  if (page > 0) args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
  args << pdf << QStringLiteral("-");
  return Folded(Run(QStringLiteral("pdftotext"), args));
}

int PdfPageCount(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  // -1 when the "Pages:" line is missing or the run failed.
  const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF PdfPageSize(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

std::vector<TPdfWord> PdfWords(const QString& pdf) {
  const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<TPdfWord> words;
  // One pattern matches a page start or a word box, so the scan sees both in document order and
  // page counts from 1 at the first page.
  static const QRegularExpression tag(QStringLiteral(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  int page = 0;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
    const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
    words.push_back({Folded(m.captured(5)), QRectF(QPointF(x0, y0), QPointF(x1, y1)), page});
  }
  return words;
}
