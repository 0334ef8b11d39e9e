/*
 * A frameless dialog that edits one crop's growth parameters as a single row of line edits, laid
 * out right to left with a heading over each. FormShow clears PlantDialogOK, shows
 * CurrentPlantName and, only when PlantEditMode is 1, fills the edits from PlantData. OK runs
 * CheckPlantTexts over all edit texts. On a fault it shows a message and focuses the edit at
 * fault; otherwise it copies the texts into PlantData, sets PlantDialogOK to 1 and accepts. Each
 * edit has a key filter that admits whole numbers for the planting date and stage lengths, and
 * decimals for the rest.
 */
#include "falakin/reference/AddPlant.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "falakin/data/Func.h"
#include "falakin/reference/ReferenceUi.h"

TfmAddPlant* fmAddPlant = nullptr;

namespace {

// Geometry in pixels: each edit is 42 wide with 4 between, and the row starts 12 from the left and
// 118 from the top.
constexpr int EditWidth = 42;
constexpr int EditGap = 4;
constexpr int EditsLeft = 12;
constexpr int EditsTop = 118;

// Headings of the row of edits, right to left in tab order, a line a word.
// The basal crop coefficients carry their symbol; lengths and depths their
// units.
const std::vector<const char*> EditHeadings[PlantEditCount] = {{"روز", "کاشت"},
                                                               {"ماه", "کاشت"},
                                                               {"مرحله", "اول", "days"},
                                                               {"مرحله", "دوم", "days"},
                                                               {"مرحله", "سوم", "days"},
                                                               {"مرحله", "چهارم", "days"},
                                                               {"ضریب", "اولیه", "Kcb ini"},
                                                               {"ضریب", "میانی", "Kcb mid"},
                                                               {"ضریب", "پایانی", "Kcb end"},
                                                               {"ارتفاع", "گیاه", "cm"},
                                                               {"ریشه", "اولیه", "cm"},
                                                               {"ریشه", "نهایی", "cm"},
                                                               {"آستانه", "شوری", "dS/m"},
                                                               {"ضریب", "عملکرد", "Ky"},
                                                               {"کاهش", "عملکرد", "%/dS/m"},
                                                               {"تخلیه", "مجاز", "%"}};

// Tab order 0 lands at the right end. With 16 edits, order 0 sits at 12 + 15 × 46 = 702 and order
// 15 at 12, on the left margin.
int EditX(int tabOrder) {
  // Tab order runs from the right edge leftwards.
  return EditsLeft + (PlantEditCount - 1 - tabOrder) * (EditWidth + EditGap);
}

// Each heading centred over its edit, a little wider than the edit.
std::vector<TColumnHeading> EditColumnHeadings() {
  // Positions are relative to the headings widget, which starts at EditsLeft, hence the
  // subtraction. Each heading reaches 2 past its edit on both sides; for example, order 0 gives x
  // = 702 − 12 − 2 = 688 and width 46.
  std::vector<TColumnHeading> columns;
  for (int e = 0; e < PlantEditCount; ++e)
    columns.push_back({EditX(e) - EditsLeft - 2, EditWidth + 4, EditHeadings[e]});
  return columns;
}

}  // namespace

TfmAddPlant::TfmAddPlant(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmAddPlant"));
  // Margins on both sides plus the row. With 16 edits this is 24 + 16 × 46 − 4 = 756, so the
  // rightmost edit ends at 744, leaving the same 12 as on the left.
  const int width = EditsLeft * 2 + PlantEditCount * (EditWidth + EditGap) - EditGap;
  setFixedSize(width, 210);
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(pal);

  statictext1 = new QLabel(this);
  statictext1->setObjectName(QStringLiteral("statictext1"));
  statictext1->setGeometry(12, 12, width - 24, 40);
  statictext1->setAlignment(Qt::AlignCenter);
  statictext1->setLayoutDirection(Qt::LeftToRight);
  QFont titr(QStringLiteral("IPT.Titr"));
  titr.setPixelSize(26);
  statictext1->setFont(titr);

  // The headings band sits between the title, which ends at y 52, and the edits at y 118.
  auto* headings = new TColumnHeadings(this, "imgHeadings", EditColumnHeadings(), 11, false);
  headings->setGeometry(EditsLeft, 62, width - 2 * EditsLeft, 50);

  QFont bsFarsi(QStringLiteral("BSFarsiFont"));
  bsFarsi.setPixelSize(13);
  // Created in the order the empty-field check visits them.
  static const TPlantEdit creationOrder[] = {peTakhlieh, peAmalKard,   peHShori,     peTShori, peSRishe,   peHeight,
                                             peDRoshd,   peMidleZarib, peBRoshd,     peDay,    peEndZarib, peCRoshd,
                                             peARoshd,   peMoon,       peFirstZarib, peFRishe};
  // Each edit's position, name and slot in edits_ come from its TPlantEdit value, not from this
  // creation order.
  for (TPlantEdit e : creationOrder) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(PlantEditName(e)));
    edit->setFont(bsFarsi);
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(EditX(e), EditsTop, EditWidth, 26);
    edits_[e] = edit;
    // Values up to peDRoshd (planting day and month and the four stage lengths) take whole
    // numbers; every later value takes decimals.
    const bool whole = e <= peDRoshd;
    new TKeyPressFilter(edit, [this, edit, whole](int& key) {
      if (whole)
        edtDayKeyPress(edit, key);
      else
        edtTakhliehKeyPress(edit, key);
    });
  }
  // Tab follows TPlantEdit order, so it walks the row from right to left whatever order the edits
  // were made in.
  for (int e = 0; e + 1 < PlantEditCount; ++e)
    setTabOrder(edits_[e], edits_[e + 1]);
  // The named members are aliases of the same edits held in edits_.
  edtDay = edits_[peDay], edtMoon = edits_[peMoon];
  edtARoshd = edits_[peARoshd], edtBRoshd = edits_[peBRoshd], edtCRoshd = edits_[peCRoshd],
  edtDRoshd = edits_[peDRoshd];
  edtFirstZarib = edits_[peFirstZarib], edtMidleZarib = edits_[peMidleZarib], edtEndZarib = edits_[peEndZarib];
  edtHeight = edits_[peHeight], edtFRishe = edits_[peFRishe], edtSRishe = edits_[peSRishe];
  edtTShori = edits_[peTShori], edtHShori = edits_[peHShori], edtAmalKard = edits_[peAmalKard];
  edtTakhlieh = edits_[peTakhlieh];

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(width / 2 + 10, 162, 110, 34);
  // Neither button becomes the default, so Enter typed in an edit presses neither.
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmAddPlant::BitBtn1Click);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(width / 2 - 120, 162, 110, 34);
  btnCancel->setAutoDefault(false);
  connect(btnCancel, &QPushButton::clicked, this, &TfmAddPlant::btnCancelClick);
  // Tab continues from the last edit to OK, then to Cancel.
  setTabOrder(edits_[peTakhlieh], btnOK);
  setTabOrder(btnOK, btnCancel);

  FormCreate();
}

void TfmAddPlant::FormCreate() {
  SetReportCaption(btnOK, "تأیید");
  SetReportCaption(btnCancel, "انصراف");
}

// Only shows the program asks for refill the dialog. A spontaneous show, such as the window system
// restoring it, keeps what was typed.
void TfmAddPlant::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfmAddPlant::FormShow() {
  // Only OK may leave 1 here: a close by Esc or any other way is a cancel.
  PlantDialogOK = 0;
  // The crop name is converted from its DOS code before Drawn renders it in the Ipt code.
  TFontConverterDosToWindows converter;
  statictext1->setText(Drawn(converter.Convert(CurrentPlantName), TextCode::Ipt));
  // Typing starts at the first box of the tab order, not at the first box
  // created.
  edtDay->setFocus(Qt::TabFocusReason);
  // Any other mode leaves the edits holding whatever text they already have.
  if (PlantEditMode != 1) return;
  const TPlantData& p = PlantData;
  // Each stored byte becomes one character of the edit's text.
  auto set = [](QLineEdit* e, const std::string& s) {
    e->setText(QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
  };
  set(edtDay, p.Day);
  set(edtMoon, p.Moon);
  set(edtARoshd, p.ARoshd);
  set(edtBRoshd, p.BRoshd);
  set(edtCRoshd, p.CRoshd);
  set(edtDRoshd, p.DRoshd);
  set(edtFirstZarib, p.FirstZarib);
  set(edtMidleZarib, FloatToPersianText(p.MidleZarib));
  set(edtEndZarib, FloatToPersianText(p.EndZarib));
  set(edtHeight, FloatToPersianText(p.Height));
  set(edtFRishe, p.FRishe);
  set(edtSRishe, p.SRishe);
  set(edtTShori, p.TShori);
  set(edtHShori, p.HShori);
  set(edtAmalKard, p.AmalKard);
  set(edtTakhlieh, p.Takhlieh);
}

// Reads every edit in TPlantEdit order, so check.edit, as reported by CheckPlantTexts, indexes the
// edit to focus. Returns true only when no fault was found.
bool TfmAddPlant::CheckPlantData() {
  TPlantTexts texts;
  for (int e = 0; e < PlantEditCount; ++e)
    texts[e] = Latin(edits_[e]->text());
  const TPlantCheck check = CheckPlantTexts(texts);
  switch (check.fault) {
    case TPlantFault::None: return true;
    case TPlantFault::Empty: ShowMessage("مقدار را وارد کنید"); break;
    case TPlantFault::NotNumber: ShowMessage("مقدار وارد شده معتبر نیست"); break;
    case TPlantFault::Month: ShowMessage("ماه معتبر نیست"); break;
    case TPlantFault::Day: ShowMessage("روز برای این ماه معتبر نیست"); break;
    case TPlantFault::RootDepth: ShowMessage("عمق ریشه اولیه نباید کمتر از 15 باشد"); break;
    case TPlantFault::FirstCoeff: ShowMessage("ضریب گیاهی اولیه نباید کمتر از 0/15 باشد"); break;
  }
  // Focus moves to the edit the fault belongs to, so the user can correct it at once.
  edits_[check.edit]->setFocus();
  return false;
}

void TfmAddPlant::BitBtn1Click() {
  // A failed check writes nothing into PlantData and leaves PlantDialogOK at the 0 that FormShow
  // set.
  if (!CheckPlantData()) return;
  PlantDialogOK = 1;
  auto text = [](QLineEdit* e) { return Latin(e->text()); };
  TPlantData& p = PlantData;
  // The name is not edited here; it is taken from CurrentPlantName, as the title showed it.
  p.Name = CurrentPlantName;
  p.Day = text(edtDay);
  p.Moon = text(edtMoon);
  p.ARoshd = text(edtARoshd);
  p.BRoshd = text(edtBRoshd);
  p.CRoshd = text(edtCRoshd);
  p.DRoshd = text(edtDRoshd);
  p.FirstZarib = text(edtFirstZarib);
  p.FRishe = text(edtFRishe);
  p.SRishe = text(edtSRishe);
  p.TShori = text(edtTShori);
  p.HShori = text(edtHShori);
  p.AmalKard = text(edtAmalKard);
  p.Takhlieh = text(edtTakhlieh);
  // Only these three are stored as numbers; the other fields keep the typed text.
  p.MidleZarib = PersianTextToFloat(text(edtMidleZarib));
  p.EndZarib = PersianTextToFloat(text(edtEndZarib));
  p.Height = PersianTextToFloat(text(edtHeight));
  accept();
}

// Cancel leaves PlantData untouched.
void TfmAddPlant::btnCancelClick() {
  PlantDialogOK = 0;
  reject();
}

// Applies KeyRules' whole-number rule to the key typed into Sender; Key is passed by reference, so
// the rule may change it.
void TfmAddPlant::edtDayKeyPress(QLineEdit* Sender, int& Key) { KeyRules::Whole(Key, Sender); }

// Same as edtDayKeyPress, but with the decimal rule.
void TfmAddPlant::edtTakhliehKeyPress(QLineEdit* Sender, int& Key) { KeyRules::Decimal(Key, Sender); }
