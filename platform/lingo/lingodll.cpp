/*
 * Runs the library's command script for a C caller and logs everything to a freshly created file.
 * LGVBSCRIPT catches every exception and calls RunScript. RunScript checks the script and the log
 * path, creates the log, and hands the commands to a Session. TAKE reads and checks a model file
 * and records its crop count. GO needs that count: it matches the caller's pointers against the
 * layout for it, solves the linear program on copied inputs, and writes either the results or only
 * the status back.
 */
#include "platform/lingo/lingodll.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "base/cnumbertext/CNumberText.h"
#include "platform/files/SafeFiles.h"
#include "platform/lingo/CroppingLp.h"
#include "platform/lingo/CroppingModel.h"
#include "platform/lingo/LingoScript.h"
#include "platform/lingo/ModelParser.h"
#include "platform/lingo/PointerLayout.h"

namespace lingo {

namespace {

// A command that fails inside the script still ends in kScriptRun; its failure shows only in the
// log.
enum ErrorCode { kScriptRun = 0, kNoScript = 1, kOutOfMemory = 2, kLogNotOpened = 3 };

// The model files this library reads are a few hundred bytes; anything far
// larger is not one of them and is not read into memory.
constexpr size_t kMaxModelBytes = 1 << 20;

// Closes the log whenever RunScript leaves, including by an exception.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Ten significant digits, read the same under any locale of the caller's.
std::string LogNumber(double v) { return CGeneralText(v, 10); }

class Session {
 public:
  // The Session owns nothing it is given; RunScript closes the log after Run returns.
  Session(std::FILE* log, const int32_t* pointerCount, double* slot1, const int32_t* offsets)
      : log_(log), pointerCount_(pointerCount), slot1_(slot1), offsets_(offsets) {}

  // Commands run in order. QUIT and an unknown command end the run, and so does reaching the end
  // of the list.
  void Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
      switch (c.kind) {
        case ScriptCommand::Kind::SetTerseOutput:
          // Any argument other than exactly "0" turns terse output on, for example "1" or "00".
          terse_ = c.Argument != "0";
          std::fprintf(log_, ": SET TERSEO %s\n", c.Argument.c_str());
          break;
        case ScriptCommand::Kind::Take:
          std::fprintf(log_, ": TAKE %s\n", c.Argument.c_str());
          Take(c.Argument);
          break;
        case ScriptCommand::Kind::Go:
          std::fprintf(log_, ": GO\n");
          Go();
          break;
        case ScriptCommand::Kind::Quit: std::fprintf(log_, ": QUIT\n"); return;
        case ScriptCommand::Kind::Unknown:
          std::fprintf(log_, "Unknown command \"%s\"; the script stops here.\n", c.Argument.c_str());
          return;
      }
    }
  }

 private:
  void Take(const std::string& path) {
    // Cleared first, so a TAKE that fails leaves no model from an earlier TAKE and the next GO
    // writes nothing.
    cropCount_.reset();
    std::string text;
    switch (ReadRegularFile(path, {kMaxModelBytes, false}, text)) {
      case TFileStatus::Ok: break;
      case TFileStatus::NotRegular: std::fprintf(log_, "  The model file is not a regular file; not read.\n"); return;
      case TFileStatus::TooLarge:
        std::fprintf(log_, "  The model file is larger than %zu bytes; not read.\n", kMaxModelBytes);
        return;
      // Every other read status is reported through errno.
      default: std::fprintf(log_, "  The model file cannot be opened: %s\n", std::strerror(errno)); return;
    }
    // A text holding a NUL byte is refused before it reaches the parser.
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
      std::fprintf(log_, "  The model file holds a NUL character; not a model text.\n");
      return;
    }
    // Only ModelSyntaxError is handled here; any other exception reaches the catch in LGVBSCRIPT.
    try {
      const CroppingModelCheck check = CheckCroppingModel(ParseModelText(text));
      if (!check.Accepted) {
        std::fprintf(log_, "  Model refused: %s\n", check.Reason.c_str());
        return;
      }
      // The crop count is recorded only for an accepted model.
      cropCount_ = check.CropCount;
      std::fprintf(log_, "  Cropping-pattern model read: %d crops, %d periods.\n", *cropCount_, kPeriods);
    } catch (const ModelSyntaxError& e) {
      std::fprintf(log_, "  Syntax error, %s\n", e.what());
    }
  }

  void Go() {
    if (!cropCount_) {
      std::fprintf(log_, "  No model to solve; nothing written.\n");
      return;
    }
    const int n = *cropCount_;
    // No slot of the caller's array is touched unless every offset fits this crop count.
    if (slot1_ == nullptr || !PointersMatch(n, pointerCount_, offsets_)) {
      std::fprintf(log_,
                   "  The pointers passed do not match the model's data layout for %d crops; "
                   "nothing read or written.\n",
                   n);
      return;
    }
    const CroppingSolution s = SolveCroppingLp(ReadInputs(n, slot1_, offsets_));
    std::fprintf(log_, "  Linear program over the crop areas: %d columns, %d rows, %d nonzeros.\n", s.Columns, s.Rows,
                 s.Nonzeros);
    std::fprintf(log_, "  Status: %d (%s)\n", s.Status, StatusName(s.Status));
    if (!s.Note.empty()) std::fprintf(log_, "  %s\n", s.Note.c_str());
    // Results are written only for these two statuses. Otherwise only the status slot changes, and
    // the caller's wr, h and x keep their contents.
    if (s.Status == kOptimal || s.Status == kFeasibleNotOptimal) {
      WriteOutputs(n, slot1_, offsets_, s.WR, s.H, s.X, s.Status);
      std::fprintf(log_, "  Objective value: %s\n  Total area h: %s\n", LogNumber(s.Objective).c_str(),
                   LogNumber(s.H).c_str());
      // Terse output drops only the per-crop lines; the objective and h are always logged.
      if (!terse_) {
        for (int i = 0; i < n; ++i)
          std::fprintf(log_, "  X(%d) = %s\n", i + 1, LogNumber(s.X[i]).c_str());
      }
    } else {
      WriteStatus(slot1_, offsets_, s.Status);
    }
  }

  std::FILE* log_;
  const int32_t* pointerCount_;
  double* slot1_;
  const int32_t* offsets_;
  bool terse_ = false;
  std::optional<int> cropCount_;
};

int RunScript(const char* script, const char* logFile, const int32_t* pointerCount, double* slot1,
              const int32_t* offsets) {
  // The script is checked before the log, so a missing or empty script returns kNoScript without
  // creating any file.
  if (script == nullptr) return kNoScript;
  const std::vector<ScriptCommand> commands = ParseScript(script);
  if (commands.empty()) return kNoScript;
  if (logFile == nullptr || *logFile == '\0') return kLogNotOpened;
  // The log is made anew: a file or link left under its name is replaced,
  // never written through.
  const int fd = CreateFreshFile(logFile, 0644);
  if (fd < 0) return kLogNotOpened;
  // Once fdopen succeeds the stream owns fd and fclose closes it. fd is closed by hand only when
  // fdopen fails.
  File log(::fdopen(fd, "w"));
  if (!log) {
    ::close(fd);
    return kLogNotOpened;
  }
  std::fprintf(log.get(), "Cropping-pattern solver (linear program over GLPK)\n");
  // The Session is a temporary, and the log is flushed and closed when `log` goes out of scope.
  Session(log.get(), pointerCount, slot1, offsets).Run(commands);
  return kScriptRun;
}

}  // namespace

}  // namespace lingo

extern "C" int LGVBSCRIPT(const char* script, const char* logFile, const int32_t* pointerCount, double* slot1,
                          const int32_t* offsets, int32_t* errorCode) {
  int code;
  try {
    code = lingo::RunScript(script, logFile, pointerCount, slot1, offsets);
  } catch (const std::bad_alloc&) {
    // Running out of memory, even partway through a solve, is the only failure the caller can tell
    // apart by its code.
    code = lingo::kOutOfMemory;
  } catch (...) {
    // No exception may cross the C boundary. Outputs are written in one
    // step after a solve, so the caller's preset status still says failure.
    code = lingo::kScriptRun;
  }
  // errorCode may be null; the return value carries the same code.
  if (errorCode != nullptr) *errorCode = code;
  return code;
}
