/*
 * Solves the cropping-pattern linear model through the library call LGVBSCRIPT. SolveCroppingModel
 * first checks the inputs and packs them into one flat array with PackSolverData, and it gets the
 * nine block starts from FillPointerOffsets. It then writes the model text into the current
 * directory, builds a script that takes that file, and makes the call on the array. h, X and the
 * status are read back from the same array after the call. The work files are deleted right after
 * the call, and ChooseSolverMessage turns the status and error code into the result.
 */
#include "falakin/solver/LingoSolver.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "base/cnumbertext/CNumberText.h"
#include "persian/text/FontMapping.h"
#include "platform/files/SafeFiles.h"
#include "platform/lingo/lingodll.h"

namespace {

// Must match PERIODS /1..36/ in the model text. It sets the WA block to 36 values and the WN block
// to 36n values.
constexpr int kPeriods = 36;
constexpr int32_t kPointerCount = 9;
// Written into the status slot before the call, so that a call which never
// reaches the writing of its results reads as "undetermined", not as the
// zero of a solved model.
constexpr double kStatusBeforeCall = 3;

constexpr const char* kModelFileName = "FALAKIN.Lng";
constexpr const char* kLogFileName = "FALAKIN.Log";

// Texts are logical-order Unicode here and turned into the message box's
// glyph code where they are used.
constexpr const char* kStatusMessages[] = {
    "",
    "با آب موجود و حدود سهم محصولات هیچ الگوی کشتی ممکن نیست",
    "سود الگوی کشت نامحدود است. نیاز آبی و سود محصولات را بازبینی کنید",
    "حل مدل به نتیجه نرسید و جواب آن تعیین نشد",
    "جوابی ممکن پیدا شد ولی بهینه بودن آن ثابت نشد",
};
constexpr const char* kErrorMessages[] = {
    "",
    "دستوری برای حل مدل فرستاده نشد",
    "حافظه برای حل مدل کافی نیست",
    "پرونده گزارش حل مدل باز نشد",
    "حل مدل با خطا متوقف شد",
};
constexpr const char* kGeneralFailure = "حل مدل ناموفق بود. وضعیت حل: ";
constexpr const char* kGeneralErrorCode = " و کد خطا: ";
constexpr const char* kModelFileFailure = "پرونده مدل در پوشه جاری نوشته نشد";
constexpr const char* kWorkDirRefused = "نام پوشه جاری برای حل مدل پذیرفتنی نیست";
constexpr const char* kInputIncomplete = "اطلاعات ورودی حل مدل کامل نیست";

std::string Persian(std::string_view utf8) { return fromUnicode(utf8, TextCode::BsFarsi); }

// Example: the directory /work gives /work/FALAKIN.Lng. The directory / already ends in a slash
// and gives /FALAKIN.Lng.
std::string InWorkDir(const char* name) {
  std::string dir = SolverWorkDir();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + name;
}

// A line break in the path would end the TAKE command early and let the
// rest of the path be read as further commands; a NUL would cut it short.
bool UsableInScript(const std::string& path) {
  return path.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos;
}

// Persian writes the decimal sign as '/'.
std::string NumberText(double v) {
  std::string s = CGeneralText(v, 6);
  for (char& c : s)
    if (c == '.') c = '/';
  return s;
}

// Element 0 is unused, so a PRICE of size 3 means 2 crops. An empty PRICE gives -1, which
// PackSolverData and FillPointerOffsets reject.
int CropCount(const TDoubles& PRICE) { return static_cast<int>(PRICE.size()) - 1; }

// Largest n whose last offset, 40n + 76, fits the 32-bit offsets.
constexpr int kMaxCrops = (INT32_MAX - 76) / 40;

}  // namespace

std::string SolverWorkDir() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  // On failure this returns an empty string, which SolveCroppingModel refuses before any file is
  // written.
  return ec ? std::string() : p.string();
}

void WriteModelFile(int n) {
  const std::string path = InWorkDir(kModelFileName);
  const std::string count = std::to_string(n);
  const char* const lines[] = {
      "MODEL:",
      "SETS:",
      nullptr,  // the crop set, with n
      "   PERIODS /1..36/ : WA ,WR;",
      "   WATER_NEEDS(CROPS,PERIODS) : WN;",
      "ENDSETS",
      "  MAX = h* @SUM( CROPS(I): PRICE(I) * X(I) );",
      "     @SUM(CROPS(I) : X(I)) = 1;",
      "     @FOR(PERIODS(J): h* @SUM(CROPS(I): WN(I,J)*X(I)) - WR(J)= 0);",
      "     @FOR(PERIODS(J): WR(J) < WA(J)) ;",
      "     @FOR(CROPS(I): @BND(L(I),X(I),U(I) ) );",
      "DATA:",
      "  PRICE = @POINTER(1);",
      "  L = @POINTER(2);",
      "  U = @POINTER(3);",
      "  WA = @POINTER(4);",
      "  WN = @POINTER(5);",
      "  @POINTER(6) = WR;",
      "  @POINTER(7) = h;",
      "  @POINTER(8) = X;",
      "  @POINTER(9) = @STATUS();",
      "ENDDATA",
      "END",
  };
  std::string text;
  for (const char* line : lines) {
    // Only the crop set line varies. For example, n = 3 gives "   CROPS /1..3/ : PRICE, X ,L,U;".
    text += line ? std::string(line) : "   CROPS /1.." + count + "/ : PRICE, X ,L,U;";
    text += "\r\n";
  }
  // The model is made anew: a file or link left under its name is replaced,
  // never written through.
  const int fd = CreateFreshFile(path, 0644);
  if (fd < 0) {
    const int e = errno;
    throw EInOutError("cannot create " + path + ": " + std::strerror(e), e);
  }
  const bool written = WriteAll(fd, text);
  // errno is saved before close, because close may overwrite it. A failed write is reported with
  // its own errno, and a failed close with the close's errno.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int e = !written ? writeErrno : errno;
    throw EInOutError("cannot write " + path + ": " + std::strerror(e), e);
  }
}

std::string BuildSolverScript() {
  std::string script = "SET TERSEO 1\nTAKE " + InWorkDir(kModelFileName) + "\nGO\nQUIT\n";
  script += '\0';
  return script;
}

std::string SolverLogPath() { return InWorkDir(kLogFileName); }

void DeleteSolverFiles() {
  // unlink, unlike remove, never takes away a directory of that name.
  ::unlink(InWorkDir(kModelFileName).c_str());
  ::unlink(SolverLogPath().c_str());
}

std::array<int32_t, 9> FillPointerOffsets(int n) {
  if (n < 1 || n > kMaxCrops) throw std::invalid_argument("crop count out of range");
  // Slot p here is data[p], the same indices PackSolverData fills and SolveCroppingModel reads.
  // Worked for n = 2: {1, 3, 6, 9, 45, 117, 153, 154, 156}. That gives PRICE 1..2, L 3..4, U 6..7,
  // WA 9..44, WN 45..116, WR 117..152, h 153, X 154..155 and status 156.
  return {1, n + 1, 2 * n + 2, 3 * n + 3, 3 * n + 39, 39 * n + 39, 39 * n + 75, 39 * n + 76, 40 * n + 76};
}

TDoubles PackSolverData(const TDoubles& PRICE, const TDoubles& L, const TDoubles& U, const TDoubles& WA,
                        const TDoubles& WN) {
  const int n = CropCount(PRICE);
  if (n < 1 || n > kMaxCrops) throw std::invalid_argument("crop count out of range");
  const size_t un = static_cast<size_t>(n);
  if (L.size() < un + 1 || U.size() < un + 1 || WA.size() < kPeriods + 1 || WN.size() < kPeriods * un + 1)
    throw std::invalid_argument("solver input vector too short");

  TDoubles data(40 * un + 77, 0.0);
  double sumL = 0, sumU = 0;
  for (size_t i = 1; i <= un; ++i) {
    data[i] = PRICE[i];
    data[un + i] = L[i];
    data[2 * un + 1 + i] = U[i];
    sumL += L[i];
    sumU += U[i];
  }
  // The two sums go in the one-slot gaps at 2n + 1 and 3n + 2, which lie between the L, U and WA
  // blocks.
  data[2 * un + 1] = sumL;
  data[3 * un + 2] = sumU;
  for (size_t j = 1; j <= kPeriods; ++j)
    data[3 * un + 2 + j] = WA[j];
  for (size_t k = 1; k <= kPeriods * un; ++k)
    data[3 * un + 38 + k] = WN[k];
  return data;
}

bool ChooseSolverMessage(double status, int32_t errorCode, std::string& Message) {
  if (status <= 0 && errorCode <= 0) return true;
  bool chosen = false;
  // nearbyint rounds halves to the even neighbour in the default mode.
  const double s = std::isfinite(status) ? std::nearbyint(status) : 0;
  if (s >= 1 && s <= 4) {
    Message = Persian(kStatusMessages[static_cast<int>(s)]);
    chosen = true;
  }
  if (errorCode >= 1 && errorCode <= 4) {
    Message = Persian(kErrorMessages[errorCode]);
    chosen = true;
  }
  if (!chosen) {
    // Example: status 7 with error code 9 names both numbers. With error code 0 only the status is
    // named.
    std::string text = std::string(kGeneralFailure) + NumberText(status);
    if (errorCode != 0) text += std::string(kGeneralErrorCode) + std::to_string(errorCode);
    Message = Persian(text);
  }
  return false;
}

bool SolveCroppingModel(const TDoubles& PRICE, const TDoubles& L, const TDoubles& U, const TDoubles& WA,
                        const TDoubles& WN, double& h, TDoubles& X, std::string& Message) {
  const int n = CropCount(PRICE);
  TDoubles data;
  std::array<int32_t, 9> offsets{};
  try {
    // Here both calls throw only std::invalid_argument: for a crop count outside 1..kMaxCrops, or
    // for a vector too short for the layout.
    data = PackSolverData(PRICE, L, U, WA, WN);
    offsets = FillPointerOffsets(n);
  } catch (const std::invalid_argument&) {
    Message = Persian(kInputIncomplete);
    return false;
  }
  const std::string workDir = SolverWorkDir();
  // The directory becomes part of the TAKE line, so it must be known and contain no line break or
  // NUL.
  if (workDir.empty() || !UsableInScript(workDir)) {
    Message = Persian(kWorkDirRefused);
    return false;
  }

  const size_t un = static_cast<size_t>(n);
  // This is set after packing, so the status slot starts the call at kStatusBeforeCall rather than
  // 0.
  data[40 * un + 76] = kStatusBeforeCall;
  try {
    WriteModelFile(n);
  } catch (const EInOutError&) {
    DeleteSolverFiles();
    Message = Persian(kModelFileFailure);
    return false;
  }
  const std::string script = BuildSolverScript();
  const std::string logPath = SolverLogPath();
  const int32_t pointerCount = kPointerCount;
  int32_t errorCode = 0;
  // data[0] is not passed; the array the call sees starts at data[1].
  LGVBSCRIPT(script.c_str(), logPath.c_str(), &pointerCount, &data[1], offsets.data(), &errorCode);
  // The files are deleted whether the call succeeded or not, before any result is read.
  DeleteSolverFiles();

  // h and X are read from 39n + 75 and from 39n + 76 onward, the starts of pointers 7 and 8.
  h = data[39 * un + 75];
  X.assign(un + 1, 0.0);
  for (size_t i = 1; i <= un; ++i)
    X[i] = data[39 * un + 75 + i];
  const double status = data[40 * un + 76];
  return ChooseSolverMessage(status, errorCode, Message);
}
