#pragma once
// What the cropping-pattern window tests share: the program's fonts and
// message box, a demo Data folder with its data module positioned on a
// plain, and a person's actions on controls found by their object names.

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"
#include "falakin/reference/ReferenceUi.h"
#include "tests/falakin/reference/ReferenceGui.h"

// The window tests' main: one application with the program's fonts and the
// message box, as at start-up.
inline int RunWindowTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app.setLayoutDirection(Qt::RightToLeft);
  QTemporaryDir fonts;
  const QString script = QStringLiteral(FALAKIN_SOURCE_DIR "/scripts/install-fonts.sh");
  if (std::system((script + " falakin " + fonts.path() + "/Fonts >/dev/null").toLocal8Bit().constData()) == 0)
    RegisterFalakinFonts(fonts.path());
  fmShowMyMessage = new TfmShowMyMessage;
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  delete fmShowMyMessage;
  fmShowMyMessage = nullptr;
  return rc;
}

// Puts the data module on a demo plain, as loading it in a window does.
inline void PositionOnPlain(TfmDataModule& dm, const char* province, const char* plain) {
  dm.tbOstan.FindKey({Variant(PersianSortKey(Fa(province)))});
  dm.tbDasht.Locate("Name", Variant(Fa(plain)));
}

// The modal window a person works in is the active one, so a click moves the
// focus (and a spin edit holds its value to its bounds on leaving).
inline void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QCoreApplication::processEvents();
}
