#pragma once
// Work run in a child process that is killed, as kill -9 kills it, just
// before its n-th change to the file system: a write, a cut, a sync, a link,
// a rename or a removal. Run with n = 1, 2, ... until it finishes, it leaves
// the files as a kill at each step of the work would. The test program that
// uses it links KilledAtStep.cpp, which stands in for those calls of the
// system's library in the whole program; they count only in the child.

#include <functional>

// True when the child was killed before its step-th change; false when the
// work finished in fewer steps. Work that throws fails the test.
bool RunKilledAtStep(int step, const std::function<void()>& work);
