#include "RunFolder.h"

#include <QProcess>
#include <gtest/gtest.h>

#if __has_include("falakin/data/FalakinDataFolder.h")
#include "falakin/data/FalakinDataFolder.h"
#define FRAME_TESTS_HAVE_DATA 1
#endif

TRunFolder::TRunFolder(bool withFonts, TData data)
{
    if (withFonts) {
        const int rc = QProcess::execute(QStringLiteral(FALAKIN_SOURCE_DIR "/scripts/install-fonts.sh"),
                                         {QStringLiteral("falakin"), Path() + QStringLiteral("/Fonts")});
        EXPECT_EQ(rc, 0) << "install-fonts.sh failed";
    }
#ifdef FRAME_TESTS_HAVE_DATA
    if (data != TData::None)
        CreateFalakinDataFolder(Path().toStdString(), data == TData::Demo);
#else
    (void)data;
#endif
}

bool TRunFolder::CanMakeData()
{
#ifdef FRAME_TESTS_HAVE_DATA
    return true;
#else
    return false;
#endif
}
