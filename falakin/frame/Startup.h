#pragma once
// FALAKIN's start-up, in steps that tests run one by one.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QApplication;

// The six font files, registered in this order from <current dir>/Fonts.
QStringList FalakinFontFiles(const QString& currentDir);

// Registers the files in order and stops at the first that is missing or
// cannot be loaded; returns its full path, or an empty string when all six
// are registered (then the families the windows name resolve to them).
// `registered`, when given, receives the files registered.
QString RegisterFalakinFonts(const QString& currentDir, QStringList* registered = nullptr);

// What the user is told where the report tables' private folder could be
// made in none of the places tried: the places, one a line.
QString ReportFolderFailureText(const std::vector<std::string>& tried);

// Runs the start-up in the current directory: fonts, splash, the windows
// and data modules in their order, splash freed. Returns false when the
// program must end; the plain message has been shown then.
bool StartFalakin();

// The whole entry: start-up in the current directory, the message loop, and
// the windows and data modules freed at the end. Returns the exit code.
int RunFalakin(QApplication& app);
