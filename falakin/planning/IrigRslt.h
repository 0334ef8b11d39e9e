#pragma once
// The irrigation result window: the site and crop of one computation, a
// grid with one row per period (gross requirement at the target and the
// existing efficiency, effective rain, actual and potential crop ET, growth
// stages, period, month), the season's gross requirement and, in planning
// mode, the yield loss; three daily charts and the printed report.
//
// The irrigation window hands over the balance's results and fills the
// window (FillFrom) before showing it, so a failure while filling is the
// irrigation window's message and never a half-filled result.

#include <QDialog>
#include <QLabel>
#include <array>
#include <string>

#include "falakin/water/SoilWaterBalance.h"
#include "persian/text/TextCodes.h"

class QPushButton;
class TExtStringGrid;
class TFarsiCaption;
class TPListBox;
class TfmIrrigation;
class TnmLabel;

// A static text holding 8-bit Persian text of one code, drawn through the
// one font mapping.
class TCodedText : public QLabel {
  Q_OBJECT
 public:
  TCodedText(QWidget* parent, const char* name, TextCode code);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& bytes);

 private:
  TextCode code_;
  std::string caption_;
};

// An efficiency in percent as a fraction, capped by the leaching
// percentage: min(percent / 100, 1 - LR / 100). A cap of 0 or below would
// divide by zero or turn every requirement into 0: raises EDivisionByZero.
double CappedEfficiency(int percent, double LeachingPercent);

// The ten cells of one period's row; Volume is 10 x M, m3/ha at the
// existing efficiency.
struct TResultRow {
  std::array<std::string, 10> Cells;
  double Volume = 0;
};
TResultRow IrrigationResultRow(const TIrrTable& Table, const TIrrMoonRoshd& Period, double eg, double em, bool NetMode);

class TfmIrrigationResult : public QDialog {
  Q_OBJECT
 public:
  explicit TfmIrrigationResult(QWidget* parent = nullptr);

  QLabel* Label5;
  QLabel* lblCaption;
  TnmLabel* stOstan;
  TnmLabel* stDasht;
  TnmLabel* stHozehAbriz;
  TnmLabel* stEghlim;
  TnmLabel* stPlant;
  TPListBox* lbxMoaref;
  TCodedText* stBaft;
  TCodedText* stKeifiat;
  TCodedText* stAbshoe;
  TCodedText* stAbiari;
  TCodedText* stDay;
  TCodedText* stMoon;
  TCodedText* stMethod;
  TCodedText* stGoal;
  TCodedText* stMojod;
  QLabel* Label1;
  QLabel* Label3;
  QLabel* Label4;
  TExtStringGrid* stgResult;
  TCodedText* stNiazAbiDarSal;
  TCodedText* stAmalKard;
  QPushButton* btnKC;
  QPushButton* btnMoist;
  QPushButton* btnScheduling;
  QPushButton* btnPrint;
  QPushButton* btnCancel;

  // Set by the irrigation window before each showing.
  TIrrTables ResultTables;
  TIrrigation ResultIrrigation;
  TIrrCharts ResultCharts;
  TIrrMoonRoshds ResultPeriods;
  int ResultPeriodCount = 0;
  double ResultYieldLoss = 0;
  std::string CaptionText;  // BSFarsiFont
  // What the report prints of the irrigation window, kept at filling time.
  uint8_t NetMode = 1;
  std::string Heading;  // IPT glyph code

  // The balance's results, the efficiencies as typed and the planting month
  // the balance accepted (1..12).
  void TakeResults(TBalanceResult&& Result, int Mojod, int Goal, int PlantingMonth);
  // Everything the window shows, from the results and the irrigation
  // window's controls.
  void FillFrom(const TfmIrrigation& Irrigation);
  TFarsiCaption* Caption() const { return FarsiCaption; }

 public slots:
  void FormCreate();
  void btnKCClick();
  void btnMoistClick();
  void btnSchedulingClick();
  void btnPrintClick();
  void btnCancelClick();
  // The report labels and the rows of the report table.
  void FillIrrigationReport();

 private:
  TFarsiCaption* FarsiCaption = nullptr;
  int PlantingMonth = 0;
};

extern TfmIrrigationResult* fmIrrigationResult;
