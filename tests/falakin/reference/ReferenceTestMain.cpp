// The window tests run in the program's own application object (its report
// of errors no window catches included), with the program's fonts
// registered, the message box and the station chooser created once, as at
// start-up.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "falakin/frame/FalakinApplication.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TFalakinApplication app(argc, argv);
  QTemporaryDir fonts;
  const QString script = QStringLiteral(FALAKIN_SOURCE_DIR "/scripts/install-fonts.sh");
  if (std::system((script + " falakin " + fonts.path() + "/Fonts").toLocal8Bit().constData()) == 0)
    RegisterFalakinFonts(fonts.path());
  fmShowMyMessage = new TfmShowMyMessage;
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  delete fmShowMyMessage;
  fmShowMyMessage = nullptr;
  return rc;
}
