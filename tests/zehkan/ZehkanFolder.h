#pragma once
// Run folders for ZEHKAN's tests: Fonts with the five font files, and Data
// with the demo tables, a small table of known figures, or nothing.

#include <QString>

#include <string>

class TZehkanFolder {
 public:
  enum class TData { None, Demo, Known };
  explicit TZehkanFolder(TData data, bool withFonts = true);
  ~TZehkanFolder();
  TZehkanFolder(const TZehkanFolder&) = delete;
  TZehkanFolder& operator=(const TZehkanFolder&) = delete;

  QString Path() const { return path_; }
  QString FontFile(const char* name) const { return path_ + "/Fonts/" + name; }
  // Makes the folder the current directory until this object goes.
  void Enter();

 private:
  QString path_;
  QString previous_;
};

// The Iran System bytes of a name as the tables hold it (no blanks).
std::string Fa(const char* utf8);

// The known tables (TData::Known). Provinces Tehran, Qom (no plains) and
// Isfahan; Tehran's plain Varamin holds wheat and barley, Isfahan's plain
// Borkhar holds maize.
//   wheat:  periods 1-3 at ETC 10, 20, 30, IR 0, NI 5, 0, 7; periods 4-6 all
//           0; 30 days, season ETC 60, IR 0, NI 456.
//   barley: rows with ID 0, 37, 38 and 36; season ETC 123456, IR 7, NI 12345.
//   maize:  periods 1 and 2 (111/222/333 and 100/100/100), 19 and 20
//           (444/555/666 and 1/2/3); 150 days, season 1000, 1200, 999.
inline constexpr const char* kTehran = "تهران";
inline constexpr const char* kQom = "قم";
inline constexpr const char* kIsfahan = "اصفهان";
inline constexpr const char* kVaramin = "ورامین";
inline constexpr const char* kBorkhar = "برخوار";
inline constexpr const char* kBasin = "دریاچه نمک";
inline constexpr const char* kWheat = "گندم";
inline constexpr const char* kBarley = "جو";
inline constexpr const char* kMaize = "ذرت";
