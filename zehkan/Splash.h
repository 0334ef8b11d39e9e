#pragma once
// The picture shown while ZEHKAN's windows and tables are being made.

#include <QWidget>

class QFrame;
class QLabel;

namespace zehkan {

class TfmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit TfmSplash(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
};

extern TfmSplash* fmSplash;

}  // namespace zehkan
