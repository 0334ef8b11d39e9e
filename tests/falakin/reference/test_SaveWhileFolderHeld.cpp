// Every window that saves to the Data folder, clicked while another program
// holds the folder past the wait: one refusal, in the program's own message
// box, that nothing was saved and to try again a little later; what was typed
// stays and nothing is stored. Once the folder is free the same click saves.

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "falakin/reference/NStation.h"
#include "falakin/reference/NewDasht.h"
#include "falakin/reference/NewOstan.h"
#include "falakin/reference/NewPlant.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"
#include "tests/support/FolderHeldElsewhere.h"

namespace {

struct SavingWindow {
  const char* what;
  std::function<std::unique_ptr<QWidget>()> make;
  // Types a new entry as a person would.
  std::function<void(QWidget*)> type;
  const char* saveButton;
  // As the next run reads the folder: the rows of the table the window
  // stores into (of Tehran where the rows belong to a province), and
  // whether the entry typed is among them.
  std::function<int(TfmDataModule&)> rows;
  std::function<bool(TfmDataModule&)> stored;
};

void PickProvince(QWidget* window, const char* name) {
  const auto* combo = Find<TnmComboBox>(window, "cmbOstan");
  for (int i = 0; i < combo->ItemCount(); ++i)
    if (combo->Item(i) == Fa(name)) PickItem(window, "cmbOstan", i);
}

TTable& OfTehran(TfmDataModule& dm, TTable& detail) {
  dm.tbOstan.FindKey({Variant(PersianSortKey(Fa("تهران")))});
  return detail;
}

const SavingWindow Windows[] = {
    {"station", [] { return std::make_unique<TfmNStation>(); },
     [](QWidget* w) {
       PickProvince(w, "تهران");
       Type(w, "pStationName", QString::fromUtf8("ورامین"));
       Type(w, "edtCord1", "51");
       Type(w, "edtCord2", "40");
       Type(w, "edtCord3", "35");
       Type(w, "edtCord4", "20");
       Type(w, "edtHeight", "918");
     },
     "btnSave", [](TfmDataModule& dm) { return OfTehran(dm, dm.tbmStation).RecordCount(); },
     [](TfmDataModule& dm) {
       return OfTehran(dm, dm.tbmStation).Locate("eName", Variant(PersianSortKey(Fa("ورامین"))));
     }},
    {"plain", [] { return std::make_unique<TfmNewDasht>(); },
     [](QWidget* w) {
       PickProvince(w, "تهران");
       Type(w, "edtDasht", QString::fromUtf8("پاکدشت"));
       Click(w, "StaticText2");  // the soil page
       Type(w, "edtMojod", "40");
       Type(w, "edtGoal", "75");
     },
     "btnSave", [](TfmDataModule& dm) { return OfTehran(dm, dm.tbDasht).RecordCount(); },
     [](TfmDataModule& dm) { return OfTehran(dm, dm.tbDasht).Locate("Name", Variant(Fa("پاکدشت"))); }},
    {"province", [] { return std::make_unique<TfmNewOstan>(); },
     [](QWidget* w) { Type(w, "edtOstan", QString::fromUtf8("کرمانشاه")); }, "btnOK",
     [](TfmDataModule& dm) { return dm.tbOstan.RecordCount(); },
     [](TfmDataModule& dm) { return dm.tbOstan.FindKey({Variant(PersianSortKey(Fa("کرمانشاه")))}); }},
    {"crop", [] { return std::make_unique<TfmNewPlant>(); },
     [](QWidget* w) { Type(w, "edtPlant", QString::fromUtf8("کلزا")); }, "btnOK",
     [](TfmDataModule& dm) { return dm.tbPlt.RecordCount(); },
     [](TfmDataModule& dm) { return dm.tbPlt.Locate("Name", Variant(Fa("کلزا"))); }},
};

// What the window shows in its edits and combo boxes.
std::vector<std::string> Input(const QWidget* window) {
  std::vector<std::string> texts;
  for (const QLineEdit* e : window->findChildren<QLineEdit*>())
    texts.push_back((e->objectName() + "=" + e->text()).toStdString());
  for (const QComboBox* c : window->findChildren<QComboBox*>())
    texts.push_back((c->objectName() + "=" + c->currentText()).toStdString());
  return texts;
}

TEST(SaveWhileFolderHeld, EverySavingWindowRefusesInOneWordingAndKeepsTheInput) {
  const std::string refusal =
      Msg("ذخیره انجام نشد زیرا برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید");
  for (const SavingWindow& c : Windows) {
    SCOPED_TRACE(c.what);
    TReferenceFolder folder;
    TMessages messages;
    std::unique_ptr<QWidget> window = c.make();
    ShowForTest(window.get());
    c.type(window.get());
    ASSERT_TRUE(messages.persian.empty()) << "the entry typed is sound";
    const std::vector<std::string> typed = Input(window.get());
    const int before = c.rows(*folder.Reopen());
    {
      TFolderHeldElsewhere saving(folder.Path() + "/Data");
      Click(window.get(), c.saveButton);
    }
    EXPECT_EQ(messages.persian, std::vector<std::string>{refusal});
    EXPECT_TRUE(messages.plain.empty()) << "the program's own box, not the plain one";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Input(window.get()), typed);
    EXPECT_EQ(c.rows(*folder.Reopen()), before) << "nothing stored";

    messages.Clear();
    Click(window.get(), c.saveButton);
    EXPECT_TRUE(messages.persian.empty());
    EXPECT_TRUE(messages.plain.empty());
    auto next = folder.Reopen();
    EXPECT_EQ(c.rows(*next), before + 1) << "stored once";
    EXPECT_TRUE(c.stored(*next));
  }
}

}  // namespace
