#pragma once
// What the main menu asks of a computing window (irrigation, cropping
// pattern, optimal pattern) before each modal showing: its mode and its
// heading. The window itself locks or opens the controls the mode decides.

#include <cstdint>
#include <string>

class TComputingWindow {
 public:
  virtual ~TComputingWindow() = default;
  // NetMode 1: net requirement, 0: planning. Heading: the mode heading in
  // the IPT glyph code (font IPT.Titr); empty for a window whose heading is
  // fixed.
  virtual void SetComputingMode(uint8_t NetMode, const std::string& Heading) = 0;
};
