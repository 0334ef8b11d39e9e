// The irrigation window and its result window on demo data, driven as a
// planner drives them: by the controls' object names.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "falakin/data/PrintDM.h"
#include "falakin/data/StationsCentroid.h"
#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/IrrPrint.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/NameTables.h"
#include "falakin/planning/SitePanel.h"
#include "falakin/water/WaterErrors.h"
#include "persian/text/ConvertFont.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/Plist.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportPages.h"
#include "tests/falakin/planning/Et0Gui.h"
#include "tests/falakin/planning/PageChecks.h"
#include "tests/falakin/planning/PatternGui.h"
#include "tests/falakin/planning/PreviewToPdf.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/UserActions.h"

namespace {

// Builds the window heading for a mode, net (true) or planning (false), in the Ipt text code. Open
// passes it to the window, and the net report test expects the same string back as the report
// caption.
std::string Heading(bool net) {
  return fromUnicode(net ? "نیاز خالص آبیاری" : "برنامه‌ریزی آبیاری", TextCode::Ipt);
}

// Each test gets a fresh set of windows. SetUp creates them and points the globals at them.
// TearDown destroys them. `fm` is the irrigation window that every helper drives.
class IrrigationTest : public ::testing::Test {
 protected:
  // PrintDataModule is pointed at the owned print module before any window is constructed. The
  // windows are then created in the order chart, result, irrigation, print.
  void SetUp() override {
    print = std::make_unique<TPrintDataModule>();
    PrintDataModule = print.get();
    fmChart = new TfmChart;
    fmIrrigationResult = new TfmIrrigationResult;
    fmIrrigation = new TfmIrrigation;
    fmIrrPrint = new TfmIrrPrint;
    fm = fmIrrigation;
  }
  // The window is hidden before deletion, and the windows are deleted in reverse order of
  // creation. Each global is reset to null so the next test never reaches a freed window. The
  // print module itself goes when `print` is destroyed with the fixture.
  void TearDown() override {
    fm->hide();
    delete fmIrrPrint;
    delete fmIrrigation;
    delete fmIrrigationResult;
    delete fmChart;
    fmIrrPrint = nullptr;
    fmIrrigation = nullptr;
    fmIrrigationResult = nullptr;
    fmChart = nullptr;
    PrintDataModule = nullptr;
  }
  // As the menu opens it.
  void Open(bool net) {
    // SetComputingMode takes 1 for net requirement and 0 for planning, together with the matching
    // heading.
    fm->SetComputingMode(net ? 1 : 0, Heading(net));
    ShowWindow(fm);
  }
  // The province is picked before the plain, and each is found by its converted text. A plain is
  // only looked up after its province is chosen.
  void ChoosePlain(const char* province, const char* plain) {
    PickItem(fm->cmbOstan, ItemOf(fm->cmbOstan, Fa(province)));
    PickItem(fm->cmbDasht, ItemOf(fm->cmbDasht, Fa(plain)));
  }
  void ChooseCrop(const char* crop) {
    // The crop combo sits on page 4, so that tab is brought forward before the crop is picked.
    Click(fm->PageControl1->LabelOfPage(4));
    PickItem(fm->cmbPlant, ItemOf(fm->cmbPlant, Fa(crop)));
  }
  // Presses OK; returns whether the result window came up (it is then
  // closed again after `look` has looked at it).
  bool PressOk(const std::function<void(TfmIrrigationResult*)>& look = {}) {
    // OK is pressed from page 0. The modal handler is registered before the click because the
    // result window opens modally. The handler runs `look`, then cancels the result window.
    // Answered() stays false when the input is refused and no result window appears.
    Click(fm->PageControl1->LabelOfPage(0));
    WhenModalOpens result([&](QWidget* w) {
      if (look) look(fmIrrigationResult);
      Click(w, "btnCancel");
    });
    Click(fm, "btnOK");
    QCoreApplication::processEvents();
    return result.Answered();
  }
  // A fixed schedule, which planning mode needs to compute.
  void FixedSchedule() {
    // StaticText13 brings the interval option page forward, where 7 is typed. StaticText12 brings
    // the depth page forward, where 60 is typed. Without these, planning stops at the empty
    // interval edit (see the empty-interval test).
    Click(fm->PageControl1->LabelOfPage(3));
    Click(fm, "StaticText13");
    Type(fm, "edtFixedTime", QStringLiteral("7"));
    Click(fm, "StaticText12");
    Type(fm, "edtFixedValueOmgh", QStringLiteral("60"));
  }
  // Switching the page first makes the edit visible before its text is replaced.
  void RetypeOn(int page, QLineEdit* edit, const char* text) {
    Click(fm->PageControl1->LabelOfPage(page));
    Retype(edit, QString::fromLatin1(text));
  }

  // `folder` gives the tests the data module (tbPlant is edited through it). `messages` collects
  // the Persian messages the windows show, so tests can count them and read the last one.
  TReferenceFolder folder;
  std::unique_ptr<TPrintDataModule> print;
  TfmIrrigation* fm = nullptr;
  TMessages messages;
};

// After opening, tab 5 is current. The first province's first plain fills the station list, site
// edits, soil texture caption and crop list from the demo data.
TEST_F(IrrigationTest, OpeningLoadsTheFirstPlainOfTheFirstProvinceWithItsCropsAndCentroid) {
  Open(true);
  EXPECT_EQ(fm->cmbOstan->Text(), Fa("اصفهان"));
  EXPECT_EQ(fm->cmbDasht->Text(), Fa("برخوار"));
  EXPECT_EQ(fm->PageControl1->Pages()->currentIndex(), 5);
  ASSERT_EQ(fm->lbxMoaref->ItemCount(), 1);
  EXPECT_EQ(fm->lbxMoaref->Item(0), Fa("اصفهان"));
  ASSERT_EQ(fm->lbxStation->ItemCount(), 1);
  EXPECT_EQ(fm->lbxStation->Item(0), Fa("کاشان"));
  EXPECT_EQ(fm->edtHeight->text(), QStringLiteral("1550"));
  EXPECT_EQ(fm->edtDArz->text(), QStringLiteral("32"));
  EXPECT_EQ(fm->edtMArz->text(), QStringLiteral("37"));
  EXPECT_EQ(fm->edtGoal->text(), QStringLiteral("68"));
  EXPECT_EQ(fm->edtBaftKhak->property("Caption").toByteArray().toStdString(), SoilTextureNames()[5]);
  EXPECT_TRUE(InkStandsRight(fm->edtBaftKhak));
  // Both moisture edits of the soil panel must show the same text.
  EXPECT_EQ(fm->Soil->edtKhRotobat->text(), fm->Soil->edtPRotobat->text());
  // Crops in collation order; the first one's planting date from 4.db Date.
  EXPECT_EQ(fm->cmbPlant->ItemCount(), 4);
  EXPECT_EQ(fm->cmbPlant->Text(), Fa("پنبه"));
  EXPECT_EQ(fm->edtMoon->text(), QStringLiteral("2"));
  EXPECT_EQ(fm->edtDay->text(), QStringLiteral("10"));
  // Another crop replaces both.
  ChooseCrop("گندم");
  EXPECT_EQ(fm->edtMoon->text(), QStringLiteral("8"));
  EXPECT_EQ(fm->edtDay->text(), QStringLiteral("1"));
}

// Sampling pixels checks that the picture, not a blank area, is painted there. The middle column 4
// px from the top must have blue more than 40 above red. A quarter of the width across, 5 px above
// the bottom, green must exceed blue.
TEST_F(IrrigationTest, TheHeadingShowsItsPictureBesideTheTitlesNotUnderThem) {
  Open(true);
  auto* picture = fm->findChild<QLabel*>(QStringLiteral("imgHeading"));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_FALSE(picture->geometry().intersects(fm->Label40->geometry()));
  EXPECT_FALSE(picture->geometry().intersects(fm->lblCaption->geometry()));
  // What the window shows there is the picture: sky above, fields below.
  const QImage shown = fm->grab(picture->geometry()).toImage();
  const QColor sky = shown.pixelColor(shown.width() / 2, 4);
  const QColor field = shown.pixelColor(shown.width() / 4, shown.height() - 5);
  EXPECT_GT(sky.blue(), sky.red() + 40);
  EXPECT_GT(field.green(), field.blue());
}

TEST_F(IrrigationTest, EveryControlOfEveryPageLiesInsideIt) {
  Open(false);
  ExpectEveryPageHoldsItsControls(
      fm, {"StaticText10", "StaticText9", "StaticText7", "StaticText8", "StaticText6", "StaticText5"});
}

// The first plain chosen leaves one station in the other list. The second plain takes two stations
// into lbxMoaref, emptying lbxStation. Height, latitude degrees and longitude minutes must match
// StationsCentroid over those two stations, formatted by FloatToStr.
TEST_F(IrrigationTest, APlainWithTwoStationsTakesBothOutOfTheOtherListAndShowsTheirCentroid) {
  Open(true);
  ChoosePlain("تهران", "ورامین");
  EXPECT_EQ(fm->lbxStation->ItemCount(), 1);
  ChoosePlain("تهران", "شهریار");
  EXPECT_EQ(fm->lbxStation->ItemCount(), 0);
  ASSERT_EQ(fm->lbxMoaref->ItemCount(), 2);
  EXPECT_EQ(fm->lbxMoaref->Item(0), Fa("کرج"));
  EXPECT_EQ(fm->lbxMoaref->Item(1), Fa("مهرآباد"));
  double height, tolDeg, tolMin, arzDeg, arzMin;
  StationsCentroid({Fa("کرج"), Fa("مهرآباد")}, height, tolDeg, tolMin, arzDeg, arzMin);
  EXPECT_EQ(fm->edtHeight->text().toStdString(), FloatToStr(height));
  EXPECT_EQ(fm->edtDArz->text().toStdString(), FloatToStr(arzDeg));
  EXPECT_EQ(fm->edtMTol->text().toStdString(), FloatToStr(tolMin));
}

// In net mode the salinity and leaching edits are disabled. Clicking either timing or depth label
// leaves the method page tbstAbiariType in front. In planning mode the interval label does bring
// tbstAbiariTime forward.
TEST_F(IrrigationTest, NetModeLocksSalinityLeachingAndTheTimingAndDepthPages) {
  Open(true);
  Click(fm->PageControl1->LabelOfPage(3));
  EXPECT_FALSE(fm->Soil->edtKeyfiat->isEnabled());
  EXPECT_FALSE(fm->Soil->edtAbshoe->isEnabled());
  for (const char* label : {"StaticText12", "StaticText13"}) {
    Click(fm, label);
    EXPECT_EQ(fm->IrrOptions->PageControl2->Pages()->currentWidget(), fm->IrrOptions->tbstAbiariType) << label;
  }
  // The window is closed so that Open switches the mode on a fresh showing.
  fm->close();
  Open(false);
  Click(fm->PageControl1->LabelOfPage(3));
  EXPECT_TRUE(fm->Soil->edtAbshoe->isEnabled());
  Click(fm, "StaticText13");
  EXPECT_EQ(fm->IrrOptions->PageControl2->Pages()->currentWidget(), fm->IrrOptions->tbstAbiariTime);
}

// In net mode salinity plays no part, so the leaching caption shows "**", quality and
// yield-decrease show "****", and column 5 of every row shows "****". The month caption is month
// 8, the planting month this crop sets on page 4.
TEST_F(IrrigationTest, NetModeResultShowsStarsWhereSalinityPlaysNoPart) {
  Open(true);
  ChooseCrop("گندم");
  bool looked = false;
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    looked = true;
    EXPECT_EQ(r->stAbshoe->Caption(), "**");
    EXPECT_EQ(r->stKeifiat->Caption(), "****");
    EXPECT_EQ(r->stAmalKard->Caption(), "****");
    ASSERT_GT(r->stgResult->RowCount(), 0);
    EXPECT_EQ(r->stgResult->RowCount(), r->ResultPeriodCount);
    for (int row = 0; row < r->stgResult->RowCount(); ++row)
      EXPECT_EQ(r->stgResult->Cell(5, row), "****");
    EXPECT_EQ(r->stMoon->Caption(), PersianMonthNames[8]);
    EXPECT_EQ(r->stPlant->Caption(), Fa("گندم"));
    EXPECT_EQ(r->lbxMoaref->ItemCount(), 1);
    EXPECT_EQ(r->lblCaption->text(), fm->lblCaption->text());
  }));
  EXPECT_TRUE(looked);
  EXPECT_TRUE(messages.persian.empty());
}

// Planting on day 15 of month 2 falls in that month's second ten-day block (days 11–20). So the
// first row's cell 8 reads "2" and cell 9 names month 2.
TEST_F(IrrigationTest, TenDayPeriodsFromTheFifteenthOfTheSecondMonthStartWithItsSecondPeriod) {
  Open(false);
  FixedSchedule();
  Click(fm->PageControl1->LabelOfPage(0));
  Click(fm, "RadioButton4");
  ChooseCrop("گندم");
  RetypeOn(4, fm->edtDay, "15");
  RetypeOn(4, fm->edtMoon, "2");
  EXPECT_TRUE(PressOk([](TfmIrrigationResult* r) {
    EXPECT_EQ(r->stgResult->Cell(8, 0), "2");
    EXPECT_EQ(r->stgResult->Cell(9, 0), PersianMonthNames[2]);
    EXPECT_EQ(r->stMoon->Caption(), PersianMonthNames[2]);
  }));
}

// A test crop is appended to tbPlant with AmalKard 0, on the plain the window opens with.
// `messagesWhenShown` starts at 99 so that a result window that never shows fails the count check.
TEST_F(IrrigationTest, AZeroYieldDecreaseWarnsBeforeThePlanningResult) {
  // A crop of the first plain whose AmalKard is 0.
  TfmDataModule& dm = folder.Module();
  PositionOnPlain(dm, "اصفهان", "برخوار");
  dm.tbPlant.Append();
  dm.tbPlant.FieldByName("Name") = Variant(Fa("آزمایشی"));
  const std::pair<const char*, double> fields[] = {
      {"Date", 201},       {"ARoshd", 20},      {"BRoshd", 30},    {"CRoshd", 40},  {"DRoshd", 20},
      {"FirstZarib", 0.3}, {"MidleZarib", 1.1}, {"EndZarib", 0.4}, {"Height", 80},  {"FRishe", 20},
      {"SRishe", 100},     {"TShori", 2},       {"HShori", 1},     {"AmalKard", 0}, {"Takhlieh", 50}};
  // Each pair assigns one named field of the new record before Post commits it.
  for (const auto& [name, value] : fields)
    dm.tbPlant.FieldByName(name) = Variant(value);
  dm.tbPlant.Post();

  Open(false);
  FixedSchedule();
  ChooseCrop("آزمایشی");
  std::size_t messagesWhenShown = 99;
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    messagesWhenShown = messages.persian.size();
    EXPECT_NE(r->stAmalKard->Caption(), "****");
  }));
  EXPECT_EQ(messagesWhenShown, 1u) << "the warning comes before the result window";
}

// Each refused value: its message names the field, the focus goes there and
// nothing is computed.
TEST_F(IrrigationTest, ValuesThatWouldDivideByZeroOrMisplaceTheSiteAreRefusedBeforeComputing) {
  // Exactly one of `edit` and `soilEdit` is set per case. The edit lives either on the window
  // itself or on its soil panel.
  struct Case {
    bool net;
    int page;
    QLineEdit* TfmIrrigation::*edit;
    QLineEdit* TSoilPanel::*soilEdit;
    const char* text;
  };
  // Goal 0 and 101 lie outside 1–100. Minutes 61, degrees 91 and month 13 are out of range.
  // Existing efficiency 0 and leaching 100 are the values the name calls division by zero.
  const Case cases[] = {
      {true, 1, &TfmIrrigation::edtMojod, nullptr, "0"},  {true, 1, &TfmIrrigation::edtGoal, nullptr, "0"},
      {true, 1, &TfmIrrigation::edtGoal, nullptr, "101"}, {true, 5, &TfmIrrigation::edtMArz, nullptr, "61"},
      {true, 5, &TfmIrrigation::edtDArz, nullptr, "91"},  {false, 3, nullptr, &TSoilPanel::edtAbshoe, "100"},
      {true, 4, &TfmIrrigation::edtMoon, nullptr, "13"},
  };
  for (const Case& c : cases) {
    // The pointer-to-member is resolved against the live window or its soil panel.
    QLineEdit* edit = c.edit ? fm->*c.edit : fm->Soil->*c.soilEdit;
    SCOPED_TRACE(edit->objectName().toStdString() + " " + c.text);
    Open(c.net);
    // Messages are cleared after Open, so only the refusal itself is counted.
    messages.Clear();
    RetypeOn(c.page, edit, c.text);
    EXPECT_FALSE(PressOk());
    ASSERT_EQ(messages.persian.size(), 1u);
    EXPECT_TRUE(edit->hasFocus());
    // Closing resets the window for the next case's Open. The refused value stays in the edit, but
    // the next case may be in the other mode.
    fm->close();
  }
  // Leaching of 100 % is no concern in net mode, where it plays no part.
  Open(true);
  messages.Clear();
  fm->Soil->edtAbshoe->setText(QStringLiteral("100"));
  EXPECT_TRUE(PressOk());
  EXPECT_TRUE(messages.persian.empty());
}

// A refused value brings its page forward from the OK page; the red label
// goes with it, on the inner option pages too.
TEST_F(IrrigationTest, ARefusalBringsItsPageForwardWithItsRedLabel) {
  // `inner` is set only for edits on the option pages inside the method page. `text` may be empty,
  // in which case the edit is left blank.
  struct Case {
    bool net;
    int page;
    const char* inner;  // the option page of the edit, left for the method page
    const char* edit;
    const char* text;
  };
  const Case cases[] = {
      {true, 1, nullptr, "edtMojod", "0"},
      {true, 5, nullptr, "edtMArz", "61"},
      {true, 4, nullptr, "edtMoon", "13"},
      {false, 3, nullptr, "edtAbshoe", "100"},
      {false, 3, "StaticText13", "edtFixedTime", ""},
      {false, 3, "StaticText12", "edtFixedValueOmgh", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " \"" + c.text + "\"");
    Open(c.net);
    // Planning needs the fixed schedule filled. Otherwise the empty interval would be refused
    // first and hide the case under test.
    if (!c.net) FixedSchedule();
    Click(fm->PageControl1->LabelOfPage(c.page));
    if (c.inner) Click(fm, c.inner);
    auto* edit = Find<QLineEdit>(fm, c.edit);
    const QString before = edit->text();  // the window keeps it for the next case
    Retype(edit, QString::fromLatin1(c.text));
    // For the empty case a Backspace is also sent, so the edit has seen a key press as well as the
    // retype.
    if (!*c.text) PressKey(edit, Qt::Key_Backspace);
    ASSERT_EQ(edit->text(), QString::fromLatin1(c.text));
    // StaticText11 moves away from the inner option page. The refusal then has to bring that inner
    // page back, which the visibility check below confirms.
    if (c.inner) Click(fm, "StaticText11");
    messages.Clear();
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(messages.persian.size(), 1u);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(fm->PageControl1->Pages()->currentIndex(), c.page);
    ExpectRedLabelOnShownPage(fm);
    if (c.inner) {
      EXPECT_TRUE(edit->isVisible());
      ExpectRedLabelOnShownPage(fm, "PageControl2");
    }
    // The previous text is restored so later cases are not refused on this value.
    edit->setText(before);
    fm->close();
  }
}

// No leaching keeps in the root zone all the salt the water brings: with
// salty water no crop stands it, so the planner is asked for leaching at its
// edit; salt-free water leaves no salt whatever the leaching.
TEST_F(IrrigationTest, NoLeachingAsksForLeachingWithSaltyWaterAndComputesWithSaltFreeWater) {
  // Salty water with leaching 0 is refused with the salinity limit message. The 0 stays in the
  // edit, focus goes to it, page 3 comes forward with its red label. Then water quality 0 is
  // computed twice, with leaching 0 and 30, and every period's EtcAct and the yield loss must be
  // identical.
  Open(false);
  FixedSchedule();
  ChooseCrop("گندم");
  RetypeOn(3, fm->Soil->edtAbshoe, "0");
  EXPECT_FALSE(PressOk());
  ASSERT_EQ(messages.persian.size(), 1u);
  EXPECT_EQ(messages.Last(), SalinityLimitMessage());
  EXPECT_TRUE(fm->Soil->edtAbshoe->hasFocus());
  EXPECT_EQ(fm->Soil->edtAbshoe->text(), QStringLiteral("0"));
  EXPECT_EQ(fm->PageControl1->Pages()->currentIndex(), 3);
  ExpectRedLabelOnShownPage(fm);

  messages.Clear();
  RetypeOn(3, fm->Soil->edtKeyfiat, "0");
  std::vector<double> unleached;
  double unleachedLoss = -1;
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    // Actual ET is recorded per period table so the second run can be compared entry by entry.
    for (const TIrrTable& t : r->ResultTables)
      unleached.push_back(t.EtcAct);
    unleachedLoss = r->ResultYieldLoss;
  }));
  EXPECT_TRUE(messages.persian.empty());
  ASSERT_FALSE(unleached.empty());
  RetypeOn(3, fm->Soil->edtAbshoe, "30");
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    ASSERT_EQ(r->ResultTables.size(), unleached.size());
    for (std::size_t i = 0; i < unleached.size(); ++i)
      EXPECT_EQ(r->ResultTables[i].EtcAct, unleached[i]) << "period " << i;
    EXPECT_EQ(r->ResultYieldLoss, unleachedLoss);
  }));
}

// The ET methods and the period radio buttons form separate groups. Choosing Hargreaves leaves
// RadioButton5 checked, and RadioButton4 replaces RadioButton5 without touching the method.
TEST_F(IrrigationTest, TheMethodAndThePeriodAreChosenApart) {
  Open(true);
  Click(fm->PageControl1->LabelOfPage(0));
  Click(fm, "RadioButton5");
  EXPECT_TRUE(fm->EtMethods->rbtnPenman->isChecked());
  Click(fm, "rbtnHargerivs");
  EXPECT_TRUE(fm->Periods->RadioButton5->isChecked());
  EXPECT_FALSE(fm->EtMethods->rbtnPenman->isChecked());
  Click(fm, "RadioButton4");
  EXPECT_TRUE(fm->EtMethods->rbtnHargerivs->isChecked());
  EXPECT_FALSE(fm->Periods->RadioButton5->isChecked());
}

// Planning reads the timing edits; one left empty is named and shown.
TEST_F(IrrigationTest, AnEmptyIntervalIsNamedAndItsEditTakesTheFocus) {
  // Planning without a schedule stops at edtFixedTime. The message names that edit, and its option
  // page is shown with the edit focused.
  Open(false);
  EXPECT_FALSE(PressOk());
  ASSERT_EQ(messages.persian.size(), 1u);
  EXPECT_EQ(messages.persian[0], WaterInputMessage("edtFixedTime"));
  EXPECT_TRUE(fm->IrrOptions->edtFixedTime->isVisible());
  EXPECT_TRUE(fm->IrrOptions->edtFixedTime->hasFocus());
}

// Deleting the only station empties lbxMoaref and resets the height to 0. OK is then refused with
// one message.
TEST_F(IrrigationTest, AnEmptyStationListIsRefused) {
  Open(true);
  PickItem(fm->lbxMoaref, 0);
  Click(fm, "spdbtnDelStation");
  EXPECT_EQ(fm->lbxMoaref->ItemCount(), 0);
  EXPECT_EQ(fm->edtHeight->text(), QStringLiteral("0"));
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(messages.persian.size(), 1u);
}

// Three rows are added after picking interval option 2, which creates edtTime1 to edtTime3. Escape
// hides the window and destroys those rows. On the next showing TimeRowCount is 0 and both add
// buttons are back at their starting y positions.
TEST_F(IrrigationTest, EscapeFreesTheAddedRowsAndTheNextShowingStartsAfresh) {
  Open(false);
  Click(fm->PageControl1->LabelOfPage(3));
  Click(fm, "StaticText13");
  PickItem(fm->IrrOptions->cmbIrrTime, 2);
  for (int i = 0; i < 3; ++i)
    Click(fm, "spdbtnAddTimeOption");
  ASSERT_NE(fm->findChild<QLineEdit*>(QStringLiteral("edtTime3")), nullptr);
  PressKey(fm, "edtTime3", Qt::Key_Escape);
  EXPECT_FALSE(fm->isVisible());
  EXPECT_EQ(fm->findChild<QLineEdit*>(QStringLiteral("edtTime1")), nullptr);
  Open(false);
  EXPECT_EQ(fm->IrrOptions->TimeRowCount, 0);
  EXPECT_EQ(fm->IrrOptions->spdbtnAddTimeOption->y(), 67);
  EXPECT_EQ(fm->IrrOptions->spdbtnAddIrrValue->y(), 64);
}

// Computed on one plain, closed, then computed on another: the result window
// and its report list the second plain's stations, each once.
TEST_F(IrrigationTest, ASecondComputationListsOnlyItsOwnStationsOnce) {
  Open(true);
  ChoosePlain("تهران", "شهریار");
  ASSERT_TRUE(PressOk());
  ChoosePlain("تهران", "ورامین");
  std::vector<std::string> listed;
  ASSERT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    listed = ItemsOf(r->lbxMoaref);
    // The print preview opens modally and is closed unprinted. Only the labels filled for it are
    // checked.
    AnswerModal([](QWidget* preview) { preview->close(); }, [&] { Click(r, "btnPrint"); });
  }));
  EXPECT_EQ(listed, std::vector{Fa("مهرآباد")});
  EXPECT_EQ(fmIrrPrint->LabelCaption("lblIrrSt1"), TFontConverterDosToWindows().Convert(Fa("مهرآباد")));
  EXPECT_EQ(fmIrrPrint->LabelCaption("lblIrrSt2"), "--------");
}

// The rain rule chosen before closing stays checked on reopening. Only its own panel is shown.
TEST_F(IrrigationTest, AReopenedWindowShowsTheCheckedRainRulesPanel) {
  Open(true);
  Click(fm->PageControl1->LabelOfPage(2));
  Click(fm, "rbtnExp");
  fm->close();
  Open(true);
  EXPECT_TRUE(fm->Rain->rbtnExp->isChecked());
  EXPECT_FALSE(fm->Rain->pnlExp->isHidden());
  EXPECT_TRUE(fm->Rain->pnlPercentOfPRC->isHidden());
}

// Moving tbPlant to its first record must not change the crop computed. `size() - 1` is the day
// count (index 0 is not a day), here 10 + 30 + 260 + 25 = 325.
TEST_F(IrrigationTest, TheCropComputedIsTheOneShownWhereverTheCropTableStands) {
  Open(true);
  ChooseCrop("یونجه");
  // Another window moves the crop table.
  folder.Module().tbPlant.First();
  EXPECT_TRUE(PressOk([](TfmIrrigationResult* r) {
    EXPECT_EQ(r->stPlant->Caption(), Fa("یونجه"));
    EXPECT_EQ(static_cast<int>(r->ResultIrrigation.size()) - 1, 10 + 30 + 260 + 25);
  }));
}

// The cases pin the efficiency and rounding: 112.5 rounds to 112 and 113.5 to 114. In the first
// case 100.4 − 10.2 = 90.2. Since 90.2 / 0.8 = 112.75 gives 113, goal 80 with leaching 5 yields
// efficiency 0.8. Existing 60 gives 90.2 / 0.6 ≈ 150.3, so 150. With leaching 10 the efficiency is
// capped at 0.9, so 90 / 0.9 = 100. Rain above the need leaves 0.
TEST(IrrigationResultRows, RoundingHalvesToEvenWithTheEfficienciesCappedByLeaching) {
  struct Case {
    int goal, existing;
    double leaching, etcAct, rainEff;
    const char *c0, *c1, *c2, *c3, *c4, *c5;
  };
  const Case cases[] = {
      {80, 60, 5, 100.4, 10.2, "1130", "113", "1500", "150", "10", "100"},
      {100, 100, 0, 112.5, 0, "1120", "112", "1120", "112", "0", "112"},
      {100, 100, 0, 113.5, 0, "1140", "114", "1140", "114", "0", "114"},
      {100, 100, 10, 90, 0, "1000", "100", "1000", "100", "0", "90"},  // cap 0.90
      {70, 70, 0, 5, 20, "0", "0", "0", "0", "20", "5"},               // rain above the need
  };
  for (const Case& c : cases) {
    // The period is month 3, block 1, so cell 8 reads "1" and cell 9 names month 3.
    const TIrrMoonRoshd period{3, 1, "x"};
    const TResultRow row = IrrigationResultRow({120, c.etcAct, c.rainEff}, period, CappedEfficiency(c.goal, c.leaching),
                                               CappedEfficiency(c.existing, c.leaching), false);
    EXPECT_EQ(row.Cells[0], c.c0) << c.etcAct;
    EXPECT_EQ(row.Cells[1], c.c1) << c.etcAct;
    EXPECT_EQ(row.Cells[2], c.c2) << c.etcAct;
    EXPECT_EQ(row.Cells[3], c.c3) << c.etcAct;
    EXPECT_EQ(row.Cells[4], c.c4) << c.etcAct;
    EXPECT_EQ(row.Cells[5], c.c5) << c.etcAct;
    EXPECT_EQ(row.Cells[6], "120");
    EXPECT_EQ(row.Cells[8], "1");
    EXPECT_EQ(row.Cells[9], PersianMonthNames[3]);
    // Volume is ten times column 3, and column 0 is likewise ten times column 1.
    EXPECT_DOUBLE_EQ(row.Volume, 10 * std::stoi(c.c3));
  }
  EXPECT_DOUBLE_EQ(CappedEfficiency(100, 10), 0.9);
  EXPECT_DOUBLE_EQ(CappedEfficiency(100, 0), 1.0);
  // Goal 0 or leaching 100 make the efficiency zero, and both throw EDivisionByZero. With the net
  // flag set, column 5 is "****" whatever the numbers.
  EXPECT_THROW(CappedEfficiency(0, 0), EDivisionByZero);
  EXPECT_THROW(CappedEfficiency(80, 100), EDivisionByZero);
  EXPECT_EQ(IrrigationResultRow({1, 2, 0}, {1, 1, ""}, 1, 1, true).Cells[5], "****");
}

// Each chart button opens fmChart modally, and it is left through btnReturn. The Kc chart's 4
// series, the moisture chart's 5 and the schedule chart's 1 must each hold one point per day. The
// bottom axis ends 10 days past the season.
TEST_F(IrrigationTest, TheThreeChartsTakeTheSeasonDayByDay) {
  Open(false);
  FixedSchedule();
  ChooseCrop("گندم");
  EXPECT_TRUE(PressOk([](TfmIrrigationResult* r) {
    const int days = static_cast<int>(r->ResultIrrigation.size()) - 1;
    double largest = 0;
    for (double d : r->ResultIrrigation)
      largest = std::max(largest, d);
    struct Case {
      const char* button;
      TChart* chart;
      int series;
    };
    for (const Case& c : {Case{"btnKC", fmChart->KcChart, 4}, Case{"btnMoist", fmChart->DrChart, 5},
                          Case{"btnScheduling", fmChart->IrrChart, 1}}) {
      AnswerModal([](QWidget* w) { Click(w, "btnReturn"); }, [&] { Click(r, c.button); });
      EXPECT_EQ(fmChart->CurrentChart, c.chart) << c.button;
      for (int s = 0; s < c.series; ++s)
        EXPECT_EQ(c.chart->Series(s)->Count(), days) << c.button << s;
      EXPECT_EQ(c.chart->BottomAxis.Maximum, days + 10) << c.button;
    }
    // The schedule chart's left axis tops out 10 above the largest rounded daily value, and the Kc
    // chart's right axis 100 above it.
    EXPECT_EQ(fmChart->IrrChart->LeftAxis.Maximum, RoundHalfEven(largest) + 10);
    EXPECT_EQ(fmChart->KcChart->RightAxis.Maximum, RoundHalfEven(largest) + 100);
  }));
}

// pdftotext runs in layout mode, writing to standard output, and is given up to 30 seconds. Digits
// U+0660–U+0669 are mapped to ASCII, for example U+0663 to '3', so plain numbers can be searched.
QString PdfLayoutText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  process.waitForFinished(30000);
  QString text = QString::fromUtf8(process.readAllStandardOutput());
  // The report fonts draw digits as Persian digits.
  for (QChar& c : text)
    if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) c = QChar('0' + (c.unicode() - 0x0660));
  return text;
}

TEST_F(IrrigationTest, TheNetModeReportHidesSalinityAndPrintsItsTotals) {
  Open(true);
  ChoosePlain("تهران", "شهریار");
  ChooseCrop("گندم");
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    r->FillIrrigationReport();
    TfmIrrPrint& p = *fmIrrPrint;
    EXPECT_EQ(p.LabelCaption("lblIrrKeyfiat"), "####");
    EXPECT_EQ(p.LabelCaption("lblIrrAbshoe"), "####");
    EXPECT_EQ(p.LabelCaption("lblSumAct"), "####");
    EXPECT_EQ(p.LabelCaption("lblIrrCaption"), Heading(true));
    EXPECT_EQ(p.LabelCaption("lblIrrSt3"), "--------");
    EXPECT_EQ(p.LabelCaption("lblIrrSt4"), "--------");
    EXPECT_NE(p.LabelCaption("lblIrrSt2"), "--------");
    long g1 = 0, m2 = 0;
    for (int row = 0; row < r->stgResult->RowCount(); ++row) {
      g1 += std::stol(r->stgResult->Cell(0, row));
      m2 += std::stol(r->stgResult->Cell(3, row));
    }
    EXPECT_EQ(p.LabelCaption("lblSumG1"), std::to_string(g1));
    EXPECT_EQ(p.LabelCaption("lblSumM2"), std::to_string(m2));
    EXPECT_EQ(r->stNiazAbiDarSal->Caption(), std::to_string(10 * m2)) << "ten times the sum of column 3";
    TTable& t = PrintDataModule->tbResult;
    EXPECT_EQ(t.RecordCount(), r->stgResult->RowCount());
    t.First();
    EXPECT_EQ(t.FieldByName("Act").AsString(), "####");

    // The first page is one box, closed at the bottom.
    const std::vector<TReportPage> pages = p.cmpqrIrrStandard->Layout();
    ASSERT_FALSE(pages.empty());
    int frames = 0;
    for (const TPlacedItem& item : pages[0].Items)
      if (item.BandFrame) {
        ++frames;
        const TQRFrame& f = item.BandFrame->Frame;
        EXPECT_TRUE(f.DrawTop && f.DrawBottom && f.DrawLeft && f.DrawRight)
            << item.BandFrame->objectName().toStdString();
      }
    EXPECT_GE(frames, 1);

    const QString pdf = QString::fromStdString(folder.Path()) + QStringLiteral("/irrigation.pdf");
    ASSERT_TRUE(p.cmpqrIrrStandard->SaveAsPdf(pdf));
    const QString text = PdfLayoutText(pdf);
    // Setting SHOW_PDF copies the generated PDF to that path for inspection.
    if (getenv("SHOW_PDF")) QFile::copy(pdf, QString::fromLatin1(getenv("SHOW_PDF")));
    EXPECT_TRUE(text.contains(QStringLiteral("RUDAK")));
    // Exactly two placeholders are expected on paper. The G1 total must appear as a whole word.
    EXPECT_EQ(text.count(QStringLiteral("--------")), 2) << "two stations: lines 3 and 4 empty";
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(g1)))) << g1;
  }));
}

// Where a heading stands across page `page`: the middle of its words, each
// taken nearest to its last word, since headings share words. None when
// its last word is not on the page.
std::optional<double> HeadingMiddle(const char* heading, const std::vector<TPdfWord>& words, int page) {
  // PDF words come out reversed, so each is reversed before comparing. The first match of the
  // heading's last word on the page anchors the search. For each heading word, the match nearest
  // that anchor is merged into the box, and the box's centre x is returned.
  const QStringList parts = QString::fromUtf8(heading).split(QLatin1Char(' '));
  // The report draws its glyphs as they stand, right to left.
  auto is = [&](const TPdfWord& w, const QString& part) {
    QString read = w.Text;
    std::reverse(read.begin(), read.end());
    return w.Page == page && read == part;
  };
  const auto last = std::find_if(words.begin(), words.end(), [&](const TPdfWord& w) { return is(w, parts.back()); });
  if (last == words.end()) return std::nullopt;
  QRectF box = last->Box;
  for (const QString& part : parts) {
    const TPdfWord* nearest = nullptr;
    for (const TPdfWord& w : words)
      if (is(w, part) && (!nearest || QLineF(w.Box.center(), last->Box.center()).length() <
                                          QLineF(nearest->Box.center(), last->Box.center()).length()))
        nearest = &w;
    if (nearest) box |= nearest->Box;
  }
  return box.center().x();
}

// The numbers printed under the heading `heading` as it reads on the page
// `firstPage`, from there to the foot of the last page: those centred where
// the heading is, as a centred column stands under its centred heading.
std::vector<std::string> NumbersUnder(const char* heading, const std::vector<TPdfWord>& words, int firstPage) {
  // A missing heading returns a one-element vector naming it, so the caller's equality check fails
  // with a readable value.
  const std::optional<double> middle = HeadingMiddle(heading, words, firstPage);
  if (!middle) return {std::string("no heading ") + heading};
  std::vector<TPdfWord> under;
  for (const TPdfWord& w : words) {
    // QChar::isDigit also accepts the Persian-script digits the report prints.
    const bool number =
        !w.Text.isEmpty() && std::all_of(w.Text.begin(), w.Text.end(), [](QChar c) { return c.isDigit(); });
    // Only digit words from `firstPage` on whose centre lies within 5 units of the heading's
    // centre count as that column.
    if (number && w.Page >= firstPage && std::abs(w.Box.center().x() - *middle) < 5) under.push_back(w);
  }
  // Order is by page, then top to bottom. The stable sort keeps words at the same height in their
  // found order.
  std::stable_sort(under.begin(), under.end(), [](const TPdfWord& a, const TPdfWord& b) {
    return a.Page != b.Page ? a.Page < b.Page : a.Box.top() < b.Box.top();
  });
  std::vector<std::string> numbers;
  for (const TPdfWord& w : under)
    numbers.push_back(w.Text.toStdString());
  return numbers;
}

// In planning mode the report reached by the print button carries the
// balance's own actual and potential ET, period by period, and adds them up;
// salty water keeps the two columns apart, so one cannot stand for the other.
TEST_F(IrrigationTest, ThePlanningReportCarriesTheComputedEtOfEveryPeriodAndTheirTotals) {
  // Water quality 3 makes the water salty, so actual and potential ET must differ in some period.
  // The preview from btnPrint is written to a temporary PDF.
  Open(false);
  ChoosePlain("تهران", "شهریار");
  FixedSchedule();
  RetypeOn(3, fm->Soil->edtKeyfiat, "3");
  ChooseCrop("گندم");
  EXPECT_TRUE(PressOk([&](TfmIrrigationResult* r) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("planning.pdf"));
    AnswerModal([&](QWidget* preview) { PrintPreviewToPdf(preview, pdf); }, [&] { Click(r, "btnPrint"); });

    TTable& t = PrintDataModule->tbResult;
    ASSERT_EQ(t.RecordCount(), r->ResultPeriodCount);
    long act = 0, pot = 0;
    int stressed = 0;
    std::vector<std::string> acts, pots;  // as printed
    t.First();
    // ResultTables is indexed from 1 for periods, while tbResult is walked from its first record
    // in step.
    for (int i = 1; i <= r->ResultPeriodCount; ++i, t.Next()) {
      const TIrrTable& period = r->ResultTables.at(static_cast<std::size_t>(i));
      // Each value is rounded half to even and then to a long, as the report prints it.
      const long a = std::lround(RoundHalfEven(period.EtcAct)), p = std::lround(RoundHalfEven(period.EtcPot));
      EXPECT_EQ(t.FieldByName("Act").AsString(), FloatToPersianText(double(a))) << "period " << i;
      EXPECT_EQ(t.FieldByName("Pot").AsString(), FloatToPersianText(double(p))) << "period " << i;
      act += a;
      pot += p;
      stressed += a < p;
      acts.push_back(PersianDigits(std::to_string(a)).toStdString());
      pots.push_back(PersianDigits(std::to_string(p)).toStdString());
    }
    ASSERT_GT(stressed, 0) << "the salty water must reduce the actual ET";
    TfmIrrPrint& print = *fmIrrPrint;
    EXPECT_EQ(print.LabelCaption("lblSumAct"), std::to_string(act));
    EXPECT_EQ(print.LabelCaption("lblSumPot"), std::to_string(pot));
    const QString text = PdfLayoutText(pdf);
    if (getenv("SHOW_PDF")) QFile::copy(pdf, QString::fromLatin1(getenv("SHOW_PDF")));
    for (long total : {act, pot})
      EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(total)))) << total;

    // On paper each period's potential and actual ET stand under their own
    // heading, in period order, and each column's sum at its foot.
    acts.push_back(PersianDigits(std::to_string(act)).toStdString());
    pots.push_back(PersianDigits(std::to_string(pot)).toStdString());
    const std::vector<TPdfWord> words = PdfWords(pdf);
    // The table starts on the page after the global section's pages.
    const int firstTablePage = static_cast<int>(print.qrIrrGlobal->Layout().size()) + 1;
    // The expected columns are the per-period values followed by their sum, in Persian digits as
    // they appear among the PDF words.
    EXPECT_EQ(NumbersUnder("تعرق پتانسیل", words, firstTablePage), pots) << "potential ET";
    EXPECT_EQ(NumbersUnder("تعرق واقعی", words, firstTablePage), acts) << "actual ET";
  }));
}

}  // namespace

// All tests run through RunWindowTests, which takes the command line.
int main(int argc, char** argv) { return RunWindowTests(argc, argv); }
