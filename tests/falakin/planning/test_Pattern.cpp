/*
 * GUI tests drive the cropping-pattern window through helpers that click labels, retype edits and
 * answer modal dialogs. They check layout, share bookkeeping, refusal messages and focus, the
 * printed report, and computed results against single-crop runs and the irrigation window. Each
 * fixture test creates the print data module and the chart, add-pattern, result, print and pattern
 * windows in that order, then deletes them in reverse and nulls their globals. A modal dialog is
 * answered by a callback set up before the click that opens it. Rows() checks after each step that
 * the grid, its sort-key list and RowMethods agree row for row.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "falakin/data/PrintDM.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/Help.h"
#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/Pattern.h"
#include "falakin/planning/PlanningForms.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/PtrnRslt.h"
#include "falakin/planning/SpinEdit.h"
#include "falakin/reference/ReferenceUi.h"
#include "persian/text/ConvertFont.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/planning/PageChecks.h"
#include "tests/falakin/planning/PatternGui.h"
#include "tests/falakin/planning/PreviewToPdf.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace {

class PatternWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data module and partner windows are created before the pattern window, which is created
    // last and shown.
    PrintDataModule = new TPrintDataModule;
    fmChart = new TfmChart;
    fmAddPattern = new TfmAddPattern;
    fmPatternResult = new TfmPatternResult;
    fmPatternPrint = new TfmPatternPrint;
    fm = fmPattern = new TfmPattern;
    ShowWindow(fm);
    Activate(fm);
  }
  void TearDown() override {
    // The window is closed before it is deleted. Each global is set back to null so the next test
    // starts without stale windows.
    fm->close();
    delete fmPattern;
    fmPattern = nullptr;
    delete fmPatternPrint;
    fmPatternPrint = nullptr;
    delete fmPatternResult;
    fmPatternResult = nullptr;
    delete fmAddPattern;
    fmAddPattern = nullptr;
    delete fmChart;
    fmChart = nullptr;
    delete PrintDataModule;
    PrintDataModule = nullptr;
  }

  // Pages are switched by clicking their tab labels, named StaticTextN as they stand.
  void Page(const char* label) { Click(fm, label); }
  void ChoosePlain(const char* province, const char* plain) {
    // The province goes first because the plain list follows it. Each combo is picked only when
    // its text differs, and the assert stops a test whose plain is not in the list.
    if (fm->cmbOstan->Text() != Fa(province)) PickItem(fm, "cmbOstan", ItemOf(fm->cmbOstan, Fa(province)));
    if (fm->cmbDasht->Text() != Fa(plain)) PickItem(fm, "cmbDasht", ItemOf(fm->cmbDasht, Fa(plain)));
    ASSERT_EQ(fm->cmbDasht->Text(), Fa(plain));
  }
  // Adds a crop through the dialog with its share and method (OK), or only
  // opens and cancels it.
  void AddCrop(const char* crop, int share, int method, bool ok = true) {
    Page("StaticText6");
    const int index = ItemOf(fm->lbxPlant, Fa(crop));
    ASSERT_GE(index, 0) << "crop in the list";
    PickItem(fm, "lbxPlant", index);
    ASSERT_TRUE(fm->btnAdd->isEnabled());
    // The answer is registered before btnAdd is clicked, since the dialog is modal and the click
    // does not return until it closes. The method index picked in cmbAbiari becomes the row's
    // RowMethods entry.
    AnswerModal(
        [&](QWidget* w) {
          Activate(w);
          Retype(w, "spnedtPercent", QString::number(share));
          PickItem(w, "cmbAbiari", method);
          Click(w, ok ? "btnOK" : "btnCancel");
        },
        [&] { Click(fm, "btnAdd"); });
    Activate(fm);
  }
  // Column 4 holds the crop name; -1 means no row carries it.
  int RowOf(const char* crop) {
    for (int r = 0; r < fm->stgPattern->RowCount(); ++r)
      if (fm->stgPattern->Cell(4, r) == Fa(crop)) return r;
    return -1;
  }
  // Opens the edit of the crop's row and either types a new share and OKs,
  // or leaves by `out`.
  void EditCrop(const char* crop, int share, const std::function<void(QWidget*)>& out = {}) {
    Page("StaticText6");
    // Picking the crop's name cell selects its row for btnEdit.
    PickItem(fm->stgPattern, RowOf(crop), 4);
    AnswerModal(
        [&](QWidget* w) {
          Activate(w);
          Retype(w, "spnedtPercent", QString::number(share));
          if (out)
            out(w);
          else
            Click(w, "btnOK");
        },
        [&] { Click(fm, "btnEdit"); });
    Activate(fm);
  }
  void DeleteCrop(const char* crop) {
    Page("StaticText6");
    PickItem(fm->stgPattern, RowOf(crop), 4);
    Click(fm, "btnDelete");
  }
  // Presses OK; true when the result window came up (it is closed again).
  bool Compute() {
    Page("StaticText10");
    // Only the result window counts as shown. A refusal reports through messages and no result
    // window opens.
    bool shown = false;
    WhenModalOpens answer([&](QWidget* w) {
      shown = w == fmPatternResult;
      w->close();
    });
    Click(fm, "btnOK");
    return shown;
  }
  // The grid's crops in row order and the invariants between grid, keys and
  // methods.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const int keys = fm->tmplbxPlantstg->count();
    // The grid keeps one row even when empty, and RowMethods holds at least one more entry than
    // the rows whenever there are crops. Row r's name must sort under key r, and its column 0 must
    // show the name of the method stored for it.
    EXPECT_EQ(fm->stgPattern->RowCount(), std::max(keys, 1));
    EXPECT_GE(int(fm->RowMethods.size()), fm->stgPattern->RowCount() + (keys ? 1 : 0));
    for (int r = 0; r < keys; ++r) {
      rows.push_back(fm->stgPattern->Cell(4, r));
      EXPECT_EQ(KeyAt(fm->tmplbxPlantstg, r), PersianSortKey(rows.back())) << "row " << r << " belongs to key " << r;
      EXPECT_EQ(fm->stgPattern->Cell(0, r), PatternMethodNames[std::size_t(fm->RowMethods[std::size_t(r)])]);
    }
    return rows;
  }

  // Reference data the window reads its provinces, plains and crops from.
  TReferenceFolder folder;
  // Collects the messages the window shows, read through Last() and persian.
  TMessages messages;
  TfmPattern* fm = nullptr;
};

TEST_F(PatternWindow, HeightIsCaptionedInMetresAsInTheIrrigationWindow) {
  Page("StaticText5");
  // The caption is compared after the same encoding and drawing the window applies.
  EXPECT_EQ(Find<QLabel>(fm, "lblHeight")->text(), Drawn(fromUnicode("ارتفاع (متر)", TextCode::Ipt), TextCode::Ipt));
}

TEST_F(PatternWindow, SoilTextureStandsAtTheRightOfItsBox) {
  Page("StaticText5");
  ASSERT_FALSE(fm->edtBaftKhak->text().isEmpty());
  EXPECT_TRUE(InkStandsRight(fm->edtBaftKhak));
}

TEST_F(PatternWindow, CropGridCentresItsNumbersAndReadsTheNamesFromTheRight) {
  TExtStringGrid* grid = fm->stgPattern;
  // A column either follows the grid's alignment (ParentAlign) or has its own; the lambda reads
  // whichever applies.
  auto horizontal = [&](int c) {
    TColumnProperties& p = grid->GetColumnProperties(c);
    return p.ParentAlign() ? grid->AlignHoriz() : p.AlignHoriz();
  };
  EXPECT_EQ(horizontal(0), a_right) << "method";
  for (int c : {1, 2, 3})
    EXPECT_EQ(horizontal(c), a_center) << "column " << c;
  EXPECT_EQ(horizontal(4), a_right) << "crop";
}

// The rain page's formula reads left to right: Peff = [share] * P.
TEST_F(PatternWindow, PercentOfRainFormulaReadsLeftToRight) {
  Page("StaticText7");
  auto* edit = Find<QLineEdit>(fm, "edtPercent");
  QLabel *peff = nullptr, *timesP = nullptr;
  for (QLabel* l : edit->parentWidget()->findChildren<QLabel*>()) {
    if (l->text().trimmed() == QLatin1String("Peff =")) peff = l;
    if (l->text().trimmed() == QLatin1String("* P")) timesP = l;
  }
  ASSERT_TRUE(peff && timesP);
  // Checks that the label is left of the edit and the "* P" text is right of it, so the parts read
  // in formula order.
  EXPECT_LE(peff->geometry().right(), edit->geometry().left());
  EXPECT_GE(timesP->geometry().left(), edit->geometry().right());
}

TEST_F(PatternWindow, EveryControlOfEveryPageLiesInsideIt) {
  // Every tab label of the window, each page checked for controls that overflow it.
  ExpectEveryPageHoldsItsControls(
      fm, {"StaticText10", "StaticText9", "StaticText7", "StaticText8", "StaticText6", "StaticText5"});
}

// Each method's heading cell stands whole over its two efficiency edits,
// centred on them, the leftmost as much as the others.
TEST_F(PatternWindow, EachMethodsHeadingCellStandsOverItsEdits) {
  Page("StaticText9");
  auto* headings = dynamic_cast<TColumnHeadings*>(Find<QWidget>(fm, "imgMethods"));
  ASSERT_NE(headings, nullptr);
  // One heading cell for each of the six methods.
  ASSERT_EQ(headings->Columns().size(), 6u);
  for (int m = 0; m < 6; ++m) {
    const TColumnHeading& cell = headings->Columns()[std::size_t(m)];
    EXPECT_TRUE(headings->rect().contains(QRect(cell.left, 0, cell.width, headings->height())))
        << "method " << m << " heading cut off at " << cell.left << "+" << cell.width << " of " << headings->width();
    const QRect onPage(headings->mapToParent(QPoint(cell.left, 0)), QSize(cell.width, headings->height()));
    for (const std::string edit : {"edtMojod", "edtGoal"}) {
      const QRect e = Find<QLineEdit>(fm, (edit + std::to_string(m)).c_str())->geometry();
      EXPECT_TRUE(e.left() >= onPage.left() && e.right() <= onPage.right())
          << edit << m << " at " << e.left() << ".." << e.right() << " under its heading at " << onPage.left() << ".."
          << onPage.right();
      // Left plus right of the edit against left plus right of the cell compares their centres
      // without halving, so 2 allows a pixel of drift.
      EXPECT_LE(std::abs((e.left() + e.right()) - (onPage.left() + onPage.right())), 2) << edit << m << " off centre";
    }
  }
}

TEST_F(PatternWindow, ShareLeftThroughAddEditCancelAndDelete) {
  ChoosePlain("تهران", "ورامین");
  struct Step {
    const char* what;
    std::function<void()> act;
    int shareLeft;
    std::vector<const char*> rows;  // in grid order
  };
  // Shares run 100 - 60 = 40, then 10 after wheat's 30, and 100 - 50 - 30 = 20 after the edit.
  // Cancel, Esc and closing all leave 20, alfalfa's 20 brings it to 0, and deleting wheat frees
  // 30.
  const Step steps[] = {
      {"load", [] {}, 100, {}},
      {"add maize 60", [&] { AddCrop("ذرت", 60, 2); }, 40, {"ذرت"}},
      {"add wheat cancelled", [&] { AddCrop("گندم", 30, 0, false); }, 40, {"ذرت"}},
      {"add wheat 30", [&] { AddCrop("گندم", 30, 0); }, 10, {"ذرت", "گندم"}},
      {"edit maize to 50", [&] { EditCrop("ذرت", 50); }, 20, {"ذرت", "گندم"}},
      {"edit wheat, cancel",
       [&] { EditCrop("گندم", 5, [](QWidget* w) { Click(w, "btnCancel"); }); },
       20,
       {"ذرت", "گندم"}},
      {"edit wheat, Esc",
       [&] { EditCrop("گندم", 5, [](QWidget* w) { PressKey(w, Qt::Key_Escape); }); },
       20,
       {"ذرت", "گندم"}},
      {"edit wheat, closed", [&] { EditCrop("گندم", 5, [](QWidget* w) { w->close(); }); }, 20, {"ذرت", "گندم"}},
      {"add alfalfa 20", [&] { AddCrop("یونجه", 20, 1); }, 0, {"ذرت", "گندم", "یونجه"}},
      {"delete wheat", [&] { DeleteCrop("گندم"); }, 30, {"ذرت", "یونجه"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(PatternShareLeft, s.shareLeft);
    std::vector<std::string> expected;
    for (const char* c : s.rows)
      expected.push_back(Fa(c));
    // The grid keeps rows in collation order, so the expected names are sorted by the same key
    // rather than in the order they were added.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return PersianSortKey(a) < PersianSortKey(b); });
    EXPECT_EQ(Rows(), expected);
  }
  const int maize = RowOf("ذرت"), alfalfa = RowOf("یونجه");
  ASSERT_GE(maize, 0);
  ASSERT_GE(alfalfa, 0);
  ASSERT_LT(std::size_t(alfalfa), fm->RowMethods.size());
  // Maize's share column shows the edited 50 in Iran System text.
  EXPECT_EQ(fm->stgPattern->Cell(3, maize), ToIranSystemText("50"));
  EXPECT_EQ(fm->stgPattern->Cell(1, maize), ToIranSystemText("2")) << "the stored planting month";
  EXPECT_EQ(fm->RowMethods[std::size_t(alfalfa)], 1);
  EXPECT_EQ(ItemOf(fm->lbxPlant, Fa("گندم")) >= 0, true) << "deleted crop back in the list";
}

TEST_F(PatternWindow, RowsStayInCollationOrderWhateverTheOrderOfAdding) {
  ChoosePlain("تهران", "ورامین");
  // Each add lands before the rows already there.
  AddCrop("یونجه", 10, 5);
  AddCrop("گندم", 10, 4);
  AddCrop("ذرت", 10, 3);
  AddCrop("چغندر قند", 10, 2);
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
    return PersianSortKey(a) < PersianSortKey(b);
  }));
  // The methods 5 and 2 stay with their crops after the rows are re-sorted. The empty list shows
  // each added crop leaving the plain's crop list.
  EXPECT_EQ(fm->RowMethods[std::size_t(RowOf("یونجه"))], 5);
  EXPECT_EQ(fm->RowMethods[std::size_t(RowOf("چغندر قند"))], 2);
  EXPECT_EQ(fm->lbxPlant->ItemCount(), 0);
}

TEST_F(PatternWindow, DeletingTheOnlyCropLeavesOneEmptyRow) {
  ChoosePlain("تهران", "ورامین");
  const int before = fm->lbxPlant->ItemCount();
  AddCrop("ذرت", 100, 0);
  // With 100 % used there is no share left to give, so Add stays off even with a crop picked.
  EXPECT_FALSE(fm->btnAdd->isEnabled());
  PickItem(fm, "lbxPlant", 0);
  EXPECT_FALSE(fm->btnAdd->isEnabled()) << "nothing left to share";
  DeleteCrop("ذرت");
  // Deleting the last crop leaves one blank row with Edit and Delete off.
  EXPECT_EQ(fm->stgPattern->RowCount(), 1);
  EXPECT_EQ(fm->stgPattern->Cell(4, 0), "");
  EXPECT_FALSE(fm->btnEdit->isEnabled());
  EXPECT_FALSE(fm->btnDelete->isEnabled());
  // The crop must be back in both lists before they are read side by side.
  ASSERT_EQ(fm->lbxPlant->ItemCount(), before);
  ASSERT_EQ(fm->tmplbxPlant->count(), before);
  // The two crop lists must stay in step index by index, each name under its own key.
  for (int i = 0; i < before; ++i)
    EXPECT_EQ(KeyAt(fm->tmplbxPlant, i), PersianSortKey(fm->lbxPlant->Item(i)));
  EXPECT_EQ(PatternShareLeft, 100);
}

TEST_F(PatternWindow, ChangingThePlainEmptiesThePatternAndResetsTheEfficiencies) {
  ChoosePlain("تهران", "ورامین");
  AddCrop("ذرت", 70, 3);
  Page("StaticText9");
  Retype(fm, "edtGoal3", QStringLiteral("55"));
  Retype(fm, "edtMojod0", QStringLiteral("80"));
  // Changing the plain drops the pattern and the typed efficiencies, which take the new plain's
  // values.
  ChoosePlain("تهران", "شهریار");
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(PatternShareLeft, 100);
  EXPECT_FALSE(fm->btnDelete->isEnabled());
  // Shahriar: target 72, existing 45.
  const char* mojod[6] = {"90", "70", "45", "45", "45", "45"};
  const char* goal[6] = {"90", "70", "72", "72", "72", "72"};
  for (int m = 0; m < 6; ++m) {
    // Methods 0 and 1 keep 90 and 70; methods 2 to 5 take the plain's existing and target values.
    EXPECT_EQ(fm->edtMojod[std::size_t(m)]->text(), QString::fromLatin1(mojod[m])) << m;
    EXPECT_EQ(fm->edtGoal[std::size_t(m)]->text(), QString::fromLatin1(goal[m])) << m;
  }
  EXPECT_EQ(ItemOf(fm->lbxPlant, Fa("سیب زمینی")) >= 0, true) << "the new plain's crops";
}

TEST_F(PatternWindow, AProvinceWithoutPlainsClearsTheCropsAndTheShare) {
  // Adds a province with no plains to the table; the window is then shown again and the new
  // province is listed in cmbOstan.
  TTable& provinces = folder.Module().tbOstan;
  provinces.Append();
  provinces.FieldByName("Name") = Variant(Fa("یزد"));
  provinces.FieldByName("CName") = Variant(PersianSortKey(Fa("یزد")));
  provinces.Post();
  fm->close();
  ShowWindow(fm);
  Activate(fm);
  ChoosePlain("تهران", "ورامین");
  AddCrop("ذرت", 60, 0);
  PickItem(fm, "cmbOstan", ItemOf(fm->cmbOstan, Fa("یزد")));
  EXPECT_EQ(fm->cmbDasht->ItemCount(), 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(fm->lbxPlant->ItemCount(), 0);
  EXPECT_EQ(PatternShareLeft, 100);
  // The emptied pattern has no shares, so Compute is refused with the share-sum message.
  EXPECT_FALSE(Compute());
  EXPECT_EQ(messages.Last(), Msg("مجموع سهم گیاهان الگو باید 100 درصد باشد"));
}

TEST_F(PatternWindow, SharesMustAddUpTo100) {
  ChoosePlain("تهران", "ورامین");
  EXPECT_FALSE(Compute()) << "empty pattern";
  EXPECT_EQ(messages.Last(), Msg("مجموع سهم گیاهان الگو باید 100 درصد باشد"));
  AddCrop("ذرت", 60, 0);
  AddCrop("گندم", 30, 1);
  messages.Clear();
  // 60 + 30 = 90 is refused with one message; raising wheat to 40 makes 100 and the result window
  // opens.
  EXPECT_FALSE(Compute());
  EXPECT_EQ(messages.persian.size(), 1u);
  EditCrop("گندم", 40);
  messages.Clear();
  EXPECT_TRUE(Compute());
  EXPECT_TRUE(messages.persian.empty());
}

TEST_F(PatternWindow, AnEfficiencyOfAUsedMethodMustBeAWholePercentage) {
  ChoosePlain("تهران", "ورامین");
  // Only method 3 is used, so edits of methods 4 and 0 are not checked. Each case chooses another
  // plain and then this one again to empty the pattern and reset the efficiencies first. Zero,
  // 101, a fraction (the '/' as a decimal point) and empty text are each refused, with one message
  // naming the edit and focus on it.
  AddCrop("ذرت", 100, 3);
  struct Case {
    const char* edit;
    const char* text;
    bool computes;
  } cases[] = {
      {"edtGoal3", "0", false}, {"edtMojod3", "101", false}, {"edtGoal3", "65/5", false},
      {"edtMojod3", "", false}, {"edtGoal4", "0", true},     {"edtMojod0", "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + "=" + c.text);
    ChoosePlain("تهران", "شهریار");
    ChoosePlain("تهران", "ورامین");
    AddCrop("ذرت", 100, 3);
    Page("StaticText9");
    // A stored efficiency with a fraction comes from the plain; here it is
    // put in as the plain's would be.
    Find<QLineEdit>(fm, c.edit)->setText(QString::fromLatin1(c.text));
    messages.Clear();
    EXPECT_EQ(Compute(), c.computes);
    if (!c.computes) {
      ASSERT_EQ(messages.persian.size(), 1u);
      const std::string which = std::string(c.edit).find("Goal") != std::string::npos ? "هدف" : "موجود";
      EXPECT_EQ(messages.Last(), Msg(("راندمان " + which + " آبیاری نواری باید عددی صحیح از 1 تا 100 باشد").c_str()));
      EXPECT_EQ(fm->focusWidget(), Find<QWidget>(fm, c.edit));
    }
  }
}

TEST_F(PatternWindow, ACropMissingFromThePlainsTableIsRefused) {
  ChoosePlain("تهران", "ورامین");
  AddCrop("ذرت", 100, 0);
  // Replaces the row's crop with one the plain's table lacks, which the computation refuses.
  fm->stgPattern->SetCell(4, 0, Fa("برنج"));  // as if the plain's crops changed meanwhile
  EXPECT_FALSE(Compute());
  EXPECT_EQ(messages.Last(), Msg("گیاه الگو در جدول گیاهان دشت یافت نشد"));
}

// The sums of a pattern are its crops' own results weighted by their shares.
TEST_F(PatternWindow, TwoCropSumsAreTheWeightedSingleCropResults) {
  ChoosePlain("تهران", "ورامین");
  Page("StaticText10");
  ClickRadio(fm, "RadioButton4");
  ASSERT_TRUE(Find<QRadioButton>(fm, "RadioButton4")->isChecked());
  // Each single run re-picks the plains to start empty, then computes the crop alone at 100 %.
  auto single = [&](const char* crop, int method) {
    ChoosePlain("تهران", "شهریار");
    ChoosePlain("تهران", "ورامین");
    AddCrop(crop, 100, method);
    EXPECT_TRUE(Compute());
    return std::pair{fmPatternResult->PatternTotals(), fmPatternResult->PatternGross()};
  };
  const auto [maizeT, maizeG] = single("ذرت", 1);      // sprinkler, 70 %
  const auto [beetT, beetG] = single("چغندر قند", 2);  // basin, the plain's 70 and 42 %
  ChoosePlain("تهران", "شهریار");
  ChoosePlain("تهران", "ورامین");
  AddCrop("ذرت", 60, 1);
  AddCrop("چغندر قند", 40, 2);
  ASSERT_TRUE(Compute());
  const TIrrTables& totals = fmPatternResult->PatternTotals();
  const TIrrTables& gross = fmPatternResult->PatternGross();
  ASSERT_EQ(totals.size(), 37u) << "ten-day periods";
  bool rainSomewhere = false;
  for (std::size_t i = 0; i < totals.size(); ++i) {
    SCOPED_TRACE(i);
    // Needs mix by share (0.6 and 0.4), but the effective rain is the larger of the two crops',
    // not a mix.
    EXPECT_NEAR(totals[i].EtcPot, 0.6 * maizeT[i].EtcPot + 0.4 * beetT[i].EtcPot, 1e-9);
    EXPECT_NEAR(totals[i].EtcAct, 0.6 * maizeT[i].EtcAct + 0.4 * beetT[i].EtcAct, 1e-9);
    EXPECT_DOUBLE_EQ(totals[i].RainEff, std::max(maizeT[i].RainEff, beetT[i].RainEff));
    EXPECT_NEAR(gross[i].EtcPot, 0.6 * maizeG[i].EtcPot + 0.4 * beetG[i].EtcPot, 1e-9);
    EXPECT_NEAR(gross[i].EtcAct, 0.6 * maizeG[i].EtcAct + 0.4 * beetG[i].EtcAct, 1e-9);
    // A single crop's gross is its need less its rain over its efficiency.
    EXPECT_NEAR(maizeG[i].EtcPot, (maizeT[i].EtcPot - maizeT[i].RainEff) / 0.70, 1e-9);
    EXPECT_NEAR(beetG[i].EtcAct, (beetT[i].EtcPot - beetT[i].RainEff) / 0.42, 1e-9);
    rainSomewhere = rainSomewhere || totals[i].RainEff > 0;
  }
  EXPECT_TRUE(rainSomewhere);
  ASSERT_EQ(fmPatternResult->PatternCrops.size(), 2u);
  // PatternCrops is indexed by grid row and holds each crop's own need times its share.
  EXPECT_NEAR(fmPatternResult->PatternCrops[std::size_t(RowOf("چغندر قند"))][10], 0.4 * beetT[10].EtcPot, 1e-9);
  EXPECT_NEAR(fmPatternResult->PatternCrops[std::size_t(RowOf("ذرت"))][10], 0.6 * maizeT[10].EtcPot, 1e-9);
  // The crop grid of the result window carries each crop's own efficiencies.
  ASSERT_EQ(fmPatternResult->Site.Pattern.size(), 2u);
  EXPECT_EQ(fmPatternResult->Site.Pattern[std::size_t(RowOf("ذرت"))][0], ToIranSystemText("70"));
  EXPECT_EQ(fmPatternResult->Site.Pattern[std::size_t(RowOf("چغندر قند"))][1], ToIranSystemText("42"));
}

// A refused value brings its page forward from the OK page, and the red
// label with it.
TEST_F(PatternWindow, ARefusalBringsItsPageForwardWithItsRedLabel) {
  struct Case {
    int method;
    const char* edit;  // emptied; none: the crop leaves the plain's table
    int page;
  };
  // Page 1 is the efficiency page and page 4 the crop page. Zeroing a used method's edit or
  // removing the crop from the plain's table brings that page forward from the OK page.
  const Case cases[] = {{0, "edtMojod0", 1}, {1, "edtGoal1", 1}, {0, nullptr, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit ? c.edit : "crop");
    ChoosePlain("تهران", "شهریار");
    ChoosePlain("تهران", "ورامین");
    AddCrop("ذرت", 100, c.method);
    if (c.edit) {
      Page("StaticText9");
      Retype(fm, c.edit, QStringLiteral("0"));
    } else {
      fm->stgPattern->SetCell(4, 0, Fa("برنج"));  // as if the plain's crops changed meanwhile
    }
    messages.Clear();
    EXPECT_FALSE(Compute());
    EXPECT_EQ(messages.persian.size(), 1u);
    EXPECT_EQ(fm->PageControl1->Pages()->currentIndex(), c.page);
    if (c.edit) EXPECT_EQ(fm->focusWidget(), Find<QWidget>(fm, c.edit));
    ExpectRedLabelOnShownPage(fm);
  }
}

// The pan coefficient is typed as in the irrigation window and gives the same
// reference ET there; the pattern's need is then a real one.
TEST_F(PatternWindow, ThePanMethodGivesTheIrrigationWindowsReferenceEtAndANeed) {
  // The irrigation window is computed first on the same plain with the same pan coefficient, so
  // its DailyET0 can be compared day by day. Its result window is the global fmIrrigationResult,
  // set here and cleared at the end.
  auto* irrigationResult = new TfmIrrigationResult;
  fmIrrigationResult = irrigationResult;
  auto irrigation = std::make_unique<TfmIrrigation>();
  irrigation->SetComputingMode(1, fromUnicode("نیاز خالص آبیاری", TextCode::Ipt));
  ShowWindow(irrigation.get());
  Activate(irrigation.get());
  PickItem(irrigation->cmbOstan, ItemOf(irrigation->cmbOstan, Fa("تهران")));
  PickItem(irrigation->cmbDasht, ItemOf(irrigation->cmbDasht, Fa("ورامین")));
  Click(irrigation->PageControl1->LabelOfPage(0));
  ClickRadio(irrigation.get(), "rbtnTashtak");
  Retype(irrigation.get(), "edtTashtak", QStringLiteral("0/7"));
  WhenModalOpens closeResult([](QWidget* w) { w->close(); });
  Click(irrigation.get(), "btnOK");
  QCoreApplication::processEvents();
  EXPECT_TRUE(closeResult.Answered());
  irrigation->close();
  Activate(fm);

  ChoosePlain("تهران", "ورامین");
  AddCrop("ذرت", 100, 0);
  Page("StaticText10");
  ClickRadio(fm, "rbtnTashtak");
  Retype(fm, "edtTashtak", QStringLiteral("0/7"));
  EXPECT_EQ(fm->EtMethods->edtTashtak->text(), QStringLiteral("0/7"));
  ASSERT_TRUE(Compute());
  EXPECT_TRUE(messages.persian.empty());

  double sum = 0;
  for (int day = 1; day <= DaysInYear; ++day) {
    EXPECT_DOUBLE_EQ(fm->DailyET0[std::size_t(day)], irrigation->DailyET0[std::size_t(day)]) << "day " << day;
    sum += fm->DailyET0[std::size_t(day)];
  }
  // 365 x 0.5 = 182.5 mm a year is the floor the sum must pass.
  EXPECT_GT(sum, 365 * 0.5) << "half a millimetre a day at least, on the plain's pan";
  double need = 0, gross = 0;
  for (const TIrrTable& t : fmPatternResult->PatternTotals())
    need += t.EtcPot;
  for (const TIrrTable& t : fmPatternResult->PatternGross())
    gross += t.EtcPot;
  EXPECT_GT(need, 0);
  EXPECT_GT(gross, 0);

  irrigation.reset();
  delete irrigationResult;
  fmIrrigationResult = nullptr;
}

TEST_F(PatternWindow, F1OpensHelpTopic9) {
  // The help window is created before F1 is pressed and deleted after.
  fmHelp = new TfmHelp;
  PressKey(fm, Qt::Key_F1);
  EXPECT_EQ(fmHelp->CurrentTopic(), 9);
  EXPECT_TRUE(fmHelp->isVisible());
  delete fmHelp;
  fmHelp = nullptr;
}

TEST_F(PatternWindow, ThePageOfTheMethodsAndThePeriodsOffersWhatThePatternUses) {
  Page("StaticText10");
  // The radio for day periods is hidden on this page, and the quality, leaching and drip or furrow
  // controls are off.
  EXPECT_FALSE(Find<QRadioButton>(fm, "RadioButton5")->isVisible()) << "no day periods";
  Page("StaticText8");
  for (const char* name : {"edtKeyfiat", "edtAbshoe", "rbtnGhatreh", "rbtnFaroPahn", "StaticText12"})
    EXPECT_FALSE(Find<QWidget>(fm, name)->isEnabled()) << name;
}

}  // namespace

namespace {

TEST(PatternForms, TheWindowsJoinTheirStartUpSlotsSoTheMenuCommandIsOn) {
  // Registers the start-up creators of the four planning windows, each of which must then be found
  // by name.
  JoinPlanningForms();
  for (const char* name : {"fmAddPattern", "fmPatternResult", "fmPatternPrint", "fmPattern"})
    EXPECT_TRUE(HasFormCreator(name)) << name;
}

}  // namespace

// A three-crop pattern on the demo data through every window it opens: the
// pattern page, the crop dialog, the result, its chart and its report. With
// FALAKIN_SHOTS_DIR set, pictures of each go there for a person to look at.
namespace {

// Computed on one plain, closed, then computed on another: the result window
// and its report list the second plain's stations, each once.
TEST_F(PatternWindow, ASecondComputationListsOnlyItsOwnStationsOnce) {
  // Shahriar is computed first, then Varamin with the same crop; only the second plain's one
  // station may be listed, and the second station label shows dashes.
  ChoosePlain("تهران", "شهریار");
  AddCrop("گندم", 100, 0);
  ASSERT_TRUE(Compute()) << messages.Last();
  ChoosePlain("تهران", "ورامین");
  AddCrop("گندم", 100, 0);
  Page("StaticText10");
  std::vector<std::string> listed;
  AnswerModal(
      [&](QWidget* result) {
        listed = ItemsOf(fmPatternResult->lbxMoaref);
        AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(result, "btnPrint"); });
        Click(result, "btnCancel");
      },
      [&] { Click(fm, "btnOK"); });
  EXPECT_EQ(listed, std::vector{Fa("مهرآباد")});
  TQuickRep* title = fmPatternPrint->qrTitle;
  EXPECT_EQ(title->FindLabel("lblSt1")->Caption(), TFontConverterDosToWindows().Convert(Fa("مهرآباد")));
  EXPECT_EQ(title->FindLabel("lblSt2")->Caption(), "--------");
}

// Counts only ASCII digits 0 to 9, so Persian digits do not match.
bool HasLatinDigit(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// On paper the period table, its sums and the title page's station numbers
// are in Persian digits, as every other report prints its numbers, whichever
// periods the pattern is computed on.
TEST_F(PatternWindow, TheReportPrintsThePeriodTableAndTheStationNumbersInPersianDigits) {
  ChoosePlain("تهران", "ورامین");
  AddCrop("گندم", 100, 0);
  const struct {
    const char* periods;
    int rows;
  } cases[] = {{"RadioButton3", 12}, {"RadioButton4", 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods);
    Page("StaticText10");
    ClickRadio(fm, c.periods);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pattern.pdf"));
    // A multiset, since equal numbers recur across cells; each found word removes one copy.
    std::multiset<QString> numbers;  // every cell as the window shows it
    int rows = 0;
    AnswerModal(
        [&](QWidget* result) {
          auto* grid = Find<TExtStringGrid>(result, "stgResult");
          rows = grid->RowCount();
          for (int r = 0; r < rows; ++r)
            for (int column = 0; column < 8; ++column)
              numbers.insert(PersianDigits(grid->Cell(column, r)));
          AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, pdf); }, [&] { Click(result, "btnPrint"); });
          Click(result, "btnCancel");
        },
        [&] { Click(fm, "btnOK"); });
    ASSERT_EQ(rows, c.rows);
    TfmPatternPrint& print = *fmPatternPrint;
    for (const char* sum : {"lblSumG1", "lblSumM1", "lblSumM3", "lblSumPeff", "lblSumPot"})
      numbers.insert(PersianDigits(print.qrData->FindLabel(QString::fromLatin1(sum))->Caption()));

    // The table starts after the title and algorithm pages, whose counts come from the two
    // reports' layouts.
    const int firstTablePage = int(print.qrTitle->Layout().size() + print.qrAlgo->Layout().size()) + 1;
    std::vector<std::string> latin, stationNumbers, wantedNumbers;
    // Page 1 must show the station numbers -1 to -4 in Persian digits, in this order.
    for (int n = 1; n <= 4; ++n)
      wantedNumbers.push_back(PersianDigits("-" + std::to_string(n)).toStdString());
    for (const TPdfWord& w : PdfWords(pdf)) {
      const bool table = w.Page >= firstTablePage;
      // The volume's unit is Latin text; every other digit is Persian.
      if (HasLatinDigit(w.Text) && w.Text != QLatin1String("m^3/ha"))
        latin.push_back("page " + std::to_string(w.Page) + ": " + w.Text.toStdString());
      if (w.Page == 1 && w.Text.contains(u'-') && w.Text != QLatin1String("--------"))
        stationNumbers.push_back(w.Text.toStdString());
      // Only words on table pages take a number out, so a digit on the title page cannot stand for
      // a table cell.
      if (const auto cell = numbers.find(w.Text); table && cell != numbers.end()) numbers.erase(cell);
    }
    EXPECT_EQ(latin, std::vector<std::string>{});
    EXPECT_EQ(stationNumbers, wantedNumbers);
    EXPECT_TRUE(numbers.empty()) << numbers.size() << " numbers not printed, the first "
                                 << (numbers.empty() ? std::string() : numbers.begin()->toStdString());
  }
}

void Shot(QWidget* w, const char* name) {
  // Saves a picture only when FALAKIN_SHOTS_DIR is set; otherwise it does nothing.
  const QString dir = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
  if (!dir.isEmpty()) w->grab().save(dir + "/" + QString::fromLatin1(name) + ".png");
}

// The pan coefficient here is as long as it is typed; the irrigation
// window's stops at five characters.
TEST_F(PatternWindow, ThePanCoefficientHasNoLimitHereAndFiveInTheIrrigationWindow) {
  auto irrigation = std::make_unique<TfmIrrigation>();
  irrigation->SetComputingMode(1, fromUnicode("نیاز خالص آبیاری", TextCode::Ipt));
  ShowWindow(irrigation.get());
  Activate(irrigation.get());
  Click(irrigation->PageControl1->LabelOfPage(0));
  ClickRadio(irrigation.get(), "rbtnTashtak");
  Retype(irrigation.get(), "edtTashtak", QStringLiteral("0/66666"));
  // The irrigation window keeps "0/666", its first five characters.
  EXPECT_EQ(irrigation->EtMethods->edtTashtak->text(), QStringLiteral("0/666"));
  irrigation->close();
  Activate(fm);

  Page("StaticText10");
  ClickRadio(fm, "rbtnTashtak");
  Retype(fm, "edtTashtak", QStringLiteral("0/66666"));
  EXPECT_EQ(fm->EtMethods->edtTashtak->text(), QStringLiteral("0/66666"));
  // The pattern window's edit keeps the default QLineEdit length limit.
  EXPECT_EQ(fm->EtMethods->edtTashtak->maxLength(), QLineEdit().maxLength());
  Shot(fm, "window-pan");
}

TEST_F(PatternWindow, AThreeCropPatternRunsThroughEveryWindowItOpens) {
  ChoosePlain("تهران", "ورامین");
  Page("StaticText10");
  ClickRadio(fm, "RadioButton4");
  Shot(fm, "window-method");
  Page("StaticText9");
  Shot(fm, "window-efficiencies");
  Page("StaticText5");
  Shot(fm, "window-site");
  AddCrop("ذرت", 50, 0);
  AddCrop("گندم", 30, 2);
  Page("StaticText6");
  PickItem(fm, "lbxPlant", ItemOf(fm->lbxPlant, Fa("یونجه")));
  // Alfalfa is added inline, not through AddCrop, so the dialog can be pictured before OK.
  AnswerModal(
      [&](QWidget* w) {
        Activate(w);
        Retype(w, "spnedtPercent", QStringLiteral("20"));
        PickItem(w, "cmbAbiari", 1);
        Shot(w, "dialog");
        Click(w, "btnOK");
      },
      [&] { Click(fm, "btnAdd"); });
  Activate(fm);
  Shot(fm, "window-pattern");
  ASSERT_EQ(PatternShareLeft, 0);

  Page("StaticText10");
  bool resultShown = false, chartShown = false;
  // Inside the result window the chart and the print preview are each answered in turn. The report
  // is then saved as a PDF to the shots folder, or to a temporary one when none is set.
  AnswerModal(
      [&](QWidget* result) {
        resultShown = true;
        Shot(result, "result");
        AnswerModal(
            [&](QWidget* chart) {
              chartShown = true;
              Shot(chart, "chart");
              Click(chart, "btnReturn");
            },
            [&] { Click(result, "btnChart"); });
        AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(result, "btnPrint"); });
        const QString shots = qEnvironmentVariable("FALAKIN_SHOTS_DIR");
        QTemporaryDir scratch;
        const QString pdf = (shots.isEmpty() ? scratch.path() : shots) + QStringLiteral("/report.pdf");
        EXPECT_TRUE(fmPatternPrint->qrCompAlgo->SaveAsPdf(pdf));
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        Click(result, "btnCancel");
      },
      [&] { Click(fm, "btnOK"); });
  EXPECT_TRUE(resultShown);
  EXPECT_TRUE(chartShown);
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
