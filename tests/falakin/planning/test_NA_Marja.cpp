// The reference-ET window driven as a planner drives it: pick the site, move
// stations, type coordinates, choose the method and calculate.
#include "falakin/planning/NA_Marja.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "falakin/water/ReferenceEt.h"
#include "falakin/water/StationClimate.h"
#include "persian/text/ConvertFont.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/planning/Et0Gui.h"
#include "tests/falakin/planning/Et0Windows.h"

namespace {

const char* const NoProvince = "استان را انتخاب کنید";
const char* const NoPlain = "دشت را انتخاب کنید";
const char* const NoMethod = "روش محاسبه را انتخاب کنید";
const char* const NoStations = "ایستگاه‌های معرف را انتخاب کنید";
const char* const NotWhole = "مقدار باید عدد صحیح باشد";
const char* const Not60 = "مقدار باید بین 0 و 60 باشد";
const char* const Not90 = "مقدار باید بین 0 و 90 باشد";
const char* const CalcFailed = "خطا در محاسبات. ورودی‌ها را بررسی کنید";

class NiazAbiGiahMarja : public ::testing::Test {
 public:
  void SetUp() override {
    // fm is the shared global window, not a fresh one, and TearDown only hides it, so each test
    // relies on showing it again to put it back in its opening state.
    fm = fmNiazAbiGiahMarja;
    ShowWindow(fm);
  }
  void TearDown() override { fm->hide(); }

  // Picking by name keeps tests independent of the order in which the data lists provinces and
  // plains.
  void PickProvince(const char* name) { PickItem(fm->cmbOstan, ItemOf(fm->cmbOstan, Fa(name))); }
  void PickPlain(const char* name) { PickItem(fm->cmbDasht, ItemOf(fm->cmbDasht, Fa(name))); }
  // Selects a chosen reference station and presses delete, which moves it back to the station
  // list, as the plain-change test shows.
  void MoveOut(int index) {
    PickItem(fm->lbxMoaref, index);
    Click(fm->spdbtnDelStation);
  }
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(fm, name); }

  // Presses calculate; true when the result window came up (it is closed
  // again at once).
  bool Calculate() {
    // Calculate only returns once any modal loop ends, so the zero-time timer fires inside the
    // result window's exec (when the click opens it) and closes it there. When a check refuses, no
    // modal runs and the timer fires in processEvents below, finds no modal result window, and
    // leaves opened false.
    bool opened = false;
    QTimer::singleShot(0, [&] {
      if (QApplication::activeModalWidget() == fmTabkhirResult) {
        opened = true;
        fmTabkhirResult->close();
      }
    });
    Click(fm->btncalculation);
    // This lets a pending timer fire here rather than later, after this frame and its captured
    // `opened` are gone.
    QCoreApplication::processEvents();
    return opened;
  }

  // windows builds the demo folder whose data module tests edit directly; messages gathers the
  // Persian messages the window raises, read through persian and Last().
  TEt0Windows windows;
  TMessages messages;
  TfmNiazAbiGiahMarja* fm = nullptr;
};

TEST_F(NiazAbiGiahMarja, OpensOnTheFirstProvinceWithItsFirstPlainLoaded) {
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("اصفهان"));
  EXPECT_EQ(fm->cmbDasht->Text(), Fa("برخوار"));
  EXPECT_EQ(fm->edtHozehAbriz->Caption(), fromUnicode("گاوخونی", TextCode::IranSystem));
  ASSERT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fm->lbxMoaref->Item(0), Fa("اصفهان"));
  EXPECT_EQ(fm->edtCord3->text(), "32");
  EXPECT_EQ(fm->edtCord4->text(), "37");
  EXPECT_EQ(fm->edtHeight->text(), "1550");
  EXPECT_EQ(fm->cmbMethod->ItemIndex(), 0);
  EXPECT_FALSE(fm->edtTashtak->isVisible());
  EXPECT_FALSE(fm->spdBtnAddStation->isEnabled());
  EXPECT_FALSE(fm->spdbtnDelStation->isEnabled());
}

// The case order follows the order of the checks. Each case named "before" sets two faults and
// expects only the earlier one's message, e.g. degrees 95 with minutes 61 gives the 0 to 90
// message with the focus on edtCord1.
TEST_F(NiazAbiGiahMarja, ChecksStopAtTheFirstFaultWithTheFocusOnItsEdit) {
  struct Case {
    const char* what;
    std::function<void(NiazAbiGiahMarja&)> arrange;
    const char* message;
    const char* focus;  // nullptr: no edit to focus
  };
  // type builds a step that retypes one edit found by its object name; both runs two steps in
  // order.
  auto type = [](const char* edit, const char* text) {
    return [=](NiazAbiGiahMarja& t) { Retype(t.Edit(edit), QString::fromUtf8(text)); };
  };
  auto both = [](std::function<void(NiazAbiGiahMarja&)> a, std::function<void(NiazAbiGiahMarja&)> b) {
    return [=](NiazAbiGiahMarja& t) {
      a(t);
      b(t);
    };
  };
  const Case cases[] = {
      {"no province", [](NiazAbiGiahMarja& t) { t.fm->cmbOstan->SetItemIndex(-1); }, NoProvince, nullptr},
      {"no plain before no method",
       [](NiazAbiGiahMarja& t) {
         t.fm->cmbDasht->SetItemIndex(-1);
         t.fm->cmbMethod->SetItemIndex(-1);
       },
       NoPlain, nullptr},
      {"no method", [](NiazAbiGiahMarja& t) { t.fm->cmbMethod->SetItemIndex(-1); }, NoMethod, nullptr},
      {"no stations before bad coordinates", both([](NiazAbiGiahMarja& t) { t.MoveOut(0); }, type("edtCord1", "")),
       NoStations, nullptr},
      {"empty longitude degrees", type("edtCord1", ""), NotWhole, "edtCord1"},
      {"91 degrees", type("edtCord1", "91"), Not90, "edtCord1"},
      {"degrees before minutes", both(type("edtCord1", "95"), type("edtCord2", "61")), Not90, "edtCord1"},
      {"61 minutes", type("edtCord2", "61"), Not60, "edtCord2"},
      {"empty latitude degrees", type("edtCord3", ""), NotWhole, "edtCord3"},
      {"91 latitude degrees", type("edtCord3", "91"), Not90, "edtCord3"},
      {"61 latitude minutes before height", both(type("edtCord4", "61"), type("edtHeight", "")), Not60, "edtCord4"},
      {"empty height", type("edtHeight", ""), NotWhole, "edtHeight"},
      {"a lone minus as height", type("edtHeight", "-"), NotWhole, "edtHeight"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hiding and showing again resets the window, so one case's faults never reach the next.
    fm->hide();
    ShowWindow(fm);
    messages.Clear();
    c.arrange(*this);
    // The focus is parked on cancel first, so any focus found on the faulty edit afterwards must
    // come from the check.
    fm->btncancel->setFocus();
    EXPECT_FALSE(Calculate());
    // Exactly one message: the checks stop at the first fault rather than reporting all of them.
    ASSERT_EQ(messages.persian.size(), 1u);
    EXPECT_EQ(messages.Last(), Msg(c.message));
    if (c.focus) {
      EXPECT_EQ(fm->focusWidget(), Edit(c.focus));
    }
  }
}

// The bounds are inclusive (90 degrees, 60 minutes), and a height may be negative.
TEST_F(NiazAbiGiahMarja, SixtyMinutesNinetyDegreesAndANegativeHeightPass) {
  Retype(fm->edtCord1, "90");
  Retype(fm->edtCord2, "60");
  Retype(fm->edtCord3, "32");
  Retype(fm->edtCord4, "60");
  Retype(fm->edtHeight, "-25");
  EXPECT_TRUE(Calculate());
  EXPECT_TRUE(messages.persian.empty());
}

TEST_F(NiazAbiGiahMarja, KeyFiltersLetOnlyTheirCharactersThrough) {
  // The coordinate filter drops letters, the minus and the full stop, so "4a-5." becomes "45".
  // Height keeps its minus, and the pan edit turns the full stop into "/".
  Retype(fm->edtCord1, "4a-5.");
  EXPECT_EQ(fm->edtCord1->text(), "45");
  Retype(fm->edtHeight, "-2x5");
  EXPECT_EQ(fm->edtHeight->text(), "-25");
  PickItem(fm->cmbMethod, EtPan);
  Retype(fm->edtTashtak, "0.7");
  EXPECT_EQ(fm->edtTashtak->text(), "0/7");
  // Enter moves on and types nothing.
  fm->edtCord2->setFocus();
  // Return is consumed to move the focus on instead of being typed into the edit.
  QTest::keyClick(fm->edtCord2, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), fm->edtCord2);
}

TEST_F(NiazAbiGiahMarja, PanCoefficientShowsOnlyForThePanMethod) {
  // EtPan comes twice so that switching away and back is seen to show the edit again.
  for (int method : {EtPan, EtJensenHaise, EtPan, EtPenmanMonteith}) {
    PickItem(fm->cmbMethod, method);
    EXPECT_EQ(fm->edtTashtak->isVisible(), method == EtPan) << method;
    EXPECT_EQ(fm->Image7->isVisible(), method == EtPan) << method;
  }
  PickItem(fm->cmbMethod, EtPan);
  fm->hide();
  ShowWindow(fm);
  EXPECT_FALSE(fm->edtTashtak->isVisible()) << "each showing starts with Penman-Monteith";
  EXPECT_EQ(fm->cmbMethod->ItemIndex(), 0);
}

// Shahriar's two reference stations must go back when Varamin is chosen. Varamin ends up with one
// reference station and one free station, and the hidden temp lists stay in step with the visible
// ones.
TEST_F(NiazAbiGiahMarja, AnotherPlainPutsTheFirstPlainsStationsBack) {
  PickProvince("تهران");
  PickPlain("شهریار");
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 2);
  PickPlain("ورامین");
  ASSERT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fm->lbxMoaref->Item(0), Fa("مهرآباد"));
  ASSERT_EQ(fm->lbxStation->ItemCount(), 1);
  EXPECT_EQ(fm->lbxStation->Item(0), Fa("کرج"));
  EXPECT_EQ(fm->templbxStation->count(), 1);
  EXPECT_EQ(fm->templbxMoaref->count(), 1);
}

// Showing the window again after a plain change must not list the stations twice: the two lists
// together still hold 2.
TEST_F(NiazAbiGiahMarja, ShowingAgainListsEveryStationOnce) {
  PickProvince("تهران");
  PickPlain("ورامین");
  fm->hide();
  ShowWindow(fm);
  PickProvince("تهران");
  EXPECT_EQ(fm->lbxStation->ItemCount() + fm->lbxMoaref->ItemCount(), 2);
  EXPECT_EQ(fm->templbxStation->count() + fm->templbxMoaref->count(), 2);
}

// Adding a station replaces the typed latitude 12 and height 7 with 35 and 1252. Once both
// stations are moved out, every coordinate edit reads 0 and the station check stops the
// calculation.
TEST_F(NiazAbiGiahMarja, MovingStationsRewritesTheCoordinatesAndTheLastOneOutLeavesZeros) {
  PickProvince("تهران");
  PickPlain("ورامین");
  Retype(fm->edtCord3, "12");
  Retype(fm->edtHeight, "7");
  PickItem(fm->lbxStation, 0);
  EXPECT_TRUE(fm->spdBtnAddStation->isEnabled());
  Click(fm->spdBtnAddStation);
  EXPECT_FALSE(fm->spdBtnAddStation->isEnabled());
  EXPECT_EQ(fm->edtCord3->text(), "35");
  EXPECT_EQ(fm->edtHeight->text(), "1252");
  MoveOut(0);
  MoveOut(0);
  for (QLineEdit* e : {fm->edtCord1, fm->edtCord2, fm->edtCord3, fm->edtCord4, fm->edtHeight})
    EXPECT_EQ(e->text(), "0") << e->objectName().toStdString();
  messages.Clear();
  EXPECT_FALSE(Calculate());
  EXPECT_EQ(messages.Last(), Msg(NoStations));
}

// A province with a station but no plain leaves the plain list empty and the station unchosen, and
// the plain check fires before the others.
TEST_F(NiazAbiGiahMarja, AProvinceWithoutPlainsListsItsStationsAndAsksForAPlain) {
  TfmDataModule& dm = windows.Folder().Module();
  dm.tbOstan.Append();
  // CName holds the sort key built from the name; Name holds the text that is shown.
  dm.tbOstan.FieldByName("CName") = Variant(PersianSortKey(Fa("یزد")));
  dm.tbOstan.FieldByName("Name") = Variant(Fa("یزد"));
  dm.tbOstan.Post();
  const int yazd = OstCodeOf(dm, "یزد");
  AppendBareStation(dm, "یزد", yazd);
  // The window is shown again after posting so that it reloads the province list.
  fm->hide();
  ShowWindow(fm);
  PickProvince("یزد");
  EXPECT_EQ(fm->cmbDasht->ItemCount(), 0);
  EXPECT_EQ(fm->lbxStation->ItemCount(), 1);
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 0);
  EXPECT_EQ(fm->edtCord3->text(), "");
  EXPECT_FALSE(Calculate());
  EXPECT_EQ(messages.Last(), Msg(NoPlain));
}

TEST_F(NiazAbiGiahMarja, CalculateHandsTheYearAndTheSiteToTheResultWindow) {
  PickProvince("تهران");
  PickPlain("شهریار");
  PickItem(fm->cmbEghlim, 3);
  PickItem(fm->cmbMethod, EtHargreavesSamani);
  ASSERT_TRUE(Calculate());
  EXPECT_TRUE(messages.persian.empty());

  // The expected values come from running the same averaging, unscrambling and ET0 calculation
  // directly, with the same arguments the window should pass. Every day must match exactly.
  TStationRecord averaged, climate;
  AverageStationClimate({Fa("کرج"), Fa("مهرآباد")}, 1252, 48, 35, averaged);
  UnscrambleStationData(averaged, climate);
  TDailyET0 expected{};
  CalcDailyET0(EtHargreavesSamani, climate, 3, 0.66, expected);
  for (int d = 1; d <= DaysInYear; ++d)
    ASSERT_EQ(fmTabkhirResult->DailyET0[d], expected[d]) << d;
  EXPECT_EQ(fmTabkhirResult->edtOstan->Caption(), Fa("تهران"));
  EXPECT_EQ(fmTabkhirResult->edtDasht->Caption(), Fa("شهریار"));
  EXPECT_EQ(fmTabkhirResult->edtHozehAbriz->Caption(), fromUnicode("دریاچه نمک", TextCode::IranSystem));
  EXPECT_EQ(fmTabkhirResult->edtEghlim->Caption(), fm->cmbEghlim->Item(3));
  EXPECT_EQ(fmTabkhirResult->MethodText(), fm->cmbMethod->Item(EtHargreavesSamani));
  ASSERT_EQ(fmTabkhirResult->lbxMoaref->ItemCount(), 2);
  EXPECT_EQ(fmTabkhirResult->lbxMoaref->Item(0), Fa("کرج"));
  EXPECT_EQ(fmTabkhirResult->CurrentMonth, 1);
  EXPECT_EQ(fmTabkhirResult->stgResult->RowCount(), 32);

  // A second calculation lists the stations once, not twice.
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(fmTabkhirResult->lbxMoaref->ItemCount(), 2);
}

// Calculated on one plain, closed, then calculated on another: the result
// window and its report list the second plain's stations, each once.
TEST_F(NiazAbiGiahMarja, ASecondCalculationListsOnlyItsOwnStationsOnce) {
  PickProvince("تهران");
  PickPlain("شهریار");
  ASSERT_TRUE(Calculate());
  PickPlain("ورامین");
  std::vector<std::string> listed;
  // AnswerModal runs the first step while the modal opened by the second is up. The nested call
  // closes the print preview before the result window itself is closed, so lbxMoaref is read while
  // it is still open.
  AnswerModal(
      [&](QWidget* result) {
        listed = ItemsOf(fmTabkhirResult->lbxMoaref);
        AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(result, "btnPrint"); });
        Click(result, "btnClose");
      },
      [&] { Click(fm->btncalculation); });
  EXPECT_EQ(listed, std::vector{Fa("مهرآباد")});
  TQuickRep* title = fmTabkhirPrint->qrTabkhirTitle;
  EXPECT_EQ(title->FindLabel("lblSt1")->Caption(), TFontConverterDosToWindows().Convert(Fa("مهرآباد")));
  // Dashes stand in the second station slot when only one station was chosen.
  EXPECT_EQ(title->FindLabel("lblSt2")->Caption(), "--------");
}

TEST_F(NiazAbiGiahMarja, AFailedCalculationSaysSoOpensNothingAndKeepsTheInputs) {
  PickItem(fm->cmbMethod, EtPan);
  // The filter turns both full stops into the decimal sign: not a number.
  Retype(fm->edtTashtak, "0..6");
  // Both full stops become "/", so the coefficient is not a number.
  ASSERT_EQ(fm->edtTashtak->text(), "0//6");
  // Read for every method: Penman-Monteith fails on it as well.
  PickItem(fm->cmbMethod, EtPenmanMonteith);
  Retype(fm->edtHeight, "1600");
  // -1 marks the result window: if it still holds -1 after the failure, the window was given no
  // results.
  fmTabkhirResult->DailyET0[1] = -1;
  EXPECT_FALSE(Calculate());
  EXPECT_EQ(messages.persian, std::vector<std::string>{Msg(CalcFailed)});
  EXPECT_EQ(fm->edtHeight->text(), "1600");
  EXPECT_EQ(fm->edtTashtak->text(), "0//6");
  EXPECT_EQ(fm->cmbMethod->ItemIndex(), EtPenmanMonteith);
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fmTabkhirResult->DailyET0[1], -1) << "the result window is not touched";
}

TEST_F(NiazAbiGiahMarja, AStationMissingFromTheTablesFailsTheCalculationOnly) {
  // The daily rows of the chosen station are gone, as in a damaged folder.
  TfmDataModule& dm = windows.Folder().Module();
  // With the daily station rows gone, the calculation must fail with its message while the window
  // stays open.
  dm.tbdStation.EmptyTable();
  EXPECT_FALSE(Calculate());
  EXPECT_EQ(messages.Last(), Msg(CalcFailed));
  EXPECT_TRUE(fm->isVisible());
}

TEST_F(NiazAbiGiahMarja, F1OpensHelpTopicSix) {
  QTest::keyClick(fm, Qt::Key_F1);
  EXPECT_EQ(fmHelp->CurrentTopic(), 6);
  EXPECT_TRUE(fmHelp->isVisible());
  fmHelp->hide();
}

TEST_F(NiazAbiGiahMarja, CancelAndEscapeCloseTheWindow) {
  Click(fm->btncancel);
  // Cancel hides the window. The window is then shown again so that Escape, pressed inside an
  // edit, can be seen to close it too.
  EXPECT_FALSE(fm->isVisible());
  ShowWindow(fm);
  QTest::keyClick(fm->edtCord1, Qt::Key_Escape);
  EXPECT_FALSE(fm->isVisible());
}

}  // namespace

int main(int argc, char** argv) { return RunEt0Tests(argc, argv); }
