#pragma once

#include <QObject>
#include <QRect>
#include <string>

#include "falakin/water/SoilWaterBalance.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QWidget;
class TPComboBox;
class TPageLabel;
class TPageRow;

// The inner page control of the soil page: depth options, timing options
// and the irrigation method, with the "+" rows of listed days and depths.
class TIrrigationOptionPages : public QObject {
  Q_OBJECT
 public:
  TIrrigationOptionPages(QWidget* page, const QRect& at);

  TPageRow* PageControl2;
  QWidget* tbstAbiariValue;
  QWidget* tbstAbiariTime;
  QWidget* tbstAbiariType;
  TPageLabel* StaticText12;
  TPageLabel* StaticText13;
  TPageLabel* StaticText11;

  TPComboBox* cmbIrrTime;
  TPComboBox* cmbIrrValue;
  QFrame* TimePanel0;
  QFrame* TimePanel1;
  QScrollArea* TimePanel2;
  QFrame* TimePanel3;
  QFrame* ValuePanel0;
  QFrame* ValuePanel1;
  QScrollArea* ValuePanel2;
  QFrame* ValuePanel3;
  QLineEdit* edtFixedTime;
  QLineEdit* edtTimeRoshd[4];  // edtTimeRoshd1..4
  QLineEdit* edtTime0;
  QLabel* stNo;
  QLabel* Label1;
  QWidget* spdbtnAddTimeOption;
  QLabel* hLabel;
  QLineEdit* edtTimeTakhliehRotobat;
  QLineEdit* edtFixedValueOmgh;
  QLineEdit* edtValueRoshd[4];  // edtValueRoshd1..4
  QLineEdit* edtValue0;
  QLabel* StaticText4;
  QWidget* spdbtnAddIrrValue;
  QLabel* hvLabel;
  QLineEdit* edtValueTakhliehRotobat;
  QRadioButton* rbtnGhatreh;
  QRadioButton* rbtnBarani;
  QRadioButton* rbtnKerti;
  QRadioButton* rbtnNavari;
  QRadioButton* rbtnFaroBarik;
  QRadioButton* rbtnFaroPahn;

  QWidget* CurrentTimePanel = nullptr;
  QWidget* CurrentDepthPanel = nullptr;
  int TimeRowCount = 0;
  int DepthRowCount = 0;
  std::string IrrigationMethodName;  // BSFarsiFont
  // Net mode: the timing and depth pages cannot be reached.
  bool Locked = false;

  // As on every showing: fixed interval and fixed depth, no added rows, the
  // "+" buttons back in their places, drip checked.
  void Reset();
  // Hides the option panels and frees the rows added since the last Reset.
  void FreeRows();
  // Net mode locks the timing and depth pages and shows the method page.
  void SetLocked(bool locked);
  // Checked method radio button: its Tag - 1, or -1 when none is checked.
  int IrrigationMethod() const;
  TIrrigationOptions Options() const;

 public slots:
  void StaticText12Click(TPageLabel* sender);
  bool PageControl2Changing(int newIndex);
  void cmbIrrTimeChange();
  void cmbIrrValueChange();
  void spdbtnAddTimeOptionClick();
  void spdbtnAddIrrValueClick();
  void rbtnGhatrehClick();

 private:
  void ShowTimePanel(QWidget* panel);
  void ShowDepthPanel(QWidget* panel);
  void FillDepthList(int timing);
  QLineEdit* AddRow(QScrollArea* box, QWidget* button, QLabel* spacer, int& count, const char* prefix,
                    const char* caption, int labelLeft, int editLeft);
  QWidget* parentPage_;
};
