/*
 * Keeps three exclusive period buttons on one page, with PeriodKind always following the checked
 * button's Tag.
 */
#pragma once

#include <QObject>
#include <QPoint>

class QRadioButton;
class QWidget;

// Months, ten-day periods or days.
class TPeriodChoice : public QObject {
  Q_OBJECT
 public:
  TPeriodChoice(QWidget* page, QPoint at);

  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  int PeriodKind = 0;

 public slots:
  void RadioButton3Click();
};
