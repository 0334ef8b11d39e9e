#pragma once
// What the optimal-pattern window tests share: one application with the
// program's fonts and message box, typing into an edit as a person does, and
// the entry point of each test program.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Startup.h"
#include "tests/falakin/reference/ReferenceGui.h"

// Replaces what an edit holds as a person would: End, Shift+Home, Delete,
// then the new text. (Ctrl+A arrives with the text "a", which the numeric
// edits' key filters drop.)
inline void Enter(QWidget* edit, const char* text) {
  PressKey(edit, Qt::Key_End);
  PressKey(edit, Qt::Key_Home, Qt::ShiftModifier);
  PressKey(edit, Qt::Key_Delete);
  Type(edit, QString::fromUtf8(text));
}

// Runs `inside` on the modal window that `opens` brings up, once that window
// is the active one, as it is for a person; `inside` must close it.
inline void InModal(const std::function<void(QWidget*)>& inside, const std::function<void()>& opens) {
  AnswerModal(
      [&](QWidget* w) {
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
        inside(w);
      },
      opens);
}

inline int RunPlanningTests(int argc, char** argv) {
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
