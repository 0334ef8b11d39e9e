#pragma once
// The input pages the computing windows (irrigation, cropping pattern,
// optimal pattern) have in common, built once here.
//
// Usage: a window creates the parts it carries on its own pages and keeps
// them as members; every control gets the object name the window is known
// by, so the window's tests and the name look-ups ("edtTime" + k) find it.
//
//   PageControl1 = new TPageRow(this, "PageControl1", QRect(...), {
//       {"TabSheet7", "StaticText10", 0, "روش"}, ...});
//   EtMethod = new TEtMethodChoice(PageControl1->Sheet(0), {8, 8});
//   Periods = new TPeriodChoice(PageControl1->Sheet(0), {8, 120});
//   Rain = new TRainPage(PageControl1->Sheet(2), {8, 8});
//   Soil = new TSoilPanel(PageControl1->Sheet(3), {8, 8});
//   IrrOptions = new TIrrigationOptionPages(PageControl1->Sheet(3), QRect(...));
//   ...
//   FormShow:  EtMethod->Reset(); Rain->ShowCheckedRulePanel(); IrrOptions->Reset();
//   FormClose: IrrOptions->FreeRows();
//   OK:        TBalanceOptions o = ReadBalanceOptions(NetMode, *Soil, *Rain, IrrOptions);
//
// A window that differs (no timing pages, locked controls, its own
// efficiency edits) simply leaves a part out or disables controls after
// building it.

#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "falakin/water/SoilWaterBalance.h"

class QLineEdit;
class QRadioButton;
class QScrollArea;
class QFrame;
class QWidget;
class TPComboBox;
class TPListBox;
class TnmComboBox;
class TnmLabel;
class TnmListBox;
class QListWidget;
class QToolButton;

// Key filters of the numeric edits (the key-press handlers edtMTolKeyPress,
// edtHeightKeyPress and edtKeyfiatKeyPress). Enter moves to the next
// control; every key a filter does not name is dropped.
void UseIntegerFilter(QLineEdit* edit);  // digits and backspace
void UseSignedFilter(QLineEdit* edit);   // digits, backspace and "-"
// Digits and backspace; "." and "/" become the decimal sign "/", and in an
// edit holding nothing but blanks they make it "0/".
void UseRealFilter(QLineEdit* edit);
// The real filter's rule for one key, for windows that route keys
// themselves.
void RealKeyPress(QLineEdit* edit, int& key);

// The text of a numeric edit as the number routines read it (Persian
// digits and decimal sign in the program's own form).
std::string EditNumberText(const QLineEdit* edit);

// A numeric edit as the computing pages show them.
QLineEdit* NumberEdit(QWidget* parent, const char* name, const QRect& at, const char* text = "", int maxLength = 0);

// A static text that selects a page when clicked (the labels lying over a
// page control's tab row).
class TPageLabel : public QLabel {
  Q_OBJECT
 public:
  TPageLabel(QWidget* parent, const char* name, int tag);
  int Tag() const { return tag_; }
 signals:
  void Click(TPageLabel* sender);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int tag_;
};

// A page control whose own tabs are hidden, and the row of labels over it
// that act as its tabs. A click on a disabled label does nothing; Changing,
// when set, may refuse a change of page.
class TPageRow : public QObject {
  Q_OBJECT
 public:
  struct TTab {
    const char* Sheet;
    const char* Label;
    int Tag;
    const char* Caption;
  };
  // The labels stand right to left in the order given; Tag is the page
  // index, pages in Tag order.
  TPageRow(QWidget* parent, const char* name, const QRect& at, const std::vector<TTab>& tabs);

  QTabWidget* Pages() const { return pages_; }
  QWidget* Sheet(int index) const { return pages_->widget(index); }
  TPageLabel* Label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
  // The tab label whose Tag is `tag`.
  TPageLabel* LabelOfPage(int tag) const;
  // Selects a page as a click on its label does; the active label is red,
  // the others blue.
  void SetPage(int index);
  std::function<bool(int newIndex)> Changing;

 public slots:
  void LabelClick(TPageLabel* sender);

 private:
  void Colour();
  QTabWidget* pages_;
  std::vector<TPageLabel*> labels_;
};

// The reference-ET method radio buttons and the pan coefficient, which takes
// at most `panMaxLength` characters (0: no limit).
class TEtMethodChoice : public QObject {
  Q_OBJECT
 public:
  TEtMethodChoice(QWidget* page, QPoint at, int panMaxLength = 5);

  QRadioButton* rbtnPenman;
  QRadioButton* rbtnHargerivs;
  QRadioButton* rbtnJensenHeis;
  QRadioButton* rbtnTashtak;
  QLineEdit* edtTashtak;

  int EtMethod = 0;
  std::string EtMethodName;  // BSFarsiFont

  // Penman-Monteith checked, the pan edit hidden.
  void Reset();

 public slots:
  void rbtnPenmanClick();
  void rbtnTashtakClick();
};

// Months, ten-day periods or days.
class TPeriodChoice : public QObject {
  Q_OBJECT
 public:
  TPeriodChoice(QWidget* page, QPoint at);

  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  int PeriodKind = 0;

 public slots:
  void RadioButton3Click();
};

// The effective-rain rule and its parameter panels.
class TRainPage : public QObject {
  Q_OBJECT
 public:
  TRainPage(QWidget* page, QPoint at);

  QRadioButton* rbtnPercentOfPRC;
  QRadioButton* rbtnFaoo;
  QRadioButton* rbtnExp;
  QRadioButton* rbtnUsbr;
  QRadioButton* rbtnBiBaran;
  QFrame* pnlPercentOfPRC;
  QFrame* pnlFaoo;
  QFrame* pnlExp;
  QFrame* pnlUsbr;
  QFrame* pnlBiBaran;
  QLineEdit* edtPercent;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  // Shows the threshold of the second line, which is Edit3's: it follows
  // Edit3 and cannot be typed into.
  QLineEdit* Edit6;
  QFrame* CurrentRainPanel = nullptr;

  // Hides every panel but the checked rule's, which becomes current. The
  // rule stays the one the person chose last time.
  void ShowCheckedRulePanel();
  TEffectiveRainOptions Options() const;

 public slots:
  void rbtnPercentOfPRCClick();
  void rbtnFaooClick();
  void rbtnExpClick();
  void rbtnUsbrClick();
  void rbtnBiBaranClick();

 private:
  void ShowPanel(QFrame* panel);
};

// The plain's soil constants, the water salinity and the leaching percentage.
class TSoilPanel : public QObject {
  Q_OBJECT
 public:
  TSoilPanel(QWidget* page, QPoint at);

  QLineEdit* edtZRotobat;
  QLineEdit* edtPRotobat;
  QLineEdit* edtKhRotobat;
  QLineEdit* edtKeyfiat;
  QLineEdit* edtAbshoe;

  // Raises EConvertError for a text that does not convert.
  TSoilConstants Soil() const;
};

// The inner page control of the soil page: depth options, timing options
// and the irrigation method, with the "+" rows of listed days and depths.
class TIrrigationOptionPages : public QObject {
  Q_OBJECT
 public:
  TIrrigationOptionPages(QWidget* page, const QRect& at);

  TPageRow* PageControl2;
  QWidget* tbstAbiariValue;
  QWidget* tbstAbiariTime;
  QWidget* tbstAbiariType;
  TPageLabel* StaticText12;
  TPageLabel* StaticText13;
  TPageLabel* StaticText11;

  TPComboBox* cmbIrrTime;
  TPComboBox* cmbIrrValue;
  QFrame* TimePanel0;
  QFrame* TimePanel1;
  QScrollArea* TimePanel2;
  QFrame* TimePanel3;
  QFrame* ValuePanel0;
  QFrame* ValuePanel1;
  QScrollArea* ValuePanel2;
  QFrame* ValuePanel3;
  QLineEdit* edtFixedTime;
  QLineEdit* edtTimeRoshd[4];  // edtTimeRoshd1..4
  QLineEdit* edtTime0;
  QLabel* stNo;
  QLabel* Label1;
  QWidget* spdbtnAddTimeOption;
  QLabel* hLabel;
  QLineEdit* edtTimeTakhliehRotobat;
  QLineEdit* edtFixedValueOmgh;
  QLineEdit* edtValueRoshd[4];  // edtValueRoshd1..4
  QLineEdit* edtValue0;
  QLabel* StaticText4;
  QWidget* spdbtnAddIrrValue;
  QLabel* hvLabel;
  QLineEdit* edtValueTakhliehRotobat;
  QRadioButton* rbtnGhatreh;
  QRadioButton* rbtnBarani;
  QRadioButton* rbtnKerti;
  QRadioButton* rbtnNavari;
  QRadioButton* rbtnFaroBarik;
  QRadioButton* rbtnFaroPahn;

  QWidget* CurrentTimePanel = nullptr;
  QWidget* CurrentDepthPanel = nullptr;
  int TimeRowCount = 0;
  int DepthRowCount = 0;
  std::string IrrigationMethodName;  // BSFarsiFont
  // Net mode: the timing and depth pages cannot be reached.
  bool Locked = false;

  // As on every showing: fixed interval and fixed depth, no added rows, the
  // "+" buttons back in their places, drip checked.
  void Reset();
  // Hides the option panels and frees the rows added since the last Reset.
  void FreeRows();
  // Net mode locks the timing and depth pages and shows the method page.
  void SetLocked(bool locked);
  // Checked method radio button: its Tag - 1, or -1 when none is checked.
  int IrrigationMethod() const;
  TIrrigationOptions Options() const;

 public slots:
  void StaticText12Click(TPageLabel* sender);
  bool PageControl2Changing(int newIndex);
  void cmbIrrTimeChange();
  void cmbIrrValueChange();
  void spdbtnAddTimeOptionClick();
  void spdbtnAddIrrValueClick();
  void rbtnGhatrehClick();

 private:
  void ShowTimePanel(QWidget* panel);
  void ShowDepthPanel(QWidget* panel);
  void FillDepthList(int timing);
  QLineEdit* AddRow(QScrollArea* box, QWidget* button, QLabel* spacer, int& count, const char* prefix,
                    const char* caption, int labelLeft, int editLeft);
  QWidget* parentPage_;
};

// Everything the balance takes from the pages, as their texts stand.
TBalanceOptions ReadBalanceOptions(uint8_t NetMode, const TSoilPanel& Soil, const TRainPage& Rain,
                                   const TIrrigationOptionPages* IrrOptions);

// Checks a whole number typed in `edit` against lo..hi before anything is
// computed. Raises EWaterInput naming the edit, with `message` (our wording)
// as its text; the computation guard shows it and puts the focus there.
int RequireWhole(const QLineEdit* edit, int lo, int hi, const char* message);

// The site page of the irrigation and optimal-pattern windows: the province's
// other stations and the chosen ones, each with its hidden key list, the move
// buttons between them, the basin, climate class, soil texture and height,
// and the coordinate edits (longitude read-only). The windows keep the
// controls under these names; the site panel works them.
struct TSitePage {
  TPListBox* lbxStation;
  QListWidget* tmplbxStation;
  TnmListBox* lbxMoaref;
  QListWidget* tmplbxMoaref;
  QToolButton* spdbtnAddStation;
  QToolButton* spdbtnDelStation;
  TnmLabel* edtHozehAbriz;
  TnmComboBox* cmbEghlim;
  QLabel* edtBaftKhak;
  QLineEdit* edtHeight;
  QLineEdit* edtDTol;
  QLineEdit* edtMTol;
  QLineEdit* edtDArz;
  QLineEdit* edtMArz;
};
TSitePage BuildSitePage(QWidget* page);
