#pragma once
// What the input pages of the computing windows (irrigation, cropping
// pattern, optimal pattern) are built from: the numeric edits with their key
// rules, the page's radio buttons, captions and option panels, and the
// reading of a typed number. Each page has its unit beside this one:
//
//   PageControl1 = new TPageRow(this, "PageControl1", QRect(...), {
//       {"TabSheet7", "StaticText10", 0, "روش"}, ...});       // PageRow.h
//   EtMethod = new TEtMethodChoice(PageControl1->Sheet(0), {8, 8});  // EtMethodChoice.h
//   Periods = new TPeriodChoice(PageControl1->Sheet(0), {8, 120});   // PeriodChoice.h
//   Rain = new TRainPage(PageControl1->Sheet(2), {8, 8});            // RainPage.h
//   Soil = new TSoilPanel(PageControl1->Sheet(3), {8, 8});           // SoilPanel.h
//   IrrOptions = new TIrrigationOptionPages(PageControl1->Sheet(3), QRect(...));
//   const TSitePage site = BuildSitePage(PageControl1->Sheet(5));   // SitePage.h
//   FormShow:  EtMethod->Reset(); Rain->ShowCheckedRulePanel(); IrrOptions->Reset();
//   FormClose: IrrOptions->FreeRows();
//   OK:        ReadBalanceOptions(NetMode, *Soil, *Rain, IrrOptions);  // ReadBalanceOptions.h
//
// Every control gets the object name the window is known by, so the
// window's tests and the name look-ups ("edtTime" + k) find it. A window
// that differs (no timing pages, locked controls, its own efficiency edits)
// simply leaves a part out or disables controls after building it.

#include <QFont>
#include <QRect>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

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

// Checks a whole number typed in `edit` against lo..hi before anything is
// computed. Raises EWaterInput naming the edit, with `message` (our wording)
// as its text; the computation guard shows it and puts the focus there.
int RequireWhole(const QLineEdit* edit, int lo, int hi, const char* message);

// The pages' own face.
QFont PageFont();

// A radio button with a page caption, as wide as its text from the right
// edge of `at`.
QRadioButton* PageRadio(QWidget* parent, const char* name, int tag, const char* caption, const QRect& at);

// A caption laid right to left; `latin` keeps a formula or a unit as typed.
// `name` may be null for a caption nothing looks up.
QLabel* PageText(QWidget* parent, const char* name, const char* caption, const QRect& at, bool latin = false);

// A framed panel, hidden until its option is chosen.
QFrame* PagePanel(QWidget* parent, const char* name, const QRect& at);
