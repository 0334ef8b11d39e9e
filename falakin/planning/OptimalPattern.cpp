/*
 * Runs the optimal cropping pattern window, which has six pages: site, crops, soil and water,
 * effective rain, efficiency and compute. Choosing a province and plain through the site panel
 * loads the plain's soil, efficiencies and crop list. Each crop moved into the chosen list gets
 * one TOptimalPlantData in crops_. Its grid row, lbxDosPlant name and templbxPlant key sit at the
 * same index, and n_ counts them. Solving checks the inputs and computes reference ET once for the
 * site, then runs a soil water balance for each crop. It then solves the cropping model and shows
 * the result window only on success.
 */
#include "falakin/planning/OptimalPattern.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>

#include "falakin/data/DataModl.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/CropRow.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/EtMethodChoice.h"
#include "falakin/planning/InputPages.h"
#include "falakin/planning/NameTables.h"
#include "falakin/planning/PageRow.h"
#include "falakin/planning/RainPage.h"
#include "falakin/planning/ReadBalanceOptions.h"
#include "falakin/planning/SitePage.h"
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

TfmOptimalPattern* fmOptimalPattern = nullptr;

namespace {

// The help topic F1 opens from this window.
constexpr int HelpTopic = 10;
// Added to cmbEghlim in this order, so the combo's index is the climate class CalcDailyET0
// receives.
const char* const ClimateClasses[] = {"خشک", "نیمه خشک", "معتدل", "مرطوب"};
// Column 0 holds the maximum share, 1 the minimum and 2 the crop name, as ShowCropRow writes them;
// the three widths plus 4 give the grid's width.
constexpr int PatternColumnWidths[3] = {62, 68, 107};
// The heading lines of each grid column, in the same column order as the widths.
const std::vector<const char*> PatternColumnLines[3] = {{"حداکثر", "%"}, {"حداقل", "%"}, {"نام گیاه"}};

std::string Persian(const char* utf8) { return fromUnicode(utf8, TextCode::BsFarsi); }

std::string EditText(const QLineEdit* edit) { return Latin(edit->text()); }

// fromLatin1 turns each byte of a glyph-coded string into one character, so the bytes pass into
// the widget unchanged.
QString LatinText(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Keeps the solve button off while a solve runs, so the events pumped on
// the way cannot start a second one.
class TSolveLock {
 public:
  // The destructor restores both the flag and the button when the scope ends, whether the solve
  // returned or threw.
  TSolveLock(bool& busy, QPushButton* button) : busy_(busy), button_(button) {
    busy_ = true;
    button_->setEnabled(false);
  }
  // This re-enables the button unconditionally, even when no crop is chosen.
  ~TSolveLock() {
    busy_ = false;
    button_->setEnabled(true);
  }
  TSolveLock(const TSolveLock&) = delete;
  TSolveLock& operator=(const TSolveLock&) = delete;

 private:
  bool& busy_;
  QPushButton* button_;
};

}  // namespace

TfmOptimalPattern::TfmOptimalPattern(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmOptimalPattern"));
  setFixedSize(540, 440);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("lblTitle"));
  title->setGeometry(100, 4, 340, 30);
  title->setAlignment(Qt::AlignCenter);
  SetReportCaption(title, "الگوی بهینه کشت", "IPT.Titr");
  QFont titr = title->font();
  titr.setPixelSize(22);
  title->setFont(titr);

  cmbOstan = new TPComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setFont(IranSystemFont());
  cmbOstan->setGeometry(300, 40, 170, 24);
  ::Caption(this, "cmbOstanCaption", "استان", QRect(474, 40, 58, 24));
  cmbDasht = new TPComboBox(this);
  cmbDasht->setObjectName(QStringLiteral("cmbDasht"));
  cmbDasht->setFont(IranSystemFont());
  cmbDasht->setGeometry(96, 40, 160, 24);
  ::Caption(this, "cmbDashtCaption", "دشت", QRect(258, 40, 38, 24));
  tmplbxDasht = NewKeyList(this, "tmplbxDasht");
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(8, 38, 80, 28);
  btnClose->setAutoDefault(false);

  // The third number is each sheet's index, so Sheet(0) is the compute page and Sheet(5) the site
  // page; the Build calls below follow that numbering.
  PageControl1 = new TPageRow(this, "PageControl1", QRect(8, 72, 524, 360),
                              {{"TabSheet1", "StaticText5", 5, "مشخصات منطقه"},
                               {"TabSheet2", "StaticText6", 4, "گیاهان"},
                               {"TabSheet3", "StaticText8", 3, "خاک و آب"},
                               {"TabSheet4", "StaticText7", 2, "باران مؤثر"},
                               {"TabSheet5", "StaticText9", 1, "راندمان"},
                               {"TabSheet6", "StaticText10", 0, "محاسبه"}});

  BuildComputePage(PageControl1->Sheet(0));
  BuildEfficiencyPage(PageControl1->Sheet(1));
  Rain = new TRainPage(PageControl1->Sheet(2), {16, 16});
  BuildSoilPage(PageControl1->Sheet(3));
  BuildCropsPage(PageControl1->Sheet(4));
  BuildLocationPage(PageControl1->Sheet(5));

  site_ = std::make_unique<TSitePanel>(this, TSiteControlNames{});

  // These connections use widgets made by the Build calls, including the site page's station lists
  // and buttons, so they must come after them.
  connect(cmbOstan, &TPComboBox::Change, this, &TfmOptimalPattern::cmbOstanChange);
  connect(cmbDasht, &TPComboBox::Change, this, &TfmOptimalPattern::cmbDashtChange);
  connect(lbxStation, &TPListBox::Click, this, [this] { site_->StationsClick(); });
  connect(lbxMoaref, &TnmListBox::Click, this, [this] { site_->ChosenClick(); });
  connect(spdbtnAddStation, &QToolButton::clicked, this, [this] { site_->AddStation(); });
  connect(spdbtnDelStation, &QToolButton::clicked, this, [this] { site_->DelStation(); });
  connect(lbxPlant, &TPListBox::Click, this, &TfmOptimalPattern::lbxPlantClick);
  connect(btnAdd, &QPushButton::clicked, this, &TfmOptimalPattern::btnAddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfmOptimalPattern::btnEditClick);
  connect(btnDelete, &QPushButton::clicked, this, &TfmOptimalPattern::btnDeleteClick);
  connect(btnOK, &QPushButton::clicked, this, &TfmOptimalPattern::btnOKClick);
  connect(btnClose, &QPushButton::clicked, this, &TfmOptimalPattern::btnCloseClick);

  // Runs last because it fills lblWA and cmbEghlim, which exist only once the pages are built.
  FormCreate();
}

TfmOptimalPattern::~TfmOptimalPattern() = default;

// Page 0: reference-ET method and the solve.
void TfmOptimalPattern::BuildComputePage(QWidget* page) {
  ::Caption(page, "lblEtMethod", "روش محاسبه تبخیر و تعرق مرجع", QRect(280, 8, 220, 22));
  // This window's pan coefficient is as long as it is typed.
  EtMethods = new TEtMethodChoice(page, {160, 36}, 0);
  // AddCrop enables this button when a crop is chosen, and DeleteCrop disables it when the last
  // crop is removed.
  btnOK = new QPushButton(page);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(170, 220, 170, 38);
  btnOK->setAutoDefault(false);
}

// Page 1: the efficiency of each irrigation method.
void TfmOptimalPattern::BuildEfficiencyPage(QWidget* page) {
  ::Caption(page, "lblMojod", "راندمان آبیاری موجود هر روش (درصد)", QRect(220, 12, 280, 24));
  // One row per irrigation method, 38 pixels apart; for example, method 5 sits at y = 50 + 5 * 38
  // = 240. The edit's index is the method number that crops carry in their Method field.
  for (int i = 0; i < IrrigationMethodCount; ++i) {
    const int y = 50 + i * 38;
    auto* name = new QLabel(page);
    name->setObjectName(QStringLiteral("lblMojod%1").arg(i));
    name->setGeometry(330, y, 170, 26);
    name->setFont(IranSystemFont());
    AlignText(name, Qt::AlignLeft | Qt::AlignVCenter);
    name->setLayoutDirection(Qt::LeftToRight);
    name->setText(Drawn(PatternMethodNames[static_cast<size_t>(i)], TextCode::IranSystem));
    edtMojod[static_cast<size_t>(i)] = NumberEdit(page, QStringLiteral("edtMojod%1").arg(i).toLatin1().constData(),
                                                  QRect(250, y, 70, 26), "", i == 0 ? 3 : 0);
    UseIntegerFilter(edtMojod[static_cast<size_t>(i)]);
  }
}

// Page 3: soil, and the water of each month with its unit and price.
void TfmOptimalPattern::BuildSoilPage(QWidget* page) {
  Soil = new TSoilPanel(page, {24, 4});
  // These two soil panel fields cannot be typed into in this window.
  Soil->edtKeyfiat->setEnabled(false);
  Soil->edtAbshoe->setEnabled(false);
  // Sheet 1 is the unit and price page and sheet 0 holds the monthly water; FormShow opens sheet
  // 1.
  PageControl2 = new TPageRow(
      page, "PageControl2", QRect(4, 96, 508, 236),
      {{"TabSheet7", "StaticText1", 1, "واحد و قیمت آب"}, {"TabSheet8", "StaticText2", 0, "آب قابل دسترس ماهانه"}});
  QWidget* waterPage = PageControl2->Sheet(0);
  for (int m = 1; m <= MonthsInYear; ++m) {
    // Months 1 to 6 in the upper row from the right, 7 to 12 below.
    const int column = (m - 1) % 6;
    const int row = (m - 1) / 6;
    const int x = 500 - (column + 1) * 82;
    const int y = 14 + row * 92;
    auto* name = new QLabel(waterPage);
    name->setObjectName(QStringLiteral("lblWA%1").arg(m));
    name->setGeometry(x, y, 78, 24);
    name->setAlignment(Qt::AlignCenter);
    name->setLayoutDirection(Qt::LeftToRight);
    lblWA[static_cast<size_t>(m - 1)] = name;
    // Month m's edit is stored at index m - 1; BuildAvailableWater and FillResult read all twelve
    // in that order.
    WA[static_cast<size_t>(m - 1)] =
        NumberEdit(waterPage, QStringLiteral("WA%1").arg(m).toLatin1().constData(), QRect(x + 4, y + 28, 70, 26));
    UseIntegerFilter(WA[static_cast<size_t>(m - 1)]);
  }
  QWidget* unitPage = PageControl2->Sheet(1);
  ::Caption(unitPage, "lblUnit", "واحد آب قابل دسترس", QRect(300, 14, 190, 24));
  rbMokaab = new QRadioButton(unitPage);
  rbMokaab->setObjectName(QStringLiteral("rbMokaab"));
  rbMokaab->setGeometry(300, 44, 190, 26);
  // Cubic metres is the default unit; BuildAvailableWater switches to litres per second only when
  // rbLitr is checked.
  rbMokaab->setChecked(true);
  rbLitr = new QRadioButton(unitPage);
  rbLitr->setObjectName(QStringLiteral("rbLitr"));
  rbLitr->setGeometry(300, 74, 190, 26);
  ::Caption(unitPage, "lblWP", "قیمت هر مترمکعب آب (ریال)", QRect(300, 120, 190, 24));
  edtWP = NumberEdit(unitPage, "edtWP", QRect(200, 120, 90, 26), "0");
  UseIntegerFilter(edtWP);
}

// Page 4: the crops of the plain and the chosen ones.
void TfmOptimalPattern::BuildCropsPage(QWidget* page) {
  ::Caption(page, "lblPlants", "گیاهان دشت", QRect(380, 4, 120, 22));
  lbxPlant = new TPListBox(page);
  lbxPlant->setObjectName(QStringLiteral("lbxPlant"));
  lbxPlant->setFont(IranSystemFont());
  lbxPlant->setGeometry(360, 28, 144, 250);
  // templbxPlt holds the keys of lbxPlant's items and templbxPlant the keys of the chosen crops,
  // each kept at the same index as the list it follows.
  templbxPlt = NewKeyList(page, "templbxPlt");
  templbxPlant = NewKeyList(page, "templbxPlant");
  // The names of the chosen crops, one per grid row, which EditCrop, DeleteCrop and CropPlant read
  // by row.
  lbxDosPlant = NewKeyList(page, "lbxDosPlant");
  auto* headings =
      new TColumnHeadings(page, "imgPattern", GridColumnHeadings(PatternColumnWidths, PatternColumnLines, 3), 11, true);
  headings->setGeometry(20, 28, 62 + 68 + 107 + 4, 40);
  stgPattern = new TExtStringGrid(page);
  stgPattern->setObjectName(QStringLiteral("stgPattern"));
  stgPattern->setLayoutDirection(Qt::LeftToRight);
  stgPattern->setGeometry(20, 68, 62 + 68 + 107 + 4, 210);
  stgPattern->setFont(FormFont());
  stgPattern->SetColCount(3);
  stgPattern->SetFixedCols(0);
  stgPattern->SetFixedRows(0);
  stgPattern->SetRowCount(1);
  // Row selection makes the grid's current row choose the crop that edit and delete act on.
  stgPattern->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  for (int c = 0; c < 3; ++c)
    stgPattern->SetColWidths(c, PatternColumnWidths[c]);
  stgPattern->SetAlignVert(a_middle);
  stgPattern->SetAlignHoriz(a_center);
  stgPattern->GetColumnProperties(2).SetAlignHoriz(a_right);
  btnAdd = new QPushButton(page);
  btnAdd->setObjectName(QStringLiteral("btnAdd"));
  btnAdd->setGeometry(270, 60, 80, 30);
  btnEdit = new QPushButton(page);
  btnEdit->setObjectName(QStringLiteral("btnEdit"));
  btnEdit->setGeometry(270, 110, 80, 30);
  btnDelete = new QPushButton(page);
  btnDelete->setObjectName(QStringLiteral("btnDelete"));
  btnDelete->setGeometry(270, 160, 80, 30);
  // All three start disabled; a plant click enables Add, and a chosen crop enables Edit and
  // Delete.
  for (QPushButton* b : {btnAdd, btnEdit, btnDelete}) {
    b->setAutoDefault(false);
    b->setEnabled(false);
  }
}

// Page 5: the site.
void TfmOptimalPattern::BuildLocationPage(QWidget* page) { static_cast<TSitePage&>(*this) = BuildSitePage(page); }

void TfmOptimalPattern::FormCreate() {
  for (int m = 1; m <= MonthsInYear; ++m) {
    QLabel* l = lblWA[static_cast<size_t>(m - 1)];
    l->setFont(FormFont());
    // PersianMonthNames is read from index 1 to 12 here, one name for each month label.
    l->setText(Drawn(PersianMonthNames[static_cast<size_t>(m)], TextCode::BsFarsi));
  }
  SetReportCaption(btnOK, "محاسبه الگوی بهینه");
  SetReportCaption(btnClose, "خروج");
  SetReportCaption(btnAdd, "افزودن");
  SetReportCaption(btnEdit, "ویرایش");
  SetReportCaption(btnDelete, "حذف");
  SetReportCaption(rbMokaab, "مترمکعب");
  SetReportCaption(rbLitr, "لیتر در ثانیه");
  for (const char* c : ClimateClasses)
    cmbEghlim->AddItem(fromUnicode(c, TextCode::IranSystem));
  cmbEghlim->SetItemIndex(0);
  FarsiCaption = InstallCaptionTrio(this, OptimalPatternTitle());
  // No crop is chosen yet; n_ must stay equal to crops_.size().
  n_ = 0;
}

void TfmOptimalPattern::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show the program asks for reruns FormShow; a spontaneous one from the window system,
  // such as restoring a minimized window, keeps what the user entered.
  if (!event->spontaneous()) FormShow();
}

// Each programmatic show resets the ET method, opens the site page and the unit sheet, and refills
// provinces and plains; FillPlainList also empties any chosen crops.
void TfmOptimalPattern::FormShow() {
  EtMethods->Reset();
  PageControl1->SetPage(5);
  PageControl2->SetPage(1);
  site_->FillProvinces();
  FillPlainList();
  Rain->ShowCheckedRulePanel();
}

void TfmOptimalPattern::closeEvent(QCloseEvent* event) {
  // Empties the chosen crops and stops the caption before the dialog closes.
  FormClose();
  QDialog::closeEvent(event);
}

void TfmOptimalPattern::FormClose() {
  ClearCrops();
  FarsiCaption->StopCaption();
}

void TfmOptimalPattern::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpTopic(HelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Only the mode is kept; ReadBalanceOptions later receives it during the solve.
void TfmOptimalPattern::SetComputingMode(uint8_t netMode, const std::string&) { NetMode = netMode; }

void TfmOptimalPattern::btnCloseClick() { close(); }

void TfmOptimalPattern::cmbOstanChange() { FillPlainList(); }

// When the province cannot be positioned, the plain combo and its key list are emptied. Chosen
// crops are cleared either way, and a plain is loaded only when one is chosen.
void TfmOptimalPattern::FillPlainList() {
  const bool positioned = site_->PositionProvince(TProvinceLookup::ByKey);
  if (positioned) {
    site_->FillPlainList();
  } else {
    cmbDasht->ClearItems();
    tmplbxDasht->clear();
  }
  ClearCrops();
  if (positioned && site_->PlainChosen()) LoadPlain(cmbDasht->Text());
}

void TfmOptimalPattern::cmbDashtChange() {
  ClearCrops();
  if (site_->PlainChosen()) LoadPlain(cmbDasht->Text());
}

// Resets every piece of chosen-crop state together, leaving the grid with one blank row; the
// plain's plant list is left as it is.
void TfmOptimalPattern::ClearCrops() {
  templbxPlant->clear();
  lbxDosPlant->clear();
  stgPattern->ClearCells();
  stgPattern->SetRowCount(1);
  n_ = 0;
  crops_.clear();
  btnEdit->setEnabled(false);
  btnDelete->setEnabled(false);
}

void TfmOptimalPattern::LoadPlain(const std::string& plainName) {
  site_->LoadPlainSite(plainName);
  TfmDataModule& dm = *fmDataModule;
  // The window's own pages from the plain's row.
  const std::string mojod = FloatToPersianText(dm.tbDasht.FieldByName("Mojod").AsFloat());
  for (QLineEdit* e : edtMojod)
    e->setText(LatinText(mojod));
  // Then drip and sprinkler are overwritten with fixed values, so only methods 2 to 5 keep the
  // plain's value.
  edtMojod[0]->setText(QStringLiteral("90"));
  edtMojod[1]->setText(QStringLiteral("70"));
  CurrentDstCode = dm.tbDasht.FieldByName("DstCode").AsInteger();

  // Only the first soil texture row is used; when there is none, the soil edits keep their earlier
  // text.
  if (dm.tbBaftKhak.RecordCount() > 0) {
    dm.tbBaftKhak.First();
    const double field = dm.tbBaftKhak.FieldByName("ZRotobat").AsFloat();
    const double wilting = dm.tbBaftKhak.FieldByName("PRotobat").AsFloat();
    Soil->edtZRotobat->setText(LatinText(FloatToPersianText(field)));
    Soil->edtPRotobat->setText(LatinText(FloatToPersianText(wilting)));
    // The wilting point a second time: the balance starts the season from it.
    Soil->edtKhRotobat->setText(LatinText(FloatToPersianText(wilting)));
    edtBaftKhak->setText(Drawn(SoilTextureName(dm.tbBaftKhak.FieldByName("BftCode").AsInteger()), TextCode::BsFarsi));
  }

  // Rebuilds the plant list in Persian order, and InsertInPersianOrder keeps templbxPlt's keys at
  // the same positions.
  lbxPlant->ClearItems();
  templbxPlt->clear();
  dm.tbPlant.First();
  const int count = dm.tbPlant.RecordCount();
  for (int i = 0; i < count; ++i) {
    InsertInPersianOrder(lbxPlant, templbxPlt, dm.tbPlant.FieldByName("Name").AsString());
    dm.tbPlant.Next();
  }
  // Add stays off until a plant is clicked in the rebuilt list.
  btnAdd->setEnabled(false);
}

void TfmOptimalPattern::lbxPlantClick() { btnAdd->setEnabled(lbxPlant->ItemIndex() >= 0); }

void TfmOptimalPattern::btnAddClick() { AddCrop(); }
void TfmOptimalPattern::btnEditClick() { EditCrop(); }
void TfmOptimalPattern::btnDeleteClick() { DeleteCrop(); }

void TfmOptimalPattern::AddCrop() {
  PlantEditMode = 0;
  const int index = lbxPlant->ItemIndex();
  if (index < 0) return;
  CurrentPlantName = lbxPlant->Item(index);
  TTable& plants = fmDataModule->tbPlant;
  if (plants.Locate("Name", Variant(CurrentPlantName), loCaseInsensitive)) {
    // The stored date packs month * 100 + day; for example, 715 gives Day "15" and Moon "7". When
    // the plant is not found, both keep their previous values.
    const int date = plants.FieldByName("Date").AsInteger();
    OptimalPlantData.Day = std::to_string(date % 100).substr(0, 2);
    OptimalPlantData.Moon = std::to_string(date / 100).substr(0, 2);
  }
  // The dialog fills OptimalPlantData and sets PlantDialogOK; only 1 adds the crop.
  fmAddCropselPlantData->exec();
  if (PlantDialogOK != 1) return;
  ++n_;
  // The key is read before the item is removed from templbxPlt, since both use the same index.
  const std::string key = KeyAt(templbxPlt, index);
  lbxPlant->DeleteItem(index);
  delete templbxPlt->takeItem(index);
  // InsertKey returns the sorted position of the key, and the crop data, grid row and name all go
  // in at that same r to keep the chosen lists aligned.
  const int r = InsertKey(templbxPlant, key);
  InsertCropRow(r);
  lbxDosPlant->insertItem(r, LatinText(CurrentPlantName));
  btnAdd->setEnabled(false);
  lbxPlant->SetItemIndex(-1);
  btnDelete->setEnabled(true);
  btnEdit->setEnabled(true);
  btnOK->setEnabled(true);
}

void TfmOptimalPattern::InsertCropRow(int r) {
  // Inserting shifts the later crops, so rows r to the end are redrawn; with 3 crops and r = 1,
  // rows 1 to 3 are written.
  crops_.insert(crops_.begin() + r, OptimalPlantData);
  stgPattern->SetRowCount(static_cast<int>(crops_.size()));
  for (int k = r; k < static_cast<int>(crops_.size()); ++k)
    ShowCropRow(k);
}

void TfmOptimalPattern::ShowCropRow(int r) {
  const TOptimalPlantData& d = crops_[static_cast<size_t>(r)];
  stgPattern->Cells(2, r) = d.Name;
  stgPattern->Cells(1, r) = std::to_string(d.MinKesht);
  stgPattern->Cells(0, r) = std::to_string(d.MaxKesht);
}

void TfmOptimalPattern::EditCrop() {
  if (n_ < 1) return;
  const int r = stgPattern->Row();
  // A grid row outside the chosen crops is ignored.
  if (r < 0 || r >= n_) return;
  PlantEditMode = 1;
  CurrentPlantName = Latin(lbxDosPlant->item(r)->text());
  // The dialog opens with the crop's current values.
  OptimalPlantData = crops_[static_cast<size_t>(r)];
  fmAddCropselPlantData->exec();
  // Only an OK brings new values; any other close leaves the crop as it was.
  if (PlantDialogOK != 1) return;
  crops_[static_cast<size_t>(r)] = OptimalPlantData;
  ShowCropRow(r);
}

// Removes the crop at the grid's row from every chosen list, then returns its name to lbxPlant at
// its key's sorted position.
void TfmOptimalPattern::DeleteCrop() {
  if (n_ < 1) return;
  const int r = stgPattern->Row();
  if (r < 0 || r >= n_) return;
  const std::string name = Latin(lbxDosPlant->item(r)->text());
  delete lbxDosPlant->takeItem(r);
  DeleteCropRow(r);
  const std::string key = KeyAt(templbxPlant, r);
  delete templbxPlant->takeItem(r);
  const int at = InsertKey(templbxPlt, key);
  lbxPlant->InsertItem(at, name);
  --n_;
  // With no crop left, nothing remains to edit, delete or solve.
  if (n_ == 0) {
    btnDelete->setEnabled(false);
    btnEdit->setEnabled(false);
    btnOK->setEnabled(false);
  }
}

void TfmOptimalPattern::DeleteCropRow(int r) {
  crops_.erase(crops_.begin() + r);
  stgPattern->ClearCells();
  // At least one row is kept, so an empty pattern still shows a blank row; all remaining crops are
  // redrawn from crops_.
  stgPattern->SetRowCount(std::max(1, static_cast<int>(crops_.size())));
  for (int k = 0; k < static_cast<int>(crops_.size()); ++k)
    ShowCropRow(k);
}

void TfmOptimalPattern::btnOKClick() { SolveOptimalPattern(); }

int64_t TfmOptimalPattern::CheckWaterPrice() const {
  const std::string text = EditText(edtWP);
  // A blank price and a price that is not a whole number up to the int32 maximum both raise an
  // input error that names edtWP.
  if (StripBlanks(text).empty()) throw EPersianInput(Persian("قیمت آب را وارد کنید"), "edtWP");
  const auto price = ReadWholeNumber(text);
  if (!price || *price > std::numeric_limits<int32_t>::max())
    throw EPersianInput(Persian("قیمت آب معتبر نیست"), "edtWP");
  return *price;
}

TDoubles TfmOptimalPattern::BuildAvailableWater() const {
  std::array<std::string, MonthsInYear> texts;
  for (int m = 0; m < MonthsInYear; ++m)
    texts[static_cast<size_t>(m)] = EditText(WA[static_cast<size_t>(m)]);
  try {
    // A failure from the shared builder becomes an input error naming the edit WA followed by the
    // month that the error carries.
    return ::BuildAvailableWater(texts, rbLitr->isChecked() ? TWaterUnit::LitresPerSecond : TWaterUnit::CubicMetres);
  } catch (const EAvailableWater& e) {
    throw EPersianInput(Persian("مقادیر آب قابل دسترس معتبر نیست"), "WA" + std::to_string(e.Month));
  }
}

void TfmOptimalPattern::CheckEfficiencies() const {
  // Only the methods of the chosen crops matter; each divides a need.
  for (const TOptimalPlantData& crop : crops_) {
    // at() throws if a crop's Method falls outside the edit array.
    const QLineEdit* edit = edtMojod.at(static_cast<size_t>(crop.Method));
    const auto e = ReadWholeNumber(EditText(edit));
    // Each efficiency is a whole number from 1 to 100, which keeps zero out of the division.
    if (!e || *e < 1 || *e > 100)
      throw EPersianInput(Persian("راندمان آبیاری باید عددی صحیح از 1 تا 100 باشد"), edit->objectName().toStdString());
  }
}

void TfmOptimalPattern::BuildWaterNeeds() {
  // Climate and reference ET are the site's, the same for every crop.
  TStationRecord averaged;
  // The chosen stations' climate is averaged with the site's height and coordinate fields, then
  // unscrambled into the record that the ET and balance code read.
  AverageStationClimate(site_->ChosenStations(), PersianTextToInt(EditText(edtHeight)),
                        PersianTextToInt(EditText(edtMArz)), PersianTextToInt(EditText(edtDArz)), averaged);
  TStationRecord station;
  UnscrambleStationData(averaged, station);
  TDailyET0 et0{};
  CalcDailyET0(static_cast<uint8_t>(EtMethods->EtMethod), station, cmbEghlim->ItemIndex(),
               PersianTextToFloat(EditNumberText(EtMethods->edtTashtak)), et0);
  const TSoilConstants soil = Soil->Soil();
  const TBalanceOptions options = ReadBalanceOptions(NetMode, *Soil, *Rain, nullptr);

  for (int k = 0; k < n_; ++k) {
    TOptimalPlantData& crop = crops_[static_cast<size_t>(k)];
    // Read here without a range check, so CheckEfficiencies must run before this.
    const int efficiency = PersianTextToInt(EditText(edtMojod.at(static_cast<size_t>(crop.Method))));
    const TPlantData p = CropPlant(k);
    const TReals R = OptimalPatternSoilWaterBalance(station, et0, soil, p, 1, crop.Method, options);
    // Stores each crop's needs in crops_, where ::BuildWaterNeeds later reads them.
    SetCropNeeds(crop, R, efficiency);
  }
}

TPlantData TfmOptimalPattern::CropPlant(int k) {
  const TOptimalPlantData& crop = crops_.at(static_cast<size_t>(k));
  const std::string name = Latin(lbxDosPlant->item(k)->text());
  TTable& plants = fmDataModule->tbPlant;
  // The crop is found again by name, because the plant table's row supplies its data; a crop no
  // longer in the table stops the solve.
  if (!plants.Locate("Name", Variant(name), loCaseInsensitive))
    throw EWaterInput("crop " + name + " is no longer in the plain", "");
  return PlantDataOfRow(plants, crop.Day, crop.Moon);
}

void TfmOptimalPattern::SolveOptimalPattern() {
  // processEvents during a solve could deliver a second click; this flag and the lock turn it
  // away.
  if (solving_) return;
  TSolveLock lock(solving_, btnOK);
  // The checks come first, so the costly balance runs only on valid input. RunComputation reports
  // whether the lambda finished without an error.
  const bool solved = RunComputation(this, Persian("داده‌های ورودی دارای اشکال است"), [&] {
    const int64_t waterPrice = CheckWaterPrice();
    const TDoubles WAvector = BuildAvailableWater();
    const TDoubles PRICE = BuildCropPrices(crops_);
    if (!LowerSharesFit(crops_))
      throw EPersianInput(Persian("مجموع حداقل سطح کشت گیاهان باید کمتر از 100 درصد باشد"), "");
    if (!UpperSharesReach(crops_))
      throw EPersianInput(Persian("مجموع حداکثر سطح کشت گیاهان باید دست کم 100 درصد باشد"), "");
    CheckEfficiencies();
    const TDoubles L = BuildLowerShares(crops_);
    const TDoubles U = BuildUpperShares(crops_);
    BuildWaterNeeds();
    // This must follow the member BuildWaterNeeds, because it reads the needs that call stored in
    // crops_.
    const TDoubles WN = ::BuildWaterNeeds(crops_);
    double h = 0;
    TDoubles X;
    std::string message;
    if (!SolveCroppingModel(PRICE, L, U, WAvector, WN, h, X, message)) throw EPersianInput(message, "");
    QCoreApplication::processEvents();
    FillResult(h, X, waterPrice);
    QCoreApplication::processEvents();
  });
  // The result window opens only after a successful solve, and the lock keeps btnOK disabled until
  // it closes.
  if (solved) fmCropselResult->exec();
}

void TfmOptimalPattern::FillResult(double h, const TDoubles& X, int64_t waterPrice) {
  // The result window receives the raw text of the twelve water edits and the chosen unit, not the
  // converted vector.
  std::array<std::string, MonthsInYear> waterTexts;
  for (int m = 0; m < MonthsInYear; ++m)
    waterTexts[static_cast<size_t>(m)] = EditText(WA[static_cast<size_t>(m)]);
  fmCropselResult->Fill(cmbOstan->Text(), cmbDasht->Text(), BuildPatternResult(crops_, h, X, waterPrice), waterTexts,
                        rbMokaab->isChecked());
}
