/*
 * Builds and runs the reference-crop evapotranspiration window: the user chooses province, plain
 * and representative stations, enters site coordinates and height, picks one of four methods and
 * computes. Province, plain and station handling goes to a TSitePanel, which reaches the lists,
 * buttons and coordinate edits by their object names. A requested show fills the provinces and
 * runs the province change, which clears the site and refills the station and plain lists. The
 * calculate button checks the inputs, averages the chosen stations' climate, computes the daily
 * reference ET and fills the result window, and only after all that succeeds shows the window
 * modally.
 */
#include "falakin/planning/NA_Marja.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "falakin/data/DataModl.h"
#include "falakin/data/Func.h"
#include "falakin/planning/SitePanel.h"
#include "falakin/planning/TabkRslt.h"
#include "falakin/reference/ReferenceUi.h"
#include "falakin/water/ReferenceEt.h"
#include "falakin/water/StationClimate.h"
#include "persian/widgets/FarsiCap.h"
#include "persian/widgets/KeyFilter.h"
#include "persian/widgets/Plist.h"
#include "persian/widgets/StandardIcon.h"
#include "persian/widgets/TextAlignment.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"

TfmNiazAbiGiahMarja* fmNiazAbiGiahMarja = nullptr;

namespace {

// The item order is the climate class index that CalcDailyET0 receives.
const char* const ClimateClassNames[] = {"خشک", "نیمه خشک", "معتدل", "مرطوب"};
// The item order is the method index that is cast for CalcDailyET0 and compared with EtPan.
const char* const MethodNames[] = {"پنمن مانتیث فائو", "هارگریوز سامانی", "جنسن هیز", "تشت تبخیر"};

// Whole-number reading of an edit as the checks do it: an optional sign and
// digits, nothing else (an empty text is not a number).
bool WholeNumber(const QString& text, int& value) {
  bool ok = false;
  const QString t = text.trimmed();
  // Only ASCII digits and signs pass, so Persian digits fail here. Example: " 12 " gives 12; ""
  // and "1a" give false; "+-3" passes the loop but fails toInt.
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u'+') return false;
  value = t.toInt(&ok);
  return ok;
}

// Hands edit text to the Persian number parsers as UTF-8 bytes.
std::string Bytes(const QString& text) { return text.toStdString(); }

}  // namespace

TfmNiazAbiGiahMarja::TfmNiazAbiGiahMarja(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmNiazAbiGiahMarja"));
  setFixedSize(560, 470);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());
  const QFont iranSystem = IranSystemFont();

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(10, 8, 540, 40);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  Label2->setStyleSheet(QStringLiteral("background-color: navy; color: yellow;"));

  // Shared setup for the combo and list boxes, all of which use the Iran System font.
  auto combo = [&](auto* box, const char* name, const QRect& at) {
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    box->setFont(iranSystem);
    return box;
  };
  // Right column: province, plain, basin, climate class.
  Caption(this, "lblOstan", "استان", QRect(450, 60, 90, 26));
  cmbOstan = combo(new TnmComboBox(this), "cmbOstan", QRect(290, 60, 150, 26));
  Caption(this, "lblDasht", "دشت", QRect(450, 94, 90, 26));
  cmbDasht = combo(new TnmComboBox(this), "cmbDasht", QRect(290, 94, 150, 26));
  tmplbxDasht = NewKeyList(this, "tmplbxDasht");
  Caption(this, "lblHozeh", "حوضه آبریز", QRect(450, 128, 90, 26));
  edtHozehAbriz = new TnmLabel(this);
  edtHozehAbriz->setObjectName(QStringLiteral("edtHozehAbriz"));
  edtHozehAbriz->setGeometry(290, 128, 150, 26);
  edtHozehAbriz->setFont(iranSystem);
  edtHozehAbriz->setFrameShape(QFrame::Panel);
  edtHozehAbriz->setFrameShadow(QFrame::Sunken);
  Caption(this, "lblEghlim", "اقلیم", QRect(450, 162, 90, 26));
  cmbEghlim = combo(new TnmComboBox(this), "cmbEghlim", QRect(290, 162, 150, 26));

  // Left column: the site's coordinates and height.
  auto edit = [&](const char* name, int tag, int maxLength, const QRect& at) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    // The Tag property drives ValidateEt0Inputs: 2 limits the value to 0..90, 1 to 0..60, and 0
    // asks only for a whole number.
    e->setProperty("Tag", tag);
    e->setMaxLength(maxLength);
    e->setGeometry(at);
    e->setAlignment(Qt::AlignCenter);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
  };
  Caption(this, "lblTol", "طول جغرافیایی", QRect(160, 60, 110, 26));
  // Longitude and latitude each have a degrees edit and a minutes edit of two characters; only the
  // latitude pair and the height feed the computation.
  edtCord1 = edit("edtCord1", 2, 2, QRect(100, 60, 50, 26));
  edtCord2 = edit("edtCord2", 1, 2, QRect(30, 60, 50, 26));
  Caption(this, "lblArz", "عرض جغرافیایی", QRect(160, 94, 110, 26));
  edtCord3 = edit("edtCord3", 2, 2, QRect(100, 94, 50, 26));
  edtCord4 = edit("edtCord4", 1, 2, QRect(30, 94, 50, 26));
  Caption(this, "lblDegree", "درجه", QRect(100, 122, 50, 20));
  Caption(this, "lblMinute", "دقیقه", QRect(30, 122, 50, 20));
  Caption(this, "lblHeight", "ارتفاع", QRect(160, 150, 110, 26));
  edtHeight = edit("edtHeight", 0, 4, QRect(70, 150, 80, 26));
  auto* metres = new QLabel(QStringLiteral("m"), this);
  metres->setObjectName(QStringLiteral("lblMetre"));
  metres->setGeometry(40, 150, 24, 26);
  // Key filters limit the coordinate and height edits to whole-number keys and the pan coefficient
  // to decimal keys.
  for (QLineEdit* e : {edtCord1, edtCord2, edtCord3, edtCord4})
    new TKeyPressFilter(e, [this, e](int& key) { edtCord2KeyPress(e, key); });
  new TKeyPressFilter(edtHeight, [this](int& key) { edtHeightKeyPress(key); });

  // The two station lists with the move buttons between them.
  Caption(this, "lblStation", "سایر ایستگاه‌های استان", QRect(330, 198, 210, 24));
  lbxStation = combo(new TnmListBox(this), "lbxStation", QRect(330, 224, 210, 150));
  templbxStation = NewKeyList(this, "templbxStation");
  Caption(this, "lblMoaref", "ایستگاه‌های منتخب", QRect(20, 198, 210, 24));
  lbxMoaref = combo(new TnmListBox(this), "lbxMoaref", QRect(20, 224, 210, 150));
  templbxMoaref = NewKeyList(this, "templbxMoaref");
  auto mover = [&](const char* name, int y) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(262, y, 36, 30);
    b->setEnabled(false);
    return b;
  };
  spdBtnAddStation = mover("spdBtnAddStation", 260);
  spdbtnDelStation = mover("spdbtnDelStation", 300);

  // Method and pan coefficient.
  Caption(this, "lblMethod", "روش محاسبه", QRect(450, 388, 90, 26));
  cmbMethod = new TPComboBox(this);
  cmbMethod->setObjectName(QStringLiteral("cmbMethod"));
  cmbMethod->setGeometry(270, 388, 170, 26);
  Image7 = new QLabel(this);
  Image7->setObjectName(QStringLiteral("Image7"));
  Image7->setGeometry(150, 388, 110, 26);
  AlignText(Image7, Qt::AlignLeft | Qt::AlignVCenter);
  SetReportCaption(Image7, "ضریب تشت");
  edtTashtak = edit("edtTashtak", 0, 6, QRect(90, 388, 56, 26));
  edtTashtak->setText(QStringLiteral("0/66"));
  new TKeyPressFilter(edtTashtak, [this](int& key) { edtTashtakKeyPress(key); });
  // The pan coefficient and its caption show only for the pan method, and cmbMethodChange toggles
  // them.
  edtTashtak->hide();
  Image7->hide();

  btncalculation = new QPushButton(this);
  btncalculation->setObjectName(QStringLiteral("btncalculation"));
  btncalculation->setGeometry(410, 426, 130, 34);
  btncalculation->setAutoDefault(false);
  btncalculation->setIcon(StandardIcon(this, QStyle::SP_DialogApplyButton));
  btncancel = new QPushButton(this);
  btncancel->setObjectName(QStringLiteral("btncancel"));
  btncancel->setGeometry(20, 426, 130, 34);
  btncancel->setAutoDefault(false);
  btncancel->setIcon(StandardIcon(this, QStyle::SP_DialogCloseButton));

  // TSitePanel finds its controls by these object names, so renaming any of those widgets needs
  // the matching string changed here.
  TSiteControlNames names;
  names.StationKeys = "templbxStation";
  names.ChosenKeys = "templbxMoaref";
  names.AddStation = "spdBtnAddStation";
  names.LongitudeDegrees = "edtCord1";
  names.LongitudeMinutes = "edtCord2";
  names.LatitudeDegrees = "edtCord3";
  names.LatitudeMinutes = "edtCord4";
  Site = std::make_unique<TSitePanel>(this, names);

  connect(cmbOstan, &TnmComboBox::Change, this, &TfmNiazAbiGiahMarja::nmComboBox1Change);
  connect(cmbDasht, &TnmComboBox::Change, this, &TfmNiazAbiGiahMarja::cmbDashtChange);
  connect(lbxStation, &TnmListBox::Click, this, &TfmNiazAbiGiahMarja::nmListBox1Click);
  connect(lbxMoaref, &TnmListBox::Click, this, &TfmNiazAbiGiahMarja::nmListBox1dsClick);
  connect(spdBtnAddStation, &QToolButton::clicked, this, &TfmNiazAbiGiahMarja::spdBtnAddStationClick);
  connect(spdbtnDelStation, &QToolButton::clicked, this, &TfmNiazAbiGiahMarja::spdbtnDelStationClick);
  connect(cmbMethod, &TPComboBox::Change, this, &TfmNiazAbiGiahMarja::cmbMethodChange);
  connect(btncalculation, &QPushButton::clicked, this, &TfmNiazAbiGiahMarja::btncalculationClick);
  connect(btncancel, &QPushButton::clicked, this, &TfmNiazAbiGiahMarja::btncancelClick);

  // Runs last because it fills the captions and combo items of the widgets made above.
  FormCreate();
}

TfmNiazAbiGiahMarja::~TfmNiazAbiGiahMarja() = default;

void TfmNiazAbiGiahMarja::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نیاز آبی گیاه مرجع", TextCode::BsFarsi));
  SetReportCaption(Label2, "محاسبه تبخیر و تعرق گیاه مرجع", "IPT.Titr");
  SetReportCaption(btncalculation, "محاسبه");
  SetReportCaption(btncancel, "خروج");
  for (const char* name : ClimateClassNames)
    cmbEghlim->AddItem(fromUnicode(name, TextCode::IranSystem));
  for (const char* name : MethodNames)
    cmbMethod->AddItem(fromUnicode(name, TextCode::BsFarsi));
}

void TfmNiazAbiGiahMarja::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows the program asks for reset the window; a spontaneous show from the window system
  // keeps the user's entries.
  if (!event->spontaneous()) FormShow();
}

void TfmNiazAbiGiahMarja::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    FormKeyDown(Qt::Key_F1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmNiazAbiGiahMarja::FormKeyDown(int Key) {
  if (Key == Qt::Key_F1) ShowHelpTopic(6);
}

void TfmNiazAbiGiahMarja::FormShow() {
  // Hidden first so the pan inputs start hidden whether or not SetItemIndex emits Change.
  edtTashtak->hide();
  Image7->hide();
  Site->FillProvinces();
  // Called directly so the plain and station lists match the first province without waiting for a
  // Change signal.
  nmComboBox1Change();
  cmbMethod->SetItemIndex(0);
}

void TfmNiazAbiGiahMarja::nmComboBox1Change() {
  Site->PositionProvince(TProvinceLookup::ByName);
  // The site is cleared before the lists are refilled, so nothing from the previous province's
  // plain stays shown; a plain is loaded only when the panel reports one chosen.
  ClearSite();
  Site->FillStationList();
  Site->FillPlainList();
  if (Site->PlainChosen()) LoadPlain(cmbDasht->Text());
}

void TfmNiazAbiGiahMarja::cmbDashtChange() {
  if (Site->PlainChosen()) LoadPlain(cmbDasht->Text());
}

void TfmNiazAbiGiahMarja::LoadPlain(const std::string& plainName) { Site->LoadPlainSite(plainName); }

void TfmNiazAbiGiahMarja::ClearSite() { Site->ClearSite(); }

void TfmNiazAbiGiahMarja::SetSiteCoordinates() { Site->SetSiteCoordinates(Site->ChosenCentroid()); }

void TfmNiazAbiGiahMarja::nmListBox1Click() { Site->StationsClick(); }

void TfmNiazAbiGiahMarja::nmListBox1dsClick() { Site->ChosenClick(); }

void TfmNiazAbiGiahMarja::spdBtnAddStationClick() { Site->AddStation(); }

void TfmNiazAbiGiahMarja::spdbtnDelStationClick() { Site->DelStation(); }

void TfmNiazAbiGiahMarja::cmbMethodChange() {
  // Example: the pan method (index EtPan) shows the coefficient edit and its caption; any other
  // method hides both.
  const bool pan = cmbMethod->ItemIndex() == EtPan;
  edtTashtak->setVisible(pan);
  Image7->setVisible(pan);
}

void TfmNiazAbiGiahMarja::edtCord2KeyPress(QLineEdit* Sender, int& Key) { KeyRules::Whole(Key, Sender); }

void TfmNiazAbiGiahMarja::edtHeightKeyPress(int& Key) { KeyRules::Whole(Key, edtHeight, true); }

void TfmNiazAbiGiahMarja::edtTashtakKeyPress(int& Key) { KeyRules::Decimal(Key, edtTashtak); }

// The checks run in this order and stop at the first failure with a message; coordinate and height
// failures also move focus to the faulty edit. The climate class is not checked.
bool TfmNiazAbiGiahMarja::ValidateEt0Inputs() {
  if (cmbOstan->ItemIndex() < 0) {
    ShowMessage("استان را انتخاب کنید");
    return false;
  }
  if (cmbDasht->ItemIndex() < 0) {
    ShowMessage("دشت را انتخاب کنید");
    return false;
  }
  if (cmbMethod->ItemIndex() < 0) {
    ShowMessage("روش محاسبه را انتخاب کنید");
    return false;
  }
  if (lbxMoaref->ItemCount() == 0) {
    ShowMessage("ایستگاه‌های معرف را انتخاب کنید");
    return false;
  }
  // The coordinate edits are found by the names edtCord1 to edtCord4 and judged by their Tag.
  // Example: a degrees edit holding 95 fails with the 0..90 message, and a minutes edit holding 45
  // passes.
  for (int n = 1; n <= 4; ++n) {
    auto* e = findChild<QLineEdit*>(QStringLiteral("edtCord%1").arg(n));
    int value = 0;
    const char* fault = nullptr;
    if (!WholeNumber(e->text(), value))
      fault = "مقدار باید عدد صحیح باشد";
    else if (e->property("Tag").toInt() == 1 && (value < 0 || value > 60))
      fault = "مقدار باید بین 0 و 60 باشد";
    else if (e->property("Tag").toInt() == 2 && (value < 0 || value > 90))
      fault = "مقدار باید بین 0 و 90 باشد";
    if (fault) {
      ShowMessage(fault);
      e->setFocus();
      return false;
    }
  }
  // Height has no range limit, only the whole-number check.
  int height = 0;
  if (!WholeNumber(edtHeight->text(), height)) {
    ShowMessage("مقدار باید عدد صحیح باشد");
    edtHeight->setFocus();
    return false;
  }
  return true;
}

void TfmNiazAbiGiahMarja::ComputeIntoResultWindow() {
  // ValidateEt0Inputs has already refused -1, so the index here is 0 to 3.
  const uint8_t method = static_cast<uint8_t>(cmbMethod->ItemIndex());
  TStationRecord averaged, climate;
  // The chosen stations are averaged with the site height and the latitude minutes and degrees;
  // the longitude edits take no part. The averaged record is then unscrambled into the climate
  // record the ET method reads.
  AverageStationClimate(Site->ChosenStations(), PersianTextToInt(Bytes(edtHeight->text())),
                        PersianTextToInt(Bytes(edtCord4->text())), PersianTextToInt(Bytes(edtCord3->text())), averaged);
  UnscrambleStationData(averaged, climate);
  const int climateClass = cmbEghlim->ItemIndex();
  // Read whatever the method, as the other computing windows do.
  const double pan = PersianTextToFloat(Bytes(edtTashtak->text()));
  TDailyET0 et0{};
  CalcDailyET0(method, climate, climateClass, pan, et0);

  TfmTabkhirResult* result = fmTabkhirResult;
  // This throw lands in btncalculationClick's catch, which shows the calculation error message.
  if (!result) throw std::logic_error("the daily result window does not exist");
  result->DailyET0 = et0;
  // The result window receives the displayed names of province, plain, basin, climate class and
  // method, and then the chosen stations.
  result->edtOstan->SetCaption(cmbOstan->Text());
  result->edtDasht->SetCaption(cmbDasht->Text());
  result->edtHozehAbriz->SetCaption(edtHozehAbriz->Caption());
  result->edtEghlim->SetCaption(cmbEghlim->Text());
  result->SetMethodText(cmbMethod->Text());
  result->lbxMoaref->ClearItems();
  for (const std::string& name : Site->ChosenStations())
    result->lbxMoaref->AddItem(name);
  // FormShow only prepares the window; btncalculationClick shows it afterwards.
  result->FormShow();
}

void TfmNiazAbiGiahMarja::btncalculationClick() {
  if (!ValidateEt0Inputs()) return;
  try {
    ComputeIntoResultWindow();
  } catch (...) {
    ShowMessage("خطا در محاسبات. ورودی‌ها را بررسی کنید");
    return;
  }
  // Everything that can fail is done: the window only shows what it holds.
  fmTabkhirResult->exec();
}

void TfmNiazAbiGiahMarja::btncancelClick() { close(); }
