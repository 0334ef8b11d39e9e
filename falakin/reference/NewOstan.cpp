/*
 * Implements the dialog that adds a province. Each show that the program starts refills the list
 * box from tbOstan's Name field, then clears and focuses the name edit. Enter in the edit or the
 * OK button runs SaveOstan. It rejects an empty or already stored name and appends a record
 * holding the name and its Persian sort key in CName. It closes only when that write succeeds.
 * Escape or Exit closes without saving, and F1 on the edit opens help topic 4 through a local
 * event filter.
 */
#include "falakin/reference/NewOstan.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "falakin/data/DataModl.h"
#include "falakin/reference/AppendGuard.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/FarsiCap.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"

TfmNewOstan* fmNewOstan = nullptr;

namespace {

// F1 counts only while the name edit has the focus.
class THelpKey : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true consumes F1, so the edit never receives it. Every other event passes on
  // unchanged.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
      ShowHelpTopic(4);
      return true;
    }
    return false;
  }
};

}  // namespace

TfmNewOstan::TfmNewOstan(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmNewOstan"));
  // The fixed 300 by 330 size fits the absolute geometries below; the buttons end at y 316.
  setFixedSize(300, 330);
  setLayoutDirection(Qt::RightToLeft);

  const QFont iranSystem = IranSystemFont();

  lbxOstan = new TnmListBox(this);
  lbxOstan->setObjectName(QStringLiteral("lbxOstan"));
  lbxOstan->setGeometry(20, 16, 260, 210);
  lbxOstan->SetItemHeight(16);
  lbxOstan->setFont(iranSystem);
  // NoFocus keeps the keyboard away from the list, so focus stays in the name edit where Enter and
  // Escape are handled.
  lbxOstan->setFocusPolicy(Qt::NoFocus);

  edtOstan = new TnmEdit(this);
  edtOstan->setObjectName(QStringLiteral("edtOstan"));
  edtOstan->setGeometry(20, 238, 260, 26);
  edtOstan->SetMaxLength(20);
  edtOstan->setFont(iranSystem);
  edtOstan->setLayoutDirection(Qt::RightToLeft);
  new TKeyPressFilter(edtOstan, [this](int& key) { nmEdit1KeyPress(key); });
  edtOstan->installEventFilter(new THelpKey(this));

  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(165, 284, 115, 32);
  // With autoDefault off, Enter does not trigger a focused button. Enter reaches the edit's key
  // filter instead.
  btnOK->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, &TfmNewOstan::btnOKClick);

  btnExit = new QPushButton(this);
  btnExit->setObjectName(QStringLiteral("btnExit"));
  btnExit->setGeometry(20, 284, 115, 32);
  btnExit->setAutoDefault(false);
  connect(btnExit, &QPushButton::clicked, this, &TfmNewOstan::btnExitClick);

  FormCreate();
}

void TfmNewOstan::FormCreate() {
  SetReportCaption(btnOK, "افزودن");
  SetReportCaption(btnExit, "خروج");
  FarsiCaption = InstallCaptionTrio(this, fromUnicode("استان‌ها", TextCode::BsFarsi));
}

void TfmNewOstan::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimized window. Skipping
  // them keeps a restore from wiping a half-typed name.
  if (!event->spontaneous()) FormShow();
}

void TfmNewOstan::FormShow() {
  ShowOstanList();
  edtOstan->Clear();
  edtOstan->setFocus();
}

void TfmNewOstan::ShowOstanList() {
  lbxOstan->ClearItems();
  TTable& t = fmDataModule->tbOstan;
  t.First();
  for (int i = 0, n = t.RecordCount(); i < n; ++i, t.Next())
    lbxOstan->AddItem(t.FieldByName("Name").AsString());
}

bool TfmNewOstan::CheckOstan() {
  // The check runs on the StripBlanks result, the same value SaveOstan stores.
  const std::string name = StripBlanks(edtOstan->Text());
  if (name.empty()) {
    ShowMessage("نام استان را وارد کنید");
    edtOstan->setFocus();
    return false;
  }
  // Duplicates are looked up by the Persian sort key, the value written to CName. Two spellings
  // that give the same key count as the same province.
  if (fmDataModule->tbOstan.FindKey({Variant(PersianSortKey(name))})) {
    RefuseStoredName();
    return false;
  }
  return true;
}

void TfmNewOstan::RefuseStoredName() {
  ShowMessage("این استان قبلاً ثبت شده است");
  edtOstan->setFocus();
}

void TfmNewOstan::SaveOstan() {
  if (!CheckOstan()) return;
  const std::string name = StripBlanks(edtOstan->Text());
  bool taken = false;
  // taken is set inside the lambda and read afterwards, because the key violation is caught before
  // SaveAllOrNothing returns.
  const bool saved = SaveAllOrNothing([&] {
    TTable& t = fmDataModule->tbOstan;
    t.Append();
    t.FieldByName("CName") = Variant(PersianSortKey(name));
    t.FieldByName("Name") = Variant(name);
    try {
      PostOrDrop(t);
    } catch (const EKeyViolation&) {
      // Another program stored the same name after the check above.
      taken = true;
    }
  });
  // A duplicate is reported before the saved flag is checked, with the same message and focus as
  // in CheckOstan.
  if (taken) {
    RefuseStoredName();
    return;
  }
  if (!saved) {
    // The name stays for the same click once the folder is free.
    edtOstan->setFocus();
    return;
  }
  // Closing only after a successful write means the next show lists the new name.
  close();
}

void TfmNewOstan::btnOKClick() { SaveOstan(); }

void TfmNewOstan::btnExitClick() { close(); }

void TfmNewOstan::nmEdit1KeyPress(int& Key) {
  // 13 and 27 are the Enter and Escape codes. Each is zeroed before acting, so the caller sees it
  // as handled.
  if (Key == 13) {
    Key = 0;
    SaveOstan();
  } else if (Key == 27) {
    Key = 0;
    close();
  }
}
