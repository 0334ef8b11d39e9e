#pragma once
// How a report or chart text held as bytes becomes the string Qt draws.
//
// The picture of a text depends on its font, as it did with the 8-bit fonts:
// in one of the IPT families the bytes are IPT glyph codes (Persian letters
// from 0x46 up), in any other family they are plain Latin text ("RUDAK",
// "m^3/ha").

#include <QFont>
#include <QString>
#include <string>

bool IsIptFamily(const QString& family);

QString ReportText(const std::string& bytes, const QFont& font);

// A report font: one of the families the reports name, in points, bold or not.
QFont ReportFont(const QString& family, double pointSize, bool bold = false);
// The reports' body face.
QFont LotusFont(double pointSize, bool bold = false);
