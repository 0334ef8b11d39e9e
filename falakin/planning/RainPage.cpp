/*
 * Lays out the effective-rain section of an input page. Five rule radio buttons sit at the right
 * of at, and beside them five parameter panels share one rectangle. Checking a radio shows its
 * panel through ShowPanel, which hides the previous one. ShowCheckedRulePanel brings the panels
 * back in line with the checked radio. Options reads the checked rule and the parameter edits into
 * TEffectiveRainOptions.
 */
#include "falakin/planning/RainPage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "falakin/planning/InputPages.h"
#include "persian/widgets/TextAlignment.h"

TRainPage::TRainPage(QWidget* page, QPoint at) : QObject(page) {
  const int x = at.x(), y = at.y();
  rbtnPercentOfPRC = PageRadio(page, "rbtnPercentOfPRC", 0, "درصدی از بارندگی", QRect(x + 300, y, 180, 24));
  rbtnFaoo = PageRadio(page, "rbtnFaoo", 0, "روش فائو", QRect(x + 300, y + 28, 180, 24));
  rbtnExp = PageRadio(page, "rbtnExp", 0, "روش تجربی", QRect(x + 300, y + 56, 180, 24));
  rbtnUsbr = PageRadio(page, "rbtnUsbr", 0, "روش حفاظت خاک آمریکا", QRect(x + 300, y + 84, 180, 24));
  rbtnBiBaran = PageRadio(page, "rbtnBiBaran", 0, "بدون باران مؤثر", QRect(x + 300, y + 112, 180, 24));
  // The percent rule is checked, and its panel shown below, so a new page starts on the percent
  // rule.
  rbtnPercentOfPRC->setChecked(true);

  // All five panels take this same rectangle and lie over one another.
  const QRect panel(x, y, 290, 150);
  pnlPercentOfPRC = PagePanel(page, "pnlPercentOfPRC", panel);
  // A formula reads left to right, as on the experimental method's panel.
  AlignText(PageText(pnlPercentOfPRC, nullptr, "Peff =", QRect(70, 60, 50, 22), true),
            Qt::AlignRight | Qt::AlignVCenter);
  edtPercent = NumberEdit(pnlPercentOfPRC, "edtPercent", QRect(124, 60, 50, 22), "0/75");
  AlignText(PageText(pnlPercentOfPRC, nullptr, " * P", QRect(178, 60, 40, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
  pnlPercentOfPRC->show();

  pnlFaoo = PagePanel(page, "pnlFaoo", panel);
  auto* fao = PageText(pnlFaoo, nullptr, "Peff = 0.6 P - 10   (P <= 70 mm)\nPeff = 0.8 P - 24   (P > 70 mm)",
                       QRect(10, 40, 270, 60), true);
  fao->setAlignment(Qt::AlignCenter);

  pnlExp = PagePanel(page, "pnlExp", panel);
  // Lays out one line of the experimental formula: a Peff label, a coefficient edit, the "* P -"
  // text, then a constant edit.
  auto line = [this](int top, const char* peff, QLineEdit*& a, const char* nameA, const char* mid, QLineEdit*& b,
                     const char* nameB) {
    AlignText(PageText(pnlExp, nullptr, peff, QRect(8, top, 48, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
    a = NumberEdit(pnlExp, nameA, QRect(58, top, 44, 22));
    AlignText(PageText(pnlExp, nullptr, mid, QRect(104, top, 60, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
    b = NumberEdit(pnlExp, nameB, QRect(166, top, 44, 22));
  };
  line(10, "Peff =", Edit1, "Edit1", "  * P -  ", Edit2, "Edit2");
  AlignText(PageText(pnlExp, nullptr, "for P <=", QRect(8, 38, 60, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
  Edit3 = NumberEdit(pnlExp, "Edit3", QRect(70, 38, 44, 22));
  AlignText(PageText(pnlExp, nullptr, "mm", QRect(118, 38, 30, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
  line(80, "Peff =", Edit4, "Edit4", "  * P -  ", Edit5, "Edit5");
  AlignText(PageText(pnlExp, nullptr, "for P >", QRect(8, 108, 60, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
  Edit6 = NumberEdit(pnlExp, "Edit6", QRect(70, 108, 44, 22));
  AlignText(PageText(pnlExp, nullptr, "mm", QRect(118, 108, 30, 22), true), Qt::AlignLeft | Qt::AlignVCenter);
  Edit6->setReadOnly(true);
  Edit6->setFocusPolicy(Qt::NoFocus);
  // Edit6 copies every change of Edit3, so both lines share one threshold.
  connect(Edit3, &QLineEdit::textChanged, Edit6, &QLineEdit::setText);
  // Edit6 is left out because it cannot be typed into.
  for (QLineEdit* e : {edtPercent, Edit1, Edit2, Edit3, Edit4, Edit5})
    UseRealFilter(e);

  pnlUsbr = PagePanel(page, "pnlUsbr", panel);
  AlignText(PageText(pnlUsbr, nullptr,
                     "Peff =p*(125 -0/2* p) /125\nfor p <= 250  mm\n\nPeff = 125 + ./1 * p\nfor p  > 250  mm",
                     QRect(10, 10, 270, 130), true),
            Qt::AlignLeft | Qt::AlignVCenter);

  pnlBiBaran = PagePanel(page, "pnlBiBaran", panel);
  PageText(pnlBiBaran, nullptr, "باران مؤثر در نظر گرفته نمی‌شود", QRect(10, 50, 270, 40))
      ->setAlignment(Qt::AlignCenter);

  CurrentRainPanel = pnlPercentOfPRC;
  // toggled fires for the button being unchecked as well, so acting only on true shows the panel
  // once per change.
  connect(rbtnPercentOfPRC, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnPercentOfPRCClick();
  });
  connect(rbtnFaoo, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnFaooClick();
  });
  connect(rbtnExp, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnExpClick();
  });
  connect(rbtnUsbr, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnUsbrClick();
  });
  connect(rbtnBiBaran, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rbtnBiBaranClick();
  });
}

// The null check covers a call made before any panel is current.
void TRainPage::ShowPanel(QFrame* panel) {
  if (CurrentRainPanel) CurrentRainPanel->hide();
  CurrentRainPanel = panel;
  CurrentRainPanel->show();
}

void TRainPage::rbtnPercentOfPRCClick() { ShowPanel(pnlPercentOfPRC); }
void TRainPage::rbtnFaooClick() { ShowPanel(pnlFaoo); }
void TRainPage::rbtnExpClick() { ShowPanel(pnlExp); }
void TRainPage::rbtnUsbrClick() { ShowPanel(pnlUsbr); }
void TRainPage::rbtnBiBaranClick() { ShowPanel(pnlBiBaran); }

void TRainPage::ShowCheckedRulePanel() {
  for (QFrame* p : {pnlPercentOfPRC, pnlFaoo, pnlExp, pnlUsbr, pnlBiBaran})
    p->hide();
  // If several radios were checked, this order would decide. With none checked, the percent panel
  // is the fallback.
  QFrame* panel = rbtnFaoo->isChecked()      ? pnlFaoo
                  : rbtnExp->isChecked()     ? pnlExp
                  : rbtnUsbr->isChecked()    ? pnlUsbr
                  : rbtnBiBaran->isChecked() ? pnlBiBaran
                                             : pnlPercentOfPRC;
  // Checking the percent radio here can fire its toggled handler, which shows the same panel as
  // the two lines below. The radio and the panel then agree.
  if (panel == pnlPercentOfPRC) rbtnPercentOfPRC->setChecked(true);
  CurrentRainPanel = panel;
  panel->show();
}

TEffectiveRainOptions TRainPage::Options() const {
  TEffectiveRainOptions o;
  // Unlike ShowCheckedRulePanel, no checked radio maps to TRainRule::None here.
  o.Rule = rbtnPercentOfPRC->isChecked() ? TRainRule::PercentOfPrc
           : rbtnFaoo->isChecked()       ? TRainRule::Fao
           : rbtnExp->isChecked()        ? TRainRule::Exp
           : rbtnUsbr->isChecked()       ? TRainRule::Usbr
                                         : TRainRule::None;
  // The percent and the five edits are read whatever rule is chosen. Edit6 is not read, since it
  // only repeats Edit3.
  o.Percent = EditNumberText(edtPercent);
  const QLineEdit* edits[5] = {Edit1, Edit2, Edit3, Edit4, Edit5};
  for (std::size_t i = 0; i < 5; ++i)
    o.Edits[i] = EditNumberText(edits[i]);
  return o;
}
