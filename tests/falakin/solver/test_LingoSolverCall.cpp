// The solve against a recording stand-in for the solver library: it keeps
// what the program passes and answers with whatever status and error code
// a test asks for, so every message choice can be reached.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "SolverWorkDir.h"
#include "falakin/solver/LingoSolver.h"
#include "persian/text/FontMapping.h"
#include "platform/lingo/lingodll.h"

namespace {

// What LGVBSCRIPT below writes back: H, X and Status go into their pointer slots, and ErrorCode is
// both stored and returned.
struct Answer {
  bool Write = true;  // false: the call returns without writing anything
  double Status = 0;
  double H = 0;
  std::vector<double> X;
  int32_t ErrorCode = 0;
};

// What LGVBSCRIPT below captured from its last call, including the model file as it stood during
// the call.
struct Seen {
  std::string Script, LogPath, ModelText;
  int32_t PointerCount = 0;
  std::array<int32_t, 9> Offsets{};
  std::vector<double> Data;  // slots 1 .. 40n+76
  double StatusBefore = 0;
};

// Shared by the tests and the LGVBSCRIPT defined here; SetUp resets both before each test.
Answer g_answer;
Seen g_seen;

}  // namespace

// Defining LGVBSCRIPT here lets it be linked in place of the library's entry point. It records
// every argument, writes a log file and answers from g_answer.
extern "C" int LGVBSCRIPT(const char* script, const char* logFile, const int32_t* pointerCount, double* slot1,
                          const int32_t* offsets, int32_t* errorCode) {
  g_seen.Script = script;
  g_seen.LogPath = logFile;
  g_seen.PointerCount = *pointerCount;
  std::copy(offsets, offsets + 9, g_seen.Offsets.begin());
  // slot1 points at slot 1, so slot s is slot1[s - 1]. The copy runs through the status slot,
  // offsets[8] values in all.
  g_seen.Data.assign(slot1, slot1 + offsets[8]);
  g_seen.StatusBefore = slot1[offsets[8] - 1];
  std::ifstream model(std::filesystem::current_path() / "FALAKIN.Lng", std::ios::binary);
  std::stringstream text;
  text << model.rdbuf();
  g_seen.ModelText = text.str();
  // Writes a log so the caller's cleanup has a file to delete.
  std::ofstream(logFile) << "log";
  if (g_answer.Write) {
    slot1[offsets[6] - 1] = g_answer.H;
    for (size_t i = 0; i < g_answer.X.size(); ++i)
      slot1[offsets[7] - 1 + i] = g_answer.X[i];
    slot1[offsets[8] - 1] = g_answer.Status;
  }
  *errorCode = g_answer.ErrorCode;
  return g_answer.ErrorCode;
}

namespace {

class SolveWithStandIn : public InTempWorkDir {
 protected:
  void SetUp() override {
    InTempWorkDir::SetUp();
    g_answer = Answer{};
    g_seen = Seen{};
  }
  // Three crops, inputs of no importance to the stand-in.
  bool Solve(double& h, TDoubles& X, std::string& message) {
    // Three crops: L and U carry their sums 0.3 and 3 at index 4. WN holds 36 * 3 + 1 entries with
    // WN[k] = k, so each packed slot shows its source index.
    const TDoubles price{0, 5, 6, 7}, L{0, 0.1, 0.1, 0.1, 0.3}, U{0, 1, 1, 1, 3};
    TDoubles WA(37, 0), WN(109, 0);
    for (int j = 1; j <= 36; ++j)
      WA[j] = 50 + j;
    for (int k = 1; k <= 108; ++k)
      WN[k] = k;
    return SolveCroppingModel(price, L, U, WA, WN, h, X, message);
  }
  static std::string Msg(double status, int32_t code) {
    std::string m;
    ChooseSolverMessage(status, code, m);
    return m;
  }
};

TEST_F(SolveWithStandIn, PassesScriptPathsPointersAndData) {
  double h = 0;
  TDoubles X;
  std::string message;
  g_answer.H = 12.5;
  g_answer.X = {0.2, 0.3, 0.5};
  ASSERT_TRUE(Solve(h, X, message));
  const std::string dir = std::filesystem::current_path().string();
  // Compared as a C string, so the NUL that BuildSolverScript appends does not show.
  EXPECT_EQ(g_seen.Script, "SET TERSEO 1\nTAKE " + dir + "/FALAKIN.Lng\nGO\nQUIT\n");
  EXPECT_EQ(g_seen.LogPath, dir + "/FALAKIN.Log");
  EXPECT_EQ(g_seen.PointerCount, 9);
  EXPECT_EQ(g_seen.Offsets, (std::array<int32_t, 9>{1, 4, 8, 12, 48, 156, 192, 193, 196}));
  ASSERT_EQ(g_seen.Data.size(), 196u);
  // Data[0] is slot 1, so slot 84, WN index 37, is at index 83 and holds 37.
  EXPECT_EQ(g_seen.Data[84 - 1], 37);  // WN of crop 2 in period 1
  EXPECT_NE(g_seen.ModelText.find("   CROPS /1..3/ : PRICE, X ,L,U;\r\n"), std::string::npos);
  EXPECT_EQ(h, 12.5);
  // X is 1-based: slot 0 is 0, followed by the three values written into the X slots.
  EXPECT_EQ(X, (TDoubles{0, 0.2, 0.3, 0.5}));
  EXPECT_TRUE(message.empty());
  EXPECT_FALSE(WorkFilesLeft());
}

// A call that writes nothing must not read as a solved model with area 0.
TEST_F(SolveWithStandIn, CallThatWritesNothingIsAFailure) {
  g_answer.Write = false;
  double h = -1;
  TDoubles X;
  std::string message;
  EXPECT_FALSE(Solve(h, X, message));
  // The solve presets the status slot to a positive value before the call. An untouched slot
  // therefore reads as a failure with status 3's message, not as a solution.
  EXPECT_GT(g_seen.StatusBefore, 0);
  EXPECT_EQ(message, Msg(3, 0));
  EXPECT_FALSE(WorkFilesLeft());
}

// An expected message is named by the inputs that give it: a positive SameAsCode selects the error
// message for that code, otherwise the status message for SameAsStatus.
struct MessageCase {
  const char* Name;
  double Status;
  int32_t ErrorCode;
  bool Success;
  double SameAsStatus;  // expected message: that of (status, 0) ...
  int32_t SameAsCode;   // ... or of (0, code); -1 / 0 when not used
};

// Lets gtest print a case by its Name.
void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.Name; }

class MessageChoice : public SolveWithStandIn, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageChoice, ThroughTheCall) {
  const MessageCase& c = GetParam();
  g_answer.Status = c.Status;
  g_answer.ErrorCode = c.ErrorCode;
  // One X value per crop, so a successful answer fills all three crops.
  g_answer.X = {1, 0, 0};
  double h = 0;
  TDoubles X;
  std::string message = "caller's";
  EXPECT_EQ(Solve(h, X, message), c.Success);
  if (c.Success) {
    EXPECT_EQ(message, "caller's");
  } else if (c.SameAsCode > 0) {
    EXPECT_EQ(message, Msg(0, c.SameAsCode));
  } else {
    EXPECT_EQ(message, Msg(c.SameAsStatus, 0));
  }
  EXPECT_FALSE(WorkFilesLeft());
}

// Status -1 still counts as solved. Any non-zero error code decides the message over the status,
// even a status of 5 with code 4. A fractional status is rounded half to even, so 2.5 gives status
// 2's message and 3.5 gives status 4's.
INSTANTIATE_TEST_SUITE_P(Cases, MessageChoice,
                         ::testing::Values(MessageCase{"Solved", 0, 0, true, 0, 0},
                                           MessageCase{"NegativeStatusSolved", -1, 0, true, 0, 0},
                                           MessageCase{"InfeasibleStatus", 1, 0, false, 1, 0},
                                           MessageCase{"ErrorCodeReplacesStatus", 2, 3, false, 0, 3},
                                           MessageCase{"ErrorCodeWithStatusZero", 0, 2, false, 0, 2},
                                           MessageCase{"StatusRoundsHalfToEvenDown", 2.5, 0, false, 2, 0},
                                           MessageCase{"StatusRoundsHalfToEvenUp", 3.5, 0, false, 4, 0},
                                           MessageCase{"ErrorCodeFourHasItsOwn", 5, 4, false, 0, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The four status and four error messages are each their own, and a
// failure with neither gets a general message that names the status.
TEST(ChooseSolverMessage, EveryFailureHasAMessage) {
  std::vector<std::string> seen;
  // Statuses 1 to 4 and error codes 1 to 4 each return false and produce eight messages, all
  // distinct and non-empty.
  for (int k = 1; k <= 4; ++k) {
    std::string s, e;
    EXPECT_FALSE(ChooseSolverMessage(k, 0, s));
    EXPECT_FALSE(ChooseSolverMessage(0, k, e));
    seen.push_back(s);
    seen.push_back(e);
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_FALSE(seen[i].empty());
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  }
  // Status 5, status 0.4 and code 7 have no message of their own. The general message must show
  // the number in the written form given in each tuple.
  for (const auto& [status, code, shown] :
       {std::tuple{5.0, 0, "۵"}, std::tuple{0.4, 0, "۰/۴"}, std::tuple{0.0, 7, "۷"}}) {
    std::string m;
    EXPECT_FALSE(ChooseSolverMessage(status, code, m));
    EXPECT_FALSE(m.empty());
    EXPECT_NE(LogicalText(m, TextCode::BsFarsi).find(shown), std::string::npos) << LogicalText(m, TextCode::BsFarsi);
  }
}

}  // namespace
