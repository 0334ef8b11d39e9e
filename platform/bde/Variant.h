#pragma once
// A field or parameter value: null, integer, real, boolean or 8-bit text.

#include <cstdint>
#include <string>
#include <variant>

enum class TVarType { Null, Integer, Float, Boolean, String };

class Variant {
 public:
  Variant() = default;
  Variant(int v) : v_(static_cast<int32_t>(v)) {}
  Variant(long v) : v_(static_cast<int32_t>(v)) {}
  Variant(double v) : v_(v) {}
  Variant(bool v) : v_(v) {}
  Variant(const char* v) : v_(std::string(v)) {}
  Variant(std::string v) : v_(std::move(v)) {}

  TVarType Type() const { return static_cast<TVarType>(v_.index()); }
  bool IsNull() const { return v_.index() == 0; }

  // Conversions as the data-aware code expects them: null reads as 0, "" or
  // false; text that is not a number raises EDatabaseError.
  int32_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  std::string AsString() const;

  bool operator==(const Variant& other) const = default;

 private:
  std::variant<std::monostate, int32_t, double, bool, std::string> v_;
};
