/*
 * Report text bytes become a QString by font family, and report fonts are built from a family,
 * point size and weight.
 */
#include "platform/report/ReportText.h"

#include "persian/text/FontMapping.h"

bool IsIptFamily(const QString& family) { return family.startsWith(QLatin1String("IPT."), Qt::CaseInsensitive); }

QString ReportText(const std::string& bytes, const QFont& font) {
  if (IsIptFamily(font.family())) return QString::fromUtf8(DrawnText(bytes, TextCode::Ipt));
  // Latin-1 maps each byte to the code point of the same value, so no byte is dropped or refused.
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QFont ReportFont(const QString& family, double pointSize, bool bold) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont LotusFont(double pointSize, bool bold) { return ReportFont(QStringLiteral("IPT.Lotus"), pointSize, bold); }
