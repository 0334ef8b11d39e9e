#pragma once
// The standard message box of the program, titled with its name. It carries the start-up failures
// and the messages of errors that no window catches: Latin texts, and Persian (Unicode, laid out
// right to left) where another program holds the Data folder.

#include <QString>
#include <functional>

void ShowPlainMessage(const QString& text);

// Tests read the message here instead of answering a modal box. Returns the
// sink that was installed before; an empty sink restores the real box.
using TPlainMessageSink = std::function<void(const QString&)>;
TPlainMessageSink SetPlainMessageSink(TPlainMessageSink sink);
