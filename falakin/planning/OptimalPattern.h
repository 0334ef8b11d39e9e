#pragma once
// The revenue-maximising cropping pattern of a plain: site, reference-ET
// method, effective rain, soil, the efficiency of each irrigation method, the
// crops with their economic data, the water of each month and its price.
// The solve computes each crop's need per ten-day period, hands the model to
// the solver and shows the pattern found.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/frame/ComputingWindow.h"
#include "falakin/planning/OptimalPatternModel.h"
#include "falakin/planning/SitePage.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEtMethodChoice;
class TExtStringGrid;
class TFarsiCaption;
class TnmComboBox;
class TnmLabel;
class TnmListBox;
class TPageRow;
class TPComboBox;
class TPListBox;
class TRainPage;
class TSitePanel;
class TSoilPanel;

class TfmOptimalPattern : public QDialog, public TComputingWindow, public TSitePage {
  Q_OBJECT
 public:
  explicit TfmOptimalPattern(QWidget* parent = nullptr);
  ~TfmOptimalPattern() override;

  TPComboBox* cmbOstan = nullptr;
  TPComboBox* cmbDasht = nullptr;
  QListWidget* tmplbxDasht = nullptr;
  QPushButton* btnClose = nullptr;
  TPageRow* PageControl1 = nullptr;
  TEtMethodChoice* EtMethods = nullptr;
  QPushButton* btnOK = nullptr;
  std::array<QLineEdit*, IrrigationMethodCount> edtMojod{};
  TRainPage* Rain = nullptr;
  TSoilPanel* Soil = nullptr;
  TPageRow* PageControl2 = nullptr;
  std::array<QLineEdit*, MonthsInYear> WA{};
  std::array<QLabel*, MonthsInYear> lblWA{};
  QRadioButton* rbMokaab = nullptr;
  QRadioButton* rbLitr = nullptr;
  QLineEdit* edtWP = nullptr;
  TPListBox* lbxPlant = nullptr;
  QListWidget* templbxPlt = nullptr;
  QListWidget* templbxPlant = nullptr;
  QListWidget* lbxDosPlant = nullptr;
  TExtStringGrid* stgPattern = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnDelete = nullptr;

  // The menu always opens the window in net mode; only the balance reads it.
  void SetComputingMode(uint8_t netMode, const std::string& heading) override;
  uint8_t GetNetMode() const { return NetMode; }

  // The chosen crops, record k for grid row k.
  const std::vector<TOptimalPlantData>& Crops() const { return crops_; }
  int CropCount() const { return n_; }
  // The crop record of chosen crop k: its row of the crop table with the
  // planting date given in the crop dialog.
  TPlantData CropPlant(int k);
  TFarsiCaption* Caption() const { return FarsiCaption; }

 public slots:
  void FormShow();
  void cmbOstanChange();
  void cmbDashtChange();
  void lbxPlantClick();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnOKClick();
  void btnCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void FillPlainList();
  void ClearCrops();
  void LoadPlain(const std::string& plainName);
  void AddCrop();
  void EditCrop();
  void DeleteCrop();
  void InsertCropRow(int r);
  void DeleteCropRow(int r);
  void ShowCropRow(int r);
  void SolveOptimalPattern();
  // Checks that stop a solve before anything is computed; each names its
  // edit. Throws EPersianInput.
  int64_t CheckWaterPrice() const;
  void CheckEfficiencies() const;
  TDoubles BuildAvailableWater() const;
  // The net need of every chosen crop per ten-day period, into its record;
  // the site's climate and reference ET are computed once for all crops.
  void BuildWaterNeeds();
  void FillResult(double h, const TDoubles& X, int64_t waterPrice);
  // One builder per page of PageControl1, called in page order.
  void BuildComputePage(QWidget* page);
  void BuildEfficiencyPage(QWidget* page);
  void BuildSoilPage(QWidget* page);
  void BuildCropsPage(QWidget* page);
  void BuildLocationPage(QWidget* page);

  int n_ = 0;
  std::vector<TOptimalPlantData> crops_;
  uint8_t NetMode = 1;
  TFarsiCaption* FarsiCaption = nullptr;
  std::unique_ptr<TSitePanel> site_;
  bool solving_ = false;
};

extern TfmOptimalPattern* fmOptimalPattern;
