/*
 * Runs the dialog that builds one plain over three pages: general (province, name, basin, climate,
 * available and representative stations), soil (texture and five numbers) and crops (a read-only
 * grid fed from a list of available crops). The tab bar is hidden, and clickable labels switch
 * pages by their Tag. Each visible list has a key list beside it holding, at each index, the sort
 * key of the item there, and InsertKey gives the sorted place for both, so a moved name takes its
 * key along. Crop rows travel through PlantData to TfmAddPlant and back; saving runs CheckDasht,
 * then SaveDasht inside SaveAllOrNothing.
 */
#include "falakin/reference/NewDasht.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "falakin/data/DataModl.h"
#include "falakin/data/Func.h"
#include "falakin/reference/AddPlant.h"
#include "falakin/reference/DashtStore.h"
#include "falakin/reference/OpenDast.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/reference/StationCheck.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/StandardIcon.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"

TfmNewDasht* fmNewDasht = nullptr;

namespace {

// Crop grid columns, left to right: 0..15 hold the values in the order that WritePlantRow,
// EditPlant and SaveDasht use, and 16 holds the crop name, which lands at the right edge where a
// right-to-left reader starts.
constexpr int PlantColumns = 17;
constexpr int NameColumn = 16;
constexpr int PlantColumnWidths[PlantColumns] = {27, 31, 28, 35, 30, 30, 31, 31, 32, 32, 26, 28, 27, 25, 21, 20, 82};

// Column headings of the crop grid, a line a word.
const std::vector<const char*> PlantHeadings[PlantColumns] = {
    {"تخلیه", "%"},   {"کاهش", "%/dS/m"}, {"Ky"},           {"شوری", "dS/m"}, {"ریشه", "۲", "cm"}, {"ریشه", "۱", "cm"},
    {"ارتفاع", "cm"}, {"Kcb", "پایان"},   {"Kcb", "میانه"}, {"Kcb", "اول"},   {"د", "days"},       {"ج", "days"},
    {"ب", "days"},    {"الف", "days"},    {"ماه"},          {"روز"},          {"نام", "گیاه"}};

// SaveDasht stores the chosen item's index as Eghlim and btnOpenClick selects by it, so this order
// is the stored climate code 0..3; reordering it would change what stored plains mean.
const char* const ClimateClasses[] = {"خشک", "نیمه خشک", "معتدل", "مرطوب"};
// Likewise, the index here is BftCode 0..8 and also indexes DefaultFieldCapacity and
// DefaultWiltingPoint, whose entry 3 is the texture ClearDasht starts with.
const char* const SoilTextures[] = {"شنی",   "شنی لومی",      "لوم شنی",   "لومی", "لوم سیلتی",
                                    "سیلتی", "لوم رسی سیلتی", "رسی سیلتی", "رسی"};

// A label that reports any mouse press on it, passing itself as the sender; the page labels use it
// so that their Tag can pick the page.
class TClickLabel : public QLabel {
 public:
  TClickLabel(QWidget* parent, std::function<void(QLabel*)> click) : QLabel(parent), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent*) override { click_(this); }

 private:
  std::function<void(QLabel*)> click_;
};

// Makes a centred left-to-right box in 13-pixel BSFarsiFont; a maxLength of 0 leaves the line
// edit's default limit. Tag 1 marks a decimal value and Tag 2 a whole one, and both the choice of
// key handler and CheckDasht read it.
QLineEdit* SoilEdit(QWidget* parent, const char* name, int tag, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("Tag", tag);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  QFont f(QStringLiteral("BSFarsiFont"));
  f.setPixelSize(13);
  edit->setFont(f);
  edit->setLayoutDirection(Qt::LeftToRight);
  edit->setAlignment(Qt::AlignCenter);
  return edit;
}

// Linear search for an exact text match; returns the first matching index, or -1 when the name is
// not listed.
int IndexOfItem(const TnmListBox* list, const std::string& name) {
  for (int i = 0; i < list->ItemCount(); ++i)
    if (list->Item(i) == name) return i;
  return -1;
}

}  // namespace

TfmNewDasht::TfmNewDasht(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmNewDasht"));
  setFixedSize(640, 500);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("pnlTitle"));
  SetReportCaption(title, "مشخصات دشت", "IPT.Titr");
  title->setAlignment(Qt::AlignCenter);
  title->setGeometry(10, 8, 620, 40);
  title->setAutoFillBackground(true);
  title->setStyleSheet(QStringLiteral("background-color: navy; color: yellow;"));

  auto pageLabel = [this](const char* name, int tag, int x) {
    auto* l = new TClickLabel(this, [this](QLabel* sender) { StaticText1Click(sender); });
    l->setObjectName(QString::fromLatin1(name));
    l->setProperty("Tag", tag);
    l->setGeometry(x, 56, 140, 28);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  // Right to left as read: general, soil, crops.
  StaticText3 = pageLabel("StaticText3", 2, 490);
  StaticText2 = pageLabel("StaticText2", 1, 346);
  StaticText1 = pageLabel("StaticText1", 0, 202);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(10, 88, 620, 350);
  // With the tab bar hidden, only the labels change the page; the dialog starts on the general
  // page, index 2.
  PageControl1->tabBar()->hide();
  PageControl1->addTab(BuildCropsPage(), QString());
  PageControl1->addTab(BuildSoilPage(), QString());
  PageControl1->addTab(BuildGeneralPage(), QString());
  PageControl1->setCurrentIndex(2);

  auto button = [this](const char* name, int x, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 452, 110, 34);
    b->setAutoDefault(false);
    b->setIcon(StandardIcon(this, icon));
    return b;
  };
  btnNew = button("btnNew", 520, QStyle::SP_FileIcon);
  btnSave = button("btnSave", 400, QStyle::SP_DialogSaveButton);
  btnOpen = button("btnOpen", 280, QStyle::SP_DirOpenIcon);
  btnClose = button("btnClose", 10, QStyle::SP_DialogCloseButton);
  connect(btnNew, &QPushButton::clicked, this, &TfmNewDasht::btnNewClick);
  connect(btnSave, &QPushButton::clicked, this, &TfmNewDasht::btnSaveClick);
  connect(btnOpen, &QPushButton::clicked, this, &TfmNewDasht::btnOpenClick);
  connect(btnClose, &QPushButton::clicked, this, &TfmNewDasht::btnCloseClick);

  // FormCreate needs the pages and buttons above to exist, since it captions them and fills the
  // climate and texture lists.
  FormCreate();
}

QWidget* TfmNewDasht::BuildGeneralPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet3"));
  Caption(page, "lblOstan", "استان", QRect(490, 12, 110, 26));
  cmbOstan = new TnmComboBox(page);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setGeometry(300, 12, 180, 26);
  cmbOstan->setFont(IranSystemFont());
  // A new province refills the station lists, which also empties the representative list.
  connect(cmbOstan, &TnmComboBox::Change, this, &TfmNewDasht::cmbOstanChange);

  Caption(page, "lblDasht", "نام دشت", QRect(490, 46, 110, 26));
  edtDasht = new TnmEdit(page);
  edtDasht->setObjectName(QStringLiteral("edtDasht"));
  edtDasht->setGeometry(300, 46, 180, 26);
  edtDasht->SetMaxLength(20);
  edtDasht->setFont(IranSystemFont());
  new TKeyPressFilter(edtDasht, [this](int& key) { nmEdit1KeyPress(key); });

  Caption(page, "lblHozehAbriz", "حوضه آبریز", QRect(490, 80, 110, 26));
  edtHozehAbriz = new TnmEdit(page);
  edtHozehAbriz->setObjectName(QStringLiteral("edtHozehAbriz"));
  edtHozehAbriz->setGeometry(300, 80, 180, 26);
  edtHozehAbriz->SetMaxLength(20);
  edtHozehAbriz->setFont(IranSystemFont());

  Caption(page, "lblEghlim", "اقلیم", QRect(490, 114, 110, 26));
  cmbEghlim = new TnmComboBox(page);
  cmbEghlim->setObjectName(QStringLiteral("cmbEghlim"));
  cmbEghlim->setGeometry(300, 114, 180, 26);
  cmbEghlim->setFont(IranSystemFont());

  Caption(page, "lblStations", "ایستگاه‌های استان", QRect(420, 152, 180, 24));
  lbxStation = new TnmListBox(page);
  lbxStation->setObjectName(QStringLiteral("lbxStation"));
  lbxStation->setGeometry(420, 178, 180, 140);
  lbxStation->setFont(IranSystemFont());
  // templbxStation holds the sort key of each lbxStation item at the same index; every insert into
  // or delete from one is matched in the other.
  templbxStation = NewKeyList(page, "templbxStation");
  connect(lbxStation, &TnmListBox::Click, this, &TfmNewDasht::lbxStationClick);

  Caption(page, "lblMoaref", "ایستگاه‌های معرف", QRect(170, 152, 180, 24));
  lbxMoaref = new TnmListBox(page);
  lbxMoaref->setObjectName(QStringLiteral("lbxMoaref"));
  lbxMoaref->setGeometry(170, 178, 180, 140);
  lbxMoaref->setFont(IranSystemFont());
  templbxMoaref = NewKeyList(page, "templbxMoaref");
  connect(lbxMoaref, &TnmListBox::Click, this, &TfmNewDasht::lbxMoarefClick);

  spdBtnAddStation = new QToolButton(page);
  spdBtnAddStation->setObjectName(QStringLiteral("spdBtnAddStation"));
  spdBtnAddStation->setGeometry(368, 210, 34, 30);
  spdBtnAddStation->setIcon(StandardIcon(this, QStyle::SP_ArrowLeft));
  // The arrow buttons start disabled and are enabled only by clicking an item in their source
  // list.
  spdBtnAddStation->setEnabled(false);
  connect(spdBtnAddStation, &QToolButton::clicked, this, &TfmNewDasht::spdBtnAddStationClick);
  spdbtnDelStation = new QToolButton(page);
  spdbtnDelStation->setObjectName(QStringLiteral("spdbtnDelStation"));
  spdbtnDelStation->setGeometry(368, 250, 34, 30);
  spdbtnDelStation->setIcon(StandardIcon(this, QStyle::SP_ArrowRight));
  spdbtnDelStation->setEnabled(false);
  connect(spdbtnDelStation, &QToolButton::clicked, this, &TfmNewDasht::spdbtnDelStationClick);
  return page;
}

QWidget* TfmNewDasht::BuildSoilPage() {
  // Made in the window, so its units are measured in the window's font.
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("TabSheet2"));
  Caption(page, "lblBaftKhak", "بافت خاک", QRect(470, 20, 130, 26));
  cmbBaftKhak = new TnmComboBox(page);
  cmbBaftKhak->setObjectName(QStringLiteral("cmbBaftKhak"));
  cmbBaftKhak->setGeometry(280, 20, 180, 26);
  cmbBaftKhak->setFont(IranSystemFont());
  connect(cmbBaftKhak, &TnmComboBox::Change, this, &TfmNewDasht::cmbBaftKhakChange);

  struct Row {
    QLineEdit** edit;
    const char* name;
    int tag;
    int maxLength;
    const char* caption;
    const char* unit;
  } rows[] = {
      {&edtZRotobat, "edtZRotobat", 1, 0, "رطوبت ظرفیت زراعی", "cm3/cm3"},
      {&edtPRotobat, "edtPRotobat", 1, 0, "رطوبت نقطه پژمردگی", "cm3/cm3"},
      {&edtKhRotobat, "edtKhRotobat", 2, 0, "رطوبت خاک", "%"},
      {&edtMojod, "edtMojod", 2, 3, "راندمان آبیاری موجود", "%"},
      {&edtGoal, "edtGoal", 2, 3, "راندمان آبیاری هدف", "%"},
  };
  // Rows are laid out 40 pixels apart from y 64, each with its caption, box and unit on one line.
  int y = 64;
  for (const Row& r : rows) {
    // The caption's object name swaps the "edt" prefix for "lbl": r.name + 3 skips three
    // characters, so "edtGoal" gives "lblGoal".
    Caption(page, (std::string("lbl") + (r.name + 3)).c_str(), r.caption, QRect(400, y, 200, 26));
    *r.edit = SoilEdit(page, r.name, r.tag, r.maxLength);
    (*r.edit)->setGeometry(300, y, 90, 26);
    // The unit stands just left of its box, as wide as its text, so it
    // reads beside the value whichever side its label aligns to.
    auto* unit = new QLabel(QString::fromLatin1(r.unit), page);
    unit->setObjectName(QStringLiteral("lblUnit") + QString::fromLatin1(r.name + 3));
    unit->setLayoutDirection(Qt::LeftToRight);
    // The unit is as wide as its text's size hint and ends 6 pixels left of the box at x 300, so a
    // 50-pixel unit starts at 244.
    const int unitWidth = unit->sizeHint().width();
    unit->setGeometry((*r.edit)->x() - 6 - unitWidth, y, unitWidth, 26);
    QLineEdit* edit = *r.edit;
    // Tag 1 boxes (field capacity and wilting point) get the decimal key rule; Tag 2 boxes get the
    // whole-number rule.
    if (r.tag == 1)
      new TKeyPressFilter(edit, [this, edit](int& key) { edtZRotobatKeyPress(edit, key); });
    else
      new TKeyPressFilter(edit, [this, edit](int& key) { eKeyPress(edit, key); });
    y += 40;
  }
  return page;
}

QWidget* TfmNewDasht::BuildCropsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  page->setLayoutDirection(Qt::LeftToRight);

  // The widths add up to 536, so with 17 one-pixel lines, a frame of 2 and a 16-pixel scroll bar
  // the grid is 571 wide, inside the 620-pixel page.
  int gridWidth = 2 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int w : PlantColumnWidths)
    gridWidth += w + 1;
  auto* headings = new TColumnHeadings(page, "imgPlantHeadings",
                                       GridColumnHeadings(PlantColumnWidths, PlantHeadings, PlantColumns), 10, true);
  // The headings image leaves out the scroll bar's width so that its edges match the cell edges
  // below it at y 54.
  headings->setGeometry(6, 6, gridWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent), 48);

  stgPlant = new TExtStringGrid(page);
  stgPlant->setObjectName(QStringLiteral("stgPlant"));
  stgPlant->setFont(IranSystemFont());
  stgPlant->SetFixedCols(0);
  stgPlant->SetFixedRows(0);
  stgPlant->SetColCount(PlantColumns);
  stgPlant->SetRowCount(1);
  stgPlant->SetDefaultColWidth(30);
  stgPlant->SetDefaultRowHeight(20);
  for (int c = 0; c < PlantColumns; ++c)
    stgPlant->SetColWidths(c, PlantColumnWidths[c]);
  // Without goEditing no cell is typed into: rows change only through the add, edit and delete
  // paths, and goRowSelect marks the whole crop.
  stgPlant->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
  stgPlant->SetAlignVert(a_middle);
  // The crop's name reads from the grid's right edge.
  stgPlant->GetColumnProperties(NameColumn).SetAlignHoriz(a_right);
  stgPlant->setFocusPolicy(Qt::ClickFocus);
  stgPlant->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  stgPlant->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  stgPlant->setGeometry(6, 54, gridWidth, 168);
  connect(stgPlant, &QAbstractItemView::doubleClicked, this, &TfmNewDasht::stgPlantDblClick);
  // templbxPlant holds one key per crop in grid row order, so its count is the crop count; the
  // grid keeps one blank row when there are no crops, so its RowCount is not.
  templbxPlant = NewKeyList(page, "templbxPlant");

  lbxPlant = new TnmListBox(page);
  lbxPlant->setObjectName(QStringLiteral("lbxPlant"));
  lbxPlant->setGeometry(420, 232, 190, 104);
  lbxPlant->setFont(IranSystemFont());
  // templbxPlt pairs with lbxPlant, the crops still available to add.
  templbxPlt = NewKeyList(page, "templbxPlt");
  connect(lbxPlant, &TnmListBox::Click, this, &TfmNewDasht::nmListBox1Click);

  auto button = [page](const char* name, int y) {
    auto* b = new QPushButton(page);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(290, y, 110, 30);
    b->setAutoDefault(false);
    // The crop buttons start disabled: btnAdd waits for a pick in lbxPlant, and btnEdit and
    // BtnDelete for at least one crop in the grid.
    b->setEnabled(false);
    return b;
  };
  btnAdd = button("btnAdd", 232);
  btnEdit = button("btnEdit", 268);
  BtnDelete = button("BtnDelete", 304);
  connect(btnAdd, &QPushButton::clicked, this, &TfmNewDasht::btnAddClick);
  connect(btnEdit, &QPushButton::clicked, this, &TfmNewDasht::btnEditClick);
  connect(BtnDelete, &QPushButton::clicked, this, &TfmNewDasht::BtnDeleteClick);
  return page;
}

// Captions every label and button and fills the climate and texture lists with their names
// converted to Iran System text, each starting on item 0.
void TfmNewDasht::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("دشت‌ها", TextCode::BsFarsi));
  SetReportCaption(StaticText1, "گیاهان");
  SetReportCaption(StaticText2, "خاک و راندمان");
  SetReportCaption(StaticText3, "مشخصات عمومی");
  for (QLabel* l : {StaticText1, StaticText2, StaticText3})
    l->setAlignment(Qt::AlignCenter);
  SetReportCaption(btnAdd, "افزودن");
  SetReportCaption(btnEdit, "ویرایش");
  SetReportCaption(BtnDelete, "حذف");
  SetReportCaption(btnNew, "جدید");
  SetReportCaption(btnSave, "ذخیره");
  SetReportCaption(btnOpen, "باز کردن");
  SetReportCaption(btnClose, "خروج");
  for (const char* c : ClimateClasses)
    cmbEghlim->AddItem(fromUnicode(c, TextCode::IranSystem));
  cmbEghlim->SetItemIndex(0);
  for (const char* t : SoilTextures)
    cmbBaftKhak->AddItem(fromUnicode(t, TextCode::IranSystem));
  cmbBaftKhak->SetItemIndex(0);
}

void TfmNewDasht::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show the program asks for resets the form; a spontaneous show from the window system
  // keeps what was typed.
  if (!event->spontaneous()) FormShow();
}

void TfmNewDasht::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    FormKeyDown(Qt::Key_F1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmNewDasht::FormKeyDown(int Key) {
  if (Key == Qt::Key_F1) ShowHelpTopic(2);
}

// Each requested show starts from an empty plain.
void TfmNewDasht::FormShow() { ClearDasht(); }

void TfmNewDasht::btnNewClick() { ClearDasht(); }

void TfmNewDasht::btnCloseClick() { close(); }

// The label's Tag is the page index.
void TfmNewDasht::StaticText1Click(QLabel* Sender) { PageControl1->setCurrentIndex(Sender->property("Tag").toInt()); }

// Counts crops by their keys, not by grid rows.
int TfmNewDasht::PlantCount() const { return templbxPlant->count(); }

// Clears both station lists and their keys, which drops any representative stations already
// picked, then lists every tbmStation row in its sorted place. Callers position tbOstan first
// (First in ClearDasht, FindKey in cmbOstanChange, ReadStoredDasht in btnOpenClick), so the rows
// are read with that province current.
void TfmNewDasht::FillProvinceStations() {
  lbxStation->ClearItems();
  lbxMoaref->ClearItems();
  templbxStation->clear();
  templbxMoaref->clear();
  TTable& st = fmDataModule->tbmStation;
  st.First();
  for (int i = 0, n = st.RecordCount(); i < n; ++i, st.Next()) {
    const std::string name = st.FieldByName("Name").AsString();
    // InsertKey puts the key in its sorted place and returns that index, and the name goes in at
    // the same index, keeping the list and its keys in step.
    lbxStation->InsertItem(InsertKey(templbxStation, PersianSortKey(name)), name);
  }
}

// Resets every page. The province box gets tbOstan's rows in table order and selects item 0, and
// tbOstan goes back to First so that its current row matches that item. All crops return to the
// available list. The grid is blanked before being cut to one row, so the remaining row is empty.
// The soil boxes take the defaults of texture 3, with 50 for moisture, and the two efficiencies
// stay empty.
void TfmNewDasht::ClearDasht() {
  TfmDataModule& dm = *fmDataModule;
  cmbOstan->ClearItems();
  dm.tbOstan.First();
  for (int i = 0, n = dm.tbOstan.RecordCount(); i < n; ++i, dm.tbOstan.Next())
    cmbOstan->AddItem(dm.tbOstan.FieldByName("Name").AsString());
  cmbOstan->SetItemIndex(0);
  dm.tbOstan.First();

  FillProvinceStations();

  templbxPlt->clear();
  lbxPlant->ClearItems();
  dm.tbPlt.First();
  for (int i = 0, n = dm.tbPlt.RecordCount(); i < n; ++i, dm.tbPlt.Next()) {
    const std::string name = dm.tbPlt.FieldByName("Name").AsString();
    lbxPlant->InsertItem(InsertKey(templbxPlt, PersianSortKey(name)), name);
  }

  for (QLineEdit* e : {edtZRotobat, edtPRotobat, edtKhRotobat, edtMojod, edtGoal})
    e->clear();

  for (int r = 0; r < stgPlant->RowCount(); ++r)
    for (int c = 0; c < PlantColumns; ++c)
      stgPlant->SetCell(c, r, std::string());
  stgPlant->SetRowCount(1);
  templbxPlant->clear();

  // No list has a selection after the refill, so every selection-driven button starts disabled.
  for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnEdit, BtnDelete, spdBtnAddStation, spdbtnDelStation})
    w->setEnabled(false);

  edtDasht->Clear();
  edtHozehAbriz->Clear();
  cmbEghlim->SetItemIndex(0);
  // The defaults are written directly below, so they don't depend on whether selecting the texture
  // fires cmbBaftKhakChange.
  cmbBaftKhak->SetItemIndex(3);
  edtZRotobat->setText(QString::fromStdString(FloatToPersianText(DefaultFieldCapacity[3])));
  edtPRotobat->setText(QString::fromStdString(FloatToPersianText(DefaultWiltingPoint[3])));
  edtKhRotobat->setText(QStringLiteral("50"));
}

// tbOstan is moved to the chosen province by its sort key before the stations are listed for it.
void TfmNewDasht::cmbOstanChange() {
  fmDataModule->tbOstan.FindKey({Variant(PersianSortKey(cmbOstan->Text()))});
  FillProvinceStations();
}

// A new texture overwrites both moisture limits with its defaults and resets moisture to 50,
// discarding typed values; an index outside 0..SoilTextureCount-1 changes nothing.
void TfmNewDasht::cmbBaftKhakChange() {
  const int i = cmbBaftKhak->ItemIndex();
  if (i < 0 || i >= SoilTextureCount) return;
  edtZRotobat->setText(QString::fromStdString(FloatToPersianText(DefaultFieldCapacity[static_cast<size_t>(i)])));
  edtPRotobat->setText(QString::fromStdString(FloatToPersianText(DefaultWiltingPoint[static_cast<size_t>(i)])));
  edtKhRotobat->setText(QStringLiteral("50"));
}

// Each of these buttons is enabled only while its list has a selection.
void TfmNewDasht::lbxStationClick() { spdBtnAddStation->setEnabled(lbxStation->ItemIndex() >= 0); }

void TfmNewDasht::lbxMoarefClick() { spdbtnDelStation->setEnabled(lbxMoaref->ItemIndex() >= 0); }

void TfmNewDasht::nmListBox1Click() { btnAdd->setEnabled(lbxPlant->ItemIndex() >= 0); }

namespace {

// Moves the selected name of one list pair into the other, at the place its
// collation key takes there.
void MoveName(TnmListBox* from, QListWidget* fromKeys, TnmListBox* to, QListWidget* toKeys) {
  const int i = from->ItemIndex();
  // Nothing moves without a selection.
  if (i < 0) return;
  const std::string name = from->Item(i);
  // The key is read while i still points at it; the item and its key are removed at the same
  // index, then inserted together at their sorted place in the other pair.
  const std::string key = KeyAt(fromKeys, i);
  from->DeleteItem(i);
  // takeItem hands the item over, so it is deleted here.
  delete fromKeys->takeItem(i);
  to->InsertItem(InsertKey(toKeys, key), name);
}

}  // namespace

void TfmNewDasht::spdBtnAddStationClick() {
  MoveName(lbxStation, templbxStation, lbxMoaref, templbxMoaref);
  // Both selections are cleared after the move, so the arrows stay disabled until the next pick.
  spdBtnAddStation->setEnabled(false);
  lbxStation->SetItemIndex(-1);
  lbxMoaref->SetItemIndex(-1);
}

void TfmNewDasht::spdbtnDelStationClick() {
  MoveName(lbxMoaref, templbxMoaref, lbxStation, templbxStation);
  spdbtnDelStation->setEnabled(false);
  lbxStation->SetItemIndex(-1);
  lbxMoaref->SetItemIndex(-1);
}

// Writes PlantData into grid row r. Text fields go through ToIranSystemText as they are, while
// Height and the mid and end Kcb are numbers that are turned into text first; the name is written
// unchanged.
void TfmNewDasht::WritePlantRow(int row) {
  const TPlantData& p = PlantData;
  auto set = [&](int col, const std::string& text) { stgPlant->SetCell(col, row, text); };
  set(0, ToIranSystemText(p.Takhlieh));
  set(1, ToIranSystemText(p.AmalKard));
  set(2, ToIranSystemText(p.HShori));
  set(3, ToIranSystemText(p.TShori));
  set(4, ToIranSystemText(p.SRishe));
  set(5, ToIranSystemText(p.FRishe));
  set(6, ToIranSystemText(FloatToPersianText(p.Height)));
  set(7, ToIranSystemText(FloatToPersianText(p.EndZarib)));
  set(8, ToIranSystemText(FloatToPersianText(p.MidleZarib)));
  set(9, ToIranSystemText(p.FirstZarib));
  set(10, ToIranSystemText(p.DRoshd));
  set(11, ToIranSystemText(p.CRoshd));
  set(12, ToIranSystemText(p.BRoshd));
  set(13, ToIranSystemText(p.ARoshd));
  set(14, ToIranSystemText(p.Moon));
  set(15, ToIranSystemText(p.Day));
  set(NameColumn, p.Name);
}

// Mode 1 inserts PlantData at row, and templbxPlant must already hold the new key, because the row
// count is taken from it. Rows from the end down to row + 1 each take the row above: with 3 crops
// and row 0, row 2 takes row 1, row 1 takes row 0, then row 0 is written. Any other mode deletes
// row by shifting the rows below it up.
void TfmNewDasht::ChangePlantRow(int mode, int row) {
  if (mode == 1) {
    const int crops = PlantCount();  // the new crop included
    stgPlant->SetRowCount(std::max(1, crops));
    for (int r = crops - 1; r > row; --r)
      for (int c = 0; c < PlantColumns; ++c)
        stgPlant->SetCell(c, r, stgPlant->Cell(c, r - 1));
    WritePlantRow(row);
    return;
  }
  const int rows = stgPlant->RowCount();
  for (int r = row; r + 1 < rows; ++r)
    for (int c = 0; c < PlantColumns; ++c)
      stgPlant->SetCell(c, r, stgPlant->Cell(c, r + 1));
  // The grid never drops below one row; deleting the last crop blanks row 0 instead.
  if (rows > 1) {
    stgPlant->SetRowCount(rows - 1);
  } else {
    for (int c = 0; c < PlantColumns; ++c)
      stgPlant->SetCell(c, 0, std::string());
  }
}

// Opens TfmAddPlant for the crop picked in lbxPlant, with PlantEditMode 0 and CurrentPlantName
// set. The dialog is destroyed before PlantDialogOK is read, so its results come back through
// PlantDialogOK and PlantData. On 1 the crop's key moves from templbxPlt to templbxPlant, and its
// sorted index there is the grid row where PlantData is inserted.
void TfmNewDasht::btnAddClick() {
  PlantEditMode = 0;
  const int i = lbxPlant->ItemIndex();
  if (i < 0) return;
  CurrentPlantName = lbxPlant->Item(i);
  {
    auto dialog = std::make_unique<TfmAddPlant>(this);
    dialog->exec();
  }
  if (PlantDialogOK != 1) return;
  // The key is read before the item and its key are removed at i.
  const std::string key = KeyAt(templbxPlt, i);
  lbxPlant->DeleteItem(i);
  delete templbxPlt->takeItem(i);
  ChangePlantRow(1, InsertKey(templbxPlant, key));
  btnAdd->setEnabled(false);
  lbxPlant->SetItemIndex(-1);
  BtnDelete->setEnabled(true);
  btnEdit->setEnabled(true);
}

// Loads row r into PlantData, text fields with their digits passed through PersianDigitsToAscii
// and Height and the two Kcb values as numbers, then opens TfmAddPlant with PlantEditMode 1. Row r
// is rewritten from PlantData once the dialog has closed; the crop's key and row stay where they
// were.
void TfmNewDasht::EditPlant() {
  if (PlantCount() == 0) return;
  const int r = stgPlant->Row();
  PlantEditMode = 1;
  CurrentPlantName = stgPlant->Cell(NameColumn, r);
  auto cell = [&](int c) { return PersianDigitsToAscii(stgPlant->Cell(c, r)); };
  TPlantData& p = PlantData;
  p.Takhlieh = cell(0);
  p.AmalKard = cell(1);
  p.HShori = cell(2);
  p.TShori = cell(3);
  p.SRishe = cell(4);
  p.FRishe = cell(5);
  p.Height = PersianTextToFloat(stgPlant->Cell(6, r));
  p.EndZarib = PersianTextToFloat(stgPlant->Cell(7, r));
  p.MidleZarib = PersianTextToFloat(stgPlant->Cell(8, r));
  p.FirstZarib = cell(9);
  p.DRoshd = cell(10);
  p.CRoshd = cell(11);
  p.BRoshd = cell(12);
  p.ARoshd = cell(13);
  p.Moon = cell(14);
  p.Day = cell(15);
  p.Name = stgPlant->Cell(NameColumn, r);
  {
    auto dialog = std::make_unique<TfmAddPlant>(this);
    dialog->exec();
  }
  WritePlantRow(r);
}

void TfmNewDasht::btnEditClick() { EditPlant(); }

void TfmNewDasht::stgPlantDblClick() { EditPlant(); }

// The name is read before ChangePlantRow shifts the rows up; the key at r is then taken out of
// templbxPlant, and the name and key go back together into the available crops in sorted place.
// Edit and delete are disabled once no crop remains.
void TfmNewDasht::BtnDeleteClick() {
  if (PlantCount() == 0) return;
  const int r = stgPlant->Row();
  const std::string name = stgPlant->Cell(NameColumn, r);
  ChangePlantRow(0, r);
  const std::string key = KeyAt(templbxPlant, r);
  delete templbxPlant->takeItem(r);
  lbxPlant->InsertItem(InsertKey(templbxPlt, key), name);
  if (PlantCount() == 0) {
    BtnDelete->setEnabled(false);
    btnEdit->setEnabled(false);
  }
}

// Checks, stopping at the first failure with a message and focus: province chosen, name not blank,
// no plain of that name in the province (compared case-insensitively), all five soil boxes filled,
// Tag 2 boxes whole numbers, Tag 1 boxes numbers.
bool TfmNewDasht::CheckDasht() {
  TfmDataModule& dm = *fmDataModule;
  if (cmbOstan->ItemIndex() < 0) {
    ShowMessage("استان را انتخاب کنید");
    cmbOstan->setFocus();
    return false;
  }
  const Variant code = dm.tbOstan.Lookup("Name", Variant(cmbOstan->Text()), "OstCode");
  const std::string name = StripBlanks(edtDasht->Text());
  if (name.empty()) {
    ShowMessage("نام دشت را وارد کنید");
    edtDasht->setFocus();
    return false;
  }
  // 3.db lists the plains of 7.db's current province, which an open that
  // was cancelled may have left on another one.
  dm.tbOstan.Locate("OstCode", Variant(code.AsInteger()));
  if (dm.tbDasht.Locate("Name;OstCode", {Variant(name), Variant(code.AsInteger())}, loCaseInsensitive)) {
    ShowMessage("این دشت قبلاً ثبت شده است");
    edtDasht->setFocus();
    return false;
  }
  const std::initializer_list<QLineEdit*> edits = {edtZRotobat, edtPRotobat, edtKhRotobat, edtMojod, edtGoal};
  for (QLineEdit* e : edits)
    if (StripBlanks(Latin(e->text())).empty()) {
      ShowMessage("مقدار را وارد کنید");
      e->setFocus();
      return false;
    }
  // Tag 2 boxes (moisture and both efficiencies) must be whole numbers, checked with
  // CheckHeightText.
  for (QLineEdit* e : edits) {
    int whole = 0;
    if (e->property("Tag").toInt() == 2 && !CheckHeightText(Latin(e->text()), whole)) {
      ShowMessage("مقدار باید عدد صحیح باشد");
      e->setFocus();
      return false;
    }
  }
  // Tag 1 boxes must parse as decimals; the converted value is not kept.
  for (QLineEdit* e : edits) {
    if (e->property("Tag").toInt() != 1) continue;
    try {
      PersianTextToFloat(Latin(e->text()));
    } catch (const EConvertError&) {
      ShowMessage("مقدار وارد شده معتبر نیست");
      e->setFocus();
      return false;
    }
  }
  return true;
}

// Gathers the form into a TDashtRecord for AppendDasht. Eghlim and BftCode are the combo indexes,
// stations follow lbxMoaref's sorted order, and crops run over grid rows 0..PlantCount()-1, which
// skips the blank row left when there are none.
void TfmNewDasht::SaveDasht() {
  TfmDataModule& dm = *fmDataModule;
  TDashtRecord p;
  p.OstCode = dm.tbOstan.Lookup("Name", Variant(StripBlanks(cmbOstan->Text())), "OstCode").AsInteger();
  p.Name = StripBlanks(edtDasht->Text());
  p.HozehAbriz = edtHozehAbriz->Text();
  p.Eghlim = cmbEghlim->ItemIndex();
  p.Goal = PersianTextToFloat(Latin(edtGoal->text()));
  p.Mojod = PersianTextToFloat(Latin(edtMojod->text()));
  p.BftCode = cmbBaftKhak->ItemIndex();
  p.ZRotobat = PersianTextToFloat(Latin(edtZRotobat->text()));
  p.PRotobat = PersianTextToFloat(Latin(edtPRotobat->text()));
  p.KhRotobat = PersianTextToFloat(Latin(edtKhRotobat->text()));
  for (int i = 0; i < lbxMoaref->ItemCount(); ++i)
    p.Stations.push_back(lbxMoaref->Item(i));
  for (int r = 0; r < PlantCount(); ++r) {
    auto cell = [&](int c) { return stgPlant->Cell(c, r); };
    TDashtCrop c;
    c.Name = StripBlanks(cell(NameColumn));
    // Month and day pack as month * 100 + day: month 3, day 15 gives 315.
    c.Date = PersianTextToInt(cell(14)) * 100 + PersianTextToInt(cell(15));
    c.ARoshd = PersianTextToInt(cell(13));
    c.BRoshd = PersianTextToInt(cell(12));
    c.CRoshd = PersianTextToInt(cell(11));
    c.DRoshd = PersianTextToInt(cell(10));
    c.Takhlieh = PersianTextToFloat(cell(0));
    c.AmalKard = PersianTextToFloat(cell(1));
    c.HShori = PersianTextToFloat(cell(2));
    c.TShori = PersianTextToFloat(cell(3));
    c.SRishe = PersianTextToFloat(cell(4));
    c.FRishe = PersianTextToFloat(cell(5));
    c.Height = PersianTextToFloat(cell(6));
    c.EndZarib = PersianTextToFloat(cell(7));
    c.MidleZarib = PersianTextToFloat(cell(8));
    c.FirstZarib = PersianTextToFloat(cell(9));
    p.Crops.push_back(c);
  }
  // An error from AppendDasht goes up to the SaveAllOrNothing call in btnSaveClick.
  AppendDasht(dm, p);
}

// Unlike the station window, a successful save clears the form for the next plain instead of
// closing; no grid edit needs committing, as the crop grid is not editable.
void TfmNewDasht::btnSaveClick() {
  if (!CheckDasht()) return;
  // Every row of the plain or none: after a failure the window keeps its
  // input for another try.
  if (!SaveAllOrNothing([this] { SaveDasht(); })) return;
  ClearDasht();
}

void TfmNewDasht::btnOpenClick() {
  {
    auto chooser = std::make_unique<TfmOpenDasht>(this);
    chooser->exec();
  }
  // The chooser is destroyed first; DashtDialogOK, CurrentOstCode and CurrentDstCode carry its
  // result.
  if (DashtDialogOK != 1) return;
  // The form is cleared before reading, so a plain that can't be read leaves it empty.
  ClearDasht();
  TfmDataModule& dm = *fmDataModule;
  TDashtRecord plain;
  if (!ReadStoredDasht(dm, CurrentOstCode, CurrentDstCode, plain)) return;

  // ReadStoredDasht leaves tbOstan on the plain's province, so its current Name is the province to
  // select; each matching item is selected in turn, and the last one stays selected.
  const std::string province = dm.tbOstan.FieldByName("Name").AsString();
  for (int i = 0; i < cmbOstan->ItemCount(); ++i)
    if (cmbOstan->Item(i) == province) cmbOstan->SetItemIndex(i);
  edtDasht->SetText(plain.Name);
  edtHozehAbriz->SetText(plain.HozehAbriz);
  cmbEghlim->SetItemIndex(plain.Eghlim);
  // Up to 15 significant digits with no trailing zeros, so 75 shows as "75".
  edtGoal->setText(QString::number(plain.Goal, 'g', 15));
  edtMojod->setText(QString::number(plain.Mojod, 'g', 15));
  // The texture is selected before the three moisture boxes are set, so the stored values remain
  // even if the selection writes the texture's defaults.
  cmbBaftKhak->SetItemIndex(plain.BftCode);
  edtZRotobat->setText(QString::fromStdString(FloatToPersianText(plain.ZRotobat)));
  edtPRotobat->setText(QString::fromStdString(FloatToPersianText(plain.PRotobat)));
  edtKhRotobat->setText(QString::fromStdString(FloatToPersianText(plain.KhRotobat)));

  // Stations are listed with the plain's province current; each stored station is then taken out
  // of the available list when present and added to the representative list.
  FillProvinceStations();
  for (const std::string& station : plain.Stations) {
    // A name no longer in the province's list still belongs to the plain.
    const int i = IndexOfItem(lbxStation, station);
    if (i >= 0) {
      lbxStation->DeleteItem(i);
      delete templbxStation->takeItem(i);
    }
    // The key is computed from the name, as a station missing from the province's list has no key
    // to move.
    lbxMoaref->InsertItem(InsertKey(templbxMoaref, PersianSortKey(station)), station);
  }

  // Edit and delete are enabled when the plain brings any crops.
  if (!plain.Crops.empty()) {
    btnEdit->setEnabled(true);
    BtnDelete->setEnabled(true);
  }
  // Each crop leaves the available list, takes its sorted row and goes into the grid through
  // PlantData as though it were added: 315 splits into Day "15" and Moon "3", and the integer and
  // float fields become the text WritePlantRow expects.
  for (const TDashtCrop& c : plain.Crops) {
    const int i = IndexOfItem(lbxPlant, c.Name);
    if (i >= 0) {
      lbxPlant->DeleteItem(i);
      delete templbxPlt->takeItem(i);
    }
    // The key goes in before ChangePlantRow, which takes the row count from templbxPlant.
    const int at = InsertKey(templbxPlant, PersianSortKey(c.Name));
    TPlantData& p = PlantData;
    p.Name = c.Name;
    p.Day = std::to_string(c.Date % 100);
    p.Moon = std::to_string(c.Date / 100);
    p.ARoshd = std::to_string(c.ARoshd);
    p.BRoshd = std::to_string(c.BRoshd);
    p.CRoshd = std::to_string(c.CRoshd);
    p.DRoshd = std::to_string(c.DRoshd);
    p.FirstZarib = FloatToPersianText(c.FirstZarib);
    p.FRishe = FloatToPersianText(c.FRishe);
    p.SRishe = FloatToPersianText(c.SRishe);
    p.TShori = FloatToPersianText(c.TShori);
    p.HShori = FloatToPersianText(c.HShori);
    p.AmalKard = FloatToPersianText(c.AmalKard);
    p.Takhlieh = FloatToPersianText(c.Takhlieh);
    p.MidleZarib = c.MidleZarib;
    p.EndZarib = c.EndZarib;
    p.Height = c.Height;
    ChangePlantRow(1, at);
  }
}

void TfmNewDasht::nmEdit1KeyPress(int& Key) { KeyRules::EnterNext(Key, edtDasht); }

// Decimal rule for the Tag 1 soil boxes; eKeyPress below gives the Tag 2 boxes the whole-number
// rule.
void TfmNewDasht::edtZRotobatKeyPress(QLineEdit* Sender, int& Key) { KeyRules::Decimal(Key, Sender, true); }

void TfmNewDasht::eKeyPress(QLineEdit* Sender, int& Key) { KeyRules::Whole(Key, Sender); }
