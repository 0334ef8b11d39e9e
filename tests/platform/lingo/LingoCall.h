#pragma once
// A caller of LGVBSCRIPT for the tests: a temporary work directory, the
// cropping model text, the data array laid out as the program lays it out,
// and the outputs read back. Output slots start at a marker value so a
// test sees whether the library wrote them at all.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lingo/lingodll.h"
#include "tests/support/TempFolder.h"

namespace lingotest {

constexpr double kUntouched = -12345.5;

inline std::string CroppingModelText(int n) {
  return "MODEL:\r\nSETS:\r\n   CROPS /1.." + std::to_string(n) +
         "/ : PRICE, X ,L,U;\r\n"
         "   PERIODS /1..36/ : WA ,WR;\r\n"
         "   WATER_NEEDS(CROPS,PERIODS) : WN;\r\n"
         "ENDSETS\r\n"
         "  MAX = h* @SUM( CROPS(I): PRICE(I) * X(I) );\r\n"
         "     @SUM(CROPS(I) : X(I)) = 1;\r\n"
         "     @FOR(PERIODS(J): h* @SUM(CROPS(I): WN(I,J)*X(I)) - WR(J)= 0);\r\n"
         "     @FOR(PERIODS(J): WR(J) < WA(J)) ;\r\n"
         "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );\r\n"
         "DATA:\r\n"
         "  PRICE = @POINTER(1);\r\n"
         "  L = @POINTER(2);\r\n"
         "  U = @POINTER(3);\r\n"
         "  WA = @POINTER(4);\r\n"
         "  WN = @POINTER(5);\r\n"
         "  @POINTER(6) = WR;\r\n"
         "  @POINTER(7) = h;\r\n"
         "  @POINTER(8) = X;\r\n"
         "  @POINTER(9) = @STATUS();\r\n"
         "ENDDATA\r\n"
         "END\r\n";
}

// 0-based inputs of a cropping model.
struct Crops {
  std::vector<double> Price, L, U;
  std::vector<double> WA = std::vector<double>(36, 0.0);
  std::vector<std::vector<double>> WN;  // WN[i][j], 36 per crop
  int n() const { return static_cast<int>(Price.size()); }
};

// One crop that earns 10 and needs 1 m3/ha in every period of 100 m3.
inline Crops OneCrop() {
  Crops c;
  c.Price = {10};
  c.L = {0};
  c.U = {1};
  c.WA.assign(36, 100);
  c.WN = {std::vector<double>(36, 1)};
  return c;
}

struct Outcome {
  int32_t ErrorCode = -1;
  double Status = kUntouched, H = kUntouched;
  std::vector<double> X, WR;
  std::string Log;
  bool OutputsUntouched() const {
    if (Status != kUntouched || H != kUntouched) return false;
    for (double v : X)
      if (v != kUntouched) return false;
    for (double v : WR)
      if (v != kUntouched) return false;
    return true;
  }
};

class WorkDir : public TempFolder {
 public:
  WorkDir() : TempFolder("lingo") {}
  std::string File(const std::string& name) const { return *this / name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

inline std::array<int32_t, 9> Offsets(int n) {
  return {1, n + 1, 2 * n + 2, 3 * n + 3, 3 * n + 39, 39 * n + 39, 39 * n + 75, 39 * n + 76, 40 * n + 76};
}

// The array of 40n+77 reals (slot 0 unused); inputs in place, outputs at
// the marker.
inline std::vector<double> Pack(const Crops& c) {
  const int n = c.n();
  std::vector<double> d(40 * n + 77, 0.0);
  for (int i = 1; i <= n; ++i) {
    d[i] = c.Price[i - 1];
    d[n + i] = c.L[i - 1];
    d[2 * n + 1 + i] = c.U[i - 1];
  }
  for (int j = 1; j <= 36; ++j)
    d[3 * n + 2 + j] = c.WA[j - 1];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < 36; ++j)
      d[3 * n + 39 + 36 * i + j] = c.WN[i][j];
  for (int s = 39 * n + 39; s <= 40 * n + 76; ++s)
    d[s] = kUntouched;
  return d;
}

struct CallOptions {
  std::string ModelText;  // empty: the cropping model for c.n()
  std::string Script;     // empty: the program's four commands
  int32_t PointerCount = 9;
  bool OverrideOffsets = false;
  std::array<int32_t, 9> Offsets{};
};

inline Outcome Call(const WorkDir& dir, const Crops& c, const CallOptions& o = {}) {
  const int n = c.n();
  dir.Write("FALAKIN.Lng", o.ModelText.empty() ? CroppingModelText(n) : o.ModelText);
  const std::string script =
      o.Script.empty() ? "SET TERSEO 1\nTAKE " + dir.File("FALAKIN.Lng") + "\nGO\nQUIT\n" : o.Script;
  const std::string log = dir.File("FALAKIN.Log");
  std::vector<double> data = Pack(c);
  const std::array<int32_t, 9> offsets = o.OverrideOffsets ? o.Offsets : Offsets(n);
  Outcome out;
  LGVBSCRIPT(script.c_str(), log.c_str(), &o.PointerCount, &data[1], offsets.data(), &out.ErrorCode);
  out.WR.assign(data.begin() + 39 * n + 39, data.begin() + 39 * n + 75);
  out.H = data[39 * n + 75];
  out.X.assign(data.begin() + 39 * n + 76, data.begin() + 40 * n + 76);
  out.Status = data[40 * n + 76];
  out.Log = dir.Read("FALAKIN.Log");
  return out;
}

}  // namespace lingotest
