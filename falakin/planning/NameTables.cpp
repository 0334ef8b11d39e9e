/*
 * Builds three fixed name lists, each once, converting their UTF-8 texts to the BsFarsi glyph code
 * through fromUnicode, and hands them out by const reference; SoilTextureName reads one entry with
 * a bounds check.
 */
#include "falakin/planning/NameTables.h"

#include "persian/text/FontMapping.h"

namespace {

// Converts each text in order, so index i of the result is the name of input i.
template <std::size_t N>
std::array<std::string, N> BsFarsi(const std::array<const char*, N>& texts) {
  std::array<std::string, N> names;
  for (std::size_t i = 0; i < N; ++i)
    names[i] = fromUnicode(texts[i], TextCode::BsFarsi);
  return names;
}

}  // namespace

const std::array<std::string, 9>& SoilTextureNames() {
  // A function-local static is built on the first call only, and every later call returns the same
  // array.
  static const std::array<std::string, 9> names =
      BsFarsi<9>({"شنی", "شنی لومی", "لوم شنی", "لومی", "لوم سیلتی", "سیلتی", "لوم رسی سیلتی", "رسی سیلتی", "رسی"});
  return names;
}

const std::array<std::string, 4>& EtMethodNames() {
  static const std::array<std::string, 4> names =
      BsFarsi<4>({"پنمن مانتیث فائو", "هارگریوز سامانی", "جنسن هیز", "تشت تبخیر"});
  return names;
}

const std::array<std::string, 6>& IrrigationMethodNames() {
  static const std::array<std::string, 6> names =
      BsFarsi<6>({"قطره‌ای", "بارانی", "کرتی", "نواری", "فارو باریک", "فارو پهن"});
  return names;
}

std::string SoilTextureName(int BftCode) {
  // Any code outside 0 to 8, such as -1 or 9, gives an empty name instead of reading past the
  // array.
  if (BftCode < 0 || BftCode >= static_cast<int>(SoilTextureNames().size())) return {};
  return SoilTextureNames()[static_cast<std::size_t>(BftCode)];
}
