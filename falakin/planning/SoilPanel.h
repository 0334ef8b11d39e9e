#pragma once

#include <QObject>
#include <QPoint>

#include "falakin/water/SoilWaterBalance.h"

class QLineEdit;
class QWidget;

// The plain's soil constants, the water salinity and the leaching percentage.
class TSoilPanel : public QObject {
  Q_OBJECT
 public:
  TSoilPanel(QWidget* page, QPoint at);

  QLineEdit* edtZRotobat;
  QLineEdit* edtPRotobat;
  QLineEdit* edtKhRotobat;
  QLineEdit* edtKeyfiat;
  QLineEdit* edtAbshoe;

  // Raises EConvertError for a text that does not convert.
  TSoilConstants Soil() const;
};
