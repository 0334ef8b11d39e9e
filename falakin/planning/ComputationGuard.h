#pragma once
// The one place a computing window's OK button runs its computation: every
// failure ends here as the window's Persian message, nothing half-done is
// shown, and the busy cursor is always taken away again.
//
//   RunComputation(this, ErrorText, [&] { ...compute, fill, then exec()... });
//
// - EPersianInput (a check of the window's own, with our wording): its text,
//   and the focus goes to the edit it names;
// - EWaterInput from the engine: the window's input message naming the
//   field, and the focus goes to that field when the window has it;
// - ESalinityLimit: the message asking for more leaching, and the focus goes
//   to the leaching percentage;
// - EFolderBusy (another program held the Data folder past the wait): that
//   it is saving, to try again;
// - ETableReplaced (a table's file replaced by one that is no table of
//   ours): that, and to put the right file back;
// - anything else: the window's message (`ErrorText`, BSFarsiFont).

#include <functional>
#include <string>

#include "falakin/water/WaterErrors.h"

class QWidget;

// A value the window itself refused before computing. what() is the Persian
// message (BSFarsiFont glyph code); Field names the control.
struct EPersianInput : EWaterInput {
  using EWaterInput::EWaterInput;
};

// The message for ESalinityLimit (BSFarsiFont).
std::string SalinityLimitMessage();
// The message for an engine input error of `field` (BSFarsiFont): names the
// field in Persian where we know it, else says the input is not usable.
std::string WaterInputMessage(const std::string& field);

// Runs `compute` under the busy cursor. Returns true when it ran through;
// on failure the message has been shown and false comes back.
bool RunComputation(QWidget* window, const std::string& errorText, const std::function<void()>& compute);
