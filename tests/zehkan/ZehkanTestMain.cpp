// ZEHKAN's window tests run inside its own application object, with the
// Persian fonts registered and a runtime folder of their own, so the lock of
// one running copy is never a real user's.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "tests/platform/report/ReportTestSupport.h"
#include "zehkan/ZehkanApplication.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  zehkan::TZehkanApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  SetUpTestFonts();
  return RUN_ALL_TESTS();
}
