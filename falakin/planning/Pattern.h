#pragma once
// The water requirement of a cropping pattern on one plain: the plain's crops
// that make up the pattern, each with its share of the area, planting date
// and irrigation method, one pair of efficiencies per irrigation method, and
// the input pages the computing windows share. OK runs every crop's balance
// and hands the weighted sums to the pattern result window.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "falakin/frame/ComputingWindow.h"
#include "falakin/water/PatternSums.h"
#include "falakin/water/ReferenceEt.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TEtMethodChoice;
class TExtStringGrid;
class TFarsiCaption;
class TIrrigationOptionPages;
class TPComboBox;
class TPListBox;
class TPageRow;
class TPeriodChoice;
class TRainPage;
class TSitePanel;
class TSoilPanel;
class TnmComboBox;
class TnmLabel;
class TnmListBox;

class TfmPattern : public QDialog, public TComputingWindow {
  Q_OBJECT
 public:
  explicit TfmPattern(QWidget* parent = nullptr);
  ~TfmPattern() override;

  // Selector.
  TPComboBox* cmbOstan = nullptr;
  TPComboBox* cmbDasht = nullptr;
  QListWidget* tmplbxDasht = nullptr;
  QPushButton* btnClose = nullptr;
  TPageRow* PageControl1 = nullptr;
  // Page 0.
  TEtMethodChoice* EtMethods = nullptr;
  TPeriodChoice* Periods = nullptr;
  QPushButton* btnOK = nullptr;
  // Page 1: by irrigation method 0..5.
  std::array<QLineEdit*, 6> edtMojod{};
  std::array<QLineEdit*, 6> edtGoal{};
  // Pages 2 and 3.
  TRainPage* Rain = nullptr;
  TSoilPanel* Soil = nullptr;
  TIrrigationOptionPages* IrrOptions = nullptr;
  // Page 4: the pattern.
  TPListBox* lbxPlant = nullptr;
  QListWidget* tmplbxPlant = nullptr;
  QListWidget* tmplbxPlantstg = nullptr;
  QPushButton* btnAdd = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* btnDelete = nullptr;
  TExtStringGrid* stgPattern = nullptr;
  // Page 5: the site.
  TPListBox* lbxStation = nullptr;
  QListWidget* tmplbxStation = nullptr;
  TnmListBox* lbxMoaref = nullptr;
  QListWidget* tmplbxMoaref = nullptr;
  QPushButton* spdbtnAddStation = nullptr;
  QPushButton* spdbtnDelStation = nullptr;
  TnmLabel* edtHozehAbriz = nullptr;
  TnmComboBox* cmbEghlim = nullptr;
  QLabel* edtBaftKhak = nullptr;
  QLineEdit* edtDTol = nullptr;
  QLineEdit* edtMTol = nullptr;
  QLineEdit* edtDArz = nullptr;
  QLineEdit* edtMArz = nullptr;
  QLineEdit* edtHeight = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

  // Irrigation method of each grid row; always one longer than the rows.
  std::vector<int32_t> RowMethods;
  int EtMethod = 0;
  int PeriodKind = 0;
  uint8_t NetMode = 1;
  std::string EtMethodName;  // BSFarsiFont

  // The menu always asks for net mode; the heading of this window is fixed.
  void SetComputingMode(uint8_t Mode, const std::string& Heading) override {
    (void)Heading;
    NetMode = Mode;
  }

  // Everything OK does before the result window shows: the checks, the
  // climate, every crop's balance, the sums handed to fmPatternResult.
  // Raises on any failure; the guard of btnOKClick reports it.
  void ComputePattern();
  // The crop record of grid row Row: its crop's row of the crop table with
  // the row's planting date. Raises EPersianInput when the crop is no longer
  // in the table.
  TPlantData RowPlant(int Row);
  // The daily reference ET of the last computation.
  TDailyET0 DailyET0{};

 public slots:
  void FormCreate();
  void FormShow();
  void FormClose();
  void btnCloseClick();
  void cmbOstanChange();
  void cmbDashtChange();
  void lbxStationClick();
  void nmListBox1Click();
  void spdbtnAddStationClick();
  void spdbtnDelStationClick();
  void lbxPlantClick();
  void btnAddClick();
  void btnEditClick();
  void btnDeleteClick();
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillPlainList();
  void LoadPlain(const std::string& OstanName, const std::string& DashtName);
  void ClearPattern();
  void ChangePatternRow(int Mode, int Row);
  void EditPatternRow();
  bool CheckPatternShares();
  void WriteRow(int Row, const TPattern& P, bool withName);
  // One builder per page of PageControl1, called in page order.
  void BuildComputePage(QWidget* page);
  void BuildEfficiencyPage(QWidget* page);
  void BuildSoilPage(QWidget* page);
  void BuildPatternPage(QWidget* page);
  void BuildLocationPage(QWidget* page);

  std::unique_ptr<TSitePanel> Site;
  std::string BaftKhakName;  // BSFarsiFont, of the plain loaded
};

extern TfmPattern* fmPattern;
