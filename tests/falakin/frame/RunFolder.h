#pragma once
// A run folder as FALAKIN expects its current directory: Fonts with the six
// font files and, when asked, a Data folder.

#include <QString>
#include <QTemporaryDir>

class TRunFolder {
public:
    enum class TData { None, Empty, Demo };
    explicit TRunFolder(bool withFonts = true, TData data = TData::None);

    QString Path() const { return FDir.path(); }
    QString FontFile(const char* name) const { return Path() + "/Fonts/" + name; }
    // Whether a Data folder could be made by the data layer of this build.
    static bool CanMakeData();

private:
    QTemporaryDir FDir;
};
