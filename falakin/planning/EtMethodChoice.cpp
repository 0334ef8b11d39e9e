/*
 * Builds the reference-ET method radio buttons and the pan-coefficient edit on a page, at offsets
 * from `at`, and keeps EtMethod and EtMethodName in step with the checked button. The three
 * non-pan buttons share rbtnPenmanClick, which reads the method from the checked button's Tag and
 * hides the pan edit. The pan button sets method 3 and shows the edit. Reset goes through the same
 * slot, so the name and the edit's visibility follow the check.
 */
#include "falakin/planning/EtMethodChoice.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

#include "falakin/planning/InputPages.h"
#include "falakin/planning/NameTables.h"

TEtMethodChoice::TEtMethodChoice(QWidget* page, QPoint at, int panMaxLength) : QObject(page) {
  const int x = at.x(), y = at.y();
  rbtnPenman = PageRadio(page, "rbtnPenman", 0, "پنمن مانتیث فائو", QRect(x + 150, y, 200, 24));
  rbtnHargerivs = PageRadio(page, "rbtnHargerivs", 1, "هارگریوز سامانی", QRect(x + 150, y + 28, 200, 24));
  rbtnJensenHeis = PageRadio(page, "rbtnJensenHeis", 2, "جنسن هیز", QRect(x + 150, y + 56, 200, 24));
  rbtnTashtak = PageRadio(page, "rbtnTashtak", 3, "تشت تبخیر", QRect(x + 150, y + 84, 200, 24));
  // The method and the period share a page yet are chosen apart.
  auto* methods = new QButtonGroup(this);
  for (QRadioButton* r : {rbtnPenman, rbtnHargerivs, rbtnJensenHeis, rbtnTashtak})
    methods->addButton(r);
  rbtnPenman->setChecked(true);
  edtTashtak = NumberEdit(page, "edtTashtak", QRect(x + 90, y + 84, 50, 22), "0/66", panMaxLength);
  edtTashtak->hide();
  // Only the turn-on edge runs the slot. Each switch also sends toggled(false) from the button
  // just left, and that would run a slot for the wrong choice.
  for (QRadioButton* r : {rbtnPenman, rbtnHargerivs, rbtnJensenHeis})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtnPenmanClick();
    });
  connect(rbtnTashtak, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnTashtakClick();
  });
  // Penman is checked above before any connection exists, so no slot ran. The name is set here to
  // match EtMethod's default of 0.
  EtMethodName = EtMethodNames()[0];
}

void TEtMethodChoice::rbtnPenmanClick() {
  // Tags 0..2 index EtMethodNames. With none of the three checked, the chain falls back to Penman,
  // tag 0.
  QRadioButton* checked = rbtnPenman->isChecked()       ? rbtnPenman
                          : rbtnHargerivs->isChecked()  ? rbtnHargerivs
                          : rbtnJensenHeis->isChecked() ? rbtnJensenHeis
                                                        : rbtnPenman;
  EtMethod = checked->property("Tag").toInt();
  EtMethodName = EtMethodNames()[static_cast<std::size_t>(EtMethod)];
  edtTashtak->hide();
}

void TEtMethodChoice::rbtnTashtakClick() {
  EtMethod = 3;
  EtMethodName = EtMethodNames()[3];
  edtTashtak->show();
}

void TEtMethodChoice::Reset() {
  rbtnPenman->setChecked(true);
  // The slot is called directly, so the method, the name and the pan edit are set even when Penman
  // was already checked and setChecked sends no toggle.
  rbtnPenmanClick();
}
