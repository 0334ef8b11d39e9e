#pragma once
// A window's page row: each page, opened through its tab label as a person
// does, holds its controls inside it, none cut off at its edges.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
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

// Whether the label's text is painted red, as the tab label of the page
// shown is (the others are blue).
inline bool PaintedRed(QWidget* label) {
  const QImage image = label->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 160 && c.green() < 90 && c.blue() < 90) return true;
    }
  return false;
}

// The page row named `pages`: the label of the page shown is the red one,
// and no other is.
inline void ExpectRedLabelOnShownPage(QWidget* window, const char* pages = "PageControl1") {
  auto* tabs = Find<QTabWidget>(window, pages);
  int labels = 0;
  for (auto* label : tabs->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QVariant tag = label->property("Tag");
    if (!tag.isValid() || !label->inherits("TPageLabel")) continue;
    ++labels;
    EXPECT_EQ(PaintedRed(label), tag.toInt() == tabs->currentIndex())
        << pages << ": label " << label->objectName().toStdString() << " of page " << tag.toInt() << ", page "
        << tabs->currentIndex() << " shown";
  }
  EXPECT_EQ(labels, tabs->count()) << pages;
}

// Whether a boxed text stands at the right of its box, as Persian text
// does: all of its ink lies in the box's right half.
inline bool InkStandsRight(QWidget* box) {
  const QImage image = box->grab().toImage();
  const int frame = 3;
  for (int y = frame; y < image.height() - frame; ++y)
    for (int x = frame; x < image.width() / 2; ++x)
      if (image.pixelColor(x, y).lightness() < 128) return false;
  return true;
}
