#pragma once
// The call of the cropping-pattern solver: the model text, the command
// script, the data array and its nine pointers, and the reading of the
// answer. No state survives a call.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// 1-based vectors: element 0 is not used and is zero.
using TDoubles = std::vector<double>;

// The model file could not be created or written.
struct EInOutError : std::runtime_error {
  EInOutError(const std::string& what, int errorCode) : std::runtime_error(what), ErrorCode(errorCode) {}
  int ErrorCode;
};

// The current directory, where both work files live.
std::string SolverWorkDir();

// Writes the cropping model for n crops to FALAKIN.Lng in the work
// directory: 23 lines, each ended by CR LF. Throws EInOutError.
void WriteModelFile(int n);

// "SET TERSEO 1", "TAKE <model path>", "GO", "QUIT", each ended by LF, and
// one NUL as the last character of the text.
std::string BuildSolverScript();

// FALAKIN.Log in the work directory.
std::string SolverLogPath();

// Removes FALAKIN.Lng and then FALAKIN.Log where they exist.
void DeleteSolverFiles();

// Start slots of the nine pointer blocks for n crops.
std::array<int32_t, 9> FillPointerOffsets(int n);

// The data array of 40n + 77 reals (n = highest index of PRICE). Throws
// std::invalid_argument when a vector is shorter than the layout needs.
TDoubles PackSolverData(const TDoubles& PRICE, const TDoubles& L, const TDoubles& U, const TDoubles& WA,
                        const TDoubles& WN);

// Steps 6 and 7 of a solve: true when status <= 0 and errorCode <= 0;
// otherwise false with Message set to the Persian message (BSFarsiFont glyph
// code) of the status, replaced by that of the error code when it has one,
// and a general message naming both when neither has one.
bool ChooseSolverMessage(double status, int32_t errorCode, std::string& Message);

// Solves the cropping model once. On success returns true, fills h and X
// (n+1 elements, X[0] = 0) and leaves Message untouched; on failure returns
// false with the Persian message (BSFarsiFont glyph code) for the caller to
// show. Never throws for a solve that fails, nor leaves a work file behind.
bool SolveCroppingModel(const TDoubles& PRICE, const TDoubles& L, const TDoubles& U, const TDoubles& WA,
                        const TDoubles& WN, double& h, TDoubles& X, std::string& Message);
