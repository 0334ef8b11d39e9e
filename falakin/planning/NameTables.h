#pragma once
// Names the computing windows show and hand to their result windows and
// reports, in the BSFarsiFont glyph code.

#include <array>
#include <string>

// Index = the plain's soil texture code (5.db BftCode), the order of the
// plain editor's texture list.
const std::array<std::string, 9>& SoilTextureNames();
// Index = reference-ET method (Penman-Monteith, Hargreaves-Samani,
// Jensen-Haise, pan).
const std::array<std::string, 4>& EtMethodNames();
// Index = irrigation method (drip, sprinkler, basin, border, narrow furrow,
// wide furrow), the method radio button's Tag - 1.
const std::array<std::string, 6>& IrrigationMethodNames();

// The soil texture name of a stored code, empty for a code outside the list.
std::string SoilTextureName(int BftCode);
