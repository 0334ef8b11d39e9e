#pragma once
// The year of daily reference evapotranspiration, one Persian month at a
// time with the month's average, the site it belongs to, a chart of the
// whole year and the printed table.

#include <QDialog>

#include <array>
#include <string>

#include "falakin/water/ReferenceEt.h"

class QLabel;
class QPushButton;
class TExtStringGrid;
class TFarsiCaption;
class TPListBox;
class TnmLabel;

// The months of the record year: lengths, first and last record day, names
// (BSFarsiFont glyph code) and the report table's field of each; [1..12].
extern const std::array<int, 13> TabkhirMonthLength;
extern const std::array<int, 13> TabkhirFirstDay;
extern const std::array<int, 13> TabkhirLastDay;
extern const std::array<std::string, 13> TabkhirMonthNames;
extern const std::array<const char*, 13> TabkhirMonthFields;

class TfmTabkhirResult : public QDialog {
  Q_OBJECT
 public:
  explicit TfmTabkhirResult(QWidget* parent = nullptr);

  // Written by the reference-ET window before it shows this one.
  TDailyET0 DailyET0{};
  int CurrentMonth = 1;

  TExtStringGrid* stgResult;
  QLabel* edtAverage;
  QLabel* Label1;
  QPushButton* btnNext;
  QPushButton* btnPreviouse;
  QPushButton* btnCurve;
  QPushButton* btnPrint;
  QPushButton* btnClose;
  QLabel* edtMethod;
  TPListBox* lbxMoaref;
  TnmLabel* edtOstan;
  TnmLabel* edtDasht;
  TnmLabel* edtHozehAbriz;
  TnmLabel* edtEghlim;
  TFarsiCaption* FarsiCaption = nullptr;

  // The method's name in BSFarsiFont glyph code, as edtMethod shows it.
  const std::string& MethodText() const { return FMethodText; }
  void SetMethodText(const std::string& bsFarsi);

 public slots:
  // Builds the window from its fields, starting at month 1. The caller runs
  // it before exec(), so that nothing can fail once the window is up.
  void FormShow();
  void btnNextClick();
  void btnPreviouseClick();
  void btnCurveClick();
  void btnPrintClick();
  void btnCloseClick();

 private:
  void FormCreate();
  void FillMonth(int month);
  void PrintEt0Report();

  std::string FMethodText;
};

extern TfmTabkhirResult* fmTabkhirResult;
