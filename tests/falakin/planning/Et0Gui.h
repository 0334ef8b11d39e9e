#pragma once
// What the site panel and daily ET0 window tests share: the program's fonts
// and message box in one application, a demo run folder with both data
// modules and the daily ET0 windows over it, and finding an item by its
// bytes. A person's actions come from tests/support/UserActions.h.

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "falakin/data/PrintDM.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"
#include "tests/falakin/reference/ReferenceGui.h"

inline int RunEt0Tests(int argc, char** argv) {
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

// Every item's bytes, in list order.
template <class TList>
std::vector<std::string> ItemsOf(const TList* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->ItemCount(); ++i)
    items.push_back(list->Item(i));
  return items;
}

// The index of the item whose bytes are `bytes`, or -1.
template <class TList>
int ItemOf(const TList* list, const std::string& bytes) {
  for (int i = 0; i < list->ItemCount(); ++i)
    if (list->Item(i) == bytes) return i;
  return -1;
}
