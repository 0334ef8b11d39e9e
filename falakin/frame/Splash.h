#pragma once
// The picture shown while the windows are being created.

#include <QWidget>

class QFrame;
class QLabel;

class TfmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit TfmSplash(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
};

extern TfmSplash* fmSplash;
