/*
 * Tests FALAKIN's main window made as at start-up: its menu tree and layout direction, tooltip
 * font, F1 help, exit, the About box and which commands are enabled. Windows of other libraries
 * are replaced through SetFormCreator by TStubForm objects, which only record the mode and heading
 * they hold when exec is called, so a test can check how a command opened one without a modal
 * loop. Join must come before Start, because CreateFalakinForms reads the creators.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <QDir>
#include "RunFolder.h"
#include "falakin/frame/About.h"
#include "falakin/frame/ComputingWindow.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/FalakinUnit.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/Startup.h"
#include "persian/widgets/PlainMessage.h"
#include "tests/support/UserActions.h"

namespace {

// A computing window of another library, as the menu sees it: found by its
// global name, given its mode and heading, shown modally.
class TStubForm : public QDialog, public TComputingWindow {
  Q_OBJECT
 public:
  explicit TStubForm(const char* name) { setObjectName(QString::fromLatin1(name)); }
  void SetComputingMode(uint8_t netMode, const std::string& heading) override {
    NetMode = netMode;
    Heading = heading;
  }
  // Returns Accepted at once instead of running a modal loop, so ChooseCommand does not block; it
  // records the mode and heading in force at that moment.
  int exec() override {
    ++shown;
    netModeWhenShown = NetMode;
    headingWhenShown = Heading;
    return QDialog::Accepted;
  }
  // -1 marks a mode never set.
  int NetMode = -1;
  std::string Heading;
  int shown = 0;
  int netModeWhenShown = -1;
  std::string headingWhenShown;
};

// The program's windows made as at start-up, in a run folder with demo data,
// with stand-ins joined at the places of other libraries' windows.
class FalakinUnitTest : public ::testing::Test {
 protected:
  void SetUp() override { run.Enter(); }
  void TearDown() override {
    FreeFalakinForms();
    // Clears each joined creator so a later test's CreateFalakinForms does not get this test's
    // stub.
    for (const char* name : joined)
      SetFormCreator(name, {});
  }
  void Start() {
    // An empty result from RegisterFalakinFonts is taken as success; otherwise the test stops
    // before any form is made.
    ASSERT_TRUE(RegisterFalakinFonts(run.Path()).isEmpty());
    CreateFalakinForms();
    main = fmFalakin;
    ASSERT_NE(main, nullptr);
    ASSERT_NE(fmHelp, nullptr);
  }
  // Records the name for TearDown and makes the creator return the given form.
  template <class T>
  T* Join(const char* name, T* form) {
    joined.push_back(name);
    SetFormCreator(name, [form] { return form; });
    return form;
  }

  // Fonts and demo data are made once per test; SetUp enters the folder and its destructor returns
  // to the old directory.
  TRunFolder run{true, TRunFolder::TData::Demo};
  TfmFalakin* main = nullptr;
  std::vector<const char*> joined;
};

// Lists a menu's actions in order by object name, with "-" for each separator, so a test compares
// the whole tree at once.
std::vector<std::string> Items(QWidget* menu) {
  std::vector<std::string> names;
  for (QAction* action : menu->actions())
    names.push_back(action->isSeparator() ? "-" : action->objectName().toStdString());
  return names;
}

TEST_F(FalakinUnitTest, MenuTreeHasEveryItemAndSeparatorInOrder) {
  Start();
  EXPECT_EQ(Items(main->MainMenu1), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Items(main->a), (std::vector<std::string>{"a1", "a2", "-", "a3", "a4", "-", "a5"}));
  EXPECT_EQ(Items(main->b), (std::vector<std::string>{"b1", "-", "b2", "b3", "-", "b4"}));
  EXPECT_EQ(Items(main->b2), (std::vector<std::string>{"b21", "b22"}));
  EXPECT_EQ(Items(main->c), (std::vector<std::string>{"c2", "-", "c1"}));
  for (QAction* action : main->findChildren<QAction*>())
    if (!action->isSeparator() && !action->objectName().isEmpty()) {
      EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
    }
  // b2 is a submenu whose title is the same as its parent's.
  EXPECT_EQ(main->b2->title(), main->b->title());
  EXPECT_EQ(main->windowTitle(), "FALAKIN");
}

TEST_F(FalakinUnitTest, MenuBarRunsRightToLeft) {
  Start();
  main->show();
  QApplication::processEvents();
  EXPECT_EQ(main->MainMenu1->layoutDirection(), Qt::RightToLeft);
  for (QMenu* m : {main->a, main->b, main->b2, main->c})
    EXPECT_EQ(m->layoutDirection(), Qt::RightToLeft);
  // The first menu stands at the right end of the bar.
  const QRect a = main->MainMenu1->actionGeometry(main->a->menuAction());
  const QRect b = main->MainMenu1->actionGeometry(main->b->menuAction());
  const QRect c = main->MainMenu1->actionGeometry(main->c->menuAction());
  EXPECT_GT(a.left(), b.left());
  EXPECT_GT(b.left(), c.left());
  EXPECT_GT(a.right(), main->width() / 2);
}

TEST_F(FalakinUnitTest, TooltipsUseTheHiddenLabelsFont) {
  Start();
  EXPECT_FALSE(main->Label1->isVisible());
  EXPECT_EQ(QToolTip::font().family(), main->Label1->font().family());
  EXPECT_EQ(QToolTip::font().pixelSize(), 11);
}

TEST_F(FalakinUnitTest, CommandsOfMissingWindowsStayDisabled) {
  Start();
  main->UpdateCommands();
  for (QAction* action : {main->a1, main->a2, main->a3, main->a4, main->b1, main->b21, main->b22, main->b3, main->b4})
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
  for (QAction* action : {main->a5, main->c1, main->c2})
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();

  // The creator is set after start-up, so a1 is checked as enabled only once the forms are made
  // again with it; the push to joined lets TearDown clear it.
  auto* plains = new TStubForm("fmNewDasht");
  SetFormCreator("fmNewDasht", [plains] { return plains; });
  joined.push_back("fmNewDasht");
  main->UpdateCommands();
  CreateFalakinForms();
  EXPECT_TRUE(main->a1->isEnabled());
  ShowWindow(main);
  ChooseCommand(main, "a1");
  EXPECT_EQ(plains->shown, 1);
}

TEST_F(FalakinUnitTest, F1OpensHelpTopicOneAtTheTopInAnyShiftState) {
  Start();
  main->show();
  const Qt::KeyboardModifiers states[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
  for (Qt::KeyboardModifiers state : states) {
    SCOPED_TRACE(int(state));
    // Each press starts from topic 7 scrolled to 400 and hidden, so topic 1 at scroll 0 shows F1
    // reset both.
    fmHelp->ShowTopic(7, 400);
    fmHelp->hide();
    QTest::keyClick(main, Qt::Key_F1, state);
    EXPECT_TRUE(fmHelp->isVisible());
    EXPECT_EQ(fmHelp->CurrentTopic(), 1);
    EXPECT_EQ(fmHelp->ScrollBox1->verticalScrollBar()->value(), 0);
  }
  // With the focus on the menu bar the window still sees F1 first.
  fmHelp->ShowTopic(5, 0);
  QTest::keyClick(main->MainMenu1, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(fmHelp->CurrentTopic(), 1);
}

TEST_F(FalakinUnitTest, ExitEndsTheMessageLoop) {
  Start();
  bool ended = false;
  ShowWindow(main);
  // Queued at 0 ms so the command runs inside exec; the guard ends the loop with 99 after 5
  // seconds if the exit command does not, so the test cannot hang.
  QTimer::singleShot(0, main, [this] { ChooseCommand(main, "a5"); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  ended = QCoreApplication::exec() == 0;
  EXPECT_TRUE(ended) << "the loop was stopped by the guard, not by the exit command";
}

TEST_F(FalakinUnitTest, AboutIsANewBoxEachTimeAndFreedWhenClosed) {
  Start();
  ShowWindow(main);
  std::vector<QPointer<QWidget>> boxes;
  for (int k = 0; k < 2; ++k) {
    // Each round opens the box through c1 and answers it by its OK button; a QPointer goes null
    // once its box is deleted.
    AnswerModal(
        [&](QWidget* box) {
          boxes.emplace_back(box);
          ASSERT_NE(qobject_cast<TfmAbout*>(box), nullptr);
          // The banner and the picture under it are on the box.
          for (const char* name : {"Image1", "Image2"}) {
            auto* picture = box->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(picture, nullptr) << name;
            // The picture's pixmap fills its label exactly.
            EXPECT_EQ(picture->pixmap().size(), picture->size()) << name;
          }
          Click(box, "btnOK");
        },
        [&] { ChooseCommand(main, "c1"); });
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes)
    EXPECT_TRUE(box.isNull()) << "the box outlived its showing";
  ASSERT_NE(fmAbout, nullptr);
  EXPECT_FALSE(fmAbout->isVisible()) << "the start-up instance is never shown";
}

TEST_F(FalakinUnitTest, TheTwoIrrigationCommandsOpenTheWindowInTheirModesWithTheirHeadings) {
  auto* irrigation = Join("fmIrrigation", new TStubForm("fmIrrigation"));
  Start();
  ShowWindow(main);
  ChooseCommand(main, "b21");
  EXPECT_EQ(irrigation->shown, 1);
  // b21 opens in mode 1 and b22 in mode 0, each with a different nonempty heading.
  EXPECT_EQ(irrigation->netModeWhenShown, 1);
  const std::string netHeading = irrigation->headingWhenShown;
  EXPECT_FALSE(netHeading.empty());

  ChooseCommand(main, "b22");
  EXPECT_EQ(irrigation->shown, 2);
  EXPECT_EQ(irrigation->netModeWhenShown, 0);
  EXPECT_FALSE(irrigation->headingWhenShown.empty());
  EXPECT_NE(irrigation->headingWhenShown, netHeading);
}

TEST_F(FalakinUnitTest, AWindowWithoutAModeIsABuildFaultNotASilentMode) {
  // A plain QDialog under the name has no SetComputingMode; choosing b3 must bring exactly one
  // message and leave it hidden.
  auto* pattern = Join("fmPattern", new QDialog());
  Start();
  pattern->setObjectName("fmPattern");
  QStringList shown;
  const TPlainMessageSink previous = SetPlainMessageSink([&](const QString& text) { shown << text; });
  ShowWindow(main);
  ChooseCommand(main, "b3");
  SetPlainMessageSink(previous);
  EXPECT_EQ(shown, QStringList{"fmPattern is not a computing window"}) << "the application's one report";
  EXPECT_FALSE(pattern->isVisible());
  EXPECT_TRUE(main->isVisible());
}

TEST_F(FalakinUnitTest, PatternWindowsAlwaysOpenInNetMode) {
  auto* pattern = Join("fmPattern", new TStubForm("fmPattern"));
  auto* optimal = Join("fmOptimalPattern", new TStubForm("fmOptimalPattern"));
  Start();
  // Presetting mode 0 means a mode of 1 at showing can only come from the commands.
  pattern->NetMode = 0;
  optimal->NetMode = 0;
  ShowWindow(main);
  ChooseCommand(main, "b3");
  ChooseCommand(main, "b4");
  EXPECT_EQ(pattern->shown, 1);
  EXPECT_EQ(pattern->netModeWhenShown, 1);
  EXPECT_EQ(optimal->shown, 1);
  EXPECT_EQ(optimal->netModeWhenShown, 1);
}

}  // namespace

#include "test_FalakinUnit.moc"
