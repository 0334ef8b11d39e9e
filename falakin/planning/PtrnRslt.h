#pragma once
// The water requirement of a cropping pattern, as the pattern window computed
// it: per month or ten-day period the gross requirement at the target and the
// existing efficiency, as a volume and a continuous flow per hectare, the
// gross depth, the effective rain and the crops' evapotranspiration; the site
// and the pattern's crops; a stacked chart crop by crop and a printed report.

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/water/IrrTypes.h"

class QLabel;
class QPushButton;
class TBarSeries;
class TExtStringGrid;
class TFarsiCaption;
class TPListBox;

// What the result window shows of the pattern window besides the sums.
struct TPatternSite {
  std::string Ostan, Dasht, Eghlim, HozehAbriz;  // Iran System
  std::string BaftKhak, EtMethodName;            // BSFarsiFont glyph code
  std::vector<std::string> Stations;             // Iran System
  // The crop grid's rows (Iran System): target and existing efficiency of
  // the crop's method, then the pattern grid's method, month, day, share and
  // crop.
  std::vector<std::array<std::string, 7>> Pattern;
};

constexpr int PatternResultColumns = 9;
using TPatternResultRow = std::array<std::string, PatternResultColumns>;

// The result grid's rows from the pattern's sums (calendar slots 1 to the
// last) and the annual requirement at the existing efficiency, m3/ha.
// Throws std::range_error for a sum that is not a finite number.
std::vector<TPatternResultRow> PatternResultRows(const TIrrTables& Totals, const TIrrTables& Gross, int PeriodKind,
                                                 double& AnnualSum);

// The initial letter of each month's name in the report fonts' glyph code,
// month 1 first.
const std::string& PatternMonthLetters();

class TfmPatternResult : public QDialog {
  Q_OBJECT
 public:
  explicit TfmPatternResult(QWidget* parent = nullptr);

  QLabel* stOstan = nullptr;
  QLabel* stDasht = nullptr;
  QLabel* stHozehAbriz = nullptr;
  QLabel* stEghlim = nullptr;
  QLabel* stBaft = nullptr;
  QLabel* stMethod = nullptr;
  TPListBox* lbxMoaref = nullptr;
  TExtStringGrid* stgPattern = nullptr;
  TExtStringGrid* stgResult = nullptr;
  QLabel* stNiazAbiDarSal = nullptr;
  QPushButton* btnChart = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnCancel = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

  // Set by the pattern window before each showing.
  TpatternPlants PatternCrops;
  uint8_t PatternPeriodKind = 0;
  TPatternSite Site;
  // The sums, and the result grid's rows made from them: everything that can
  // fail happens here, before the window is shown.
  void SetPatternSums(const TIrrTables& Totals, const TIrrTables& Gross);
  const TIrrTables& PatternTotals() const { return FTotals; }
  const TIrrTables& PatternGross() const { return FGross; }

  // The chart series of the last chart press, one per crop.
  const std::vector<TBarSeries*>& PatternSeries() const { return FSeries; }

 public slots:
  void FormCreate();
  void FormShow();
  void FormClose();
  void btnChartClick();
  void btnPrintClick();
  void btnCancelClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FillPatternReport();
  void FreeSeries();

  std::vector<TBarSeries*> FSeries;
  TIrrTables FTotals, FGross;
  std::vector<TPatternResultRow> FRows;
  double FAnnualSum = 0;
};

extern TfmPatternResult* fmPatternResult;
