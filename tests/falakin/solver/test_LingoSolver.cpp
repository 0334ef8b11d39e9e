/*
 * Tests the steps of SolveCroppingModel and the whole call through the solver library.
 * FillPointerOffsets gives the 1-based slot where each of the nine @POINTER entries starts.
 * PackSolverData lays the inputs into one vector in that order, leaving the output slots zero.
 * WriteModelFile and BuildSolverScript produce the model text and the TAKE script in the current
 * directory. The solve writes both work files, calls the library, picks a message with
 * ChooseSolverMessage on failure and deletes the work files either way.
 */
#include "falakin/solver/LingoSolver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SolverWorkDir.h"
#include "platform/lingo/lingodll.h"

namespace {

// Inputs as the optimal-pattern window builds them: 1-based, the share
// vectors carrying their sum at n+1.
struct Inputs {
  // Index 0 of each vector is unused. L and U also hold their sum at index n+1, WA has 36 periods
  // and WN has 36 periods per crop, laid out crop by crop.
  TDoubles PRICE, L, U, WA, WN;
};

Inputs MakeInputs(const std::vector<double>& price, const std::vector<double>& lower,
                  const std::vector<double>& upper) {
  const size_t n = price.size();
  Inputs in;
  // Each vector is seeded with the unused slot 0 before the 1-based values are pushed.
  in.PRICE.assign(1, 0);
  in.L.assign(1, 0);
  in.U.assign(1, 0);
  double sl = 0, su = 0;
  for (size_t i = 0; i < n; ++i) {
    in.PRICE.push_back(price[i]);
    in.L.push_back(lower[i]);
    in.U.push_back(upper[i]);
    sl += lower[i];
    su += upper[i];
  }
  in.L.push_back(sl);
  in.U.push_back(su);
  in.WA.assign(37, 0);
  // WN gets 36 * n + 1 entries: slot 0, then periods 1 to 36 of crop 1, then of crop 2, and so on.
  in.WN.assign(36 * n + 1, 0);
  return in;
}

// Each input slot gets a value that names it: PRICE 100+i, L 200+i, U 300+i,
// WA 400+j, WN 1000+k.
Inputs NamedInputs(int n) {
  Inputs in = MakeInputs(std::vector<double>(n), std::vector<double>(n), std::vector<double>(n));
  for (int i = 1; i <= n; ++i) {
    in.PRICE[i] = 100 + i;
    in.L[i] = 200 + i;
    in.U[i] = 300 + i;
  }
  in.L[n + 1] = -1;  // the caller's sums are not copied; the array gets its own
  in.U[n + 1] = -1;
  for (int j = 1; j <= 36; ++j)
    in.WA[j] = 400 + j;
  for (int k = 1; k <= 36 * n; ++k)
    in.WN[k] = 1000 + k;
  return in;
}

}  // namespace

// Offsets follow the @POINTER order PRICE, L, U, WA, WN, WR, h, X, status. For n crops they are 1,
// n+1, 2n+2, 3n+3, 3n+39, 39n+39, 39n+75, 39n+76 and 40n+76. L and U take n+1 slots each because
// of their sums; for n=3 that gives 1, 4, 8, 12, 48, 156, 192, 193, 196.
TEST(FillPointerOffsets, OneAndThreeCrops) {
  EXPECT_EQ(FillPointerOffsets(1), (std::array<int32_t, 9>{1, 2, 4, 6, 42, 78, 114, 115, 116}));
  EXPECT_EQ(FillPointerOffsets(3), (std::array<int32_t, 9>{1, 4, 8, 12, 48, 156, 192, 193, 196}));
}

TEST(PackSolverData, OneCropLayout) {
  const Inputs in = NamedInputs(1);
  const TDoubles d = PackSolverData(in.PRICE, in.L, in.U, in.WA, in.WN);
  // 40n+77 entries: the unused index 0 plus slots 1 to 116 when n is 1.
  ASSERT_EQ(d.size(), 117u);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 101);
  EXPECT_EQ(d[2], 201);
  EXPECT_EQ(d[3], 201);  // sum of L
  EXPECT_EQ(d[4], 301);
  EXPECT_EQ(d[5], 301);  // sum of U
  for (int j = 1; j <= 36; ++j)
    EXPECT_EQ(d[5 + j], 400 + j);
  for (int k = 1; k <= 36; ++k)
    EXPECT_EQ(d[41 + k], 1000 + k);
  for (int s = 78; s <= 116; ++s)
    EXPECT_EQ(d[s], 0) << "output slot " << s;
}

TEST(PackSolverData, ThreeCropLayout) {
  const Inputs in = NamedInputs(3);
  const TDoubles d = PackSolverData(in.PRICE, in.L, in.U, in.WA, in.WN);
  ASSERT_EQ(d.size(), 197u);
  EXPECT_EQ((std::vector<double>(d.begin() + 1, d.begin() + 4)), (std::vector<double>{101, 102, 103}));
  EXPECT_EQ((std::vector<double>(d.begin() + 4, d.begin() + 7)), (std::vector<double>{201, 202, 203}));
  // 201 + 202 + 203 = 606 and 301 + 302 + 303 = 906, computed afresh although index 4 of the input
  // held -1.
  EXPECT_EQ(d[7], 606);
  EXPECT_EQ((std::vector<double>(d.begin() + 8, d.begin() + 11)), (std::vector<double>{301, 302, 303}));
  EXPECT_EQ(d[11], 906);
  EXPECT_EQ(d[12], 401);
  EXPECT_EQ(d[47], 436);
  EXPECT_EQ(d[48], 1001);
  EXPECT_EQ(d[84], 1000 + 37);  // crop 2, period 1
  // WN starts at slot 48, so WN index k lands at slot 47 + k; 155 - 47 = 108, the last period of
  // crop 3.
  EXPECT_EQ(d[155], 1000 + 108);
  // WR, h, X and the status slot, from 156 through 196, start at zero.
  for (int s = 156; s <= 196; ++s)
    EXPECT_EQ(d[s], 0) << "output slot " << s;
}

TEST(PackSolverData, ShortVectorsRefused) {
  const Inputs in = NamedInputs(2);
  TDoubles shortWN(in.WN.begin(), in.WN.end() - 1);
  TDoubles shortWA(in.WA.begin(), in.WA.end() - 1);
  // shortL keeps slot 0 and one crop where four entries are needed. The last call's PRICE holds
  // only slot 0, giving no crops.
  TDoubles shortL(in.L.begin(), in.L.begin() + 2);
  EXPECT_THROW(PackSolverData(in.PRICE, in.L, in.U, in.WA, shortWN), std::invalid_argument);
  EXPECT_THROW(PackSolverData(in.PRICE, in.L, in.U, shortWA, in.WN), std::invalid_argument);
  EXPECT_THROW(PackSolverData(in.PRICE, shortL, in.U, in.WA, in.WN), std::invalid_argument);
  EXPECT_THROW(PackSolverData(TDoubles{0}, in.L, in.U, in.WA, in.WN), std::invalid_argument);
}

class SolverFiles : public InTempWorkDir {};

TEST_F(SolverFiles, ModelFileByteForByte) {
  WriteModelFile(3);
  EXPECT_EQ(ReadFile(dir_ / "FALAKIN.Lng"),
            "MODEL:\r\n"
            "SETS:\r\n"
            "   CROPS /1..3/ : PRICE, X ,L,U;\r\n"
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
            "END\r\n");
}

TEST_F(SolverFiles, CropLineForOtherCounts) {
  for (const auto& [n, line] :
       {std::pair{1, "   CROPS /1..1/ : PRICE, X ,L,U;\r\n"}, std::pair{12, "   CROPS /1..12/ : PRICE, X ,L,U;\r\n"}}) {
    WriteModelFile(n);  // overwrites the earlier one
    const std::string text = ReadFile(dir_ / "FALAKIN.Lng");
    // "MODEL:\r\n" and "SETS:\r\n" take 8 + 7 = 15 characters, so the CROPS line starts at offset
    // 15. The line count stays 23 whatever n is.
    EXPECT_EQ(text.substr(15, std::string(line).size()), line);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 23);
  }
}

TEST_F(SolverFiles, ModelFileThatCannotBeCreated) {
  // A directory in the model file's place cannot be opened for writing.
  std::filesystem::create_directory(dir_ / "FALAKIN.Lng");
  EXPECT_THROW(WriteModelFile(2), EInOutError);
}

TEST_F(SolverFiles, ScriptAndLogPath) {
  const std::string dir = std::filesystem::current_path().string();
  EXPECT_EQ(SolverWorkDir(), dir);
  // The script returned here ends with an explicit NUL character beyond the string's own
  // terminator.
  EXPECT_EQ(BuildSolverScript(), std::string("SET TERSEO 1\nTAKE " + dir + "/FALAKIN.Lng\nGO\nQUIT\n") + '\0');
  EXPECT_EQ(SolverLogPath(), dir + "/FALAKIN.Log");
}

TEST_F(SolverFiles, DeleteRemovesWhatExists) {
  WriteModelFile(1);
  std::ofstream(dir_ / "FALAKIN.Log") << "log";
  DeleteSolverFiles();
  EXPECT_FALSE(WorkFilesLeft());
  DeleteSolverFiles();  // nothing there: no error
  // A directory under the log's name must survive the delete.
  std::filesystem::create_directory(dir_ / "FALAKIN.Log");
  DeleteSolverFiles();  // a directory of that name is not ours to remove
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "FALAKIN.Log"));
}

class SolveCroppingModelTest : public InTempWorkDir {
 protected:
  // One crop that earns 10 and needs no water: whether it solves turns
  // on the work files alone.
  static bool SolveOneCrop(std::string& message) {
    // Water need is zero in every period, so only failures around the work files can keep this
    // from solving.
    Inputs in = MakeInputs({10}, {0}, {1});
    double h = -1;
    TDoubles X;
    return SolveCroppingModel(in.PRICE, in.L, in.U, in.WA, in.WN, h, X, message);
  }
};

// The two-crop model solved by hand in the library's tests, now through the
// whole call: h = 100/1.2, X = (0.2, 0.8).
TEST_F(SolveCroppingModelTest, SolvesThroughTheLibrary) {
  // WN[1] is crop 1 and WN[37] is crop 2 in period 1. With x1 + x2 = 1, h = 100 / (1 + x1) and the
  // objective is 100 * (60 + 40 * x1) / (1 + x1), which falls as x1 grows. So x1 sits at its lower
  // bound 0.2, x2 = 0.8 and h = 100 / 1.2.
  Inputs in = MakeInputs({100, 60}, {0.2, 0.2}, {0.8, 0.8});
  in.WA[1] = 100;
  in.WN[1] = 2;
  in.WN[37] = 1;
  double h = -1;
  TDoubles X;
  std::string message = "kept";
  ASSERT_TRUE(SolveCroppingModel(in.PRICE, in.L, in.U, in.WA, in.WN, h, X, message));
  // On success the caller's message is left as it was.
  EXPECT_EQ(message, "kept");
  EXPECT_NEAR(h, 100 / 1.2, 1e-7);
  ASSERT_EQ(X.size(), 3u);
  // X comes back 1-based, with slot 0 set to 0.
  EXPECT_EQ(X[0], 0);
  EXPECT_NEAR(X[1], 0.2, 1e-9);
  EXPECT_NEAR(X[2], 0.8, 1e-9);
  EXPECT_FALSE(WorkFilesLeft());
}

TEST_F(SolveCroppingModelTest, InfeasibleGivesItsStatusMessage) {
  // The lower bounds add to 1.1 while the shares must add to 1, so the library reports status 1.
  Inputs in = MakeInputs({10, 20}, {0.7, 0.4}, {1, 1});
  for (int k = 1; k <= 72; ++k)
    in.WN[k] = 1;
  double h = -1;
  TDoubles X;
  std::string message, expected;
  EXPECT_FALSE(SolveCroppingModel(in.PRICE, in.L, in.U, in.WA, in.WN, h, X, message));
  ChooseSolverMessage(1, 0, expected);
  EXPECT_EQ(message, expected);
  EXPECT_FALSE(WorkFilesLeft());
}

// The log file cannot be opened: the library answers with error code 3,
// whose message replaces the preset status's.
TEST_F(SolveCroppingModelTest, LogFileThatCannotBeOpened) {
  std::filesystem::create_directory(dir_ / "FALAKIN.Log");
  std::string message, expected;
  EXPECT_FALSE(SolveOneCrop(message));
  ChooseSolverMessage(0, 3, expected);
  EXPECT_EQ(message, expected);
  // The model file written before the call is deleted even on this failure.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "FALAKIN.Lng"));
}

TEST_F(SolveCroppingModelTest, ModelFileThatCannotBeWrittenIsAFailure) {
  std::filesystem::create_directory(dir_ / "FALAKIN.Lng");
  std::string message;
  EXPECT_FALSE(SolveOneCrop(message));
  // The message must differ from each of the four status messages; nothing was solved, so no
  // status applies.
  EXPECT_FALSE(message.empty());
  std::string other;
  for (int s = 1; s <= 4; ++s) {
    ChooseSolverMessage(s, 0, other);
    EXPECT_NE(message, other);
  }
  // No log file exists, showing the library was never called.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "FALAKIN.Log"));
}

// A line break in the work directory would split the TAKE line into two
// commands; the solve is refused before anything is written.
TEST_F(SolveCroppingModelTest, WorkDirWithLineBreakRefused) {
  const auto odd = dir_ / "a\nQUIT";
  std::filesystem::create_directory(odd);
  std::filesystem::current_path(odd);
  std::string message;
  EXPECT_FALSE(SolveOneCrop(message));
  EXPECT_FALSE(message.empty());
  // The directory stays empty: neither work file was created.
  EXPECT_TRUE(std::filesystem::is_empty(odd));
}

// Work files planted beforehand as links to files elsewhere: the solve
// makes its own files and the link targets keep what they held.
TEST_F(SolveCroppingModelTest, WorkFilesPlantedAsLinksAreNotFollowed) {
  TempFolder outside("outside");
  const std::string model = outside / "model-target", log = outside / "log-target";
  std::ofstream(model) << "keep model";
  std::ofstream(log) << "keep log";
  std::filesystem::create_symlink(model, dir_ / "FALAKIN.Lng");
  std::filesystem::create_symlink(log, dir_ / "FALAKIN.Log");
  Inputs in = MakeInputs({100, 60}, {0.2, 0.2}, {0.8, 0.8});
  in.WA[1] = 100;
  in.WN[1] = 2;
  in.WN[37] = 1;
  double h = -1;
  TDoubles X;
  std::string message;
  EXPECT_TRUE(SolveCroppingModel(in.PRICE, in.L, in.U, in.WA, in.WN, h, X, message));
  EXPECT_NEAR(h, 100 / 1.2, 1e-7);
  EXPECT_EQ(ReadFile(model), "keep model");
  EXPECT_EQ(ReadFile(log), "keep log");
  EXPECT_FALSE(WorkFilesLeft());
}

// A FIFO named as the model file is not waited on: the library refuses it.
TEST_F(SolveCroppingModelTest, ModelFileThatIsAFifoIsRefusedWithoutBlocking) {
  const std::string fifo = (dir_ / "other.Lng").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Calls the library directly with a script whose TAKE names the FIFO.
  const std::string script = "SET TERSEO 1\nTAKE " + fifo + "\nGO\nQUIT\n";
  std::vector<double> slots(200, 0);
  const std::array<int32_t, 9> offsets = FillPointerOffsets(1);
  const int32_t count = 9;
  int32_t error = 0;
  // The status slot is preset to 3 so a call that solves nothing leaves it there.
  slots[offsets[8] - 1] = 3;
  LGVBSCRIPT(script.c_str(), (dir_ / "FALAKIN.Log").c_str(), &count, slots.data(), offsets.data(), &error);
  EXPECT_EQ(slots[offsets[8] - 1], 3) << "nothing solved";
  EXPECT_NE(ReadFile(dir_ / "FALAKIN.Log").find("not a regular file"), std::string::npos);
}

TEST_F(SolveCroppingModelTest, ShortInputIsAFailureNotACrash) {
  Inputs in = MakeInputs({10, 20}, {0, 0}, {1, 1});
  // 40 entries where two crops need 73, so the packing refuses and the solve returns false with a
  // message.
  in.WN.resize(40);
  double h = -1;
  TDoubles X;
  std::string message;
  EXPECT_FALSE(SolveCroppingModel(in.PRICE, in.L, in.U, in.WA, in.WN, h, X, message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(WorkFilesLeft());
}
