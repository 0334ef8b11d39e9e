#pragma once

#include <QObject>
#include <QPoint>

#include "falakin/water/SoilWaterBalance.h"

class QFrame;
class QLineEdit;
class QRadioButton;
class QWidget;

// The effective-rain rule and its parameter panels.
class TRainPage : public QObject {
  Q_OBJECT
 public:
  TRainPage(QWidget* page, QPoint at);

  QRadioButton* rbtnPercentOfPRC;
  QRadioButton* rbtnFaoo;
  QRadioButton* rbtnExp;
  QRadioButton* rbtnUsbr;
  QRadioButton* rbtnBiBaran;
  QFrame* pnlPercentOfPRC;
  QFrame* pnlFaoo;
  QFrame* pnlExp;
  QFrame* pnlUsbr;
  QFrame* pnlBiBaran;
  QLineEdit* edtPercent;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  // Shows the threshold of the second line, which is Edit3's: it follows
  // Edit3 and cannot be typed into.
  QLineEdit* Edit6;
  QFrame* CurrentRainPanel = nullptr;

  // Hides every panel but the checked rule's, which becomes current. The
  // rule stays the one the person chose last time.
  void ShowCheckedRulePanel();
  TEffectiveRainOptions Options() const;

 public slots:
  void rbtnPercentOfPRCClick();
  void rbtnFaooClick();
  void rbtnExpClick();
  void rbtnUsbrClick();
  void rbtnBiBaranClick();

 private:
  void ShowPanel(QFrame* panel);
};
