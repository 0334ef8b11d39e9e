#pragma once
// Picking one stored climate station: a province, then one of its stations
// from the station query.

#include <QDialog>

#include <cstdint>
#include <vector>

class QPushButton;
class QTableWidget;
class TFarsiCaption;
class TnmComboBox;

class TfmChoseStation : public QDialog {
  Q_OBJECT
 public:
  explicit TfmChoseStation(QWidget* parent = nullptr);

  TnmComboBox* cmbOstan = nullptr;
  QTableWidget* dbgStation = nullptr;  // the rows of qryChooseStation
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void nmComboBox1Change();
  void btnOKClick();
  void dbgStationDblClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void ShowProvinceStations(const std::string& name);
  // The grid shows the query's rows; its current row is the query's.
  void FillGridFromQuery();
  int32_t CurrentStCode();
};

extern TfmChoseStation* fmChoseStation;
