// The frame's tests run inside FALAKIN's own application object, so that
// its handler of uncaught errors is the one under test.

#include <gtest/gtest.h>

#include "falakin/frame/FalakinApplication.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  TFalakinApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
