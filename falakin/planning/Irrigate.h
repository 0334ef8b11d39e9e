#pragma once
// The irrigation window: one crop on one plain, its net irrigation
// requirement (net mode) or its full irrigation schedule with water and
// salt stress (planning mode). OK averages the representative stations'
// climate, computes the daily reference ET, runs the soil-water balance and
// shows the result window.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "falakin/data/Func.h"
#include "falakin/frame/ComputingWindow.h"
#include "falakin/planning/EtMethodChoice.h"
#include "falakin/planning/IrrigationOptionPages.h"
#include "falakin/planning/PageRow.h"
#include "falakin/planning/PeriodChoice.h"
#include "falakin/planning/RainPage.h"
#include "falakin/planning/SitePage.h"
#include "falakin/planning/SoilPanel.h"
#include "falakin/water/ReferenceEt.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TFarsiCaption;
class TPComboBox;
class TPListBox;
class TSitePanel;
class TnmComboBox;
class TnmLabel;
class TnmListBox;

class TfmIrrigation : public QDialog, public TComputingWindow, public TSitePage {
  Q_OBJECT
 public:
  explicit TfmIrrigation(QWidget* parent = nullptr);
  ~TfmIrrigation() override;

  void SetComputingMode(uint8_t NetMode, const std::string& Heading) override;

  QLabel* imgHeading;
  QLabel* Label40;
  QLabel* lblCaption;
  TPComboBox* cmbOstan;
  TPComboBox* cmbDasht;
  QListWidget* tmplbxDasht;
  QPushButton* btnClose;
  TPageRow* PageControl1;
  QPushButton* btnOK;
  TEtMethodChoice* EtMethods;
  TPeriodChoice* Periods;
  QLineEdit* edtMojod;
  QLineEdit* edtGoal;
  TRainPage* Rain;
  TSoilPanel* Soil;
  TIrrigationOptionPages* IrrOptions;
  TPComboBox* cmbPlant;
  QListWidget* tmplbxPlant;
  QLineEdit* edtDay;
  QLineEdit* edtMoon;

  uint8_t NetMode = 1;
  std::string ErrorText;  // BSFarsiFont
  // The chosen names, for the result window (BSFarsiFont).
  const std::string& IrrigationMethodName() const { return IrrOptions->IrrigationMethodName; }
  const std::string& EtMethodName() const { return EtMethods->EtMethodName; }
  int EtMethod() const { return EtMethods->EtMethod; }
  int PeriodKind() const { return Periods->PeriodKind; }
  // The mode heading as text of the program (IPT glyph code), for the report.
  const std::string& Heading() const { return heading_; }
  TFarsiCaption* Caption() const { return FarsiCaption; }
  TSitePanel* Site() const { return site_.get(); }

  // Everything OK does before the result window shows: the checks, the
  // climate, the reference ET, the balance and the filled result window.
  // False when it failed (the message has been shown).
  bool Compute(bool& amalKardWarning);
  // The daily reference ET of the last computation.
  TDailyET0 DailyET0{};

  // The crop record the computation takes: the crop shown in cmbPlant with
  // the planting date as typed.
  TPlantData ChosenPlant();

 public slots:
  void FormCreate();
  void FormShow();
  void FormClose();
  void FormKeyDown(int key);
  void btnCloseClick();
  void cmbOstanChange();
  void cmbDashtChange();
  void cmbPlantChange();
  void lbxStationClick();
  void nmListBox1Click();
  void spdbtnAddStationClick();
  void spdbtnDelStationClick();
  void btnOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillPlainList();
  void LoadPlain(const std::string& provinceName, const std::string& plainName);
  // Shows the planting date of the crop tbPlant stands on.
  void ShowPlantingDate();
  // The checks made before anything is computed.
  void CheckInputs();

  TFarsiCaption* FarsiCaption = nullptr;
  std::unique_ptr<TSitePanel> site_;
  std::string heading_;
  bool closing_ = false;
};

extern TfmIrrigation* fmIrrigation;
