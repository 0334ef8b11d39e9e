/*
 * Declares the crop parameter dialog. The caller reads the result from PlantData and
 * PlantDialogOK, which OK sets to 1 only after every edit passes the check.
 */
#pragma once
// The growth parameters of one crop of a plain, handed back in PlantData.

#include <QDialog>

#include <array>

#include "falakin/reference/PlantCheck.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TfmAddPlant : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAddPlant(QWidget* parent = nullptr);

  QLabel* statictext1 = nullptr;  // the crop's name
  QLineEdit* edtDay = nullptr;
  QLineEdit* edtMoon = nullptr;
  QLineEdit* edtARoshd = nullptr;
  QLineEdit* edtBRoshd = nullptr;
  QLineEdit* edtCRoshd = nullptr;
  QLineEdit* edtDRoshd = nullptr;
  QLineEdit* edtFirstZarib = nullptr;
  QLineEdit* edtMidleZarib = nullptr;
  QLineEdit* edtEndZarib = nullptr;
  QLineEdit* edtHeight = nullptr;
  QLineEdit* edtFRishe = nullptr;
  QLineEdit* edtSRishe = nullptr;
  QLineEdit* edtTShori = nullptr;
  QLineEdit* edtHShori = nullptr;
  QLineEdit* edtAmalKard = nullptr;
  QLineEdit* edtTakhlieh = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // The edits by TPlantEdit (tab order).
  QLineEdit* Edit(TPlantEdit e) const { return edits_[e]; }

 public slots:
  void FormShow();
  void BitBtn1Click();
  void btnCancelClick();
  void edtDayKeyPress(QLineEdit* Sender, int& Key);
  void edtTakhliehKeyPress(QLineEdit* Sender, int& Key);

 protected:
  // Runs FormShow for shows the program requests, not for spontaneous ones.
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  bool CheckPlantData();
  // Indexed by TPlantEdit and filled by the constructor; the named edt members point at the same
  // edits.
  std::array<QLineEdit*, PlantEditCount> edits_{};
};

extern TfmAddPlant* fmAddPlant;
