/*
 * Implements the dialog that adds a plant name to tbPlt. Each show that the program starts refills
 * the list, then clears and focuses the edit. OK or Enter runs SavePlant, which rejects an empty
 * or already stored name, appends the trimmed name and closes once the write succeeds. Exit or
 * Escape closes the dialog. F1 that reaches the dialog's keyPressEvent opens help topic 5.
 */
#include "falakin/reference/NewPlant.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "falakin/data/DataModl.h"
#include "falakin/reference/AppendGuard.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/FarsiCap.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"

TfmNewPlant* fmNewPlant = nullptr;

TfmNewPlant::TfmNewPlant(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmNewPlant"));
  setFixedSize(300, 330);
  setLayoutDirection(Qt::RightToLeft);

  const QFont iranSystem = IranSystemFont();

  lbxPlant = new TnmListBox(this);
  lbxPlant->setObjectName(QStringLiteral("lbxPlant"));
  lbxPlant->setGeometry(20, 16, 260, 210);
  lbxPlant->SetItemHeight(16);
  lbxPlant->setFont(iranSystem);
  lbxPlant->setFocusPolicy(Qt::NoFocus);
  // tlbxPlant holds the sort keys that decide where each name lands in lbxPlant.
  tlbxPlant = NewKeyList(this, "tlbxPlant");

  edtPlant = new TnmEdit(this);
  edtPlant->setObjectName(QStringLiteral("edtPlant"));
  edtPlant->setGeometry(20, 238, 260, 26);
  edtPlant->SetMaxLength(30);
  edtPlant->setFont(iranSystem);
  new TKeyPressFilter(edtPlant, [this](int& key) { edtPlantKeyPress(key); });

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(165, 284, 115, 32);
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmNewPlant::BitBtn1Click);

  btnExit = new QPushButton(this);
  btnExit->setObjectName(QStringLiteral("btnExit"));
  btnExit->setGeometry(20, 284, 115, 32);
  btnExit->setAutoDefault(false);
  connect(btnExit, &QPushButton::clicked, this, &TfmNewPlant::btnExitClick);

  FormCreate();
}

void TfmNewPlant::FormCreate() {
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("نام گیاهان", TextCode::BsFarsi));
  SetReportCaption(btnOK, "افزودن");
  SetReportCaption(btnExit, "خروج");
}

void TfmNewPlant::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfmNewPlant::keyPressEvent(QKeyEvent* event) {
  // F1 goes to FormKeyDown and is not passed on. All other keys get QDialog's default handling,
  // which includes Escape closing the dialog.
  if (event->key() == Qt::Key_F1) {
    FormKeyDown(Qt::Key_F1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmNewPlant::FormKeyDown(int Key) {
  if (Key == Qt::Key_F1) ShowHelpTopic(5);
}

void TfmNewPlant::FormShow() {
  ShowPlantList();
  edtPlant->Clear();
  edtPlant->setFocus();
}

void TfmNewPlant::ShowPlantList() {
  lbxPlant->ClearItems();
  // Both lists are cleared together, so positions in tlbxPlant keep matching rows in lbxPlant.
  tlbxPlant->clear();
  TTable& t = fmDataModule->tbPlt;
  t.First();
  for (int i = 0, n = t.RecordCount(); i < n; ++i, t.Next()) {
    const std::string name = t.FieldByName("Name").AsString();
    // InsertKey yields a row index from the name's sort key in tlbxPlant, and the name is inserted
    // at that same row. lbxPlant therefore follows the key list's positions, not the table order.
    lbxPlant->InsertItem(InsertKey(tlbxPlant, PersianSortKey(name)), name);
  }
}

bool TfmNewPlant::CheckPlant() {
  const std::string name = StripBlanks(edtPlant->Text());
  if (name.empty()) {
    ShowMessage("نام گیاه را وارد کنید");
    edtPlant->setFocus();
    return false;
  }
  // Duplicates are found by the Name field with case ignored, comparing names as stored rather
  // than by sort key.
  if (fmDataModule->tbPlt.Locate("Name", Variant(name), loCaseInsensitive)) {
    ShowMessage("این گیاه قبلاً ثبت شده است");
    edtPlant->setFocus();
    return false;
  }
  return true;
}

void TfmNewPlant::SavePlant() {
  if (!CheckPlant()) return;
  // No EKeyViolation handler sits inside this lambda, so any exception from PostOrDrop reaches
  // SaveAllOrNothing.
  const bool saved = SaveAllOrNothing([this] {
    TTable& t = fmDataModule->tbPlt;
    t.Append();
    // The name is trimmed again from the edit, giving the same value CheckPlant tested.
    t.FieldByName("Name") = Variant(StripBlanks(edtPlant->Text()));
    PostOrDrop(t);
  });
  if (!saved) {
    // The name stays for the same click once the folder is free.
    edtPlant->setFocus();
    return;
  }
  close();
}

void TfmNewPlant::BitBtn1Click() { SavePlant(); }

void TfmNewPlant::btnExitClick() { close(); }

void TfmNewPlant::edtPlantKeyPress(int& Key) {
  // Enter (13) saves and Escape (27) closes. Setting Key to 0 first marks it as handled for the
  // caller.
  if (Key == 13) {
    Key = 0;
    SavePlant();
  } else if (Key == 27) {
    Key = 0;
    close();
  }
}
