/*
 * Three radio buttons on a page choose the computing period, grouped so only one is checked at a
 * time. Any switch copies the checked button's Tag into PeriodKind. The first button is checked
 * before the toggle handlers are connected, so that start-up check never runs the slot, and
 * PeriodKind keeps its default 0 until the user picks a period.
 */
#include "falakin/planning/PeriodChoice.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "falakin/planning/InputPages.h"

TPeriodChoice::TPeriodChoice(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  RadioButton3 = PageRadio(page, "RadioButton3", 0, "ماهانه", QRect(x, y, 110, 24));
  RadioButton4 = PageRadio(page, "RadioButton4", 1, "دهه‌ای", QRect(x, y + 28, 110, 24));
  RadioButton5 = PageRadio(page, "RadioButton5", 2, "روزانه", QRect(x, y + 56, 110, 24));
  auto* periods = new QButtonGroup(this);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    periods->addButton(r);
  RadioButton3->setChecked(true);
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      // toggled fires for the button turned off as well as the one turned on; acting only on the
      // one turned on runs the slot once per switch.
      if (on) RadioButton3Click();
    });
}

// Whichever button is toggled on, the scan reads the Tag of the one now checked.
void TPeriodChoice::RadioButton3Click() {
  for (QRadioButton* r : {RadioButton3, RadioButton4, RadioButton5})
    if (r->isChecked()) PeriodKind = r->property("Tag").toInt();
}
