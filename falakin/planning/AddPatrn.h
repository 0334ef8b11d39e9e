#pragma once
// One crop of a cropping pattern: its share of the area, its planting date
// and its irrigation method. The pattern window shows it to add a crop or to
// edit one already in the pattern; the answer comes back in Pattern,
// PlantDialogOK and PatternShareLeft.

#include <QDialog>

#include "falakin/data/Func.h"

class QLabel;
class QPushButton;
class TFarsiCaption;
class TSpinEdit;
class TnmComboBox;

class TfmAddPattern : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddPattern(QWidget* parent = nullptr);

  // The dialog's result after OK; in edit mode the pattern window fills it
  // before the showing. It keeps its values between uses.
  TPattern Pattern;

  QLabel* stPlant = nullptr;
  TSpinEdit* spnedtMoon = nullptr;
  TSpinEdit* spnedtDay = nullptr;
  TSpinEdit* spnedtPercent = nullptr;
  TnmComboBox* cmbAbiari = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormCreate();
  void FormShow();
  void spnedtMoonChange();
  void spnedtPercentKeyPress(QWidget* Sender, int& Key);
  void btnOKClick();
  void btnCancelClick();
  // Esc and the window manager's close end here too: every way out that is
  // not OK is a cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // 1 when the month and day make a date of the year; 0 after the message,
  // with the focus on the edit at fault.
  int CheckPatternDate();
  // The share as a whole number from 1 to PatternShareLeft; -1 after the
  // message, with the focus on the share.
  int CheckPatternShare();
};

extern TfmAddPattern* fmAddPattern;
