#pragma once
// The callable solver library: one entry point that runs a command script.
//
//   script        the commands, one per line ended by LF, NUL-terminated:
//                 SET TERSEO <n>, TAKE <model file path>, GO, QUIT
//   logFile       NUL-terminated path of the file that receives the solver's
//                 output
//   pointerCount  number of entries in offsets; must be 9
//   slot1         the first real of the caller's data array
//   offsets       pointer k addresses slot1[offsets[k-1] - 1]
//   errorCode     receives 0 when the script was run, 1 when no script was
//                 given, 2 when memory ran out, 3 when the log file could not
//                 be opened
//
// The model's @POINTER(k) refers to pointer k. The return value is the error
// code as well.

#include <cstdint>

#if defined(_WIN32)
#define LINGODLL_EXPORT __declspec(dllexport)
#else
#define LINGODLL_EXPORT __attribute__((visibility("default")))
#endif

extern "C" LINGODLL_EXPORT int LGVBSCRIPT(const char* script, const char* logFile, const int32_t* pointerCount,
                                          double* slot1, const int32_t* offsets, int32_t* errorCode);
