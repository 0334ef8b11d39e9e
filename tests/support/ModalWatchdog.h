#pragma once
// A modal window that the code under test opens and nothing answers would
// keep a window test in that window's loop for ever. Every window test
// program carries this watchdog from the moment its application starts: when
// a modal window has sat idle, waiting for a person, for the patience below,
// the test fails with the window's name and text and the window is closed,
// so the test runs on to its end.
//
// Only idle waiting counts: a window answered from a timer, or one whose
// answer takes long (a nested window, a print), is never taken.

#include <chrono>

namespace modal_watchdog {

std::chrono::milliseconds Patience();

// A different patience while it lives, for the watchdog's own tests.
class TScopedPatience {
 public:
  explicit TScopedPatience(std::chrono::milliseconds patience);
  ~TScopedPatience();
  TScopedPatience(const TScopedPatience&) = delete;
  TScopedPatience& operator=(const TScopedPatience&) = delete;

 private:
  std::chrono::milliseconds old_;
};

}  // namespace modal_watchdog
