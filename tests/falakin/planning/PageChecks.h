#pragma once
// A window's page row: each page, opened through its tab label as a person
// does, holds its controls inside it, none cut off at its edges.

#include <gtest/gtest.h>

#include <QTabWidget>
#include <initializer_list>

#include "tests/support/UserActions.h"

inline void ExpectEveryPageHoldsItsControls(QWidget* window, std::initializer_list<const char*> labels) {
  auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  ASSERT_NE(pages, nullptr);
  for (const char* label : labels) {
    Click(window, label);
    QWidget* sheet = pages->currentWidget();
    for (QWidget* control : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (control->isVisible()) {
        EXPECT_TRUE(sheet->rect().contains(control->geometry()))
            << label << " " << control->objectName().toStdString() << " " << control->metaObject()->className()
            << " at " << control->geometry().x() << "," << control->geometry().y() << " " << control->width() << "x"
            << control->height() << " stands outside its page of " << sheet->width() << "x" << sheet->height();
      }
  }
}
