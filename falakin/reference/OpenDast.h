#pragma once
// Picking one stored plain: its province, then the plain.

#include <QDialog>

class QListWidget;
class QPushButton;
class TnmComboBox;

class TfmOpenDasht : public QDialog {
  Q_OBJECT
 public:
  explicit TfmOpenDasht(QWidget* parent = nullptr);

  TnmComboBox* cmbOstan = nullptr;
  QListWidget* tmplbxOstan = nullptr;  // hidden: collation keys of cmbOstan
  TnmComboBox* cmbDasht = nullptr;
  QListWidget* tmplbxDasht = nullptr;  // hidden: collation keys of cmbDasht
  QPushButton* btnOk = nullptr;
  QPushButton* btncancel = nullptr;

 public slots:
  void FormShow();
  void nmComboBox1Change();
  void btnOkClick();
  void btncancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void ShowOstanDasht();
  // Positions 7.db on the selected province (3.db then lists its plains);
  // false when there is none to position on.
  bool PositionProvince();
  void FillDasht();
};

extern TfmOpenDasht* fmOpenDasht;
