#pragma once
// ZEHKAN's about window: one tall picture in a scroll box. It is made once
// at start-up and shown again for every request, scrolled back to the top.

#include <QDialog>

class QLabel;
class QScrollArea;

namespace zehkan {

class TfmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAbout(QWidget* parent = nullptr);

  QScrollArea* ScrollBox1 = nullptr;
  QLabel* Image1 = nullptr;
};

extern TfmAbout* fmAbout;

}  // namespace zehkan
