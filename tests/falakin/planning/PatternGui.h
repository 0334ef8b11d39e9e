#pragma once
// What the cropping-pattern window tests share: a demo Data folder with its
// data module positioned on a plain, and the window a person works in made
// the active one.

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "falakin/reference/ReferenceUi.h"
#include "tests/falakin/planning/Et0Gui.h"
#include "tests/falakin/planning/OptimalPatternGui.h"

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

// A click on a radio button's own circle and caption, as a person aims it:
// the rest of a wide button's box does not take clicks.
inline void ClickRadio(QWidget* root, const char* name) {
  auto* radio = Find<QRadioButton>(root, name);
  QStyleOptionButton option;
  option.initFrom(radio);
  option.text = radio->text();
  const QRect hit = radio->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, radio);
  QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, hit.center());
}

// The entry point of the window tests that began with this header.
inline int RunWindowTests(int argc, char** argv) { return RunPlanningTests(argc, argv); }
