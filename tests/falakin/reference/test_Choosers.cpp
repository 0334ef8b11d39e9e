// The station chooser, the plain chooser and the crop-parameter dialog, as
// the editors drive them.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "falakin/reference/AddPlant.h"
#include "falakin/reference/OpenDast.h"
#include "falakin/reference/cStation.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"

namespace {

// Returns the index of the first item whose text equals name, or -1 when no item does.
int ItemOf(TnmComboBox* combo, const std::string& name) {
  for (int i = 0; i < combo->ItemCount(); ++i)
    if (combo->Item(i) == name) return i;
  return -1;
}

// Reads column 0 of every row, so every row must have an item in that column.
std::vector<std::string> GridNames(QTableWidget* grid) {
  std::vector<std::string> out;
  for (int r = 0; r < grid->rowCount(); ++r)
    out.push_back(grid->item(r, 0)->text().toStdString());
  return out;
}

// Gives the name as the grid draws it, in IranSystem code, so it can be compared with what
// GridNames reads.
std::string DrawnName(const char* name) { return DrawnText(Fa(name), TextCode::IranSystem); }

TEST(ChoseStation, ProvincesAndStationsInPersianOrderAndTheFlags) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  // A station stored after the others still lists in collation order.
  const int tehran = OstCodeOf(dm, "تهران");
  // The station is stored after Tehran's two stations, yet it must list first in the grid.
  AppendBareStation(dm, "آبعلی", tehran);
  // A province without stations.
  dm.tbOstan.Append();
  // CName gets the Persian sort key and Name the text that is shown.
  dm.tbOstan.FieldByName("CName") = Variant(PersianSortKey(Fa("قم")));
  dm.tbOstan.FieldByName("Name") = Variant(Fa("قم"));
  dm.tbOstan.Post();

  TfmChoseStation fm;
  // Set to a stale value, so the check below shows that a close other than OK overwrites it with
  // -1.
  ChosenStCode = 5;  // an earlier choice
  ShowForTest(&fm);
  EXPECT_EQ(ChosenStCode, -1) << "a close other than OK is a cancel";
  // Isfahan, first in collation order, is the province shown on opening.
  EXPECT_EQ(fm.cmbOstan->Text(), Fa("اصفهان"));
  EXPECT_TRUE(fm.btnOK->isEnabled());

  PickItem(&fm, "cmbOstan", ItemOf(fm.cmbOstan, Fa("تهران")));
  EXPECT_EQ(CurrentOstCode, tehran);
  // Three rows in collation order, with the appended station ahead of the two that were stored
  // before it.
  EXPECT_EQ(GridNames(fm.dbgStation),
            (std::vector<std::string>{DrawnName("آبعلی"), DrawnName("کرج"), DrawnName("مهرآباد")}));

  // Qom has no stations: OK is disabled and the grid has zero rows.
  PickItem(&fm, "cmbOstan", ItemOf(fm.cmbOstan, Fa("قم")));
  EXPECT_FALSE(fm.btnOK->isEnabled());
  EXPECT_EQ(fm.dbgStation->rowCount(), 0);
  DoubleClick(&fm, "dbgStation");
  EXPECT_TRUE(fm.isVisible()) << "a double click does nothing without stations";
  const int qom = CurrentOstCode;
  Click(&fm, "btnCancel");
  EXPECT_EQ(ChosenStCode, -1);
  EXPECT_EQ(CurrentOstCode, qom) << "the province last shown stays";

  // Shown again, the window lists Tehran once more; row 2 is the third station, and a double click
  // on it acts as OK, hiding the window and setting ChosenStCode.
  ShowForTest(&fm);
  PickItem(&fm, "cmbOstan", ItemOf(fm.cmbOstan, Fa("تهران")));
  DoubleClickItem(fm.dbgStation, 2);
  EXPECT_FALSE(fm.isVisible());
  // Looks ChosenStCode up in the station table to check that it names the station that was
  // double-clicked.
  dm.tbmStation.Locate("StCode", Variant(ChosenStCode));
  EXPECT_EQ(dm.tbmStation.FieldByName("Name").AsString(), Fa("مهرآباد"));
  // Closes the chooser's query, as the station window does after its chooser returns.
  dm.qryChooseStation.Close();
}

TEST(OpenDasht, NoProvinceStoredGivesEmptyListsAndTheProvinceMessage) {
  // false gives a folder with no province stored, so both lists are empty.
  TReferenceFolder folder(false);
  TMessages messages;
  TfmOpenDasht fm;
  ShowForTest(&fm);
  EXPECT_EQ(fm.cmbOstan->ItemCount(), 0);
  EXPECT_EQ(fm.cmbDasht->ItemCount(), 0);
  Click(&fm, "btnOk");
  // The province message is the only message, and the dialog stays open.
  EXPECT_EQ(messages.plain, (std::vector<QString>{QStringLiteral("select ostan!!!!!!!!!!!!")}));
  EXPECT_TRUE(fm.isVisible());
  Click(&fm, "btncancel");
  EXPECT_EQ(DashtDialogOK, 0);
}

TEST(OpenDasht, PlainsFollowTheProvinceAndTheCodeIsThatProvincesPlain) {
  TReferenceFolder folder;
  TfmDataModule& dm = folder.Module();
  TMessages messages;
  // Kashan is a plain of Isfahan; store one of that name in Tehran too, and
  // a province without plains.
  const int tehran = OstCodeOf(dm, "تهران");
  dm.tbDasht.Append();
  dm.tbDasht.FieldByName("Name") = Variant(Fa("کاشان"));
  dm.tbDasht.FieldByName("OstCode") = Variant(tehran);
  dm.tbDasht.Post();
  // The code the table gave the new Kashan in Tehran; it differs from Isfahan's Kashan, so the
  // final check shows the code comes from the chosen province.
  const int tehranKashan = dm.tbDasht.FieldByName("DstCode").AsInteger();
  dm.tbOstan.Append();
  dm.tbOstan.FieldByName("CName") = Variant(PersianSortKey(Fa("قم")));
  dm.tbOstan.FieldByName("Name") = Variant(Fa("قم"));
  dm.tbOstan.Post();

  TfmOpenDasht fm;
  DashtDialogOK = 1;
  ShowForTest(&fm);
  EXPECT_EQ(DashtDialogOK, 0) << "a close other than OK is a cancel";
  EXPECT_EQ(fm.cmbOstan->Text(), Fa("اصفهان"));
  // Isfahan has two plains in this folder, and the first is selected.
  EXPECT_EQ(fm.cmbDasht->ItemCount(), 2);
  EXPECT_EQ(fm.cmbDasht->ItemIndex(), 0);

  PickItem(&fm, "cmbOstan", ItemOf(fm.cmbOstan, Fa("قم")));
  EXPECT_EQ(fm.cmbDasht->ItemCount(), 0);
  Click(&fm, "btnOk");
  EXPECT_EQ(messages.plain, (std::vector<QString>{QStringLiteral("select Dasht!!!!!!!!!!!!")}));

  PickItem(&fm, "cmbOstan", ItemOf(fm.cmbOstan, Fa("تهران")));
  // Tehran has three plains, counting the Kashan added above.
  ASSERT_EQ(fm.cmbDasht->ItemCount(), 3);
  EXPECT_EQ(fm.cmbDasht->ItemIndex(), 0) << "another province selects its first plain";
  // Each pair of neighbouring entries in the hidden list must be in ascending order of text.
  for (int i = 1; i < fm.tmplbxDasht->count(); ++i)
    EXPECT_LE(fm.tmplbxDasht->item(i - 1)->text(), fm.tmplbxDasht->item(i)->text());
  PickItem(&fm, "cmbDasht", ItemOf(fm.cmbDasht, Fa("کاشان")));
  Click(&fm, "btnOk");
  EXPECT_EQ(DashtDialogOK, 1);
  EXPECT_EQ(CurrentOstCode, tehran);
  EXPECT_EQ(CurrentDstCode, tehranKashan);
}

TEST(AddPlant, OkFillsPlantDataAndEscIsACancel) {
  TMessages messages;
  // These are the dialog's inputs: the name it stores, mode 0 for a new plant, and PlantData set
  // to "earlier" so that any write to it shows.
  CurrentPlantName = Fa("گندم");
  PlantEditMode = 0;
  PlantData = TPlantData{};
  PlantData.Name = "earlier";
  {
    TfmAddPlant fm;
    ShowForTest(&fm);
    // Sixteen values, typed in the order of TPlantEdit; the first is the day, which is retyped
    // below.
    const char* values[PlantEditCount] = {"5",    "12",    "30",   "140", "40", "30",   "0.15", "1.1",
                                          "0.25", "1.255", "20.5", "150", "6",  "1.05", "7.1",  "55"};
    for (int e = 0; e < PlantEditCount; ++e) {
      fm.Edit(static_cast<TPlantEdit>(e))->setFocus();
      QTest::keyClicks(fm.Edit(static_cast<TPlantEdit>(e)), values[e]);
    }
    EXPECT_EQ(fm.edtFirstZarib->text(), "0/15") << "the decimal point types as /";
    EXPECT_EQ(fm.edtDay->text(), "5");
    // Day 31 is refused in month 7 and accepted once the month is retyped as 6.
    Retype(&fm, "edtMoon", "7");
    Retype(&fm, "edtDay", "31");
    Click(&fm, "btnOK");
    EXPECT_EQ(messages.Last(), Msg("روز برای این ماه معتبر نیست"));
    EXPECT_EQ(fm.focusWidget(), fm.edtDay);
    EXPECT_EQ(PlantData.Name, "earlier") << "failed input leaves PlantData";
    Retype(&fm, "edtMoon", "6");
    Click(&fm, "btnOK");
    EXPECT_FALSE(fm.isVisible());
  }
  EXPECT_EQ(PlantDialogOK, 1);
  EXPECT_EQ(PlantData.Name, Fa("گندم"));
  // Day and FRishe are kept as typed text, "20/5" with the slash, while Height is kept as the real
  // 1.255.
  EXPECT_EQ(PlantData.Day, "31");
  EXPECT_EQ(PlantData.FRishe, "20/5");
  EXPECT_DOUBLE_EQ(PlantData.Height, 1.255);

  // Edit mode shows the reals rounded to two decimals, the texts as stored;
  // Esc leaves PlantData as it was and reads as a cancel.
  PlantEditMode = 1;
  {
    TfmAddPlant fm;
    ShowForTest(&fm);
    // The stored 1.255 shows as 1/25 and 1.1 as 1/1 with no trailing zero; FRishe and Day are
    // texts, so they show as stored.
    EXPECT_EQ(fm.edtHeight->text(), "1/25");
    EXPECT_EQ(fm.edtMidleZarib->text(), "1/1");
    EXPECT_EQ(fm.edtFRishe->text(), "20/5");
    EXPECT_EQ(fm.edtDay->text(), "31");
    // Typed where the focus is, an edit of the row: Esc is the cancel key.
    fm.edtDay->setFocus();
    QTest::keyClick(fm.edtDay, Qt::Key_Escape);
    EXPECT_FALSE(fm.isVisible());
  }
  // Esc gives PlantDialogOK 0, and Day still holds the "31" from the first dialog.
  EXPECT_EQ(PlantDialogOK, 0);
  EXPECT_EQ(PlantData.Day, "31");
}

}  // namespace
