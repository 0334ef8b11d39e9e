/*
 * Declares the province dialog: public widget pointers that start null, slots for showing, the two
 * buttons and the edit's key presses, and private steps that list, check and save a name.
 */
#pragma once
// Adding a province to 7.db.

#include <QDialog>

class QPushButton;
class TFarsiCaption;
class TnmEdit;
class TnmListBox;

class TfmNewOstan : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNewOstan(QWidget* parent = nullptr);

  TnmListBox* lbxOstan = nullptr;
  TnmEdit* edtOstan = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnExit = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void btnOKClick();
  void btnExitClick();
  void nmEdit1KeyPress(int& Key);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void ShowOstanList();
  bool CheckOstan();
  void RefuseStoredName();
  void SaveOstan();
};

extern TfmNewOstan* fmNewOstan;
