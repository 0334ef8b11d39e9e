#pragma once
// ZEHKAN's start-up, in steps that tests run one by one.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QApplication;

namespace zehkan {

// Takes the per-user lock that one running ZEHKAN holds until it ends; false
// when another ZEHKAN of this user runs. A lock left by a process that died
// is taken over.
bool AcquireOneCopyMutex();

// The five font files, registered in this order from <current dir>/Fonts.
QStringList ZehkanFontFiles(const QString& currentDir);

// Registers the files in order and stops at the first that is missing or
// cannot be loaded; returns its full path, or an empty string when all five
// are registered. `registered`, when given, receives the files registered.
QString RegisterZehkanFonts(const QString& currentDir, QStringList* registered = nullptr);

// How long the splash stays up before the windows are made.
inline constexpr std::chrono::milliseconds SplashTime{4000};

// Keeps the splash on the screen for the given time. Tests put their own in
// place to see what is asked without waiting; returns the one replaced, and
// an empty one restores the real wait.
using TSplashWait = std::function<void(std::chrono::milliseconds)>;
TSplashWait SetSplashWait(TSplashWait wait);
// The real wait: the splash is painted and the time passes without input.
void WaitWithSplash(std::chrono::milliseconds time);

// Runs the start-up in the current directory: fonts, splash, the main
// window, the data module, the report form and the about window in that
// order, splash freed. Returns false when the program must end; its plain
// message has been shown then.
bool StartZehkan();
void FreeZehkanForms();

// The whole entry: single instance, start-up, the message loop, the objects
// freed at the end. Returns the exit code.
int RunZehkan(QApplication& app);

}  // namespace zehkan
