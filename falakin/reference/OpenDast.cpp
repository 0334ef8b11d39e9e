/*
 * Lets the user pick a stored plain in two steps: first its province from tbOstan, then one of
 * that province's plains from tbDasht. Each name combo is filled in Persian collation order
 * through a hidden key list beside it. A program-driven show runs FormShow, which fills the
 * province combo and then the plain combo. After that, each province change refills only the plain
 * combo, after positioning tbOstan on the chosen province. OK turns the two chosen names back into
 * codes in CurrentOstCode and CurrentDstCode and sets DashtDialogOK to 1. Cancel and every new
 * show reset DashtDialogOK to 0.
 */
#include "falakin/reference/OpenDast.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "falakin/data/DataModl.h"
#include "falakin/data/Func.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/PlainMessage.h"
#include "persian/widgets/StandardIcon.h"
#include "platform/persianpack/nm_list.h"

TfmOpenDasht* fmOpenDasht = nullptr;

namespace {

// A combo filled from a table in Persian order through its hidden key list.
void FillInPersianOrder(TnmComboBox* combo, QListWidget* keys, TTable& table) {
  // Both lists are cleared so that a refill replaces the earlier rows instead of adding to them.
  combo->ClearItems();
  keys->clear();
  std::vector<std::string> names;
  table.First();
  // RecordCount is read once, and the loop walks the table with Next, so the table is left on its
  // last record.
  for (int i = 0, n = table.RecordCount(); i < n; ++i, table.Next()) {
    const std::string name = table.FieldByName("Name").AsString();
    // InsertKey returns the row where the key landed in the sorted hidden list. The name goes in
    // at the same index, so names stays parallel to keys. For example, if a name whose key sorts
    // first comes second, both are inserted at 0 and that name ends up first.
    const int at = InsertKey(keys, PersianSortKey(name));
    names.insert(names.begin() + at, name);
  }
  // Items are added only after sorting, so combo item i and hidden key row i describe the same
  // name.
  for (const std::string& name : names)
    combo->AddItem(name);
}

}  // namespace

TfmOpenDasht::TfmOpenDasht(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmOpenDasht"));
  setWindowTitle(QStringLiteral("Open"));
  setFixedSize(300, 170);
  setLayoutDirection(Qt::RightToLeft);
  setFont(FormFont());

  const QFont iranSystem = IranSystemFont();

  auto* lblOstan = new QLabel(this);
  lblOstan->setObjectName(QStringLiteral("lblOstan"));
  SetReportCaption(lblOstan, "استان");
  lblOstan->setGeometry(210, 18, 76, 26);
  cmbOstan = new TnmComboBox(this);
  cmbOstan->setObjectName(QStringLiteral("cmbOstan"));
  cmbOstan->setGeometry(16, 18, 186, 26);
  cmbOstan->setFont(iranSystem);
  tmplbxOstan = NewKeyList(this, "tmplbxOstan");
  // Only the province combo has a change handler, because changing the plain needs nothing
  // refilled.
  connect(cmbOstan, &TnmComboBox::Change, this, &TfmOpenDasht::nmComboBox1Change);

  auto* lblDasht = new QLabel(this);
  lblDasht->setObjectName(QStringLiteral("lblDasht"));
  SetReportCaption(lblDasht, "دشت");
  lblDasht->setGeometry(210, 60, 76, 26);
  cmbDasht = new TnmComboBox(this);
  cmbDasht->setObjectName(QStringLiteral("cmbDasht"));
  cmbDasht->setGeometry(16, 60, 186, 26);
  cmbDasht->setFont(iranSystem);
  tmplbxDasht = NewKeyList(this, "tmplbxDasht");

  btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(160, 118, 110, 34);
  btnOk->setIcon(StandardIcon(this, QStyle::SP_DialogOkButton));
  btnOk->setAutoDefault(false);
  connect(btnOk, &QPushButton::clicked, this, &TfmOpenDasht::btnOkClick);
  btncancel = new QPushButton(this);
  btncancel->setObjectName(QStringLiteral("btncancel"));
  btncancel->setGeometry(30, 118, 110, 34);
  btncancel->setIcon(StandardIcon(this, QStyle::SP_DialogCancelButton));
  btncancel->setAutoDefault(false);
  connect(btncancel, &QPushButton::clicked, this, &TfmOpenDasht::btncancelClick);

  // The captions are set after both buttons exist, because FormCreate writes to them.
  FormCreate();
}

void TfmOpenDasht::FormCreate() {
  SetReportCaption(btnOk, "تأیید");
  SetReportCaption(btncancel, "انصراف");
}

void TfmOpenDasht::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as a restore, keep the current picks. Only a show
  // made by the program resets the result and refills the lists.
  if (!event->spontaneous()) FormShow();
}

void TfmOpenDasht::FormShow() {
  // A close by the title bar or Esc hands back nothing.
  DashtDialogOK = 0;
  ShowOstanDasht();
}

bool TfmOpenDasht::PositionProvince() {
  if (cmbOstan->ItemIndex() < 0) return false;
  TTable& ostan = fmDataModule->tbOstan;
  // The combo text is stripped of blanks before the lookup. If no province has that name, the
  // result is null and false comes back.
  const Variant code = ostan.Lookup("Name", Variant(StripBlanks(cmbOstan->Text())), "OstCode");
  if (code.IsNull()) return false;
  // Locate makes the matching province the current record of tbOstan, and FillDasht then reads
  // tbDasht in that position.
  return ostan.Locate("OstCode", Variant(code.AsInteger()));
}

void TfmOpenDasht::FillDasht() {
  if (PositionProvince()) {
    FillInPersianOrder(cmbDasht, tmplbxDasht, fmDataModule->tbDasht);
  } else {
    // No province stored at all: nothing to list, and OK asks for one.
    cmbDasht->ClearItems();
    tmplbxDasht->clear();
  }
  // The first plain is selected, or -1 when the list is empty, which makes OK ask for a plain.
  cmbDasht->SetItemIndex(cmbDasht->ItemCount() > 0 ? 0 : -1);
}

void TfmOpenDasht::ShowOstanDasht() {
  FillInPersianOrder(cmbOstan, tmplbxOstan, fmDataModule->tbOstan);
  cmbOstan->SetItemIndex(cmbOstan->ItemCount() > 0 ? 0 : -1);
  FillDasht();
  // The plain fill left tbDasht on its last record. This call moves it back to the first record.
  if (cmbOstan->ItemIndex() >= 0) fmDataModule->tbDasht.First();
}

void TfmOpenDasht::nmComboBox1Change() { FillDasht(); }

void TfmOpenDasht::btnOkClick() {
  if (cmbOstan->ItemIndex() < 0) {
    ShowPlainMessage(QStringLiteral("select ostan!!!!!!!!!!!!"));
    return;
  }
  if (cmbDasht->ItemIndex() < 0) {
    ShowPlainMessage(QStringLiteral("select Dasht!!!!!!!!!!!!"));
    return;
  }
  TfmDataModule& dm = *fmDataModule;
  // Codes are looked up again by name rather than taken from combo positions.
  CurrentOstCode = dm.tbOstan.Lookup("Name", Variant(StripBlanks(cmbOstan->Text())), "OstCode").AsInteger();
  // The plain is matched by name and province code together, so a plain name that also exists
  // under another province resolves to the row of the chosen province.
  CurrentDstCode =
      dm.tbDasht
          .Lookup("Name;OstCode", {Variant(StripBlanks(cmbDasht->Text())), Variant(static_cast<int>(CurrentOstCode))},
                  "DstCode")
          .AsInteger();
  DashtDialogOK = 1;
  accept();
}

void TfmOpenDasht::btncancelClick() {
  DashtDialogOK = 0;
  reject();
}
