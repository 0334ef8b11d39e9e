#pragma once
// The economic data of one crop of the optimal pattern: yield, price, cost,
// least and largest share, planting date and irrigation method, handed back
// in OptimalPlantData with PlantDialogOK.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TPComboBox;

class TfmAddCropselPlantData : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddCropselPlantData(QWidget* parent = nullptr);

  QLabel* lblPlantName = nullptr;
  QLineEdit* edtTolid = nullptr;
  QLineEdit* edtGheimat = nullptr;
  QLineEdit* edtHazineh = nullptr;
  QLineEdit* edtMinKesht = nullptr;
  QLineEdit* edtMaxKesht = nullptr;
  QLineEdit* edtMoon = nullptr;
  QLineEdit* edtDay = nullptr;
  TPComboBox* cmbMethod = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 public slots:
  void FormShow();
  void btnOKClick();
  void btnCancelClick();
  void edtTolidKeyPress(QLineEdit* Sender, int& Key);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  // Refuses with a message naming the edit and moves the focus to it.
  void Refuse(QLineEdit* edit, const char* utf8);
};

extern TfmAddCropselPlantData* fmAddCropselPlantData;
