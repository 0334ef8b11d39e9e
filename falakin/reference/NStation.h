#pragma once
// Adding a climate station: province, name, position, height and its 365
// days, typed into the grid or imported from a *.dat file.

#include <QDialog>

#include <string>

#include "falakin/data/StationRecord.h"

class QFileDialog;
class QLineEdit;
class QPushButton;
class QToolButton;
class TExtStringGrid;
class TFarsiCaption;
class TKeyPressFilter;
class TnmComboBox;
class TnmEdit;

class TfmNStation : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNStation(QWidget* parent = nullptr);

  TnmComboBox* cmbOstan = nullptr;
  TnmEdit* pStationName = nullptr;
  QLineEdit* edtCord1 = nullptr;  // longitude degrees, Tag 2
  QLineEdit* edtCord2 = nullptr;  // longitude minutes, Tag 1
  QLineEdit* edtCord3 = nullptr;  // latitude degrees, Tag 2
  QLineEdit* edtCord4 = nullptr;  // latitude minutes, Tag 1
  QLineEdit* edtHeight = nullptr;
  TExtStringGrid* stgStation = nullptr;
  QPushButton* btnNew = nullptr;
  QPushButton* btnOpen = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnExit = nullptr;
  QPushButton* btnPrint = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QFileDialog* opdlgStation = nullptr;  // made by StationFileDialog
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void btnNewClick();
  void btnOpenClick();
  void btnSaveClick();
  void btnExitClick();
  void SpeedButton1Click();
  void stgStationSelectCell(int ACol, int ARow);
  void stgStationKeyPress(int& Key);
  void cmbOstanKeyPress(int& Key);
  void edtCord2KeyPress(QLineEdit* Sender, int& Key);
  void edtHeightKeyPress(int& Key);
  void FormKeyDown(int Key);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  QFileDialog* StationFileDialog();
  void ClearStation();
  bool CheckStation();
  TStationRecord BuildStationRecord();
  void SaveStation(const TStationRecord& scrambled);
  bool ReadStation(int code, TStationRecord& record);
  void ShowStation(const TStationRecord& record);
  void ImportStationFile(const QString& fileName);
  void ShowImportedDays(const TStationRecord& record);
  // Ends an edit in progress in the grid, so its text is in the cell.
  void CommitGridEdit();
};

extern TfmNStation* fmNStation;
