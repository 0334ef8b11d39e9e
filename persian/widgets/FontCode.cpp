/*
 * Derives a text code from a font family, and a QColor from a design colour value.
 */
#include "persian/widgets/FontCode.h"

TextCode TextCodeOfFont(const QFont& font) {
  const QString family = font.family();
  if (family.compare(QLatin1String("Iran System"), Qt::CaseInsensitive) == 0) return TextCode::IranSystem;
  if (family.startsWith(QLatin1String("IPT"), Qt::CaseInsensitive)) return TextCode::Ipt;
  return TextCode::BsFarsi;
}

// The low byte is red: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
QColor ColorFromTColor(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
