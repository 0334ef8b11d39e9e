// The shared input pages, driven through their controls as a person does.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "falakin/frame/ShowMsg.h"
#include "falakin/planning/ComputationGuard.h"
#include "falakin/planning/InputPages.h"
#include "falakin/planning/IrrigationOptionPages.h"
#include "falakin/planning/PageRow.h"
#include "falakin/planning/RainPage.h"
#include "falakin/planning/ReadBalanceOptions.h"
#include "falakin/planning/SoilPanel.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/Plist.h"
#include "platform/bde/DbErrors.h"
#include "platform/report/PersianFonts.h"

namespace {

// Finds a descendant by objectName and throws when it is absent, so a missing control fails the
// test with its name rather than crashing on null.
template <class T>
T* Named(QWidget* root, const QString& name) {
  T* w = root->findChild<T*>(name);
  if (!w) throw std::runtime_error("no control " + name.toStdString());
  return w;
}

// Checks a radio button from the keyboard, as a person tabbing to it does.
void Check(QRadioButton* radio) {
  // Space on the focused radio button checks it through the same key handling a user triggers.
  radio->setFocus();
  QTest::keyClick(radio, Qt::Key_Space);
}

// Picks item `index` of a closed combo box with the keyboard.
void Pick(QComboBox* combo, int index) {
  // Home first puts the combo on item 0, then each Down moves one item, whatever the combo showed
  // before.
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Home);
  for (int i = 0; i < index; ++i)
    QTest::keyClick(combo, Qt::Key_Down);
}

class InputPagesTest : public ::testing::Test {
 protected:
  // Every test gets a dialog holding the rain page, the soil panel and the irrigation option pages
  // at fixed places inside one page widget. The dialog is shown and events are processed so
  // geometry and visibility are real.
  void SetUp() override {
    window.resize(520, 420);
    page = new QWidget(&window);
    page->setGeometry(0, 0, 520, 420);
    rain = new TRainPage(page, {4, 4});
    soil = new TSoilPanel(page, {4, 170});
    options = new TIrrigationOptionPages(page, QRect(4, 250, 500, 170));
    window.show();
    QCoreApplication::processEvents();
  }
  void ChooseListedDays() {
    // Turns to option page 1 and picks timing item 2, which shows TimePanel2.
    options->PageControl2->SetPage(1);
    Pick(options->cmbIrrTime, 2);
  }
  QDialog window;
  QWidget* page;
  TRainPage* rain;
  TSoilPanel* soil;
  TIrrigationOptionPages* options;
};

TEST_F(InputPagesTest, ThreePlusPressesAddNumberedRows27PixelsApartAndAReopeningRemovesThem) {
  ChooseListedDays();
  ASSERT_TRUE(options->TimePanel2->isVisible());
  auto* plus = Named<QToolButton>(&window, "spdbtnAddTimeOption");
  const int firstTop = plus->y();
  // The design row's plus button starts at y=67.
  EXPECT_EQ(firstTop, 67);
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(options->TimeRowCount, 3);
  for (int k = 1; k <= 3; ++k) {
    auto* edit = Named<QLineEdit>(&window, QStringLiteral("edtTime%1").arg(k));
    auto* number = Named<QLabel>(&window, QStringLiteral("stTime%1").arg(k));
    Named<QLabel>(&window, QStringLiteral("lblTime%1").arg(k));
    // Added row k is numbered k+1 because the design row edtTime0 is row 1; rows stand 27 px
    // apart, each edit 1 px above its number and at x=56.
    EXPECT_EQ(number->text(), QString::number(k + 1));
    EXPECT_EQ(number->y(), firstTop + 27 * (k - 1));
    EXPECT_EQ(edit->y(), firstTop + 27 * (k - 1) - 1);
    EXPECT_EQ(edit->x(), 56);
  }
  // After three rows the button has moved down 3×27 = 81 px, to y=148.
  EXPECT_EQ(plus->y(), firstTop + 81);
  // Focus goes to the newest row's edit.
  EXPECT_TRUE(Named<QLineEdit>(&window, "edtTime3")->hasFocus());

  // The person types the days of the rows; the balance receives them in
  // row order.
  QTest::keyClicks(Named<QLineEdit>(&window, "edtTime0"), "10");
  QTest::keyClicks(Named<QLineEdit>(&window, "edtTime2"), "30");
  TIrrigationOptions read = options->Options();
  EXPECT_EQ(read.TimingOption, 2);
  // The design row plus three added rows give four entries, with blank rows kept as empty strings;
  // TimingOption is the combo index 2.
  EXPECT_EQ(read.TimeRows, (std::vector<std::string>{"10", "", "30", ""}));

  // The next showing starts again from the design row.
  options->FreeRows();
  // FreeRows then Reset bring back the design layout: added controls destroyed, button back at 67,
  // hLabel at 93, one row read.
  options->Reset();
  EXPECT_EQ(options->TimeRowCount, 0);
  EXPECT_EQ(plus->y(), 67);
  EXPECT_EQ(Named<QWidget>(&window, "hLabel")->y(), 93);
  EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("edtTime1")), nullptr);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("stTime1")), nullptr);
  EXPECT_EQ(options->Options().TimeRows.size(), 1u);
}

TEST_F(InputPagesTest, DepthRowsAreNumberedOnTheirOwnAndPairWithTheDayRows) {
  ChooseListedDays();
  options->PageControl2->SetPage(0);
  Pick(options->cmbIrrValue, 1);
  ASSERT_TRUE(options->ValuePanel2->isVisible());
  auto* plus = Named<QToolButton>(&window, "spdbtnAddIrrValue");
  // The depth page's plus button starts at y=64.
  EXPECT_EQ(plus->y(), 64);
  QTest::mouseClick(plus, Qt::LeftButton);
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(options->DepthRowCount, 2);
  // Depth rows are counted apart from day rows, which stay at 0.
  EXPECT_EQ(options->TimeRowCount, 0);
  EXPECT_EQ(Named<QLineEdit>(&window, "edtValue2")->x(), 60);
  // edtValue2 is the second added row, numbered 3 after the design row; its edit sits at x=60.
  EXPECT_EQ(Named<QLabel>(&window, "stValue2")->text(), QStringLiteral("3"));
  QTest::keyClicks(Named<QLineEdit>(&window, "edtValue1"), "45");
  // The design row plus two added rows give three entries, and the "45" typed into edtValue1 lands
  // at index 1.
  EXPECT_EQ(options->Options().DepthRows, (std::vector<std::string>{"", "45", ""}));
}

// The x range of the dark ink in a label, in its parent's coordinates.
std::pair<int, int> InkSpan(QLabel* label) {
  // Scans the grabbed label for pixels with lightness below 128 and returns their leftmost and
  // rightmost x in the parent. With no dark pixel, left stays at width and right at -1, which the
  // caller catches as left ≥ right.
  const QImage image = label->grab().toImage();
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).lightness() < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {label->x() + left, label->x() + right};
}

TEST_F(InputPagesTest, EachGrowthStagesCaptionStandsCentredOverItsBox) {
  struct Case {
    int page;
    TPComboBox* TIrrigationOptionPages::*option;
    QFrame* TIrrigationOptionPages::*panel;
    const char* edit;
  } cases[] = {
      {1, &TIrrigationOptionPages::cmbIrrTime, &TIrrigationOptionPages::TimePanel1, "edtTimeRoshd"},
      {0, &TIrrigationOptionPages::cmbIrrValue, &TIrrigationOptionPages::ValuePanel1, "edtValueRoshd"},
  };
  // Each case turns to its page and picks item 1 of its combo, so that the growth-stage panel with
  // its four boxes shows.
  for (const Case& c : cases) {
    options->PageControl2->SetPage(c.page);
    Pick(options->*c.option, 1);
    QFrame* panel = options->*c.panel;
    ASSERT_TRUE(panel->isVisible()) << c.edit;
    for (int stage = 1; stage <= 4; ++stage) {
      SCOPED_TRACE(std::string(c.edit) + std::to_string(stage));
      auto* box = Named<QLineEdit>(panel, QString::fromLatin1(c.edit) + QString::number(stage));
      const int boxCentre = box->geometry().center().x();
      // The caption is the last non-empty label that lies wholly above the box and spans the box's
      // horizontal centre.
      QLabel* caption = nullptr;
      for (QLabel* l : panel->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->geometry().bottom() < box->y() && l->x() <= boxCentre &&
            boxCentre <= l->geometry().right())
          caption = l;
      ASSERT_NE(caption, nullptr) << "no caption over the box";
      const auto [left, right] = InkSpan(caption);
      ASSERT_LT(left, right) << "the caption shows no text";
      // The centre of the caption's ink must fall within 3 px of the box's centre.
      EXPECT_NEAR((left + right) / 2.0, boxCentre, 3) << "caption ink " << left << ".." << right;
    }
  }
}

TEST_F(InputPagesTest, ChangingTheTimingResetsTheDepthOptionToTheFixedDepth) {
  struct Case {
    int timing;
    QWidget* TIrrigationOptionPages::*timePanel;
    QWidget* TIrrigationOptionPages::*depthPanel;
  };
  ChooseListedDays();
  options->PageControl2->SetPage(0);
  Pick(options->cmbIrrValue, 1);
  EXPECT_TRUE(options->ValuePanel2->isVisible());
  // After any change of timing, the depth combo returns to item 0 with 2 items and ValuePanel0.
  // The time panel shown is TimePanel<timing>, and every other depth panel is hidden.
  for (int timing : {3, 0, 1, 2}) {
    options->PageControl2->SetPage(1);
    Pick(options->cmbIrrTime, timing);
    EXPECT_EQ(options->cmbIrrValue->ItemIndex(), 0) << timing;
    EXPECT_EQ(options->cmbIrrValue->ItemCount(), 2) << timing;
    EXPECT_EQ(options->CurrentDepthPanel, options->ValuePanel0) << timing;
    EXPECT_EQ(options->CurrentTimePanel->objectName(), QStringLiteral("TimePanel%1").arg(timing));
    for (QWidget* p : {static_cast<QWidget*>(options->ValuePanel1), static_cast<QWidget*>(options->ValuePanel2),
                       static_cast<QWidget*>(options->ValuePanel3)})
      EXPECT_FALSE(p->isVisibleTo(page)) << timing;
    // The second depth item belongs to the timing.
    options->PageControl2->SetPage(0);
    Pick(options->cmbIrrValue, 1);
    // Depth item 1 maps timing 2 to ValuePanel2, timing 3 to ValuePanel3, and timings 0 and 1 to
    // ValuePanel1.
    QWidget* expected = timing == 2   ? static_cast<QWidget*>(options->ValuePanel2)
                        : timing == 3 ? static_cast<QWidget*>(options->ValuePanel3)
                                      : static_cast<QWidget*>(options->ValuePanel1);
    EXPECT_EQ(options->CurrentDepthPanel, expected) << timing;
  }
}

TEST_F(InputPagesTest, RealEditsTurnADecimalKeyIntoThePersianSignAndIntegerEditsDropIt) {
  struct Case {
    const char* edit;
    const char* before;
    const char* typed;
    const char* after;
  };
  // Real edits turn "." into "/" and prefix "0" when nothing is before it, keep leading spaces,
  // and accept "/" typed directly. edtZRotobat drops letters and the minus sign ("x.3-" → "0/3");
  // the integer edit edtAbshoe drops the decimal key too ("1.5-a" → "15").
  const Case cases[] = {
      {"edtKeyfiat", "", ".", "0/"},     {"edtKeyfiat", "  ", "5", "  5"},   {"edtKeyfiat", "1", ".5", "1/5"},
      {"edtKeyfiat", "", "/25", "0/25"}, {"edtZRotobat", "", "x.3-", "0/3"}, {"edtAbshoe", "", "1.5-a", "15"},
      {"edtPercent", "", ".8", "0/8"},
  };
  for (const Case& c : cases) {
    auto* edit = Named<QLineEdit>(&window, c.edit);
    // Checking this rule shows the panel holding edtPercent before keys are sent.
    rain->rbtnPercentOfPRC->setChecked(true);
    edit->setText(QString::fromLatin1(c.before));
    edit->setFocus();
    // Moving the cursor to the end makes the typed keys append after the preset text.
    edit->end(false);
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.edit << " " << c.typed;
  }
}

TEST_F(InputPagesTest, TheRainPanelShownIsAlwaysTheCheckedRules) {
  const std::pair<const char*, const char*> rules[] = {{"rbtnFaoo", "pnlFaoo"},
                                                       {"rbtnExp", "pnlExp"},
                                                       {"rbtnUsbr", "pnlUsbr"},
                                                       {"rbtnBiBaran", "pnlBiBaran"},
                                                       {"rbtnPercentOfPRC", "pnlPercentOfPRC"}};
  for (const auto& [button, panel] : rules) {
    // Checking each rule must show exactly its own panel and hide the other four.
    Check(Named<QRadioButton>(&window, button));
    for (const auto& [b, p] : rules)
      EXPECT_EQ(Named<QWidget>(&window, p)->isVisible(), p == panel) << button << " " << p;
  }
  // Reopened with another rule's panel left on screen: the checked rule's
  // panel is the one shown.
  Check(rain->rbtnExp);
  rain->pnlExp->hide();
  rain->pnlPercentOfPRC->show();
  // After panels were toggled by hand, ShowCheckedRulePanel must show the checked rule's panel,
  // hide the others and record it as current.
  rain->ShowCheckedRulePanel();
  EXPECT_TRUE(rain->pnlExp->isVisible());
  EXPECT_FALSE(rain->pnlPercentOfPRC->isVisible());
  EXPECT_EQ(rain->CurrentRainPanel, rain->pnlExp);
  EXPECT_EQ(rain->Options().Rule, TRainRule::Exp);
}

TEST_F(InputPagesTest, Edit6FollowsEdit3AndCannotBeTyped) {
  Check(rain->rbtnExp);
  // Typing into Edit3 is copied into Edit6, which ignores keys of its own; Options reads the third
  // entry as "70".
  QTest::keyClicks(rain->Edit3, "70");
  EXPECT_EQ(rain->Edit6->text(), QStringLiteral("70"));
  EXPECT_TRUE(rain->Edit6->isReadOnly());
  rain->Edit6->setFocus();
  QTest::keyClicks(rain->Edit6, "9");
  EXPECT_EQ(rain->Edit6->text(), QStringLiteral("70"));
  EXPECT_EQ(rain->Options().Edits[2], "70");
}

TEST_F(InputPagesTest, NetModeLocksTheTimingAndDepthPages) {
  // While locked, clicks on the timing and depth captions leave the irrigation-type page current;
  // once unlocked, a click on StaticText13 turns to the timing page.
  options->SetLocked(true);
  EXPECT_EQ(options->PageControl2->Pages()->currentWidget(), options->tbstAbiariType);
  QTest::mouseClick(options->StaticText12, Qt::LeftButton);
  QTest::mouseClick(options->StaticText13, Qt::LeftButton);
  EXPECT_EQ(options->PageControl2->Pages()->currentWidget(), options->tbstAbiariType);
  options->SetLocked(false);
  QTest::mouseClick(options->StaticText13, Qt::LeftButton);
  EXPECT_EQ(options->PageControl2->Pages()->currentWidget(), options->tbstAbiariTime);
}

TEST_F(InputPagesTest, TheBalanceOptionsAreTheTextsAsTyped) {
  // Options keep the texts as typed, except that the Persian digits "۱۰" read back as "10".
  // Salinity "0/5" and rain percent "0/75" are the controls' initial texts, and rbtnKerti reads as
  // MethodBasin.
  soil->edtKhRotobat->setText(QStringLiteral("0/12"));
  soil->edtAbshoe->setText(QString::fromUtf8("۱۰"));
  Check(options->rbtnKerti);
  const TBalanceOptions o = ReadBalanceOptions(0, *soil, *rain, options);
  EXPECT_EQ(o.NetMode, 0);
  EXPECT_EQ(o.InitialWaterContent, "0/12");
  EXPECT_EQ(o.LeachingPercent, "10");
  EXPECT_EQ(o.WaterSalinity, "0/5");
  EXPECT_EQ(o.IrrigationMethod, MethodBasin);
  EXPECT_EQ(o.Rain.Percent, "0/75");
}

TEST(PageRow, EveryCaptionFitsInsideItsLabelAndShortOnesKeepTheFullSize) {
  QDialog window;
  // Each tab entry gives its sheet name, caption name, index and caption text.
  auto* row = new TPageRow(&window, "PageControl1", QRect(8, 72, 524, 360),
                           {{"TabSheet1", "StaticText5", 5, "مشخصات منطقه"},
                            {"TabSheet2", "StaticText6", 4, "گیاهان"},
                            {"TabSheet3", "StaticText8", 3, "خاک و آبیاری"},
                            {"TabSheet4", "StaticText7", 2, "باران مؤثر"},
                            {"TabSheet5", "StaticText9", 1, "راندمان"},
                            {"TabSheet6", "StaticText10", 0, "محاسبه"}});
  window.show();
  QCoreApplication::processEvents();
  int fullSize = 0;
  for (int i = 0; i < 6; ++i) {
    TPageLabel* label = row->Label(i);
    SCOPED_TRACE(label->objectName().toStdString());
    // Each caption's text advance must fit its label's contents width. The largest font among all
    // captions is 14 px, and the short "گیاهان" caption keeps that full size.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    fullSize = std::max(fullSize, label->font().pixelSize());
  }
  EXPECT_EQ(fullSize, 14);
  EXPECT_EQ(Named<TPageLabel>(&window, "StaticText6")->font().pixelSize(), 14);
}

TEST(ComputationGuard, EachFailureGivesItsMessageAndTheCursorComesBack) {
  QDialog window;
  auto* edit = NumberEdit(&window, "edtGoal", QRect(0, 0, 40, 20), "0");
  auto* moon = NumberEdit(&window, "edtMoon", QRect(0, 30, 40, 20), "13");
  window.show();
  window.activateWindow();
  QCoreApplication::processEvents();
  std::vector<std::string> shown;
  // The sink collects messages instead of showing them; the previous sink is put back at the end.
  TPersianMessageSink previous = SetPersianMessageSink([&](const std::string& m) { shown.push_back(m); });
  const std::string generic = "generic";
  // "0" is outside 1..100, so the field name is shown in BsFarsi encoding and focus moves to the
  // failing edit.
  EXPECT_FALSE(RunComputation(&window, generic, [&] { RequireWhole(edit, 1, 100, "راندمان"); }));
  EXPECT_TRUE(edit->hasFocus());
  // Focus lands on edtMoon, the edit for the field the exception names.
  EXPECT_FALSE(RunComputation(&window, generic, [] { throw EWaterInput("month", "Moon"); }));
  EXPECT_TRUE(moon->hasFocus());
  EXPECT_FALSE(RunComputation(&window, generic, [] { throw ESalinityLimit("salt"); }));
  // An exception of no known kind shows the caller's generic message.
  EXPECT_FALSE(RunComputation(&window, generic, [] { throw std::runtime_error("x"); }));
  EXPECT_FALSE(RunComputation(&window, generic, [] { throw EFolderBusy("Data folder: another program is saving"); }));
  EXPECT_FALSE(RunComputation(&window, generic, [] { throw ETableReplaced("Table 4.db was replaced"); }));
  // A computation that succeeds returns true and shows nothing, so exactly six messages are
  // recorded.
  EXPECT_TRUE(RunComputation(&window, generic, [] {}));
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], fromUnicode("راندمان", TextCode::BsFarsi));
  EXPECT_EQ(shown[1], WaterInputMessage("Moon"));
  EXPECT_EQ(shown[2], SalinityLimitMessage());
  EXPECT_EQ(shown[3], generic);
  EXPECT_EQ(shown[4], fromUnicode("برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید", TextCode::BsFarsi))
      << "another program's hold is no fault of the input: try again";
  EXPECT_EQ(shown[5], fromUnicode(TableReplacedMessage, TextCode::BsFarsi))
      << "the file there is at fault, not the input";
  // The override cursor must be gone after every run, failed or not.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  SetPersianMessageSink(previous);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The faces a run folder registers, so captions measure as users see them.
  const QString fonts = QStringLiteral("/usr/share/fonts/truetype/farsiweb/");
  // The four faces are registered before any test builds a control, so caption sizes are measured
  // with them.
  SetUpPersianFonts({fonts + "nazli.ttf", fonts + "titr.ttf", fonts + "homa.ttf", fonts + "nazlib.ttf"});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
