/*
 * A dialog for the economic data of one crop in the optimal pattern. The constructor lays the
 * widgets out at fixed pixel positions and then runs FormCreate once to fill the method list and
 * the captions. Each show that the program starts runs FormShow, which sets PlantDialogOK to 0. In
 * edit mode (PlantEditMode 1) it fills the edits from OptimalPlantData; otherwise it clears them.
 * btnOKClick reads everything into a copy and writes OptimalPlantData back, with PlantDialogOK 1,
 * only when every field passes. CurrentPlantName, PlantEditMode, OptimalPlantData and
 * PlantDialogOK are the state shared with the window that shows it.
 */
#include "falakin/planning/AddCropselPlantData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <limits>

#include "falakin/data/Func.h"
#include "falakin/planning/OptimalPatternModel.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/Plist.h"

TfmAddCropselPlantData* fmAddCropselPlantData = nullptr;

namespace {

// Width is the dialog's fixed width in pixels; the five number edits share one row at EditsTop,
// EditWidth wide with EditGap between them.
constexpr int Width = 420;
constexpr int EditWidth = 66;
constexpr int EditGap = 8;
constexpr int EditsTop = 120;
// Price and cost are typed in units of 10,000 of the currency.
constexpr int64_t PriceUnit = 10000;

// Headings of the five numbers, right to left in tab order.
const std::vector<const char*> NumberHeadings[5] = {{"عملکرد", "(kg/ha)"},
                                                    {"قیمت", "ده‌هزار ریال"},
                                                    {"هزینه", "ده‌هزار ریال"},
                                                    {"حداقل", "سطح (%)"},
                                                    {"حداکثر", "سطح (%)"}};

// Centres the five edits in the dialog and puts tab order 0 at the right. Left margin = (420 -
// 5*66 - 4*8) / 2 = 29, so tab order 0 sits at 29 + 4*74 = 325 and tab order 4 at 29.
int EditX(int tabOrder) {
  const int left = (Width - 5 * EditWidth - 4 * EditGap) / 2;
  return left + (4 - tabOrder) * (EditWidth + EditGap);
}

// One character per byte, so the stored date text comes back byte for byte.
QString LatinText(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// The first n bytes; a shorter string comes back whole.
std::string Cut(const std::string& s, size_t n) { return s.substr(0, n); }

}  // namespace

TfmAddCropselPlantData::TfmAddCropselPlantData(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmAddCropselPlantData"));
  setFixedSize(Width, 300);
  setLayoutDirection(Qt::RightToLeft);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(pal);

  lblPlantName = new QLabel(this);
  lblPlantName->setObjectName(QStringLiteral("lblPlantName"));
  lblPlantName->setGeometry(12, 10, Width - 24, 40);
  lblPlantName->setAlignment(Qt::AlignCenter);
  lblPlantName->setLayoutDirection(Qt::LeftToRight);
  lblPlantName->setFrameShape(QFrame::Panel);
  lblPlantName->setFrameShadow(QFrame::Sunken);
  QFont titr(QStringLiteral("IPT.Titr"));
  titr.setPixelSize(24);
  lblPlantName->setFont(titr);

  std::vector<TColumnHeading> columns;
  for (int e = 0; e < 5; ++e)
    columns.push_back({EditX(e) - EditX(4) - 3, EditWidth + 6, NumberHeadings[e]});
  auto* headings = new TColumnHeadings(this, "imgHeadings", columns, 12, false);
  // The strip runs from 29 for 5*66 + 4*8 = 362 pixels, so it ends at 391, the right edge of the
  // tab-order-0 edit.
  headings->setGeometry(EditX(4), 60, 5 * EditWidth + 4 * EditGap, 54);

  // A maxLength of 0 keeps Qt's own limit. Every edit made here, the date edits included, sends
  // its keys through edtTolidKeyPress, so all seven share the whole-number key rule.
  auto newEdit = [this](const char* name, const QRect& at, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(FormFont());
    edit->setLayoutDirection(Qt::LeftToRight);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(at);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    new TKeyPressFilter(edit, [this, edit](int& key) { edtTolidKeyPress(edit, key); });
    return edit;
  };
  edtTolid = newEdit("edtTolid", QRect(EditX(0), EditsTop, EditWidth, 26), 0);
  edtGheimat = newEdit("edtGheimat", QRect(EditX(1), EditsTop, EditWidth, 26), 0);
  edtHazineh = newEdit("edtHazineh", QRect(EditX(2), EditsTop, EditWidth, 26), 0);
  edtMinKesht = newEdit("edtMinKesht", QRect(EditX(3), EditsTop, EditWidth, 26), 0);
  edtMaxKesht = newEdit("edtMaxKesht", QRect(EditX(4), EditsTop, EditWidth, 26), 0);

  // Method on the right, planting date on the left, each under its heading.
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(Width - 190, 162, 170, 24);
  Label1->setAlignment(Qt::AlignCenter);
  cmbMethod = new TPComboBox(this);
  cmbMethod->setObjectName(QStringLiteral("cmbMethod"));
  cmbMethod->setGeometry(Width - 190, 190, 170, 26);
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(20, 162, 170, 24);
  Label2->setAlignment(Qt::AlignCenter);
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(110, 186, 50, 18);
  Label4->setAlignment(Qt::AlignCenter);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(50, 186, 50, 18);
  Label3->setAlignment(Qt::AlignCenter);
  edtMoon = newEdit("edtMoon", QRect(110, 206, 50, 26), 2);
  edtDay = newEdit("edtDay", QRect(50, 206, 50, 26), 2);

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(Width / 2 + 10, 252, 110, 34);
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmAddCropselPlantData::btnOKClick);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(Width / 2 - 120, 252, 110, 34);
  btnCancel->setAutoDefault(false);
  connect(btnCancel, &QPushButton::clicked, this, &TfmAddCropselPlantData::btnCancelClick);

  setTabOrder(edtTolid, edtGheimat);
  setTabOrder(edtGheimat, edtHazineh);
  setTabOrder(edtHazineh, edtMinKesht);
  setTabOrder(edtMinKesht, edtMaxKesht);
  setTabOrder(edtMaxKesht, cmbMethod);
  setTabOrder(cmbMethod, edtMoon);
  setTabOrder(edtMoon, edtDay);
  setTabOrder(edtDay, btnOK);
  setTabOrder(btnOK, btnCancel);

  // Runs last because it fills the combo and labels made above.
  FormCreate();
}

void TfmAddCropselPlantData::FormCreate() {
  // Each method name is taken from the IranSystem code and put into BsFarsi for the combo.
  for (const std::string& name : PatternMethodNames)
    cmbMethod->AddItem(fromUnicode(LogicalText(name, TextCode::IranSystem), TextCode::BsFarsi));
  cmbMethod->SetItemIndex(0);
  SetReportCaption(Label1, "روش آبیاری");
  SetReportCaption(Label2, "تاریخ کاشت");
  SetReportCaption(Label3, "روز");
  SetReportCaption(Label4, "ماه");
  SetReportCaption(btnOK, "تأیید");
  SetReportCaption(btnCancel, "انصراف");
}

void TfmAddCropselPlantData::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show the window system makes, such as a restore after minimising, does not refill the edits,
  // so typed values survive it.
  if (!event->spontaneous()) FormShow();
}

void TfmAddCropselPlantData::FormShow() {
  // Only OK may leave 1 here: Esc, the window manager or anything else that
  // closes the dialog is a cancel.
  PlantDialogOK = 0;
  edtTolid->setFocus();
  TFontConverter converter;
  // The name is converted with DosToWindows and drawn in the Ipt code for the title font.
  lblPlantName->setText(Drawn(converter.DosToWindows(CurrentPlantName), TextCode::Ipt));
  const TOptimalPlantData& d = OptimalPlantData;
  // Edit mode shows the stored record. Price and cost are stored in whole currency units and shown
  // in units of 10,000, with integer division: a stored 2,505,000 shows as 250.
  if (PlantEditMode == 1) {
    edtTolid->setText(QString::number(d.Tolid));
    edtGheimat->setText(QString::number(d.Gheimat / PriceUnit));
    edtHazineh->setText(QString::number(d.Hazineh / PriceUnit));
    edtMinKesht->setText(QString::number(d.MinKesht));
    edtMaxKesht->setText(QString::number(d.MaxKesht));
    edtMoon->setText(LatinText(d.Moon));
    edtDay->setText(LatinText(d.Day));
    cmbMethod->SetItemIndex(d.Method);
    // Returning here keeps the clearing below from erasing the record just shown.
    return;
  }
  // This clears every line edit of the dialog, the month and day included, which is why the date
  // is filled again from the record just after.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    e->clear();
  cmbMethod->SetItemIndex(0);
  edtMoon->setText(LatinText(d.Moon));
  edtDay->setText(LatinText(d.Day));
}

void TfmAddCropselPlantData::Refuse(QLineEdit* edit, const char* utf8) {
  ShowMessage(utf8);
  edit->setFocus();
}

void TfmAddCropselPlantData::btnOKClick() {
  const auto month = ReadWholeNumber(Latin(edtMoon->text()));
  const auto day = ReadWholeNumber(Latin(edtDay->text()));
  // The month is tested before the days of the month are looked up.
  if (!month || !day || *month < 1 || *month > MonthsInYear || *day < 1 ||
      *day > MonthDays[static_cast<size_t>(*month)]) {
    // The focus goes to the month when the month is at fault, otherwise to the day.
    Refuse(!month || *month < 1 || *month > MonthsInYear ? edtMoon : edtDay, "تاریخ کاشت معتبر نیست");
    return;
  }

  // Everything is read into a copy first, so that a refused field leaves the
  // crop's record as it was.
  TOptimalPlantData d = OptimalPlantData;
  // A yield or share above the int32 range is refused before the cast, so it cannot wrap.
  constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();
  auto whole32 = [&](QLineEdit* edit, int32_t& field, const char* refusal) {
    const auto v = ReadWholeNumber(Latin(edit->text()));
    if (!v || *v > int32Max) {
      Refuse(edit, refusal);
      return false;
    }
    field = static_cast<int32_t>(*v);
    return true;
  };
  auto money = [&](QLineEdit* edit, int64_t& field, const char* refusal) {
    const auto v = ReadWholeNumber(Latin(edit->text()));
    // The bound keeps *v * PriceUnit inside int64, so a typed 250 becomes 2,500,000 and a larger
    // number than about 9.2e14 is refused.
    if (!v || *v > std::numeric_limits<int64_t>::max() / PriceUnit) {
      Refuse(edit, refusal);
      return false;
    }
    field = *v * PriceUnit;
    return true;
  };
  TFontConverter converter;
  // The name is stored in the BsFarsi code and cut to 30 bytes.
  d.Name = Cut(converter.DosToBsFarsi(CurrentPlantName), 30);
  if (!whole32(edtTolid, d.Tolid, "عملکرد وارد شده معتبر نیست")) return;
  if (!money(edtGheimat, d.Gheimat, "قیمت وارد شده معتبر نیست")) return;
  if (!money(edtHazineh, d.Hazineh, "هزینه وارد شده معتبر نیست")) return;
  // This comes after yield, price and cost are read because it works on them. The refusal puts the
  // focus on the price.
  if (!CropNetValue(d)) {
    Refuse(edtGheimat, "حاصل عملکرد در قیمت بیش از حد بزرگ است");
    return;
  }
  if (!whole32(edtMinKesht, d.MinKesht, "حداقل سطح کشت معتبر نیست")) return;
  if (!whole32(edtMaxKesht, d.MaxKesht, "حداکثر سطح کشت معتبر نیست")) return;
  // The date is kept as the typed text of at most two bytes, already checked above.
  d.Moon = Cut(Latin(edtMoon->text()), 2);
  d.Day = Cut(Latin(edtDay->text()), 2);
  d.Method = cmbMethod->ItemIndex();
  // The record changes only here, after every field has passed.
  OptimalPlantData = d;
  PlantDialogOK = 1;
  accept();
}

void TfmAddCropselPlantData::btnCancelClick() {
  PlantDialogOK = 0;
  reject();
}

// Lets only the keys of a whole number reach the edit that sent them.
void TfmAddCropselPlantData::edtTolidKeyPress(QLineEdit* Sender, int& Key) { KeyRules::Whole(Key, Sender); }
