#pragma once
// Which 8-bit code a control's text is in follows from the font the control
// carries, as it did when the fonts themselves held the glyphs.

#include <QColor>
#include <QFont>

#include "persian/text/TextCodes.h"

// "Iran System" -> Iran System, "IPT..." -> the IPT glyph code, anything else
// (by default "BSFarsiFont") -> the BSFarsiFont glyph code.
TextCode TextCodeOfFont(const QFont& font);

// A colour value as the window designs give it (0x00BBGGRR).
QColor ColorFromTColor(unsigned value);
