/*
 * Drives the plain-entry window TfmNewDasht through its tabs, dialogs and save path, then checks
 * the result on screen and in a fresh reopening of the reference folder. The fixture builds and
 * shows a new window for each test. Its helpers choose pages by their captions, pick provinces and
 * stations, fill the crop dialog through AnswerModal, and type soil values. ExpectInvariants runs
 * after steps that change a list, checking that each visible name list stays paired with its
 * hidden key list and that each crop sits in exactly one place. Stored results are read through
 * folder.Reopen, so they show what a later run would read rather than what the window still holds.
 */
#include "falakin/reference/NewDasht.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "falakin/reference/AddPlant.h"
#include "falakin/reference/DashtStore.h"
#include "falakin/reference/OpenDast.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/widgets/EStringGrid.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"
#include "tests/support/FolderHeldElsewhere.h"

namespace {

// Returns the first index whose text equals name exactly, or -1 when none does; callers pass names
// through Fa so they match the list's own text form.
int ItemOf(const TnmListBox* list, const std::string& name) {
  for (int i = 0; i < list->ItemCount(); ++i)
    if (list->Item(i) == name) return i;
  return -1;
}

// The same exact-match search over a combo box's items, also giving -1 when nothing matches.
int ItemOf(const TnmComboBox* combo, const std::string& name) {
  for (int i = 0; i < combo->ItemCount(); ++i)
    if (combo->Item(i) == name) return i;
  return -1;
}

// Every visible list has its keys beside it, in order, one for one.
void ExpectPairs(const TnmListBox* names, const QListWidget* keys, const char* what) {
  // An ASSERT here only returns from this helper, so a count mismatch skips the pairwise checks
  // below while the calling test goes on.
  ASSERT_EQ(names->ItemCount(), keys->count()) << what;
  for (int i = 0; i < keys->count(); ++i) {
    // The hidden key at each index must be PersianSortKey of the visible name at that index,
    // compared as Latin-1 text.
    EXPECT_EQ(PersianSortKey(names->Item(i)), keys->item(i)->text().toLatin1().toStdString()) << what << " " << i;
    if (i > 0) {
      // Keys must never decrease, so both lists stay in sort-key order; equal neighbours are
      // allowed.
      EXPECT_LE(keys->item(i - 1)->text(), keys->item(i)->text()) << what;
    }
  }
}

class NewDasht : public ::testing::Test {
 protected:
  void SetUp() override {
    fm = new TfmNewDasht;
    // ShowForTest runs before any test body, so grabs, geometry and focus checks act on a shown
    // window.
    ShowForTest(fm);
  }
  // The fixture owns fm; folder and messages are members and are destroyed only after this runs.
  void TearDown() override { delete fm; }

  void ExpectInvariants() {
    ExpectPairs(fm->lbxStation, fm->templbxStation, "stations");
    ExpectPairs(fm->lbxMoaref, fm->templbxMoaref, "representative stations");
    ExpectPairs(fm->lbxPlant, fm->templbxPlt, "crop names");
    const int crops = fm->templbxPlant->count();
    // An empty crop grid still keeps one blank row, so the row count is the crop count with a
    // floor of one; the cell loop below covers only real crops.
    EXPECT_EQ(fm->stgPlant->RowCount(), std::max(1, crops));
    for (int r = 0; r < crops; ++r)
      EXPECT_EQ(PersianSortKey(fm->stgPlant->Cell(16, r)), fm->templbxPlant->item(r)->text().toLatin1().toStdString());
    // Every crop record in tbPlt is either still offered in lbxPlant or already in the grid, never
    // both and never neither.
    EXPECT_EQ(fm->lbxPlant->ItemCount() + crops, fmDataModule->tbPlt.RecordCount()) << "each crop in one place";
  }

  // The pages are chosen by the captions above them.
  void GeneralPage() { Click(fm, "StaticText3"); }
  // The soil caption opens tab 1, the crops caption tab 0 and the general caption tab 2, as the
  // first test checks.
  void SoilPage() { Click(fm, "StaticText2"); }
  void CropsPage() { Click(fm, "StaticText1"); }

  void ChooseProvince(const char* name) {
    GeneralPage();
    PickItem(fm, "cmbOstan", ItemOf(fm->cmbOstan, Fa(name)));
  }

  void AddStation(const char* name) {
    GeneralPage();
    PickItem(fm->lbxStation, ItemOf(fm->lbxStation, Fa(name)));
    // The chosen station must be addable, and the add button must grey once it has moved to the
    // chosen list.
    ASSERT_TRUE(fm->spdBtnAddStation->isEnabled());
    Click(fm, "spdBtnAddStation");
    EXPECT_FALSE(fm->spdBtnAddStation->isEnabled());
  }

  // Adds a crop through the crop dialog with the day and month given and
  // the other values typed below.
  void AddCrop(const char* name, const char* day, const char* month, const char* height = "1/255") {
    CropsPage();
    PickItem(fm->lbxPlant, ItemOf(fm->lbxPlant, Fa(name)));
    ASSERT_TRUE(fm->btnAdd->isEnabled());
    AnswerModal(
        [&](QWidget* w) {
          auto* dialog = qobject_cast<TfmAddPlant*>(w);
          ASSERT_NE(dialog, nullptr);
          // The values follow TPlantEdit order: day and month first, the height at index 9, 140 at
          // index 3 (stored as BRoshd), 20/5 at index 10 (stored as FRishe 20.5), and 55 last,
          // which shows in grid column 0. The slash is the decimal separator these edits use.
          const char* values[PlantEditCount] = {day,    month,  "30",   "140", "40", "30",   "0/15", "1/1",
                                                "0/25", height, "20/5", "150", "6",  "1/05", "7/1",  "55"};
          for (int e = 0; e < PlantEditCount; ++e)
            dialog->Edit(static_cast<TPlantEdit>(e))->setText(values[e]);
          // OK closes the dialog and adds the crop; the second lambda is the click that opens the
          // dialog.
          Click(dialog, "btnOK");
        },
        [&] { Click(fm, "btnAdd"); });
  }

  void TypeSoil() {
    SoilPage();
    // Texture item 6 sets the field-capacity value to 0/33, which the save test reads back as
    // ZRotobat 0.33 without typing it.
    PickItem(fm, "cmbBaftKhak", 6);
    // edtMojod opens empty, so it is filled here before any save.
    fm->edtMojod->setText("40");
    fm->edtGoal->setText("75");
  }

  // A plain of Tehran with its soil, one station and a crop.
  void TypePlain(const char* name) {
    // Adds exactly one station and one crop; the folder tests rely on this when they expect one
    // stored crop.
    ChooseProvince("تهران");
    fm->edtDasht->SetText(Fa(name));
    TypeSoil();
    AddStation("کرج");
    AddCrop("گندم", "1", "8");
  }

  // The crops of a plain of Tehran as the next run reads them; -1 when the
  // plain is not stored.
  int StoredCrops(const char* plain) {
    // Reopen reads the folder afresh, so only what a save committed is seen.
    auto next = folder.Reopen();
    next->tbOstan.Locate("OstCode", Variant(OstCodeOf(*next, "تهران")));
    // Locating the province first ties the name search to Tehran's plains; -1 for an unmatched
    // name tells a plain that was never saved apart from one saved with no crops.
    if (!next->tbDasht.Locate("Name", Variant(Fa(plain)))) return -1;
    return next->tbPlant.RecordCount();
  }

  TReferenceFolder folder;
  TMessages messages;
  TfmNewDasht* fm = nullptr;
};

TEST_F(NewDasht, OpensOnTheGeneralPageAndClearsToTheDefaults) {
  // Tab 2 is the general page; the window opens on it with Isfahan and texture item 3 selected.
  EXPECT_EQ(fm->PageControl1->currentIndex(), 2);
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("اصفهان"));
  EXPECT_EQ(fm->cmbBaftKhak->ItemIndex(), 3);
  EXPECT_EQ(fm->edtZRotobat->text(), "0/25");
  EXPECT_EQ(fm->edtPRotobat->text(), "0/12");
  EXPECT_EQ(fm->edtKhRotobat->text(), "50");
  EXPECT_EQ(fm->edtMojod->text(), "");
  CropsPage();
  EXPECT_EQ(fm->PageControl1->currentIndex(), 0);
  SoilPage();
  EXPECT_EQ(fm->PageControl1->currentIndex(), 1);
  fm->edtKhRotobat->setText("30");
  // Picking another texture refills both moisture values and puts edtKhRotobat back to 50, even
  // though 30 was typed just before.
  PickItem(fm, "cmbBaftKhak", 8);
  EXPECT_EQ(fm->edtZRotobat->text(), "0/36");
  EXPECT_EQ(fm->edtPRotobat->text(), "0/22");
  EXPECT_EQ(fm->edtKhRotobat->text(), "50");
  ExpectInvariants();
}

// Every line of the crop grid's headings is drawn whole inside its column:
// a line too wide for it would be cut off at both edges, its ink running up
// to them.
TEST_F(NewDasht, EveryCropHeadingLineFitsItsColumn) {
  CropsPage();
  auto* headings = dynamic_cast<TColumnHeadings*>(Find<QWidget>(fm, "imgPlantHeadings"));
  ASSERT_NE(headings, nullptr);
  // The heading strip is grabbed as painted, so the test judges pixels rather than the heading
  // text.
  const QImage image = headings->grab().toImage();
  // Yellow letters on the navy ground; the grey column lines are not ink.
  auto inkIn = [&](int x) {
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
      pixels += qRed(image.pixel(x, y)) > 80 && qGreen(image.pixel(x, y)) > 80 && qBlue(image.pixel(x, y)) < 120;
    return pixels;
  };
  for (const TColumnHeading& c : headings->Columns()) {
    std::string lines;
    for (const char* line : c.lines)
      lines += std::string(line) + " ";
    int inside = 0;
    // The interior runs from left+1 to left+width-3, and the two edge columns checked below, left
    // and left+width-2, must hold no ink.
    for (int x = c.left + 1; x < c.left + c.width - 2; ++x)
      inside += inkIn(x);
    EXPECT_GT(inside, 0) << lines << "is drawn";
    EXPECT_EQ(inkIn(c.left), 0) << lines << "cut off at its left edge";
    EXPECT_EQ(inkIn(c.left + c.width - 2), 0) << lines << "cut off at its right edge";
  }
}

// Each soil and efficiency value reads right to left: caption, box, then its
// unit just beyond the box, level with it.
TEST_F(NewDasht, EachSoilValuesUnitStandsJustLeftOfItsBox) {
  SoilPage();
  for (const char* name : {"edtZRotobat", "edtPRotobat", "edtKhRotobat", "edtMojod", "edtGoal"}) {
    SCOPED_TRACE(name);
    auto* box = Find<QLineEdit>(fm, name);
    // name+3 drops the edt prefix, so edtMojod is paired with the label lblUnitMojod.
    auto* unit = Find<QLabel>(fm, (std::string("lblUnit") + (name + 3)).c_str());
    const QImage image = unit->grab().toImage();
    int inkLeft = image.width(), inkRight = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 128) {
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
        }
    ASSERT_LE(inkLeft, inkRight) << "the unit shows";
    // Gap from the ink's right end to the box's left edge: a box at x 200 with ink ending at 193
    // gives 7, inside the allowed 2 to 10.
    const int gap = box->x() - (unit->x() + inkRight);
    EXPECT_GT(gap, 1) << "clear of its box";
    EXPECT_LE(gap, 10) << "beside its box";
    EXPECT_EQ(unit->geometry().center().y(), box->geometry().center().y());
  }
}

TEST_F(NewDasht, PlainWithStationsSoilAndCropsIsStoredAndOpensAgain) {
  ChooseProvince("تهران");
  // The name is stored with its blanks removed, so the folder lookups and the reopened window
  // compare against StripBlanks(name).
  const std::string name = fromUnicode("دشت ری", TextCode::IranSystem);
  fm->edtDasht->SetText(name);
  fm->edtHozehAbriz->SetText(fromUnicode("دریاچه نمک", TextCode::IranSystem));
  fm->cmbEghlim->SetItemIndex(2);
  AddStation("مهرآباد");
  ExpectInvariants();
  TypeSoil();
  AddCrop("گندم", "5", "12");
  AddCrop("ذرت", "15", "3");
  EXPECT_TRUE(fm->btnEdit->isEnabled());
  // 1.255 lies just below the half as a double, so it rounds down.
  EXPECT_EQ(fm->stgPlant->Cell(6, 0), ToIranSystemText("1/25")) << "the height rounded to two decimals";
  ExpectInvariants();
  Click(fm, "btnSave");
  ASSERT_TRUE(messages.persian.empty()) << LogicalText(messages.Last(), TextCode::BsFarsi);
  EXPECT_TRUE(fm->edtDasht->Text().empty()) << "saving empties the window";
  ExpectInvariants();

  auto next = folder.Reopen();
  next->tbOstan.Locate("OstCode", Variant(OstCodeOf(*next, "تهران")));
  ASSERT_TRUE(next->tbDasht.Locate("Name", Variant(StripBlanks(name))));
  TDashtRecord stored;
  ASSERT_TRUE(
      ReadStoredDasht(*next, OstCodeOf(*next, "تهران"), next->tbDasht.FieldByName("DstCode").AsInteger(), stored));
  EXPECT_EQ(stored.Eghlim, 2);
  EXPECT_EQ(stored.BftCode, 6);
  EXPECT_DOUBLE_EQ(stored.ZRotobat, 0.33);
  EXPECT_DOUBLE_EQ(stored.KhRotobat, 50);
  EXPECT_DOUBLE_EQ(stored.Goal, 75);
  EXPECT_EQ(stored.Stations, (std::vector<std::string>{Fa("مهرآباد")}));
  ASSERT_EQ(stored.Crops.size(), 2u);
  // The crop added second is stored first, because stored crops follow collation order, not the
  // order they were added.
  EXPECT_EQ(stored.Crops[0].Name, Fa("ذرت")) << "crops in collation order";
  // Date packs month times 100 plus day: day 15, month 3 gives 315, and day 5, month 12 gives
  // 1205.
  EXPECT_EQ(stored.Crops[0].Date, 315);
  EXPECT_EQ(stored.Crops[1].Date, 1205);
  // Typed as 1/255; the stored value matches the rounded grid cell.
  EXPECT_DOUBLE_EQ(stored.Crops[1].Height, 1.25);
  EXPECT_DOUBLE_EQ(stored.Crops[1].FRishe, 20.5);
  EXPECT_EQ(stored.Crops[1].BRoshd, 140);

  // Open it again through the chooser.
  AnswerModal(
      [&](QWidget* w) {
        auto* chooser = qobject_cast<TfmOpenDasht*>(w);
        ASSERT_NE(chooser, nullptr);
        PickItem(chooser, "cmbOstan", ItemOf(chooser->cmbOstan, Fa("تهران")));
        PickItem(chooser, "cmbDasht", ItemOf(chooser->cmbDasht, StripBlanks(name)));
        Click(chooser, "btnOk");
      },
      [&] { Click(fm, "btnOpen"); });
  // The plain reopens under its stripped name, with its one station in lbxMoaref and the other
  // Tehran station back in lbxStation.
  EXPECT_EQ(fm->edtDasht->Text(), StripBlanks(name));
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("تهران"));
  EXPECT_EQ(fm->cmbEghlim->ItemIndex(), 2);
  EXPECT_EQ(fm->edtGoal->text(), "75");
  EXPECT_EQ(fm->edtZRotobat->text(), "0/33");
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fm->lbxStation->ItemCount(), 1);
  ASSERT_EQ(fm->templbxPlant->count(), 2);
  // Row 1 is the crop with Date 1205, split back into its day in column 15 and its month in column
  // 14.
  EXPECT_EQ(fm->stgPlant->Cell(15, 1), ToIranSystemText("5")) << "Date 1205: day 5";
  EXPECT_EQ(fm->stgPlant->Cell(14, 1), ToIranSystemText("12")) << "month 12";
  EXPECT_TRUE(fm->BtnDelete->isEnabled());
  ExpectInvariants();

  // Saved again unchanged: refused as existing, whatever the case.
  messages.Clear();
  // An opened plain saved unchanged still meets the duplicate check, which then puts focus on the
  // name box.
  Click(fm, "btnSave");
  EXPECT_EQ(messages.Last(), Msg("این دشت قبلاً ثبت شده است"));
  EXPECT_EQ(fm->focusWidget(), fm->edtDasht);
}

TEST_F(NewDasht, ListsKeepTheirKeysThroughAddsDeletesAndProvinceChanges) {
  ChooseProvince("تهران");
  AddStation("کرج");
  AddStation("مهرآباد");
  // Both Tehran stations are now chosen, which leaves the offered list empty.
  EXPECT_EQ(fm->lbxStation->ItemCount(), 0);
  PickItem(fm->lbxMoaref, 0);
  Click(fm, "spdbtnDelStation");
  ExpectInvariants();
  ChooseProvince("اصفهان");
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 0) << "a province change drops the chosen stations";
  // Isfahan offers its own two stations.
  EXPECT_EQ(fm->lbxStation->ItemCount(), 2);

  AddCrop("یونجه", "15", "1");
  AddCrop("گندم", "1", "8");
  AddCrop("ذرت", "15", "2");
  ExpectInvariants();
  // Deleting leaves the name back in the crop-name list in its place.
  PickItem(fm->stgPlant, 1, 0);
  Click(fm, "BtnDelete");
  ExpectInvariants();
  while (fm->templbxPlant->count() > 0) {
    PickItem(fm->stgPlant, 0, 0);
    Click(fm, "BtnDelete");
  }
  ExpectInvariants();
  EXPECT_EQ(fm->stgPlant->RowCount(), 1);
  EXPECT_EQ(fm->stgPlant->Cell(16, 0), "");
  EXPECT_FALSE(fm->btnEdit->isEnabled());
  EXPECT_FALSE(fm->BtnDelete->isEnabled());
  // A cancelled dialog adds nothing.
  PickItem(fm->lbxPlant, 0);
  AnswerModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, [&] { Click(fm, "btnAdd"); });
  EXPECT_EQ(fm->templbxPlant->count(), 0);
  ExpectInvariants();
}

TEST_F(NewDasht, EditingACropRewritesItsRowOnlyOnOk) {
  AddCrop("گندم", "1", "8");
  PickItem(fm->stgPlant, 0, 0);
  AnswerModal(
      [](QWidget* w) {
        auto* dialog = qobject_cast<TfmAddPlant*>(w);
        EXPECT_EQ(dialog->edtMoon->text(), "8");
        EXPECT_EQ(dialog->edtHeight->text(), "1/25");
        dialog->edtTakhlieh->setText("60");
        QTest::keyClick(w, Qt::Key_Escape);
      },
      [&] { Click(fm, "btnEdit"); });
  EXPECT_EQ(fm->stgPlant->Cell(0, 0), ToIranSystemText("55"));
  AnswerModal(
      [](QWidget* w) {
        auto* dialog = qobject_cast<TfmAddPlant*>(w);
        dialog->edtTakhlieh->setText("60");
        Click(dialog, "btnOK");
      },
      [&] { DoubleClickItem(fm->stgPlant, 0, 0); });
  EXPECT_EQ(fm->stgPlant->Cell(0, 0), ToIranSystemText("60"));
  ExpectInvariants();
}

TEST_F(NewDasht, ChecksBeforeASave) {
  // Each case starts from a valid plain and breaks one thing, naming the message expected and the
  // widget that should take focus.
  struct Case {
    const char* what;
    std::function<void(TfmNewDasht*)> change;
    std::string message;
    const char* focus;
  } const cases[] = {
      {"no name", [](TfmNewDasht* f) { f->edtDasht->SetText("  "); }, Msg("نام دشت را وارد کنید"), "edtDasht"},
      {"plain of that name in the province", [](TfmNewDasht* f) { f->edtDasht->SetText(Fa("شهریار")); },
       Msg("این دشت قبلاً ثبت شده است"), "edtDasht"},
      {"empty soil value", [](TfmNewDasht* f) { f->edtKhRotobat->setText(" "); }, Msg("مقدار را وارد کنید"),
       "edtKhRotobat"},
      {"efficiency not whole", [](TfmNewDasht* f) { f->edtGoal->setText("7/5"); }, Msg("مقدار باید عدد صحیح باشد"),
       "edtGoal"},
      {"field capacity not a number", [](TfmNewDasht* f) { f->edtZRotobat->setText("0/2/5"); },
       Msg("مقدار وارد شده معتبر نیست"), "edtZRotobat"},
  };
  for (const Case& c : cases) {
    // btnNew clears the window and the message log is cleared, so Last() can only come from this
    // case's save.
    Click(fm, "btnNew");
    messages.Clear();
    ChooseProvince("تهران");
    fm->edtDasht->SetText(Fa("پاکدشت"));
    TypeSoil();
    c.change(fm);
    Click(fm, "btnSave");
    EXPECT_EQ(messages.Last(), c.message) << c.what;
    // Child finds the widget by object name, so each case can name its focus target as text.
    EXPECT_EQ(fm->focusWidget(), Child<QWidget>(fm, c.focus)) << c.what;
  }
  // The same name in another province is a new plain; with no station and
  // no crop it is one 3.db row and one 5.db row.
  Click(fm, "btnNew");
  messages.Clear();
  ChooseProvince("اصفهان");
  fm->edtDasht->SetText(Fa("شهریار"));
  TypeSoil();
  // The same name saved under Isfahan passes, because the duplicate check looks only at the
  // province shown.
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  auto next = folder.Reopen();
  next->tbOstan.Locate("OstCode", Variant(OstCodeOf(*next, "اصفهان")));
  ASSERT_TRUE(next->tbDasht.Locate("Name", Variant(Fa("شهریار"))));
  // In the reopened folder: one soil row, and no station or crop rows.
  EXPECT_EQ(next->tbBaftKhak.RecordCount(), 1);
  EXPECT_EQ(next->tbMoaref.RecordCount(), 0);
  EXPECT_EQ(next->tbPlant.RecordCount(), 0);
}

TEST_F(NewDasht, DuplicateCheckSearchesTheChosenProvinceAfterACancelledOpen) {
  // The chooser moves 7.db to Isfahan and is cancelled; the window still
  // shows Tehran, whose plain Shahriar exists.
  ChooseProvince("تهران");
  fm->edtDasht->SetText(Fa("شهریار"));
  TypeSoil();
  AnswerModal(
      [&](QWidget* w) {
        auto* chooser = qobject_cast<TfmOpenDasht*>(w);
        ASSERT_NE(chooser, nullptr);
        PickItem(chooser, "cmbOstan", ItemOf(chooser->cmbOstan, Fa("اصفهان")));
        // Changing the chooser's province and then cancelling must leave the window's own province
        // as it was.
        Click(chooser, "btncancel");
      },
      [&] { Click(fm, "btnOpen"); });
  EXPECT_EQ(fm->edtDasht->Text(), Fa("شهریار")) << "a cancelled open keeps the input";
  Click(fm, "btnSave");
  // The refusal shows that the check searched Tehran, the province the window shows, not the one
  // left in the chooser.
  EXPECT_EQ(messages.Last(), Msg("این دشت قبلاً ثبت شده است"));
}

TEST_F(NewDasht, SaveFailingHalfWayStoresNoPartOfThePlain) {
  TypePlain("پاکدشت");
  // A second crop makes the save write more than one tbPlant row.
  AddCrop("ذرت", "15", "2");
  // The original AfterPost is kept and put back after the click, so the retry below posts
  // normally.
  auto flush = fmDataModule->tbPlant.AfterPost;
  FailAfterPosts(fmDataModule->tbPlant, 1);
  Click(fm, "btnSave");
  fmDataModule->tbPlant.AfterPost = flush;
  EXPECT_EQ(messages.persian, std::vector<std::string>{Msg("ذخیره انجام نشد و هیچ اطلاعاتی ثبت نشد")});
  EXPECT_EQ(fm->edtDasht->Text(), Fa("پاکدشت")) << "the input stays for another try";
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("تهران"));
  EXPECT_EQ(fm->edtGoal->text(), "75");
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fm->templbxPlant->count(), 2);
  ExpectInvariants();
  // -1 means even the plain's own row is absent, not only its crops.
  EXPECT_EQ(StoredCrops("پاکدشت"), -1);
  messages.Clear();
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_TRUE(fm->edtDasht->Text().empty()) << "a stored plain empties the window";
  // Both crops are stored on the retry.
  EXPECT_EQ(StoredCrops("پاکدشت"), 2);
}

// Another program holds the Data folder through a save longer than the
// save here waits: the person is told so in Persian and to try again,
// nothing of the plain is stored, the input stays, and the same click saves
// the plain once the folder is free.
TEST_F(NewDasht, SaveWhileAnotherProgramHoldsTheFolderSaysTryAgainAndKeepsThePlain) {
  TypePlain("پاکدشت");
  {
    // The hold lasts only for this block; leaving the braces frees the folder before the retry
    // below.
    TFolderHeldElsewhere saving(folder.Path() + "/Data");
    Click(fm, "btnSave");
  }
  EXPECT_EQ(messages.persian,
            std::vector<std::string>{
                Msg("ذخیره انجام نشد زیرا برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید")});
  // Only the Persian message is raised; nothing reaches the plain channel.
  EXPECT_TRUE(messages.plain.empty());
  EXPECT_EQ(fm->edtDasht->Text(), Fa("پاکدشت"));
  EXPECT_EQ(fm->edtGoal->text(), "75");
  EXPECT_EQ(fm->templbxPlant->count(), 1);
  EXPECT_EQ(StoredCrops("پاکدشت"), -1);

  messages.Clear();
  Click(fm, "btnSave");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_TRUE(messages.plain.empty());
  EXPECT_TRUE(fm->edtDasht->Text().empty()) << "a stored plain empties the window";
  EXPECT_EQ(StoredCrops("پاکدشت"), 1);
}

TEST_F(NewDasht, KeyFilters) {
  SoilPage();
  fm->edtZRotobat->clear();
  fm->edtZRotobat->setFocus();
  // The period becomes the slash separator, the minus is kept, and the letter is dropped.
  QTest::keyClicks(fm->edtZRotobat, "-0.3x");
  EXPECT_EQ(fm->edtZRotobat->text(), "-0/3");
  fm->edtGoal->setFocus();
  // The whole-number edit keeps only digits: the minus, the period and the letter are all dropped.
  QTest::keyClicks(fm->edtGoal, "7-5.a");
  EXPECT_EQ(fm->edtGoal->text(), "75");
  QTest::keyClick(fm->edtGoal, Qt::Key_Return);
  // Lets the queued focus change happen before focus is checked.
  QCoreApplication::processEvents();
  EXPECT_NE(fm->focusWidget(), fm->edtGoal) << "Enter moves on";
  // Esc typed in a numeric edit is still the window's cancel key.
  fm->edtGoal->setFocus();
  QTest::keyClick(fm->edtGoal, Qt::Key_Escape);
  // Esc hides the window even with focus inside a filtered edit.
  EXPECT_FALSE(fm->isVisible());
}

}  // namespace
