#pragma once
// A protected table of six fields, one of each type the table layer keeps,
// and rows for it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bde/ParadoxFile.h"
#include "tests/support/TempFolder.h"

inline const std::vector<TFieldDef> kFields = {
    {"Counter", TFieldType::ftAutoInc, 0}, {"Name", TFieldType::ftString, 20}, {"Code", TFieldType::ftInteger, 0},
    {"Small", TFieldType::ftSmallint, 0},  {"Value", TFieldType::ftFloat, 0},  {"Visible", TFieldType::ftBoolean, 0},
};
inline const char* const kPassword = "Qw3rtyUi0pAsdfG";

inline std::vector<char> Record(const TParadoxFile& f, const std::string& name, int code, int small, double value,
                                bool visible) {
  std::vector<char> r(static_cast<size_t>(f.RecordSize()), 0);
  const auto& d = f.Fields();
  const auto& o = f.FieldOffsets();
  EncodeParadoxField(r.data() + o[1], d[1], Variant(name));
  EncodeParadoxField(r.data() + o[2], d[2], Variant(code));
  EncodeParadoxField(r.data() + o[3], d[3], Variant(small));
  EncodeParadoxField(r.data() + o[4], d[4], Variant(value));
  EncodeParadoxField(r.data() + o[5], d[5], Variant(visible));
  return r;
}

// Lets every password through.
inline bool Any(uint32_t) { return true; }

// The table t.db in dir, of n rows, spanning several blocks when n is large.
inline std::string MakeTable(const TempFolder& dir, int n) {
  std::string path = dir / "t.db";
  CreateParadoxTable(path, kFields, 0, kPassword);
  auto f = TParadoxFile::Open(path, true, Any);
  for (int i = 0; i < n; ++i) {
    auto r = Record(*f, "row" + std::to_string(i), i * 7, i - 50, i * 0.25 - 3, i % 2 == 0);
    f->Append(r.data());
  }
  return path;
}
