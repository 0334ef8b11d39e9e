#pragma once
// The reference-evapotranspiration window: a site (province, plain, its
// stations, coordinates and height, climate class), an ET method, and the
// year of daily values shown by the daily result window.

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TFarsiCaption;
class TPComboBox;
class TSitePanel;
class TnmComboBox;
class TnmLabel;
class TnmListBox;

class TfmNiazAbiGiahMarja : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNiazAbiGiahMarja(QWidget* parent = nullptr);
  ~TfmNiazAbiGiahMarja() override;

  QLabel* Label2;
  TnmComboBox* cmbOstan;
  TnmComboBox* cmbDasht;
  QListWidget* tmplbxDasht;
  TnmLabel* edtHozehAbriz;
  TnmComboBox* cmbEghlim;
  TnmListBox* lbxStation;
  QListWidget* templbxStation;
  TnmListBox* lbxMoaref;
  QListWidget* templbxMoaref;
  QToolButton* spdBtnAddStation;
  QToolButton* spdbtnDelStation;
  QLineEdit* edtCord1;  // longitude, whole degrees (Tag 2)
  QLineEdit* edtCord2;  // longitude, minutes (Tag 1)
  QLineEdit* edtCord3;  // latitude, whole degrees (Tag 2)
  QLineEdit* edtCord4;  // latitude, minutes (Tag 1)
  QLineEdit* edtHeight;
  TPComboBox* cmbMethod;
  QLineEdit* edtTashtak;
  QLabel* Image7;
  QPushButton* btncalculation;
  QPushButton* btncancel;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void nmComboBox1Change();
  void cmbDashtChange();
  void nmListBox1Click();
  void nmListBox1dsClick();
  void spdBtnAddStationClick();
  void spdbtnDelStationClick();
  void cmbMethodChange();
  void edtCord2KeyPress(QLineEdit* Sender, int& Key);
  void edtHeightKeyPress(int& Key);
  void edtTashtakKeyPress(int& Key);
  void btncalculationClick();
  void btncancelClick();
  void FormKeyDown(int Key);

 public:
  // Computes the year from the chosen stations and fills the result window
  // without showing it; raises on any failure.
  void ComputeIntoResultWindow();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void LoadPlain(const std::string& plainName);
  void ClearSite();
  void SetSiteCoordinates();
  bool ValidateEt0Inputs();

  std::unique_ptr<TSitePanel> Site;
};

extern TfmNiazAbiGiahMarja* fmNiazAbiGiahMarja;
