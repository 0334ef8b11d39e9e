// The window tests run in one application with the program's fonts
// registered, the message box and the station chooser created once, as at
// start-up.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setLayoutDirection(Qt::RightToLeft);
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
