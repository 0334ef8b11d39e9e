/*
 * Runs the input dialog for the net irrigation requirement and for irrigation planning, and hands
 * its computation to the result window. SetComputingMode chooses the mode: 1 is net, and any other
 * value is planning, which unlocks the salinity, leaching and irrigation-option inputs. Showing
 * the form resets it and refills provinces. Choosing a province refills the plains, and choosing a
 * plain loads its site, efficiencies, soil moisture and crop list from fmDataModule tables, whose
 * current records later steps read. OK validates the inputs, averages the chosen stations'
 * climate, computes daily reference ET, runs the soil-water balance, passes the result to
 * fmIrrigationResult through TakeResults and then FillFrom, and shows that window modally.
 */
#include "falakin/planning/Irrigate.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "falakin/data/DataModl.h"
#include "falakin/data/StationRecord.h"
#include "falakin/frame/Pictures.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/CropRow.h"
#include "falakin/planning/InputPages.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/NameTables.h"
#include "falakin/planning/ReadBalanceOptions.h"
#include "falakin/planning/SitePage.h"
#include "falakin/planning/SitePanel.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/water/PlainNumbers.h"
#include "falakin/water/ReferenceEt.h"
#include "falakin/water/SoilWaterBalance.h"
#include "falakin/water/StationClimate.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"

TfmIrrigation* fmIrrigation = nullptr;

namespace {

// The position in this list is the climate index that Compute passes to CalcDailyET0, so
// reordering it changes the computation.
const char* const ClimateClasses[] = {"خشک", "نیمه خشک", "معتدل", "مرطوب"};
const char* const NetTitle = "محاسبه نیاز خالص آبیاری";
const char* const PlanningTitle = "برنامه‌ریزی آبیاری";

// Encodes the UTF-8 text as BsFarsi bytes, then draws those bytes for display in the BSFarsiFont
// at 13 pixels.
QLabel* Text(QWidget* parent, const char* utf8, const QRect& at) {
  auto* l = new QLabel(parent);
  QFont f(QStringLiteral("BSFarsiFont"));
  f.setPixelSize(13);
  l->setFont(f);
  l->setText(Drawn(fromUnicode(utf8, TextCode::BsFarsi), TextCode::BsFarsi));
  l->setGeometry(at);
  AlignText(l, Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

// A hidden list paired with a combo; InsertInPersianOrder is given both, and both are cleared
// together.
QListWidget* KeyList(QWidget* parent, const char* name) {
  auto* keys = NewKeyList(parent, name);
  keys->hide();
  return keys;
}

// Every numeric read in this file goes through this overload, so the Persian-number handling is
// decided in EditNumberText.
std::string Text(const QLineEdit* edit) { return EditNumberText(edit); }

}  // namespace

TfmIrrigation::TfmIrrigation(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmIrrigation"));
  setFixedSize(540, 470);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  imgHeading = new QLabel(this);
  imgHeading->setObjectName(QStringLiteral("imgHeading"));
  imgHeading->setGeometry(8, 4, 86, 56);
  imgHeading->setFrameShape(QFrame::Panel);
  imgHeading->setFrameShadow(QFrame::Sunken);
  imgHeading->setPixmap(HeadingPicture(imgHeading->contentsRect().size()));
  Label40 = new QLabel(this);
  Label40->setObjectName(QStringLiteral("Label40"));
  Label40->setGeometry(100, 4, 340, 30);
  Label40->setAlignment(Qt::AlignCenter);
  lblCaption = new QLabel(this);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  lblCaption->setGeometry(100, 34, 340, 26);
  lblCaption->setAlignment(Qt::AlignCenter);
  QFont titr(QStringLiteral("IPT.Titr"));
  titr.setPixelSize(18);
  lblCaption->setFont(titr);
  lblCaption->setStyleSheet(QStringLiteral("color: red;"));

  cmbOstan = new TPComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setFont(IranSystemFont());
  cmbOstan->setGeometry(300, 66, 170, 24);
  Text(this, "استان", QRect(474, 66, 58, 24));
  cmbDasht = new TPComboBox(this);
  cmbDasht->setObjectName(QStringLiteral("cmbDasht"));
  cmbDasht->setFont(IranSystemFont());
  cmbDasht->setGeometry(96, 66, 160, 24);
  Text(this, "دشت", QRect(258, 66, 38, 24));
  tmplbxDasht = KeyList(this, "tmplbxDasht");
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(8, 64, 80, 28);
  btnClose->setAutoDefault(false);

  // The number in each entry is the sheet index that Sheet(n) uses below: the site tab is sheet 5
  // and the computation tab is sheet 0.
  PageControl1 = new TPageRow(this, "PageControl1", QRect(8, 98, 524, 364),
                              {{"TabSheet1", "StaticText5", 5, "مشخصات منطقه"},
                               {"TabSheet3", "StaticText6", 4, "گیاه"},
                               {"TabSheet5", "StaticText8", 3, "خاک و آبیاری"},
                               {"TabSheet4", "StaticText7", 2, "باران مؤثر"},
                               {"TabSheet6", "StaticText9", 1, "راندمان"},
                               {"TabSheet7", "StaticText10", 0, "محاسبه"}});

  // Page 0: method, period, OK.
  QWidget* page = PageControl1->Sheet(0);
  Text(page, "روش محاسبه تبخیر و تعرق مرجع", QRect(300, 8, 210, 22));
  EtMethods = new TEtMethodChoice(page, {160, 36});
  Text(page, "دوره محاسبه", QRect(30, 8, 110, 22));
  Periods = new TPeriodChoice(page, {30, 36});
  btnOK = new QPushButton(page);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(190, 220, 140, 36);
  btnOK->setAutoDefault(false);

  // Page 1: efficiencies.
  page = PageControl1->Sheet(1);
  Text(page, "راندمان آبیاری موجود", QRect(300, 60, 200, 24));
  edtMojod = NumberEdit(page, "edtMojod", QRect(230, 60, 60, 24), "", 3);
  Text(page, "راندمان آبیاری هدف", QRect(300, 100, 200, 24));
  edtGoal = NumberEdit(page, "edtGoal", QRect(230, 100, 60, 24), "", 3);
  // The edits accept whole numbers only, matching the 1..100 checks in CheckInputs.
  UseIntegerFilter(edtMojod);
  UseIntegerFilter(edtGoal);
  AlignText(Text(page, "%", QRect(200, 60, 24, 24)), Qt::AlignRight | Qt::AlignVCenter);
  AlignText(Text(page, "%", QRect(200, 100, 24, 24)), Qt::AlignRight | Qt::AlignVCenter);

  Rain = new TRainPage(PageControl1->Sheet(2), {16, 16});

  page = PageControl1->Sheet(3);
  Soil = new TSoilPanel(page, {24, 4});
  IrrOptions = new TIrrigationOptionPages(page, QRect(4, 92, 508, 240));

  // Page 4: crop and planting date.
  page = PageControl1->Sheet(4);
  Text(page, "گیاه", QRect(420, 40, 80, 24));
  cmbPlant = new TPComboBox(page);
  cmbPlant->setObjectName(QStringLiteral("cmbPlant"));
  cmbPlant->setFont(IranSystemFont());
  cmbPlant->setGeometry(220, 40, 190, 24);
  tmplbxPlant = KeyList(page, "tmplbxPlant");
  Text(page, "تاریخ کاشت: روز", QRect(380, 90, 120, 24));
  edtDay = NumberEdit(page, "edtDay", QRect(330, 90, 40, 24), "", 2);
  Text(page, "ماه", QRect(270, 90, 50, 24));
  edtMoon = NumberEdit(page, "edtMoon", QRect(220, 90, 40, 24), "", 2);
  UseIntegerFilter(edtDay);
  UseIntegerFilter(edtMoon);

  // Page 5: site.
  static_cast<TSitePage&>(*this) = BuildSitePage(PageControl1->Sheet(5));

  // The dialog opens on the site tab; FormShow does the same on each showing.
  PageControl1->SetPage(5);

  site_ = std::make_unique<TSitePanel>(this, TSiteControlNames{});

  connect(btnClose, &QPushButton::clicked, this, &TfmIrrigation::btnCloseClick);
  connect(btnOK, &QPushButton::clicked, this, &TfmIrrigation::btnOKClick);
  connect(cmbOstan, &TPComboBox::Change, this, &TfmIrrigation::cmbOstanChange);
  connect(cmbDasht, &TPComboBox::Change, this, &TfmIrrigation::cmbDashtChange);
  connect(cmbPlant, &TPComboBox::Change, this, &TfmIrrigation::cmbPlantChange);
  connect(lbxStation, &TPListBox::Click, this, &TfmIrrigation::lbxStationClick);
  connect(lbxMoaref, &TnmListBox::Click, this, &TfmIrrigation::nmListBox1Click);
  connect(spdbtnAddStation, &QToolButton::clicked, this, &TfmIrrigation::spdbtnAddStationClick);
  connect(spdbtnDelStation, &QToolButton::clicked, this, &TfmIrrigation::spdbtnDelStationClick);

  FormCreate();
}

TfmIrrigation::~TfmIrrigation() = default;

void TfmIrrigation::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode(NetTitle, TextCode::BsFarsi));
  SetReportCaption(btnOK, "محاسبه");
  SetReportCaption(btnClose, "بستن");
  SetReportCaption(Label40, "نرم‌افزار برنامه‌ریزی آب کشاورزی فلکین", "IPT.Titr");
  Label40->setAlignment(Qt::AlignCenter);
  // FormCreate runs once, from the constructor, so the four climate classes are added only once.
  for (const char* c : ClimateClasses)
    cmbEghlim->AddItem(fromUnicode(c, TextCode::IranSystem));
}

// The heading is kept both for the caption drawn in IPT and for what the result window reads.
// NetMode is stored as 1 or 0, so every mode other than 1 counts as planning in the checks that
// test NetMode == 0.
void TfmIrrigation::SetComputingMode(uint8_t mode, const std::string& heading) {
  heading_ = heading;
  lblCaption->setText(Drawn(heading, TextCode::Ipt));
  const bool net = mode == 1;
  Soil->edtKeyfiat->setEnabled(!net);
  Soil->edtAbshoe->setEnabled(!net);
  IrrOptions->SetLocked(net);
  NetMode = net ? 1 : 0;
}

void TfmIrrigation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows started by the program reset the form; a spontaneous show from the window system
  // leaves the inputs as they were.
  if (!event->spontaneous()) FormShow();
}

void TfmIrrigation::FormShow() {
  // Re-arms FormClose so the option rows are freed once per showing.
  closing_ = false;
  EtMethods->edtTashtak->hide();
  const char* title = NetMode == 1 ? NetTitle : PlanningTitle;
  FarsiCaption->SetText(fromUnicode(title, TextCode::BsFarsi));
  setWindowTitle(QString::fromUtf8(title));
  // The result window takes the same title, but only if it already exists.
  if (fmIrrigationResult) fmIrrigationResult->CaptionText = fromUnicode(title, TextCode::BsFarsi);
  PageControl1->SetPage(5);
  // Locked again on every showing, following the stored mode rather than the last state of the
  // controls.
  IrrOptions->SetLocked(NetMode == 1);

  site_->FillProvinces();
  FillPlainList();

  Rain->ShowCheckedRulePanel();
  IrrOptions->Reset();
  EtMethods->Reset();
}

void TfmIrrigation::FormClose() {
  // The close box reaches both closeEvent and, through QDialog::closeEvent, done(); this guard
  // keeps FreeRows to one call.
  if (closing_) return;
  closing_ = true;
  IrrOptions->FreeRows();
}

void TfmIrrigation::done(int result) {
  // Esc, the close box and the close button all end here.
  FormClose();
  QDialog::done(result);
}

void TfmIrrigation::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

void TfmIrrigation::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // F1 is passed on as 112 and consumed, so the base dialog never sees it.
    FormKeyDown(112);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmIrrigation::FormKeyDown(int key) {
  if (key == 112) ShowHelpTopic(NetMode == 1 ? 7 : 8);
}

void TfmIrrigation::btnCloseClick() { close(); }

void TfmIrrigation::cmbOstanChange() { FillPlainList(); }

void TfmIrrigation::cmbDashtChange() {
  // Skipped when no plain is selected, since LoadPlain needs a named plain.
  if (cmbDasht->ItemIndex() >= 0) LoadPlain(cmbOstan->Text(), cmbDasht->Text());
}

void TfmIrrigation::FillPlainList() {
  // The plain and crop lists are cleared first, so an unresolved province leaves both empty rather
  // than stale.
  cmbDasht->ClearItems();
  tmplbxDasht->clear();
  cmbPlant->ClearItems();
  tmplbxPlant->clear();
  if (cmbOstan->ItemIndex() < 0) return;
  // If the province key lookup fails, the plain list is left empty.
  if (!site_->PositionProvince(TProvinceLookup::ByKey)) return;
  site_->FillPlainList();
  if (site_->PlainChosen()) LoadPlain(cmbOstan->Text(), cmbDasht->Text());
}

void TfmIrrigation::LoadPlain(const std::string&, const std::string& plainName) {
  // The province is repositioned by key before loading, whatever another call has since done to
  // it. The first parameter is not used.
  site_->PositionProvince(TProvinceLookup::ByKey);
  site_->LoadPlainSite(plainName);

  // These reads take whatever records tbDasht and tbBaftKhak are on after LoadPlainSite.
  TTable& dasht = fmDataModule->tbDasht;
  CurrentDstCode = dasht.FieldByName("DstCode").AsInteger();
  edtMojod->setText(QString::fromStdString(FloatToPersianText(dasht.FieldByName("Mojod").AsFloat())));
  edtGoal->setText(QString::fromStdString(FloatToStr(dasht.FieldByName("Goal").AsFloat())));

  TTable& soil = fmDataModule->tbBaftKhak;
  const std::string wilting = FloatToPersianText(soil.FieldByName("PRotobat").AsFloat());
  Soil->edtZRotobat->setText(QString::fromStdString(FloatToPersianText(soil.FieldByName("ZRotobat").AsFloat())));
  // The wilting value fills both edtPRotobat and edtKhRotobat.
  Soil->edtPRotobat->setText(QString::fromStdString(wilting));
  Soil->edtKhRotobat->setText(QString::fromStdString(wilting));
  edtBaftKhak->setText(Drawn(SoilTextureName(soil.FieldByName("BftCode").AsInteger()), TextCode::BsFarsi));
  // The display text is drawn glyphs, while the "Caption" property keeps the raw BsFarsi bytes for
  // anything that reads the texture back.
  edtBaftKhak->setProperty("Caption",
                           QByteArray::fromStdString(SoilTextureName(soil.FieldByName("BftCode").AsInteger())));

  cmbPlant->ClearItems();
  tmplbxPlant->clear();
  TTable& plant = fmDataModule->tbPlant;
  plant.First();
  // Walks every crop record, inserting each name in Persian order into the combo and its hidden
  // list.
  for (int i = 0, n = plant.RecordCount(); i < n; ++i, plant.Next())
    InsertInPersianOrder(cmbPlant, tmplbxPlant, plant.FieldByName("Name").AsString());
  cmbPlant->SetItemIndex(0);
  // The first crop is located in tbPlant so that ShowPlantingDate reads that crop's record.
  if (cmbPlant->ItemIndex() >= 0 && plant.Locate("Name", cmbPlant->Text(), TLocateOptions(loCaseInsensitive)))
    ShowPlantingDate();
}

void TfmIrrigation::ShowPlantingDate() {
  // Date holds month × 100 + day; for example, 315 shows as day 15, month 3.
  const int date = fmDataModule->tbPlant.FieldByName("Date").AsInteger();
  edtDay->setText(QString::number(date % 100));
  edtMoon->setText(QString::number(date / 100));
}

void TfmIrrigation::cmbPlantChange() {
  if (cmbPlant->ItemIndex() < 0) return;
  if (fmDataModule->tbPlant.Locate("Name", cmbPlant->Text(), TLocateOptions(loCaseInsensitive))) ShowPlantingDate();
}

void TfmIrrigation::lbxStationClick() { site_->StationsClick(); }
void TfmIrrigation::nmListBox1Click() { site_->ChosenClick(); }
void TfmIrrigation::spdbtnAddStationClick() { site_->AddStation(); }
void TfmIrrigation::spdbtnDelStationClick() { site_->DelStation(); }

TPlantData TfmIrrigation::ChosenPlant() {
  TTable& t = fmDataModule->tbPlant;
  // The crop on screen, wherever another window has left the table.
  if (cmbPlant->ItemIndex() < 0 || !t.Locate("Name", cmbPlant->Text(), TLocateOptions(loCaseInsensitive)))
    throw EPersianInput(fromUnicode("گیاهی انتخاب نشده است", TextCode::BsFarsi), "cmbPlant");
  return PlantDataOfRow(t, Text(edtDay), Text(edtMoon));
}

void TfmIrrigation::CheckInputs() {
  // The checks run in this order, so only the first failing input is reported.
  if (lbxMoaref->ItemCount() == 0)
    throw EPersianInput(fromUnicode("هیچ ایستگاه معرفی انتخاب نشده است", TextCode::BsFarsi), "lbxMoaref");
  RequireWhole(edtDArz, 0, 90, "درجه عرض جغرافیایی باید عددی بین ۰ و ۹۰ باشد");
  RequireWhole(edtMArz, 0, 60, "دقیقه عرض جغرافیایی باید عددی بین ۰ و ۶۰ باشد");
  RequireWhole(edtMojod, 1, 100, "راندمان آبیاری موجود باید عدد صحیحی بین ۱ و ۱۰۰ باشد");
  RequireWhole(edtGoal, 1, 100, "راندمان آبیاری هدف باید عدد صحیحی بین ۱ و ۱۰۰ باشد");
  // Leaching is checked only in planning mode. Limiting it to 99 keeps the CappedEfficiency cap 1
  // - LR/100 at 0.01 or above.
  if (NetMode == 0) RequireWhole(Soil->edtAbshoe, 0, 99, "درصد آبشویی باید عدد صحیحی بین ۰ و ۹۹ باشد");
}

bool TfmIrrigation::Compute(bool& amalKardWarning) {
  // Set first, as the message RunComputation uses for an unexpected failure.
  ErrorText =
      fromUnicode("در محاسبه خطا رخ داد، داده‌ها را بررسی کنید", TextCode::BsFarsi);
  // Cleared before the run and set only as its last step, so a failed computation never shows the
  // warning.
  amalKardWarning = false;
  return RunComputation(this, ErrorText, [&] {
    // Validation runs before any text is parsed to a number.
    CheckInputs();
    const int Mojod = PersianTextToInt(Text(edtMojod));
    const int Goal = PersianTextToInt(Text(edtGoal));
    TStationRecord averaged;
    AverageStationClimate(site_->ChosenStations(), PersianTextToInt(Text(edtHeight)), PersianTextToInt(Text(edtMArz)),
                          PersianTextToInt(Text(edtDArz)), averaged);
    TStationRecord climate;
    UnscrambleStationData(averaged, climate);
    TDailyET0& et0 = DailyET0;
    // The shared daily ET table is zeroed before each computation so no values carry over from a
    // previous run.
    et0 = {};
    CalcDailyET0(static_cast<uint8_t>(EtMethod()), climate, cmbEghlim->ItemIndex(),
                 PersianTextToFloat(Text(EtMethods->edtTashtak)), et0);
    const TSoilConstants soil = Soil->Soil();
    const TPlantData plant = ChosenPlant();
    // Warns only in planning mode, when the crop's AmalKard is zero.
    const bool warn = PlainTextToFloat(plant.AmalKard) == 0 && NetMode == 0;
    const TBalanceOptions options = ReadBalanceOptions(NetMode, *Soil, *Rain, IrrOptions);
    TBalanceResult result = IrrigationSoilWaterBalance(climate, et0, soil, plant, PeriodKind(), options);
    // The balance has accepted the planting month: it names the month.
    fmIrrigationResult->TakeResults(std::move(result), Mojod, Goal, PersianTextToInt(plant.Moon));
    // FillFrom has to follow TakeResults, because filling reads the results just handed over.
    fmIrrigationResult->FillFrom(*this);
    amalKardWarning = warn;
  });
}

void TfmIrrigation::btnOKClick() {
  bool warn = false;
  // A false result means the computation failed; RunComputation has already reported it, and no
  // result window is shown.
  if (!Compute(warn)) return;
  if (warn)
    ShowPersianMessage(fromUnicode(
        "ضریب کاهش عملکرد این گیاه صفر است؛ اثر شوری در نتیجه دیده نمی‌شود",
        TextCode::BsFarsi));
  // The warning is shown before the modal result window opens.
  fmIrrigationResult->exec();
}
