#pragma once
// ZEHKAN's main window: choose a province, a plain and a crop, then print or
// preview the one-page report of the crop's stored ten-day figures.

#include <QMainWindow>
#include <QPointer>

#include <string>
#include <vector>

#include "platform/report/DirectPrinter.h"

class QLabel;
class QListWidget;
class QPrintDialog;
class QPushButton;
class TQuickRep;
class TnmComboBox;

namespace zehkan {

// One report cell each, at most five characters.
using StringArrays = std::vector<std::string>;

struct TPrintData {
  // 149 cells: 0 the crop's season days; month m + 1 (m = 0..11) in cells
  // 12m + 1 to 12m + 12, its three periods' ETC, IR and NI, then their month
  // totals; 145 to 147 the season ETC, IR and NI; 148 the season NI x 10.
  StringArrays Data;
  // Iran System names of the province, plain, basin and crop.
  std::string OstanName, DashtName, HozehName, PlantName;
};

class TfmZEHKAN : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmZEHKAN(QWidget* parent = nullptr);

  QLabel* lblTitle = nullptr;
  QLabel* Image1 = nullptr;
  TnmComboBox* cmbOstan = nullptr;
  TnmComboBox* cmbDasht = nullptr;
  TnmComboBox* cmbPlant = nullptr;
  QListWidget* tmplbxOstan = nullptr;
  QListWidget* tmplbxDasht = nullptr;
  QListWidget* tmplbxPlant = nullptr;
  QLabel* lblOstan = nullptr;
  QLabel* lblDasht = nullptr;
  QLabel* lblPlant = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnSetting = nullptr;
  QPushButton* btnExit = nullptr;
  QPushButton* btnAbout = nullptr;
  // The printer set-up over the printer Print uses, made at the first
  // set-up; a print that fails takes it away with its printer.
  QPointer<QPrintDialog> PrintDialog1;

  // 1 print, 2 preview.
  unsigned char PrintMode = 0;

  // The report cells of a crop, read from the tables; public for its tests.
  TPrintData BuildPrintData(const std::string& ostan, const std::string& dasht, const std::string& plant);

 public slots:
  void FormCreate();
  void FormShow();
  void cmbOstanChange();
  void cmbDashtChange();
  void btnPrintClick();
  void btnPreviewClick();
  void btnSettingClick();
  void btnExitClick();
  void btnAboutClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillOstanList();
  void FillDashtList(const std::string& ostan);
  void FillPlantList(const std::string& dasht);
  void EnableOutputButtons(bool enabled);
  void ShowReport(const TPrintData& data);
  void PrintReport(TQuickRep& report);

  TDirectPrinter printer_;
};

extern TfmZEHKAN* fmZEHKAN;

}  // namespace zehkan
