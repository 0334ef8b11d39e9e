#pragma once
// The optimal cropping pattern that a solve has found: per crop its benefit,
// water, area and share, with the total area and benefit, and its report.

#include <QDialog>

#include <array>
#include <string>

#include "falakin/data/Func.h"
#include "falakin/planning/OptimalPatternModel.h"

class QLabel;
class QPushButton;
class TExtStringGrid;
class TFarsiCaption;

class TfmCropselResult : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCropselResult(QWidget* parent = nullptr);

  QLabel* lblTitle = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* lblOstan = nullptr;
  QLabel* lblDasht = nullptr;
  QLabel* lblHektar = nullptr;
  QLabel* lblSood = nullptr;
  TExtStringGrid* stgResult = nullptr;
  QPushButton* btnPrint = nullptr;
  QPushButton* btnExit = nullptr;

  // What the solve hands over before the window is shown: the province and
  // plain as the caller's lists show them (Iran System), the rows, and the
  // monthly water as typed with its unit, for the report's heading.
  void Fill(const std::string& ostan, const std::string& dasht, const TCropselResultData& result,
            const std::array<std::string, MonthsInYear>& waterTexts, bool cubicMetres);

  const TCropselResultData& Result() const { return result_; }

  // Writes the rows into the report table and sets the report's labels.
  void BuildReport();

  TFarsiCaption* Caption() const { return FarsiCaption; }

 public slots:
  void btnExitClick();
  void btnPrintClick();

 private:
  void FormCreate();
  TFarsiCaption* FarsiCaption = nullptr;
  std::string ostan_, dasht_;
  TCropselResultData result_;
  std::array<std::string, MonthsInYear> waterTexts_;
  bool cubicMetres_ = true;
};

extern TfmCropselResult* fmCropselResult;

// The window's title (BSFarsiFont glyph code), shared with the optimal-pattern
// window.
const std::string& OptimalPatternTitle();
