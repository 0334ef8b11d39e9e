/*
 * A dialog for one crop of a cropping pattern: its planting month and day, its share of the area
 * and its irrigation method. Each show that the program starts runs FormShow. FormShow resets
 * PlantDialogOK, caps the share at PatternShareLeft, and fills the edits from Pattern in edit mode
 * or from the crop table's date in add mode. OK checks the date, then the share; it writes Pattern
 * and takes the share off PatternShareLeft. Cancel, Esc and the window's close all end in
 * btnCancelClick, which in edit mode takes the crop's stored share off PatternShareLeft.
 */
#include "falakin/planning/AddPatrn.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "falakin/data/DataModl.h"
#include "falakin/planning/SpinEdit.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_list.h"

TfmAddPattern* fmAddPattern = nullptr;

namespace {

// A whole number from the bytes of a text; false for anything else, an
// empty text included.
bool WholeNumber(const std::string& text, int& value) {
  try {
    value = PersianTextToInt(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

std::string Cut(const std::string& s, std::size_t length) { return s.substr(0, length); }

// Each spin edit starts at "1" inside its own min and max, with the text length capped at
// maxLength.
TSpinEdit* NewSpin(QWidget* parent, const char* name, int min, int max, int maxLength, const QRect& at) {
  auto* s = new TSpinEdit(parent);
  s->setObjectName(QString::fromLatin1(name));
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->setMaxLength(maxLength);
  s->setText(QStringLiteral("1"));
  s->setAlignment(Qt::AlignCenter);
  s->setGeometry(at);
  return s;
}

}  // namespace

TfmAddPattern::TfmAddPattern(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmAddPattern"));
  setFixedSize(332, 222);
  setLayoutDirection(Qt::RightToLeft);

  stPlant = new QLabel(this);
  stPlant->setObjectName(QStringLiteral("stPlant"));
  stPlant->setGeometry(16, 12, 300, 30);
  stPlant->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  stPlant->setFont(IranSystemFont());
  stPlant->setLayoutDirection(Qt::LeftToRight);
  AlignText(stPlant, Qt::AlignRight | Qt::AlignVCenter);
  stPlant->setContentsMargins(0, 0, 6, 0);

  // Right to left in tab order: month, day, share.
  spnedtMoon = NewSpin(this, "spnedtMoon", 1, 12, 2, QRect(236, 76, 60, 24));
  spnedtDay = NewSpin(this, "spnedtDay", 1, 31, 2, QRect(136, 76, 60, 24));
  spnedtPercent = NewSpin(this, "spnedtPercent", 1, 100, 3, QRect(36, 76, 60, 24));
  Caption(this, "lblMoon", "ماه کاشت", QRect(216, 50, 100, 22));
  Caption(this, "lblDay", "روز کاشت", QRect(116, 50, 100, 22));
  Caption(this, "lblPercent", "سهم سطح (%)", QRect(16, 50, 100, 22));
  // Each change of the month text tightens the day's upper bound to that month's days.
  connect(spnedtMoon, &QLineEdit::textChanged, this, &TfmAddPattern::spnedtMoonChange);
  // All three spin edits share the whole-number key rule.
  for (TSpinEdit* s : {spnedtMoon, spnedtDay, spnedtPercent})
    new TKeyPressFilter(s, [this, s](int& key) { spnedtPercentKeyPress(s, key); });

  cmbAbiari = new TnmComboBox(this);
  cmbAbiari->setObjectName(QStringLiteral("cmbAbiari"));
  cmbAbiari->setFont(IranSystemFont());
  cmbAbiari->setGeometry(36, 118, 180, 26);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(222, 118, 94, 26);
  AlignText(Label1, Qt::AlignLeft | Qt::AlignVCenter);

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(176, 170, 110, 34);
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmAddPattern::btnOKClick);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(46, 170, 110, 34);
  btnCancel->setAutoDefault(false);
  connect(btnCancel, &QPushButton::clicked, this, &TfmAddPattern::btnCancelClick);

  setTabOrder(spnedtMoon, spnedtDay);
  setTabOrder(spnedtDay, spnedtPercent);
  setTabOrder(spnedtPercent, cmbAbiari);
  setTabOrder(cmbAbiari, btnOK);
  setTabOrder(btnOK, btnCancel);

  FormCreate();
}

void TfmAddPattern::FormCreate() {
  for (const std::string& name : PatternMethodNames)
    cmbAbiari->AddItem(name);
  cmbAbiari->SetItemIndex(0);
  SetReportCaption(Label1, "روش آبیاری");
  // The caption object is kept in FarsiCaption.
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("گیاه الگوی کشت", TextCode::BsFarsi));
  SetReportCaption(btnOK, "تأیید");
  SetReportCaption(btnCancel, "انصراف");
}

void TfmAddPattern::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfmAddPattern::FormShow() {
  // Only this showing's OK may leave 1 here.
  PlantDialogOK = 0;
  // The share can go up to what is left of the pattern's area.
  spnedtPercent->SetMaxValue(PatternShareLeft);
  stPlant->setText(Drawn(CurrentPlantName, TextCode::IranSystem));
  auto set = [](TSpinEdit* e, const std::string& s) { e->setText(QString::fromLatin1(s.data(), qsizetype(s.size()))); };
  if (PlantEditMode == 1) {
    set(spnedtMoon, Pattern.Moon);
    set(spnedtDay, Pattern.Day);
    set(spnedtPercent, Pattern.Percent);
    cmbAbiari->SetItemIndex(Pattern.Method);
  } else {
    // The crop table keeps the planting date as month*100 + day: 315 gives month 3 and day 15.
    // This needs fmDataModule to exist and a row of that name.
    const int date = fmDataModule->tbPlant.Lookup("Name", CurrentPlantName, "Date").AsInteger();
    // The month is set before the day, so its textChanged handler has already set the day's bound
    // for that month.
    spnedtMoon->setText(QString::number(date / 100));
    spnedtDay->setText(QString::number(date % 100));
  }
  spnedtMoon->setFocus();
}

void TfmAddPattern::spnedtMoonChange() {
  int month = 0;
  // While a month is being typed it may be no month at all; the day keeps
  // the bound it had.
  if (WholeNumber(Latin(spnedtMoon->text()), month) && month >= 1 && month <= MonthsInYear)
    spnedtDay->SetMaxValue(MonthDays[std::size_t(month)]);
}

void TfmAddPattern::spnedtPercentKeyPress(QWidget* Sender, int& Key) { KeyRules::Whole(Key, Sender); }

int TfmAddPattern::CheckPatternDate() {
  int day = 0, month = 0;
  // The day is parsed first but judged only after the month, because its bound depends on the
  // month.
  const bool dayIsNumber = WholeNumber(Latin(spnedtDay->text()), day);
  if (!WholeNumber(Latin(spnedtMoon->text()), month) || month > MonthsInYear || month < 1) {
    ShowMessage("ماه کاشت معتبر نیست");
    spnedtMoon->setFocus();
    return 0;
  }
  if (!dayIsNumber || day > MonthDays[std::size_t(month)] || day < 1) {
    ShowMessage("روز کاشت برای این ماه معتبر نیست");
    spnedtDay->setFocus();
    return 0;
  }
  return 1;
}

int TfmAddPattern::CheckPatternShare() {
  int share = 0;
  // A PatternShareLeft of 0 refuses every share. The message names the current upper bound.
  if (WholeNumber(Latin(spnedtPercent->text()), share) && share >= 1 && share <= PatternShareLeft) return share;
  const std::string message = "سهم سطح باید عددی صحیح از 1 تا " + std::to_string(PatternShareLeft) + " باشد";
  ShowMessage(message.c_str());
  spnedtPercent->setFocus();
  return -1;
}

void TfmAddPattern::btnOKClick() {
  if (CheckPatternDate() != 1) return;
  const int share = CheckPatternShare();
  if (share < 0) return;
  // The texts are cut to 2, 2 and 3 bytes, matching the spin edits' maxLength.
  Pattern.Moon = Cut(Latin(spnedtMoon->text()), 2);
  Pattern.Day = Cut(Latin(spnedtDay->text()), 2);
  Pattern.Percent = Cut(Latin(spnedtPercent->text()), 3);
  Pattern.Name = CurrentPlantName;
  Pattern.Method = cmbAbiari->ItemIndex();
  // With 100 left and a share of 30, 70 remain for the crops still to add.
  PatternShareLeft -= share;
  PlantDialogOK = 1;
  accept();
}

void TfmAddPattern::btnCancelClick() {
  PlantDialogOK = 0;
  // The edited crop's share was counted free while the dialog was open.
  if (PlantEditMode == 1) PatternShareLeft -= PersianTextToInt(Pattern.Percent);
  // QDialog::reject is called by name because this class's reject comes back to btnCancelClick.
  QDialog::reject();
}

// Routes Esc and the close button through the cancel's share bookkeeping.
void TfmAddPattern::reject() { btnCancelClick(); }
