/*
 * The crop-pattern water-need dialog. The user picks a province and plain, the stations and the
 * efficiency of each irrigation method, then adds crops from the plain's crop list to a grid. Each
 * grid row holds a crop's method, planting month and day, and share. OK runs a soil-water balance
 * for each grid row and passes the summed needs, with a description of the site, to the pattern
 * result window. The grid's rows, the sort keys in tmplbxPlantstg and RowMethods are kept in step,
 * with row r in each. RowMethods keeps one slot more than there are keys, and the grid keeps at
 * least one, possibly empty, row. Every non-spontaneous show resets the form through FormShow, and
 * every hide through FormClose.
 */
#include "falakin/planning/Pattern.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "falakin/data/DataModl.h"
#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/CropRow.h"
#include "falakin/planning/EtMethodChoice.h"
#include "falakin/planning/InputPages.h"
#include "falakin/planning/IrrigationOptionPages.h"
#include "falakin/planning/NameTables.h"
#include "falakin/planning/PageRow.h"
#include "falakin/planning/PeriodChoice.h"
#include "falakin/planning/PtrnRslt.h"
#include "falakin/planning/RainPage.h"
#include "falakin/planning/ReadBalanceOptions.h"
#include "falakin/planning/SitePanel.h"
#include "falakin/planning/SoilPanel.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/water/SoilWaterBalance.h"
#include "falakin/water/StationClimate.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"

TfmPattern* fmPattern = nullptr;

namespace {

// Grid columns are 0 method, 1 month, 2 day, 3 share and 4 crop, as WriteRow fills them.
constexpr int PatternColumns = 5;
const int PatternColumnWidths[PatternColumns] = {88, 34, 38, 38, 77};
const std::vector<const char*> PatternHeadings[PatternColumns] = {
    {"روش آبیاری"}, {"ماه"}, {"روز"}, {"سهم (%)"}, {"گیاه"}};
const char* const ClimateClasses[4] = {"خشک", "نیمه خشک", "معتدل", "مرطوب"};
// Persian names of the methods in the efficiency messages, by method index.
const char* const MethodNamesUtf8[6] = {"قطره‌ای", "بارانی",           "کرتی",
                                        "نواری",           "جوی و پشته باریک", "جوی و پشته پهن"};
const char* const ErrorTextUtf8 =
    "در محاسبه خطایی رخ داد؛ داده‌های ورودی را بررسی کنید";

// With autoDefault off, Enter in an edit does not press the nearest button.
QPushButton* Button(QWidget* parent, const char* name, const QRect& at) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  b->setAutoDefault(false);
  return b;
}

QLineEdit* SiteEdit(QWidget* page, const char* name, const QRect& at, bool readOnly) {
  QLineEdit* e = NumberEdit(page, name, at, "", 0);
  e->setReadOnly(readOnly);
  return e;
}

}  // namespace

TfmPattern::TfmPattern(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmPattern"));
  // All controls are placed at fixed pixel positions, so the dialog cannot be resized.
  setFixedSize(542, 422);
  setLayoutDirection(Qt::RightToLeft);
  const QFont iranSystem = IranSystemFont();

  // Selector.
  cmbOstan = new TPComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setFont(iranSystem);
  cmbOstan->setGeometry(316, 10, 166, 26);
  cmbDasht = new TPComboBox(this);
  cmbDasht->setObjectName(QStringLiteral("cmbDasht"));
  cmbDasht->setFont(iranSystem);
  cmbDasht->setGeometry(110, 10, 150, 26);
  Caption(this, "lblOstan", "استان", QRect(486, 10, 50, 26));
  Caption(this, "lblDasht", "دشت", QRect(262, 10, 50, 26));
  tmplbxDasht = NewKeyList(this, "tmplbxDasht");
  btnClose = Button(this, "btnClose", QRect(10, 8, 90, 30));
  connect(cmbOstan, &TPComboBox::Change, this, &TfmPattern::cmbOstanChange);
  connect(cmbDasht, &TPComboBox::Change, this, &TfmPattern::cmbDashtChange);
  connect(btnClose, &QPushButton::clicked, this, &TfmPattern::btnCloseClick);

  // The labels are listed in reading order from the right, with tags counting down. This makes
  // sheet 0 the compute page and sheet 5 the site page, matching the builder calls below.
  PageControl1 = new TPageRow(this, "PageControl1", QRect(8, 46, 526, 368),
                              {{"TabSheet1", "StaticText5", 5, "محل"},
                               {"TabSheet3", "StaticText6", 4, "الگوی کشت"},
                               {"TabSheet5", "StaticText8", 3, "خاک"},
                               {"TabSheet4", "StaticText7", 2, "باران مؤثر"},
                               {"TabSheet6", "StaticText9", 1, "راندمان"},
                               {"TabSheet7", "StaticText10", 0, "محاسبه"}});

  BuildComputePage(PageControl1->Sheet(0));
  BuildEfficiencyPage(PageControl1->Sheet(1));
  Rain = new TRainPage(PageControl1->Sheet(2), QPoint(16, 16));
  BuildSoilPage(PageControl1->Sheet(3));
  BuildPatternPage(PageControl1->Sheet(4));
  BuildLocationPage(PageControl1->Sheet(5));

  Site = std::make_unique<TSitePanel>(this, TSiteControlNames{});
  // One slot, for the grid's placeholder row.
  RowMethods.assign(1, 0);
  FormCreate();
}

TfmPattern::~TfmPattern() = default;

// Page 0: method, periods (months and ten-day periods only), OK.
void TfmPattern::BuildComputePage(QWidget* page) {
  // Unlike the irrigation window's, this pan edit takes any length.
  EtMethods = new TEtMethodChoice(page, QPoint(150, 16), 0);
  Periods = new TPeriodChoice(page, QPoint(40, 16));
  // No day periods here.
  Periods->RadioButton5->hide();
  Periods->RadioButton5->setEnabled(false);
  btnOK = Button(page, "btnOK", QRect(200, 250, 120, 36));
  connect(btnOK, &QPushButton::clicked, this, &TfmPattern::btnOKClick);
}

// Page 1: existing efficiencies above, target below, method 0 at the right.
void TfmPattern::BuildEfficiencyPage(QWidget* page) {
  std::vector<TColumnHeading> methodHeadings;
  static const std::vector<const char*> MethodLines[6] = {{"قطره‌ای"}, {"بارانی"},       {"کرتی"},
                                                          {"نواری"},           {"جوی", "باریک"}, {"جوی", "پهن"}};
  // HeadingsLeft comes to 400 - 384 - 4 = 12. Method 0's edits start at x = 336, the rightmost,
  // and its heading cell at 320, the last of six 64-pixel cells.
  constexpr int EditW = 56, Gap = 8, Right = 400, Cell = EditW + Gap;
  // The heading cells stand side by side, each centred over its method's
  // edits; the picture spans them exactly.
  constexpr int HeadingsLeft = Right - 6 * Cell - Gap / 2;
  for (int m = 0; m < 6; ++m) {
    const int x = Right - (m + 1) * Cell;
    methodHeadings.push_back({x - Gap / 2 - HeadingsLeft, Cell, MethodLines[m]});
    edtMojod[std::size_t(m)] =
        NumberEdit(page, ("edtMojod" + std::to_string(m)).c_str(), QRect(x, 90, EditW, 24), "", m == 0 ? 3 : 0);
    edtGoal[std::size_t(m)] =
        NumberEdit(page, ("edtGoal" + std::to_string(m)).c_str(), QRect(x, 130, EditW, 24), "", m == 0 ? 3 : 0);
    UseIntegerFilter(edtMojod[std::size_t(m)]);
    UseIntegerFilter(edtGoal[std::size_t(m)]);
  }
  auto* headings = new TColumnHeadings(page, "imgMethods", methodHeadings, 11, true);
  headings->setGeometry(HeadingsLeft, 40, 6 * Cell, 44);
  Caption(page, "lblMojod", "راندمان موجود (%)", QRect(Right + 4, 90, 110, 24));
  Caption(page, "lblGoal", "راندمان هدف (%)", QRect(Right + 4, 130, 110, 24));
}

// Page 3: the soil, and the timing and depth options, shown but locked.
void TfmPattern::BuildSoilPage(QWidget* page) {
  Soil = new TSoilPanel(page, QPoint(24, 8));
  IrrOptions = new TIrrigationOptionPages(page, QRect(8, 100, 500, 230));
  // The method is chosen per crop, and the pattern is always computed net.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Soil->edtKeyfiat, Soil->edtAbshoe, IrrOptions->PageControl2->Pages(), IrrOptions->StaticText11,
           IrrOptions->StaticText12, IrrOptions->StaticText13, IrrOptions->rbtnGhatreh, IrrOptions->rbtnBarani,
           IrrOptions->rbtnKerti, IrrOptions->rbtnNavari, IrrOptions->rbtnFaroBarik, IrrOptions->rbtnFaroPahn})
    w->setEnabled(false);
  // Refuses every change of page, so the option pages stay on the one shown first.
  IrrOptions->PageControl2->Changing = [](int) { return false; };
}

// Page 4: the pattern.
void TfmPattern::BuildPatternPage(QWidget* page) {
  const QFont iranSystem = IranSystemFont();
  Caption(page, "lblPlants", "گیاهان دشت", QRect(370, 6, 140, 22));
  lbxPlant = new TPListBox(page);
  lbxPlant->setObjectName(QStringLiteral("lbxPlant"));
  lbxPlant->setFont(iranSystem);
  lbxPlant->setGeometry(370, 30, 140, 250);
  tmplbxPlant = NewKeyList(page, "tmplbxPlant");
  tmplbxPlantstg = NewKeyList(page, "tmplbxPlantstg");
  btnAdd = Button(page, "btnAdd", QRect(370, 290, 140, 30));
  btnEdit = Button(page, "btnEdit", QRect(190, 290, 100, 30));
  btnDelete = Button(page, "btnDelete", QRect(60, 290, 100, 30));
  for (QPushButton* b : {btnAdd, btnEdit, btnDelete})
    b->setEnabled(false);
  // Two pixels of frame plus each width and its grid line come to 282. The grid itself is 18
  // pixels wider, leaving room for the always-shown vertical scroll bar.
  int gridWidth = 2;
  for (int w : PatternColumnWidths)
    gridWidth += w + 1;
  auto* gridHeadings = new TColumnHeadings(
      page, "imgPatternHeadings", GridColumnHeadings(PatternColumnWidths, PatternHeadings, PatternColumns), 10, true);
  gridHeadings->setGeometry(20, 6, gridWidth, 24);
  stgPattern = new TExtStringGrid(page);
  stgPattern->setObjectName(QStringLiteral("stgPattern"));
  stgPattern->setFont(iranSystem);
  // Laid out left to right despite the dialog's direction, so column 0 is at the left under its
  // heading.
  stgPattern->setLayoutDirection(Qt::LeftToRight);
  stgPattern->SetFixedCols(0);
  stgPattern->SetFixedRows(0);
  stgPattern->SetColCount(PatternColumns);
  // The single empty row is the placeholder that ChangePatternRow fills on the first add.
  stgPattern->SetRowCount(1);
  stgPattern->SetDefaultRowHeight(20);
  for (int c = 0; c < PatternColumns; ++c)
    stgPattern->SetColWidths(c, PatternColumnWidths[c]);
  stgPattern->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  // Numbers stand centred in their narrow columns, clear of the method's
  // name beside them; the two names read from the right.
  stgPattern->SetAlignHoriz(a_center);
  stgPattern->GetColumnProperties(0).SetAlignHoriz(a_right);
  stgPattern->GetColumnProperties(4).SetAlignHoriz(a_right);
  stgPattern->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgPattern->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stgPattern->setGeometry(20, 30, gridWidth + 18, 250);
  connect(lbxPlant, &TPListBox::Click, this, &TfmPattern::lbxPlantClick);
  connect(btnAdd, &QPushButton::clicked, this, &TfmPattern::btnAddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfmPattern::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfmPattern::btnDeleteClick);
}

// Page 5: the site.
void TfmPattern::BuildLocationPage(QWidget* page) {
  const QFont iranSystem = IranSystemFont();
  Caption(page, "lblStation", "ایستگاه‌های استان", QRect(350, 4, 160, 22));
  lbxStation = new TPListBox(page);
  lbxStation->setObjectName(QStringLiteral("lbxStation"));
  lbxStation->setFont(iranSystem);
  lbxStation->setGeometry(350, 28, 160, 150);
  tmplbxStation = NewKeyList(page, "tmplbxStation");
  Caption(page, "lblMoaref", "ایستگاه‌های معرف", QRect(130, 4, 160, 22));
  lbxMoaref = new TnmListBox(page);
  lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  lbxMoaref->setFont(iranSystem);
  lbxMoaref->setGeometry(130, 28, 160, 150);
  tmplbxMoaref = NewKeyList(page, "tmplbxMoaref");
  spdbtnAddStation = Button(page, "spdbtnAddStation", QRect(300, 60, 40, 28));
  spdbtnDelStation = Button(page, "spdbtnDelStation", QRect(300, 110, 40, 28));
  spdbtnAddStation->setEnabled(false);
  spdbtnDelStation->setEnabled(false);
  connect(lbxStation, &TPListBox::Click, this, &TfmPattern::lbxStationClick);
  connect(lbxMoaref, &TnmListBox::Click, this, &TfmPattern::nmListBox1Click);
  connect(spdbtnAddStation, &QPushButton::clicked, this, &TfmPattern::spdbtnAddStationClick);
  connect(spdbtnDelStation, &QPushButton::clicked, this, &TfmPattern::spdbtnDelStationClick);

  Caption(page, "lblHozeh", "حوزه آبریز", QRect(410, 190, 100, 24));
  edtHozehAbriz = new TnmLabel(page);
  edtHozehAbriz->setObjectName(QStringLiteral("edtHozehAbriz"));
  edtHozehAbriz->setFont(iranSystem);
  edtHozehAbriz->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  edtHozehAbriz->setGeometry(250, 190, 156, 24);
  Caption(page, "lblEghlim", "اقلیم", QRect(410, 220, 100, 24));
  cmbEghlim = new TnmComboBox(page);
  cmbEghlim->setObjectName(QStringLiteral("cmbEghlim"));
  cmbEghlim->setFont(iranSystem);
  cmbEghlim->setGeometry(250, 220, 156, 24);
  Caption(page, "lblBaft", "بافت خاک", QRect(410, 250, 100, 24));
  edtBaftKhak = new QLabel(page);
  edtBaftKhak->setObjectName(QStringLiteral("edtBaftKhak"));
  edtBaftKhak->setFont(FormFont());
  edtBaftKhak->setLayoutDirection(Qt::LeftToRight);
  AlignText(edtBaftKhak, Qt::AlignRight | Qt::AlignVCenter);
  edtBaftKhak->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  edtBaftKhak->setGeometry(250, 250, 156, 24);
  Caption(page, "lblTol", "طول", QRect(180, 190, 50, 24));
  edtDTol = SiteEdit(page, "edtDTol", QRect(120, 190, 40, 24), true);
  edtMTol = SiteEdit(page, "edtMTol", QRect(70, 190, 40, 24), true);
  Caption(page, "lblArz", "عرض", QRect(180, 220, 50, 24));
  edtDArz = SiteEdit(page, "edtDArz", QRect(120, 220, 40, 24), false);
  edtMArz = SiteEdit(page, "edtMArz", QRect(70, 220, 40, 24), false);
  // The captions are drawn in the report glyph code, which holds no Latin
  // letters: the unit is written in Persian, as in the irrigation window.
  Caption(page, "lblHeight", "ارتفاع (متر)", QRect(164, 250, 80, 24));
  edtHeight = SiteEdit(page, "edtHeight", QRect(70, 250, 90, 24), false);
  // Each of these edits takes at most two characters.
  for (QLineEdit* e : {edtDTol, edtMTol, edtDArz, edtMArz})
    e->setMaxLength(2);
  UseIntegerFilter(edtDArz);
  UseIntegerFilter(edtMArz);
  UseSignedFilter(edtHeight);
}

void TfmPattern::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نیاز آبی الگوی کشت", TextCode::BsFarsi));
  SetReportCaption(btnOK, "محاسبه");
  SetReportCaption(btnAdd, "افزودن به الگو");
  SetReportCaption(btnEdit, "ویرایش");
  SetReportCaption(btnDelete, "حذف");
  SetReportCaption(btnClose, "خروج");
  // The order of the four classes matters, because the chosen item index is passed to
  // CalcDailyET0.
  for (const char* c : ClimateClasses)
    cmbEghlim->AddItem(fromUnicode(c, TextCode::IranSystem));
  cmbEghlim->SetItemIndex(0);
}

void TfmPattern::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, such as a restore by the window system, does not reset the form.
  if (!event->spontaneous()) FormShow();
}

void TfmPattern::hideEvent(QHideEvent* event) {
  // Likewise, only a hide done by the program frees the option rows and stops the caption.
  if (!event->spontaneous()) FormClose();
  QDialog::hideEvent(event);
}

void TfmPattern::FormShow() {
  // Each show starts on the site page with fresh province and plain lists. The pattern is cleared
  // through FillPlainList.
  RowMethods.assign(1, 0);
  PageControl1->SetPage(5);
  Site->FillProvinces();
  FillPlainList();
  Rain->ShowCheckedRulePanel();
  IrrOptions->Reset();
  EtMethods->Reset();
  EtMethod = EtMethods->EtMethod;
  PeriodKind = Periods->PeriodKind;
  EtMethodName = EtMethodNames()[0];
}

void TfmPattern::FormClose() {
  // RowMethods stays empty from here until the next FormShow or ClearPattern.
  IrrOptions->FreeRows();
  RowMethods.clear();
  if (FarsiCaption) FarsiCaption->StopCaption();
}

void TfmPattern::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 is consumed here and opens help topic 9.
    ShowHelpTopic(9);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmPattern::btnCloseClick() { close(); }

void TfmPattern::cmbOstanChange() { FillPlainList(); }

void TfmPattern::FillPlainList() {
  // When no province is found by key, the plain list, the crop list and the pattern are all
  // emptied.
  if (!Site->PositionProvince(TProvinceLookup::ByKey)) {
    cmbDasht->ClearItems();
    tmplbxDasht->clear();
    ClearPattern();
    return;
  }
  Site->FillPlainList();
  ClearPattern();
  if (Site->PlainChosen()) LoadPlain(cmbOstan->Text(), cmbDasht->Text());
}

void TfmPattern::cmbDashtChange() {
  ClearPattern();
  if (Site->PlainChosen()) LoadPlain(cmbOstan->Text(), cmbDasht->Text());
}

void TfmPattern::LoadPlain(const std::string& OstanName, const std::string& DashtName) {
  (void)OstanName;
  PatternShareLeft = 100;
  Site->PositionProvince(TProvinceLookup::ByKey);
  Site->LoadPlainSite(DashtName);
  TTable& dasht = fmDataModule->tbDasht;
  CurrentDstCode = dasht.FieldByName("DstCode").AsInteger();
  const double mojod = dasht.FieldByName("Mojod").AsFloat();
  const double goal = dasht.FieldByName("Goal").AsFloat();
  // All six methods first get the plain's values. Drip and sprinkler, methods 0 and 1, are then
  // set to 90 and 70 for both the existing and the target efficiency.
  for (int n = 0; n < 6; ++n) {
    edtMojod[std::size_t(n)]->setText(QString::fromStdString(FloatToPersianText(mojod)));
    edtGoal[std::size_t(n)]->setText(QString::fromStdString(FloatToStr(goal)));
  }
  edtMojod[0]->setText(QStringLiteral("90"));
  edtGoal[0]->setText(QStringLiteral("90"));
  edtMojod[1]->setText(QStringLiteral("70"));
  edtGoal[1]->setText(QStringLiteral("70"));

  TTable& soil = fmDataModule->tbBaftKhak;
  const QString wilting = QString::fromStdString(FloatToPersianText(soil.FieldByName("PRotobat").AsFloat()));
  Soil->edtZRotobat->setText(QString::fromStdString(FloatToPersianText(soil.FieldByName("ZRotobat").AsFloat())));
  // The PRotobat value fills both edtPRotobat and edtKhRotobat.
  Soil->edtPRotobat->setText(wilting);
  Soil->edtKhRotobat->setText(wilting);
  // The texture name is kept for the result's site description.
  BaftKhakName = SoilTextureName(soil.FieldByName("BftCode").AsInteger());
  edtBaftKhak->setText(Drawn(BaftKhakName, TextCode::BsFarsi));

  lbxPlant->ClearItems();
  tmplbxPlant->clear();
  TTable& plant = fmDataModule->tbPlant;
  plant.First();
  // Each name is inserted at the index where its sort key lands in tmplbxPlant, so the visible
  // list and the key list stay aligned by index.
  for (int i = 0, n = plant.RecordCount(); i < n; ++i, plant.Next()) {
    const std::string name = plant.FieldByName("Name").AsString();
    lbxPlant->InsertItem(InsertKey(tmplbxPlant, PersianSortKey(name)), name);
  }
  // Stays disabled until a crop is clicked, via lbxPlantClick.
  btnAdd->setEnabled(false);
}

void TfmPattern::ClearPattern() {
  // Back to one placeholder row, one method slot and the full 100 percent share.
  RowMethods.assign(1, 0);
  tmplbxPlantstg->clear();
  stgPattern->ClearCells();
  stgPattern->SetRowCount(1);
  btnEdit->setEnabled(false);
  btnDelete->setEnabled(false);
  // A province without plains must not keep the crops and the remaining
  // share of the plain shown before it.
  lbxPlant->ClearItems();
  tmplbxPlant->clear();
  btnAdd->setEnabled(false);
  PatternShareLeft = 100;
}

void TfmPattern::lbxStationClick() { Site->StationsClick(); }
void TfmPattern::nmListBox1Click() { Site->ChosenClick(); }
void TfmPattern::spdbtnAddStationClick() { Site->AddStation(); }
void TfmPattern::spdbtnDelStationClick() { Site->DelStation(); }

// Add is enabled only when a crop is selected and some share remains.
void TfmPattern::lbxPlantClick() { btnAdd->setEnabled(lbxPlant->ItemIndex() >= 0 && PatternShareLeft > 0); }

void TfmPattern::WriteRow(int Row, const TPattern& P, bool withName) {
  // Column 0 holds only the method's name, so the method's index is kept in RowMethods for the
  // computation and for editing.
  stgPattern->SetCell(0, Row, PatternMethodNames[std::size_t(P.Method)]);
  stgPattern->SetCell(1, Row, ToIranSystemText(P.Moon));
  stgPattern->SetCell(2, Row, ToIranSystemText(P.Day));
  stgPattern->SetCell(3, Row, ToIranSystemText(P.Percent));
  // An edit passes false and leaves the crop's name as it is.
  if (withName) stgPattern->SetCell(4, Row, P.Name);
  RowMethods[std::size_t(Row)] = P.Method;
}

void TfmPattern::btnAddClick() {
  // PlantEditMode, CurrentPlantName and the pattern record are set before the crop dialog runs;
  // afterwards, PlantDialogOK of 1 is taken as acceptance.
  PlantEditMode = 0;
  const int index = lbxPlant->ItemIndex();
  if (index < 0) return;
  CurrentPlantName = lbxPlant->Item(index);
  fmAddPattern->exec();
  if (PlantDialogOK != 1) return;
  // The crop's key moves from tmplbxPlant to tmplbxPlantstg. The index where it lands there
  // becomes its grid row, so the grid stays in sort-key order.
  const std::string key = KeyAt(tmplbxPlant, index);
  lbxPlant->DeleteItem(index);
  delete tmplbxPlant->takeItem(index);
  const int r = InsertKey(tmplbxPlantstg, key);
  // Called after the key is inserted, because ChangePatternRow counts the keys including the new
  // one.
  ChangePatternRow(1, r);
  btnAdd->setEnabled(false);
  lbxPlant->SetItemIndex(-1);
  if (tmplbxPlantstg->count() > 0) {
    btnDelete->setEnabled(true);
    btnEdit->setEnabled(true);
  }
}

void TfmPattern::ChangePatternRow(int Mode, int Row) {
  const int keys = tmplbxPlantstg->count();
  // For example, with rows 0 to 2 filled and a fourth key inserted at 1, the grid grows to 4 rows.
  // Rows 2 and 1 move down to 3 and 2, and the new crop is written at 1. The first add shifts
  // nothing and fills the placeholder.
  if (Mode == 1) {
    // The rows are counted from the key list: the grid's one empty row is
    // only a placeholder.
    const int oldRows = keys - 1;
    stgPattern->SetRowCount(keys);
    RowMethods.resize(std::size_t(keys) + 1);
    for (int r = oldRows - 1; r >= Row; --r) {
      for (int c = 0; c < PatternColumns; ++c)
        stgPattern->SetCell(c, r + 1, stgPattern->Cell(c, r));
      RowMethods[std::size_t(r) + 1] = RowMethods[std::size_t(r)];
    }
    WriteRow(Row, fmAddPattern->Pattern, true);
    stgPattern->SetCurrentCell(0, Row);
  } else {
    // For a delete, the rows below are moved up one and the last row is blanked. The count never
    // drops below 1, so removing the last crop leaves an empty placeholder.
    const int rows = keys;  // before the key is taken out
    for (int r = Row; r + 1 < rows; ++r) {
      for (int c = 0; c < PatternColumns; ++c)
        stgPattern->SetCell(c, r, stgPattern->Cell(c, r + 1));
      RowMethods[std::size_t(r)] = RowMethods[std::size_t(r) + 1];
    }
    for (int c = 0; c < PatternColumns; ++c)
      stgPattern->SetCell(c, rows - 1, std::string());
    RowMethods.resize(std::size_t(std::max(rows, 1)));
    stgPattern->SetRowCount(std::max(rows - 1, 1));
  }
}

void TfmPattern::btnEditClick() { EditPatternRow(); }

void TfmPattern::EditPatternRow() {
  if (tmplbxPlantstg->count() == 0) return;
  const int r = stgPattern->Row();
  // This guards against the placeholder row, and against a selected row beyond the crops.
  if (r < 0 || r >= tmplbxPlantstg->count()) return;
  PlantEditMode = 1;
  CurrentPlantName = stgPattern->Cell(4, r);
  TPattern& p = fmAddPattern->Pattern;
  // Month and day are converted to ASCII digits and cut to two characters, and the share to three.
  p.Moon = PersianDigitsToAscii(stgPattern->Cell(1, r)).substr(0, 2);
  p.Day = PersianDigitsToAscii(stgPattern->Cell(2, r)).substr(0, 2);
  p.Percent = PersianDigitsToAscii(stgPattern->Cell(3, r)).substr(0, 3);
  p.Name = stgPattern->Cell(4, r);
  p.Method = RowMethods[std::size_t(r)];
  // The row's share is returned to the remaining share before the dialog, which sees it as
  // available again.
  PatternShareLeft += PersianTextToInt(stgPattern->Cell(3, r));
  fmAddPattern->exec();
  // After a cancel the record still holds the row, so it is written back
  // unchanged.
  WriteRow(r, p, false);
}

void TfmPattern::btnDeleteClick() {
  if (tmplbxPlantstg->count() == 0) return;
  const int r = stgPattern->Row();
  if (r < 0 || r >= tmplbxPlantstg->count()) return;
  const std::string name = stgPattern->Cell(4, r);
  // The share is returned to the remaining share and the row removed. The crop's key and name then
  // go back into lbxPlant at their sorted place.
  PatternShareLeft += PersianTextToInt(stgPattern->Cell(3, r));
  // Runs before the key is taken out, since it reads the key count as the old number of rows.
  ChangePatternRow(0, r);
  const std::string key = KeyAt(tmplbxPlantstg, r);
  delete tmplbxPlantstg->takeItem(r);
  lbxPlant->InsertItem(InsertKey(tmplbxPlant, key), name);
  if (tmplbxPlantstg->count() == 0) {
    btnDelete->setEnabled(false);
    btnEdit->setEnabled(false);
  }
}

bool TfmPattern::CheckPatternShares() {
  // Computing is allowed only when no share remains.
  if (PatternShareLeft <= 0) return true;
  ShowMessage("مجموع سهم گیاهان الگو باید 100 درصد باشد");
  return false;
}

void TfmPattern::ComputePattern() {
  PeriodKind = Periods->PeriodKind;
  EtMethod = EtMethods->EtMethod;
  const int crops = tmplbxPlantstg->count();

  // An efficiency of a method in use must be a whole percentage: 0 would
  // divide by zero and a fraction is no efficiency this window takes.
  std::array<int, 6> goal{}, mojod{};
  // Only methods used by some row are checked. The others stay 0 in goal and mojod and are never
  // read, because AddPatternCrop receives only methods taken from rows.
  for (int r = 0; r < crops; ++r) {
    const auto m = std::size_t(RowMethods[std::size_t(r)]);
    const std::string method = MethodNamesUtf8[m];
    mojod[m] = RequireWhole(edtMojod[m], 1, 100,
                            ("راندمان موجود آبیاری " + method + " باید عددی صحیح از 1 تا 100 باشد").c_str());
    goal[m] =
        RequireWhole(edtGoal[m], 1, 100, ("راندمان هدف آبیاری " + method + " باید عددی صحیح از 1 تا 100 باشد").c_str());
  }

  TStationRecord averaged, climate;
  // The chosen stations are averaged using the height and the edtMArz and edtDArz values.
  AverageStationClimate(Site->ChosenStations(), PersianTextToInt(EditNumberText(edtHeight)),
                        PersianTextToInt(EditNumberText(edtMArz)), PersianTextToInt(EditNumberText(edtDArz)), averaged);
  UnscrambleStationData(averaged, climate);
  TDailyET0& et0 = DailyET0;
  // DailyET0 is cleared before CalcDailyET0 fills it, so nothing from an earlier computation
  // remains.
  et0 = {};
  CalcDailyET0(uint8_t(EtMethod), climate, cmbEghlim->ItemIndex(),
               PersianTextToFloat(EditNumberText(EtMethods->edtTashtak)), et0);
  const TSoilConstants soil = Soil->Soil();
  const TBalanceOptions options = ReadBalanceOptions(NetMode, *Soil, *Rain, IrrOptions);

  TPatternSums sums;
  for (int r = 0; r < crops; ++r) {
    const int m = RowMethods[std::size_t(r)];
    const TPlantData crop = RowPlant(r);
    // A row's share is converted from whole percent to a fraction.
    const double share = PersianTextToInt(stgPattern->Cell(3, r)) / 100.0;
    // Each crop's balance runs with its own method and planting date, on the shared climate,
    // reference ET and soil.
    const TIrrTables t = PatternSoilWaterBalance(climate, et0, soil, crop, PeriodKind, m, options);
    AddPatternCrop(sums, t, share, goal[std::size_t(m)], mojod[std::size_t(m)]);
  }

  TfmPatternResult& result = *fmPatternResult;
  result.PatternPeriodKind = uint8_t(PeriodKind);
  result.PatternCrops = sums.Crops;
  result.SetPatternSums(sums.Totals, sums.Gross);
  TPatternSite site;
  site.Ostan = cmbOstan->Text();
  site.Dasht = cmbDasht->Text();
  site.Eghlim = cmbEghlim->Text();
  site.HozehAbriz = edtHozehAbriz->Caption();
  site.BaftKhak = BaftKhakName;
  site.EtMethodName = EtMethods->EtMethodName;
  for (int i = 0; i < lbxMoaref->ItemCount(); ++i)
    site.Stations.push_back(lbxMoaref->Item(i));
  for (int r = 0; r < crops; ++r) {
    const auto m = std::size_t(RowMethods[std::size_t(r)]);
    // A result row is the target and existing efficiency of the row's method, followed by the five
    // grid cells.
    std::array<std::string, 7> row;
    row[0] = ToIranSystemText(EditNumberText(edtGoal[m]));
    row[1] = ToIranSystemText(EditNumberText(edtMojod[m]));
    for (int c = 0; c < PatternColumns; ++c)
      row[std::size_t(c) + 2] = stgPattern->Cell(c, r);
    site.Pattern.push_back(row);
  }
  result.Site = std::move(site);
  // The chosen method's name is kept only once a computation has gone through.
  EtMethodName = EtMethods->EtMethodName;
}

TPlantData TfmPattern::RowPlant(int Row) {
  TTable& plant = fmDataModule->tbPlant;
  // The crop is found by name, ignoring case. A crop missing from the table throws EPersianInput,
  // naming the grid.
  if (!plant.Locate("Name", Variant(stgPattern->Cell(4, Row)), loCaseInsensitive))
    throw EPersianInput(fromUnicode("گیاه الگو در جدول گیاهان دشت یافت نشد", TextCode::BsFarsi), "stgPattern");
  // The day is read from column 2 and the month from column 1, in that argument order.
  return PlantDataOfRow(plant, PersianDigitsToAscii(stgPattern->Cell(2, Row)),
                        PersianDigitsToAscii(stgPattern->Cell(1, Row)));
}

void TfmPattern::btnOKClick() {
  // A share left over stops the computation before any input is read.
  if (!CheckPatternShares()) return;
  RunComputation(this, fromUnicode(ErrorTextUtf8, TextCode::BsFarsi), [&] {
    ComputePattern();
    fmPatternResult->exec();
  });
}
