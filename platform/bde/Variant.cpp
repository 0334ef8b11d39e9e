/*
 * Converts a Variant's value to each of its five kinds. Null reads as 0, false or empty text. Text
 * is trimmed of spaces only and must parse in full, else EDatabaseError is raised. Floats convert
 * to integers only within the int32 range.
 */
#include "platform/bde/Variant.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "base/cnumbertext/CNumberText.h"
#include "platform/bde/DbErrors.h"

namespace {

// Only spaces are trimmed; a tab makes numeric text invalid.
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

double TextToFloat(const std::string& s) {
  std::string t = Trimmed(s);
  // Blank text reads as 0.0, whereas AsInteger raises on blank text.
  if (t.empty()) return 0;
  const std::optional<double> v = CTextToDouble(t);
  if (!v) throw EDatabaseError("'" + s + "' is not a valid floating point value");
  return *v;
}

int32_t FloatToInteger(double v) {
  // The range is checked first because converting an out-of-range double to int32 is undefined.
  // nearbyint uses the current rounding mode; in the default mode 2.5 becomes 2 and -1.5 becomes
  // -2.
  if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0)
    throw EDatabaseError("Value out of range for an integer");
  return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

int32_t Variant::AsInteger() const {
  switch (Type()) {
    case TVarType::Null: return 0;
    case TVarType::Integer: return std::get<int32_t>(v_);
    case TVarType::Float: return FloatToInteger(std::get<double>(v_));
    case TVarType::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case TVarType::String: {
      std::string t = Trimmed(std::get<std::string>(v_));
      char* end = nullptr;
      // errno is reset so an old ERANGE is not mistaken for an overflow.
      errno = 0;
      long long v = t.empty() ? 0 : std::strtoll(t.c_str(), &end, 10);
      // The whole trimmed text must be consumed: "12abc" and "" raise, and so does "3000000000",
      // which exceeds INT32_MAX.
      if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE || v > INT32_MAX || v < INT32_MIN)
        throw EDatabaseError("'" + std::get<std::string>(v_) + "' is not a valid integer value");
      return static_cast<int32_t>(v);
    }
  }
  return 0;
}

double Variant::AsFloat() const {
  switch (Type()) {
    case TVarType::Null: return 0;
    case TVarType::Integer: return std::get<int32_t>(v_);
    case TVarType::Float: return std::get<double>(v_);
    case TVarType::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case TVarType::String: return TextToFloat(std::get<std::string>(v_));
  }
  return 0;
}

bool Variant::AsBoolean() const {
  switch (Type()) {
    case TVarType::Null: return false;
    case TVarType::Integer: return std::get<int32_t>(v_) != 0;
    case TVarType::Float: return std::get<double>(v_) != 0;
    case TVarType::Boolean: return std::get<bool>(v_);
    case TVarType::String: {
      std::string t = Trimmed(std::get<std::string>(v_));
      for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // Matching ignores case: " yes " is true and blank is false, while "1" raises.
      if (t == "TRUE" || t == "T" || t == "YES" || t == "Y") return true;
      if (t == "FALSE" || t == "F" || t == "NO" || t == "N" || t.empty()) return false;
      throw EDatabaseError("'" + std::get<std::string>(v_) + "' is not a valid boolean value");
    }
  }
  return false;
}

std::string Variant::AsString() const {
  switch (Type()) {
    case TVarType::Null: return {};
    case TVarType::Integer: return std::to_string(std::get<int32_t>(v_));
    case TVarType::Float: return CGeneralText(std::get<double>(v_), 15);
    // These strings read back through AsBoolean as the same value.
    case TVarType::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case TVarType::String: return std::get<std::string>(v_);
  }
  return {};
}
