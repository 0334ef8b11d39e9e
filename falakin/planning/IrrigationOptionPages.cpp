/*
 * Builds and drives the inner page row of irrigation options: a method page of six radio buttons,
 * and timing and depth pages, each with a combo box that picks which of its four overlapping
 * panels is seen. The Show*Panel helpers hide the panel shown last, as held in CurrentTimePanel
 * and CurrentDepthPanel, before showing the next one. The listed-days and listed-depths panels are
 * scroll boxes whose rows the "+" buttons add. Added widgets are found again only by object name,
 * so AddRow, FreeRows and Options must agree on "st", "lbl" and "edt" plus prefix plus row number.
 * Reset returns everything to the design state, and Options reads all edits into one
 * TIrrigationOptions record.
 */
#include "falakin/planning/IrrigationOptionPages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

#include "falakin/planning/InputPages.h"
#include "falakin/planning/NameTables.h"
#include "falakin/planning/PageRow.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/FontCode.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"

namespace {

// Design colour of the option edits and the row numbers.
constexpr unsigned OptionEditColour = 15269887;
// Vertical distance between the rows of a list page: each added row moves the "+" button and the
// spacer under it down by this much.
constexpr int RowStep = 27;
// Design places of the "+" buttons and the spacers under them.
constexpr int AddTimeTop = 67;
// Reset moves the buttons and spacers back to these tops and sizes each list's content from the
// spacer top plus the spacer's 10-pixel height.
constexpr int TimeSpacerTop = 93;
constexpr int AddDepthTop = 64;
constexpr int DepthSpacerTop = 90;

// Every option edit is a NumberEdit on the design colour that takes whole numbers only; maxLength
// is passed on as given.
QLineEdit* OptionEdit(QWidget* parent, const char* name, const QRect& at, const char* text = "", int maxLength = 0) {
  QLineEdit* e = NumberEdit(parent, name, at, text, maxLength);
  e->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(ColorFromTColor(OptionEditColour).name()));
  UseIntegerFilter(e);
  return e;
}

// A scroll box whose content grows downwards with the rows added to it.
QScrollArea* ScrollBox(QWidget* parent, const char* name, const QRect& at) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(at);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content keeps the size FitContent gives it instead of following the viewport, so rows
  // below the visible height can be scrolled to.
  box->setWidgetResizable(false);
  auto* content = new QWidget;
  content->setLayoutDirection(Qt::LeftToRight);
  // Twenty pixels narrower than the box, because the horizontal bar is switched off and the
  // content must not need it.
  content->resize(at.width() - 20, at.height());
  box->setWidget(content);
  // Starts hidden; ShowTimePanel or ShowDepthPanel shows it when its option is chosen.
  box->hide();
  return box;
}

// Makes the content reach 8 pixels below `bottom` but never fall short of the viewport, so the
// scroll bar only gets range once rows overflow the box. Example: Reset passes 93 + 10 = 103 for
// the days list, giving max(viewport height, 111).
void FitContent(QScrollArea* box, int bottom) {
  QWidget* content = box->widget();
  content->resize(content->width(), std::max(box->viewport()->height(), bottom + 8));
}

// The number of the first row of a list page, on the edits' colour.
QLabel* RowNumber(QWidget* parent, const char* name, const QRect& at) {
  // Shows "1" because the design row is the first row; AddRow numbers the added rows from 2.
  auto* label = new QLabel(QStringLiteral("1"), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(at);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(
      QStringLiteral("background-color: %1; color: red;").arg(ColorFromTColor(OptionEditColour).name()));
  return label;
}

// A caption of a list page, its heading or a row's: it stands at the right of
// its box, against the edit of its row.
QLabel* ListCaption(QWidget* parent, const char* name, const char* caption, const QRect& at) {
  QLabel* label = PageText(parent, name, caption, at);
  AlignText(label, Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// The "+" that adds a row to a list page.
QToolButton* AddRowButton(QWidget* parent, const char* name, int top) {
  auto* add = new QToolButton(parent);
  add->setObjectName(QString::fromLatin1(name));
  add->setText(QStringLiteral("+"));
  add->setGeometry(200, top, 24, 22);
  return add;
}

// A growth stage's box, centred under the stage's centred caption, which
// starts at `left` and is a quarter of the panel wide less a gap.
QRect StageBox(int left, int panelWidth) {
  // Example: a 400-pixel panel gives captions 94 wide; stage 1 starts at 300, its centre is 347
  // and its box spans 325 to 369 at top 52.
  const int captionCentre = left + (panelWidth / 4 - 6) / 2;
  return QRect(captionCentre - 22, 52, 44, 22);
}

// The empty label below a list page's rows that keeps its scroll height.
QLabel* RowSpacer(QWidget* parent, const char* name, int top) {
  auto* spacer = new QLabel(parent);
  spacer->setObjectName(QString::fromLatin1(name));
  spacer->setGeometry(12, top, 10, 10);
  return spacer;
}

}  // namespace

TIrrigationOptionPages::TIrrigationOptionPages(QWidget* page, const QRect& at) : QObject(page), parentPage_(page) {
  // Sheet index 0 is the depth page, 1 the timing page and 2 the method page; the fields and
  // labels below are taken in that order.
  PageControl2 = new TPageRow(page, "PageControl2", at,
                              {{"tbstAbiariType", "StaticText11", 2, "روش آبیاری"},
                               {"tbstAbiariTime", "StaticText13", 1, "زمان آبیاری"},
                               {"tbstAbiariValue", "StaticText12", 0, "عمق آبیاری"}});
  tbstAbiariValue = PageControl2->Sheet(0);
  tbstAbiariTime = PageControl2->Sheet(1);
  tbstAbiariType = PageControl2->Sheet(2);
  StaticText12 = PageControl2->LabelOfPage(0);
  StaticText13 = PageControl2->LabelOfPage(1);
  StaticText11 = PageControl2->LabelOfPage(2);
  // The labels' own link to the page row is replaced by StaticText12Click, which ignores disabled
  // labels, so SetLocked can close the timing and depth pages by disabling their labels.
  for (TPageLabel* l : {StaticText12, StaticText13, StaticText11}) {
    disconnect(l, &TPageLabel::Click, PageControl2, &TPageRow::LabelClick);
    connect(l, &TPageLabel::Click, this, &TIrrigationOptionPages::StaticText12Click);
  }
  // The page row asks this before a page change; while Locked every change is refused.
  PageControl2->Changing = [this](int index) { return PageControl2Changing(index); };

  // Every option panel uses this one rectangle under its page's combo box, so the panels of a page
  // overlap and only the shown one is seen.
  const int w = at.width() - 8;
  const QRect panel(4, 32, w - 4, 112);

  // Timing page.
  cmbIrrTime = new TPComboBox(tbstAbiariTime);
  cmbIrrTime->setObjectName(QStringLiteral("cmbIrrTime"));
  cmbIrrTime->setGeometry(w - 230, 4, 230, 24);
  // The item order is the timing index used below: items 0 to 3 match TimePanel0 to TimePanel3,
  // which cmbIrrTimeChange finds by name.
  for (const char* item : {"فاصله ثابت", "فاصله در هر مرحله رشد", "روزهای معین", "در درصد تخلیه رطوبت"})
    cmbIrrTime->AddItem(fromUnicode(item, TextCode::BsFarsi));
  connect(cmbIrrTime, &TPComboBox::Change, this, &TIrrigationOptionPages::cmbIrrTimeChange);

  TimePanel0 = PagePanel(tbstAbiariTime, "TimePanel0", panel);
  PageText(TimePanel0, nullptr, "فاصله آبیاری (روز)", QRect(panel.width() - 170, 40, 160, 22));
  edtFixedTime = OptionEdit(TimePanel0, "edtFixedTime", QRect(panel.width() - 220, 40, 44, 22));

  TimePanel1 = PagePanel(tbstAbiariTime, "TimePanel1", panel);
  const char* stageCaptions[4] = {"مرحله اول", "مرحله دوم", "مرحله سوم", "مرحله چهارم"};
  for (int i = 0; i < 4; ++i) {
    // Stage i takes the i-th quarter counted from the right. Example: width 400 puts stage 1 at
    // 300 and stage 4 at 0.
    const int left = panel.width() - (i + 1) * (panel.width() / 4);
    PageText(TimePanel1, nullptr, stageCaptions[i], QRect(left, 24, panel.width() / 4 - 6, 22))
        ->setAlignment(Qt::AlignCenter);
    const std::string name = "edtTimeRoshd" + std::to_string(i + 1);
    // At most three digits per stage interval.
    edtTimeRoshd[i] = OptionEdit(TimePanel1, name.c_str(), StageBox(left, panel.width()), "", 3);
  }

  TimePanel2 = ScrollBox(tbstAbiariTime, "TimePanel2", panel);
  {
    QWidget* c = TimePanel2->widget();
    ListCaption(c, nullptr, "روزهای آبیاری از کاشت", QRect(12, 8, 180, 22));
    stNo = RowNumber(c, "stNo", QRect(136, 40, 49, 20));
    Label1 = ListCaption(c, "Label1", "روز", QRect(12, 43, 40, 16));
    edtTime0 = OptionEdit(c, "edtTime0", QRect(56, 39, 33, 22));
    // The "+" starts just below the design row; each AddRow puts its new row where the button
    // stands and moves the button down by RowStep.
    QToolButton* add = AddRowButton(c, "spdbtnAddTimeOption", AddTimeTop);
    spdbtnAddTimeOption = add;
    connect(add, &QToolButton::clicked, this, &TIrrigationOptionPages::spdbtnAddTimeOptionClick);
    // The spacer stays below the last row, and its bottom sets the content height.
    hLabel = RowSpacer(c, "hLabel", TimeSpacerTop);
    FitContent(TimePanel2, TimeSpacerTop + 10);
  }

  TimePanel3 = PagePanel(tbstAbiariTime, "TimePanel3", panel);
  PageText(TimePanel3, nullptr, "آبیاری در تخلیه رطوبت", QRect(panel.width() - 190, 40, 180, 22));
  edtTimeTakhliehRotobat =
      OptionEdit(TimePanel3, "edtTimeTakhliehRotobat", QRect(panel.width() - 250, 40, 44, 22), "50");
  PageText(TimePanel3, nullptr, "%", QRect(panel.width() - 280, 40, 24, 22), true);

  // Depth page.
  cmbIrrValue = new TPComboBox(tbstAbiariValue);
  cmbIrrValue->setObjectName(QStringLiteral("cmbIrrValue"));
  cmbIrrValue->setGeometry(w - 230, 4, 230, 24);
  // Its items come from FillDepthList, because the second depth choice depends on the timing
  // choice.
  connect(cmbIrrValue, &TPComboBox::Change, this, &TIrrigationOptionPages::cmbIrrValueChange);

  ValuePanel0 = PagePanel(tbstAbiariValue, "ValuePanel0", panel);
  PageText(ValuePanel0, nullptr, "عمق آبیاری (میلی‌متر)", QRect(panel.width() - 170, 40, 160, 22));
  edtFixedValueOmgh = OptionEdit(ValuePanel0, "edtFixedValueOmgh", QRect(panel.width() - 220, 40, 44, 22));

  ValuePanel1 = PagePanel(tbstAbiariValue, "ValuePanel1", panel);
  for (int i = 0; i < 4; ++i) {
    const int left = panel.width() - (i + 1) * (panel.width() / 4);
    PageText(ValuePanel1, nullptr, stageCaptions[i], QRect(left, 24, panel.width() / 4 - 6, 22))
        ->setAlignment(Qt::AlignCenter);
    const std::string name = "edtValueRoshd" + std::to_string(i + 1);
    edtValueRoshd[i] = OptionEdit(ValuePanel1, name.c_str(), StageBox(left, panel.width()));
  }

  ValuePanel2 = ScrollBox(tbstAbiariValue, "ValuePanel2", panel);
  {
    QWidget* c = ValuePanel2->widget();
    ListCaption(c, nullptr, "عمق هر آبیاری (میلی‌متر)", QRect(12, 8, 180, 22));
    StaticText4 = RowNumber(c, "StaticText4", QRect(136, 37, 49, 20));
    ListCaption(c, nullptr, "عمق", QRect(7, 40, 49, 16));
    edtValue0 = OptionEdit(c, "edtValue0", QRect(60, 36, 33, 22));
    QToolButton* add = AddRowButton(c, "spdbtnAddIrrValue", AddDepthTop);
    spdbtnAddIrrValue = add;
    connect(add, &QToolButton::clicked, this, &TIrrigationOptionPages::spdbtnAddIrrValueClick);
    hvLabel = RowSpacer(c, "hvLabel", DepthSpacerTop);
    FitContent(ValuePanel2, DepthSpacerTop + 10);
  }

  ValuePanel3 = PagePanel(tbstAbiariValue, "ValuePanel3", panel);
  PageText(ValuePanel3, nullptr, "درصد جبران تخلیه رطوبت", QRect(panel.width() - 190, 40, 180, 22));
  edtValueTakhliehRotobat =
      OptionEdit(ValuePanel3, "edtValueTakhliehRotobat", QRect(panel.width() - 250, 40, 44, 22), "100");
  PageText(ValuePanel3, nullptr, "%", QRect(panel.width() - 280, 40, 24, 22), true);

  // Method page, two columns of three.
  const char* methods[6][2] = {
      {"rbtnGhatreh", "قطره‌ای"}, {"rbtnBarani", "بارانی"},    {"rbtnKerti", "کرتی"}, {"rbtnNavari", "نواری"},
      {"rbtnFaroBarik", "فارو باریک"},    {"rbtnFaroPahn", "فارو پهن"}};
  // The order matches IrrigationMethod's array and the name-table index, so button i gets Tag i +
  // 1.
  QRadioButton** buttons[6] = {&rbtnGhatreh, &rbtnBarani, &rbtnKerti, &rbtnNavari, &rbtnFaroBarik, &rbtnFaroPahn};
  for (int i = 0; i < 6; ++i) {
    // Three buttons per column. Example: button 4 is column 1, row 1, at x w - 330 and y 44.
    const int col = i / 3, r = i % 3;
    *buttons[i] = PageRadio(tbstAbiariType, methods[i][0], i + 1, methods[i][1],
                            QRect(w - 160 - col * 170, 12 + r * 32, 150, 24));
    // Only the newly checked button updates the name; the toggle-off of the old button is ignored.
    connect(*buttons[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) rbtnGhatrehClick();
    });
  }
  rbtnGhatreh->setChecked(true);
  IrrigationMethodName = IrrigationMethodNames()[0];

  // The method page shows first; Reset then puts the timing and depth pages on their first panels.
  PageControl2->SetPage(2);
  Reset();
}

void TIrrigationOptionPages::StaticText12Click(TPageLabel* sender) {
  // A disabled label belongs to a locked page, so clicking it changes nothing.
  if (!sender->isEnabled()) return;
  PageControl2->SetPage(sender->Tag());
}

bool TIrrigationOptionPages::PageControl2Changing(int) { return !Locked; }

void TIrrigationOptionPages::SetLocked(bool locked) {
  // Cleared first so that PageControl2Changing lets the move to the method page through even when
  // a lock is already set.
  Locked = false;
  PageControl2->SetPage(2);
  Locked = locked;
  // The method label and page stay enabled; only the timing and depth labels and pages follow the
  // lock.
  for (QWidget* w :
       {static_cast<QWidget*>(StaticText12), static_cast<QWidget*>(StaticText13), tbstAbiariTime, tbstAbiariValue})
    w->setEnabled(!locked);
}

void TIrrigationOptionPages::ShowTimePanel(QWidget* panel) {
  if (CurrentTimePanel) CurrentTimePanel->hide();
  CurrentTimePanel = panel;
  if (panel) panel->show();
}

void TIrrigationOptionPages::ShowDepthPanel(QWidget* panel) {
  if (CurrentDepthPanel) CurrentDepthPanel->hide();
  CurrentDepthPanel = panel;
  if (panel) panel->show();
}

void TIrrigationOptionPages::FillDepthList(int timing) {
  // The second depth item names the depth choice that fits the timing: listed depths for listed
  // days (2), the depletion panel's choice for the threshold (3), per-stage depths otherwise.
  const char* second = timing == 2   ? "عمق‌های معین"
                       : timing == 3 ? "درصدی از تخلیه رطوبت"
                                     : "عمق در هر مرحله رشد";
  cmbIrrValue->ClearItems();
  cmbIrrValue->AddItem(fromUnicode("عمق ثابت", TextCode::BsFarsi));
  cmbIrrValue->AddItem(fromUnicode(second, TextCode::BsFarsi));
}

void TIrrigationOptionPages::cmbIrrTimeChange() {
  const int timing = cmbIrrTime->ItemIndex();
  // With no item chosen (-1), ShowTimePanel gets null and no timing panel shows.
  ShowTimePanel(timing >= 0 ? parentPage_->window()->findChild<QWidget*>(QStringLiteral("TimePanel%1").arg(timing))
                            : nullptr);
  // Changing the timing refills the depth list and falls back to fixed depth, since the meaning of
  // the second depth item has changed.
  FillDepthList(timing);
  ShowDepthPanel(ValuePanel0);
  cmbIrrValue->SetItemIndex(0);
}

void TIrrigationOptionPages::cmbIrrValueChange() {
  const int timing = cmbIrrTime->ItemIndex();
  QWidget* panel = ValuePanel0;
  // Index 1 picks the depth panel that pairs with the timing: ValuePanel2 with listed days,
  // ValuePanel3 with the threshold, ValuePanel1 otherwise.
  if (cmbIrrValue->ItemIndex() == 1) panel = timing == 2 ? ValuePanel2 : timing == 3 ? ValuePanel3 : ValuePanel1;
  ShowDepthPanel(panel);
}

QLineEdit* TIrrigationOptionPages::AddRow(QScrollArea* box, QWidget* button, QLabel* spacer, int& count,
                                          const char* prefix, const char* caption, int labelLeft, int editLeft) {
  QWidget* c = box->widget();
  // count holds the number of added rows. The new row takes the next number k and displays k + 1,
  // because the design row displays 1.
  const int k = ++count;
  // Example: the first added day row lands at 67, the button moves to 94, the spacer moves from 93
  // to 120, and the content grows to max(viewport height, 120 + 10 + 8 = 138).
  const int top = button->y();
  spacer->move(spacer->x(), spacer->y() + RowStep);

  auto* number = new QLabel(QString::number(k + 1), c);
  // FreeRows deletes these widgets, and Options reads the edits, by the names st/lbl/edt + prefix
  // + k, so the three must stay in step.
  number->setObjectName(QStringLiteral("st%1%2").arg(QLatin1String(prefix)).arg(k));
  number->setStyleSheet(
      QStringLiteral("background-color: %1; color: red;").arg(ColorFromTColor(OptionEditColour).name()));
  number->setAlignment(Qt::AlignCenter);
  number->setGeometry(136, top, 49, 20);

  // The caption's box ends where the edit begins: no letter lies under it.
  QLabel* label = ListCaption(c, nullptr, caption, QRect(labelLeft, top + 3, std::min(49, editLeft - labelLeft), 16));
  // Example: the days list gets a caption min(49, 56 - 12) = 44 wide, and the depths list min(49,
  // 60 - 7) = 49.
  label->setObjectName(QStringLiteral("lbl%1%2").arg(QLatin1String(prefix)).arg(k));

  const std::string name = std::string("edt") + prefix + std::to_string(k);
  QLineEdit* edit = OptionEdit(c, name.c_str(), QRect(editLeft, top - 1, 33, 22));
  edit->setFrame(false);

  button->move(button->x(), top + RowStep);
  FitContent(box, spacer->y() + spacer->height());
  // The content is already visible, so widgets created in it now need an explicit show to appear.
  for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(label), static_cast<QWidget*>(edit)})
    w->show();
  // Scrolls so that the lowest 110 pixels of content are in view, which brings the new row into
  // the box.
  box->verticalScrollBar()->setValue(std::max(0, c->height() - 110));
  edit->setFocus();
  return edit;
}

void TIrrigationOptionPages::spdbtnAddTimeOptionClick() {
  AddRow(TimePanel2, spdbtnAddTimeOption, hLabel, TimeRowCount, "Time", "روز", 12, 56);
}

void TIrrigationOptionPages::spdbtnAddIrrValueClick() {
  AddRow(ValuePanel2, spdbtnAddIrrValue, hvLabel, DepthRowCount, "Value", "عمق", 7, 60);
}

void TIrrigationOptionPages::rbtnGhatrehClick() {
  // An index of -1 (none checked) leaves the last name in place.
  const int method = IrrigationMethod();
  if (method >= 0) IrrigationMethodName = IrrigationMethodNames()[static_cast<std::size_t>(method)];
}

int TIrrigationOptionPages::IrrigationMethod() const {
  const QRadioButton* buttons[6] = {rbtnGhatreh, rbtnBarani, rbtnKerti, rbtnNavari, rbtnFaroBarik, rbtnFaroPahn};
  for (int i = 0; i < 6; ++i)
    if (buttons[i]->isChecked()) return i;
  return -1;
}

void TIrrigationOptionPages::FreeRows() {
  if (CurrentTimePanel) CurrentTimePanel->hide();
  if (CurrentDepthPanel) CurrentDepthPanel->hide();
  // findChild gives null for a row already gone, and deleting null does nothing, so missing rows
  // are skipped.
  auto free = [](QScrollArea* box, const char* prefix, int count) {
    for (int k = 1; k <= count; ++k)
      for (const char* kind : {"st", "edt", "lbl"})
        delete box->widget()->findChild<QWidget*>(
            QStringLiteral("%1%2%3").arg(QLatin1String(kind)).arg(QLatin1String(prefix)).arg(k));
  };
  free(TimePanel2, "Time", TimeRowCount);
  free(ValuePanel2, "Value", DepthRowCount);
  // The counts go back to zero so that the next AddRow starts at 1 and Options looks for no
  // deleted edit.
  TimeRowCount = 0;
  DepthRowCount = 0;
}

void TIrrigationOptionPages::Reset() {
  FreeRows();
  // Rows are freed before the buttons and spacers move back, and the depth list is refilled for
  // timing 0 before its index 0 is chosen.
  cmbIrrTime->SetItemIndex(0);
  FillDepthList(0);
  cmbIrrValue->SetItemIndex(0);
  ShowTimePanel(TimePanel0);
  ShowDepthPanel(ValuePanel0);
  spdbtnAddIrrValue->move(spdbtnAddIrrValue->x(), AddDepthTop);
  hvLabel->move(hvLabel->x(), DepthSpacerTop);
  spdbtnAddTimeOption->move(spdbtnAddTimeOption->x(), AddTimeTop);
  hLabel->move(hLabel->x(), TimeSpacerTop);
  // The contents shrink back to their design height, and both lists scroll to the top.
  FitContent(TimePanel2, TimeSpacerTop + 10);
  FitContent(ValuePanel2, DepthSpacerTop + 10);
  TimePanel2->verticalScrollBar()->setValue(0);
  ValuePanel2->verticalScrollBar()->setValue(0);
  rbtnGhatreh->setChecked(true);
  IrrigationMethodName = IrrigationMethodNames()[0];
}

TIrrigationOptions TIrrigationOptionPages::Options() const {
  TIrrigationOptions o;
  // Every edit is read whatever options are chosen, so fields for unchosen options are filled too.
  o.TimingOption = cmbIrrTime->ItemIndex();
  o.DepthOption = cmbIrrValue->ItemIndex();
  o.FixedTime = EditNumberText(edtFixedTime);
  for (std::size_t i = 0; i < 4; ++i) {
    o.StageTimes[i] = EditNumberText(edtTimeRoshd[i]);
    o.StageDepths[i] = EditNumberText(edtValueRoshd[i]);
  }
  // The design row is always the first entry, even when its edit is empty; added rows follow in
  // number order, and any row whose edit is not found is left out.
  o.TimeRows.push_back(EditNumberText(edtTime0));
  for (int k = 1; k <= TimeRowCount; ++k)
    if (auto* e = TimePanel2->widget()->findChild<QLineEdit*>(QStringLiteral("edtTime%1").arg(k)))
      o.TimeRows.push_back(EditNumberText(e));
  o.DepthRows.push_back(EditNumberText(edtValue0));
  for (int k = 1; k <= DepthRowCount; ++k)
    if (auto* e = ValuePanel2->widget()->findChild<QLineEdit*>(QStringLiteral("edtValue%1").arg(k)))
      o.DepthRows.push_back(EditNumberText(e));
  o.DepletionThreshold = EditNumberText(edtTimeTakhliehRotobat);
  o.FixedDepth = EditNumberText(edtFixedValueOmgh);
  o.RefillPercent = EditNumberText(edtValueTakhliehRotobat);
  return o;
}
