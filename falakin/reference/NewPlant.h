/*
 * Declares a fixed-layout dialog for adding a crop name, whose widget pointers are public and stay
 * null until the constructor creates them. Showing and key presses reach the form through the
 * showEvent and keyPressEvent overrides, while the checking and saving steps stay private. The
 * global fmNewPlant is the instance that ReferenceForms joins to start-up.
 */
#pragma once
// Adding a crop name to 8.db.

#include <QDialog>

class QListWidget;
class QPushButton;
class TFarsiCaption;
class TnmEdit;
class TnmListBox;

class TfmNewPlant : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNewPlant(QWidget* parent = nullptr);

  TnmListBox* lbxPlant = nullptr;
  QListWidget* tlbxPlant = nullptr;  // hidden: collation keys of lbxPlant, sorted
  TnmEdit* edtPlant = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnExit = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void BitBtn1Click();
  void btnExitClick();
  // Key comes by reference, so the handler can change the key that the edit receives.
  void edtPlantKeyPress(int& Key);
  void FormKeyDown(int Key);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void ShowPlantList();
  bool CheckPlant();
  void SavePlant();
};

extern TfmNewPlant* fmNewPlant;
