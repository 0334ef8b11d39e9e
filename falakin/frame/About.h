#pragma once
// The about box. The main menu makes a new one for each showing and frees it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TfmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAbout(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QPushButton* btnOK = nullptr;

 private:
  void FormCreate();
};

// The instance made at start-up; it is never shown.
extern TfmAbout* fmAbout;
