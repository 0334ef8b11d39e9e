#pragma once

#include <QObject>
#include <QPoint>
#include <string>

class QLineEdit;
class QRadioButton;
class QWidget;

// The reference-ET method radio buttons and the pan coefficient, which takes
// at most `panMaxLength` characters (0: no limit).
class TEtMethodChoice : public QObject {
  Q_OBJECT
 public:
  TEtMethodChoice(QWidget* page, QPoint at, int panMaxLength = 5);

  QRadioButton* rbtnPenman;
  QRadioButton* rbtnHargerivs;
  QRadioButton* rbtnJensenHeis;
  QRadioButton* rbtnTashtak;
  QLineEdit* edtTashtak;

  int EtMethod = 0;
  std::string EtMethodName;  // BSFarsiFont

  // Penman-Monteith checked, the pan edit hidden.
  void Reset();

 public slots:
  void rbtnPenmanClick();
  void rbtnTashtakClick();
};
