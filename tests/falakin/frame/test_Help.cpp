/*
 * Checks the help window TfmHelp as a person uses it: which of its ten topic panels shows, where
 * its scroll pane stands after an index entry or cross-reference is clicked, how keys scroll it,
 * how hovering marks one label, and how it stays usable beside a modal window. Each test gets a
 * fresh window from SetUp that TearDown deletes, while the fonts are registered once for the
 * suite. The small helpers find panels, labels and the scroll position by object name, so the
 * tests read only what the window shows.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "RunFolder.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/HelpPicture.h"
#include "falakin/frame/HelpText.h"
#include "falakin/frame/Startup.h"

namespace {

// Panel(n) looks up the child named "pnl" plus the number, so Panel(7) finds "pnl7"; VisibleTopics
// checks the numbers 1 to 10 and is empty until some topic is shown.
class HelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static, so the folder lives for the whole run and the fonts registered from it stay usable
    // after SetUpTestSuite returns.
    static TRunFolder run;
    RegisterFalakinFonts(run.Path());
  }
  void SetUp() override { help = new TfmHelp(); }
  void TearDown() override { delete help; }

  QWidget* Panel(int n) const { return help->findChild<QWidget*>("pnl" + QString::number(n)); }
  QLabel* Label(const char* name) const { return help->findChild<QLabel*>(QString::fromLatin1(name)); }
  // The pane's vertical scroll bar value is what the second argument of ShowTopic, the clicks and
  // the keys all move.
  int Position() const { return help->ScrollBox1->verticalScrollBar()->value(); }
  std::vector<int> VisibleTopics() const {
    std::vector<int> shown;
    for (int n = 1; n <= 10; ++n)
      if (Panel(n)->isVisibleTo(help)) shown.push_back(n);
    return shown;
  }

  TfmHelp* help = nullptr;
};

TEST_F(HelpTest, CreatedWithNoTopicVisible) {
  EXPECT_EQ(help->windowTitle(), "FALAKIN Help");
  // A new window already points at topic 1 and its index entry, yet shows no panel until ShowTopic
  // is called.
  EXPECT_EQ(help->CurrentTopic(), 1);
  EXPECT_EQ(help->HotLabel(), Label("lblHelp1"));
  EXPECT_TRUE(VisibleTopics().empty());
  EXPECT_FALSE(help->isModal());
}

TEST_F(HelpTest, OnlyTheTopicShownIsVisible) {
  // The repeated 10 checks that showing the current topic again still leaves just that one panel.
  for (int n : {7, 1, 2, 10, 10, 3}) {
    help->ShowTopic(n, 0);
    EXPECT_EQ(VisibleTopics(), std::vector<int>{n});
    EXPECT_EQ(help->CurrentTopic(), n);
  }
}

TEST_F(HelpTest, CrossReferencesOpenTheirPlace) {
  struct TCase {
    const char* label;
    int liesOn, topic, position;
  };
  // Each case names a cross-reference label, the topic whose panel holds it, and the topic and
  // scroll position a click must open; Label8, for one, opens topic 7 at its top, position 0.
  const TCase cases[] = {
      {"Label2", 9, 7, 976},   {"Label3", 9, 7, 1568},  {"Label4", 9, 7, 2072},  {"Label5", 9, 2, 592},
      {"Label8", 9, 7, 0},     {"Label9", 7, 2, 904},   {"Label11", 8, 7, 976},  {"Label12", 8, 7, 1269},
      {"Label13", 8, 7, 2072}, {"Label14", 8, 2, 592},  {"Label15", 6, 2, 904},  {"Label16", 7, 2, 592},
      {"Label17", 8, 7, 3789}, {"Label18", 8, 7, 4205}, {"Label19", 8, 7, 4850},
  };
  help->show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    QLabel* label = Label(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget(), Panel(c.liesOn));
    // The holding topic is shown first because a click on a hidden label reaches nothing, and the
    // previous case's click has left another topic up.
    help->ShowTopic(c.liesOn, 0);
    ASSERT_TRUE(label->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(help->CurrentTopic(), c.topic);
    EXPECT_EQ(Position(), c.position);
    EXPECT_EQ(VisibleTopics(), std::vector<int>{c.topic});
  }
}

TEST_F(HelpTest, LabelsToTheSamePlaceReadTheSame) {
  const std::vector<std::vector<const char*>> same = {
      {"Label2", "Label11", "Label16"}, {"Label4", "Label13"}, {"Label5", "Label14"}, {"Label9", "Label15"}};
  for (const auto& group : same)
    for (const char* name : group)
      EXPECT_EQ(Label(name)->text(), Label(group.front())->text()) << name;
  // Label2 and Label3 lead to different places of topic 7, so their texts must differ; the groups
  // are not matching just because every label reads alike.
  EXPECT_NE(Label("Label2")->text(), Label("Label3")->text());
}

TEST_F(HelpTest, IndexEntriesOpenTheirTopicAtTheTop) {
  help->show();
  for (int n = 1; n <= 10; ++n) {
    // Each round starts scrolled to 900 on a topic other than the entry's own, 8 for entry 7 and 7
    // otherwise, so topic n at position 0 shows the click both switched and scrolled.
    help->ShowTopic(n == 7 ? 8 : 7, 900);
    QLabel* entry = Label(("lblHelp" + std::to_string(n)).c_str());
    ASSERT_NE(entry, nullptr);
    // The entry carries its topic number in its Tag property.
    EXPECT_EQ(entry->property("Tag").toInt(), n);
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(help->CurrentTopic(), n);
    EXPECT_EQ(Position(), 0);
  }
}

TEST_F(HelpTest, KeysScrollByTheirStepsAndStopAtTheEnds) {
  help->show();
  help->ShowTopic(7, 0);
  QScrollBar* bar = help->ScrollBox1->verticalScrollBar();
  // The page is the viewport height; the bar's maximum is the panel height less one page, so the
  // last page ends flush with the panel's bottom.
  const int page = help->ScrollBox1->viewport()->height();
  EXPECT_EQ(bar->maximum(), Panel(7)->height() - page);

  // Expected positions are cumulative: Down steps 20, giving 20 then 40; Up returns to 20;
  // PageDown adds 350 to reach 370; PageUp returns to 20. A, Right and Escape neither scroll nor
  // close the window, and the last two Ups show the position stops at 0.
  const std::pair<Qt::Key, int> steps[] = {
      {Qt::Key_Down, 20}, {Qt::Key_Down, 40},  {Qt::Key_Up, 20},     {Qt::Key_PageDown, 370}, {Qt::Key_PageUp, 20},
      {Qt::Key_A, 20},    {Qt::Key_Right, 20}, {Qt::Key_Escape, 20}, {Qt::Key_Up, 0},         {Qt::Key_Up, 0},
  };
  for (const auto& [key, expected] : steps) {
    QTest::keyClick(help, key);
    EXPECT_EQ(Position(), expected) << key;
    EXPECT_TRUE(help->isVisible()) << "key " << key << " is not the window's to act on";
  }
  // Forty pages are pressed so the bar reaches its maximum; one more PageDown must leave it there.
  for (int k = 0; k < 40; ++k)
    QTest::keyClick(help, Qt::Key_PageDown);
  EXPECT_EQ(Position(), bar->maximum());
  QTest::keyClick(help, Qt::Key_PageDown);
  EXPECT_EQ(Position(), bar->maximum());
}

TEST_F(HelpTest, PositionGivenBeforeShowingIsKept) {
  // The position is given while the window is hidden, before the pane is laid out; after show()
  // and the queued events it must still read 904.
  help->ShowTopic(2, 904);
  help->show();
  QApplication::processEvents();
  EXPECT_EQ(Position(), 904);
}

TEST_F(HelpTest, AnchoredSectionsStartAtTheirAnchorAndNothingOverlaps) {
  // For every listed topic, the picture in its panel must hold one section per listed section,
  // each section with an Anchor of 0 or more must start exactly there, none may start above the
  // end of the one before, and the picture must be at least as tall as the last section.
  for (const THelpTopic& topic : HelpTopics()) {
    SCOPED_TRACE(topic.Number);
    auto* picture = Panel(topic.Number)->findChild<THelpPicture*>();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->SectionCount(), int(topic.Sections.size()));
    for (int i = 0; i < picture->SectionCount(); ++i) {
      if (topic.Sections[i].Anchor >= 0) {
        EXPECT_EQ(picture->SectionTop(i), topic.Sections[i].Anchor) << i;
      }
      if (i > 0) {
        EXPECT_GE(picture->SectionTop(i), picture->SectionBottom(i - 1)) << "section " << i << " overlaps";
      }
    }
    EXPECT_GE(picture->height(), picture->SectionBottom(picture->SectionCount() - 1));
    // Each cross-reference stands inside the picture, clear of the others.
    std::vector<QRect> taken;
    // Each label under the panel must lie inside the picture, be at least as wide as its text
    // needs, and cross no label checked before it.
    for (QLabel* label : Panel(topic.Number)->findChildren<QLabel*>()) {
      EXPECT_TRUE(picture->geometry().contains(label->geometry())) << label->objectName().toStdString();
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
      for (const QRect& other : taken)
        EXPECT_FALSE(other.intersects(label->geometry())) << label->objectName().toStdString();
      taken.push_back(label->geometry());
    }
  }
}

TEST_F(HelpTest, HoverMarksOneLabelUntilThePointerLeavesForAPanel) {
  help->show();
  help->ShowTopic(8, 0);
  // A marked label is italic, underlined and blue; a plain one is none of these and black.
  auto hot = [](QLabel* l) {
    return l->font().italic() && l->font().underline() && l->palette().color(QPalette::WindowText) == Qt::blue;
  };
  auto plain = [](QLabel* l) {
    return !l->font().italic() && !l->font().underline() && l->palette().color(QPalette::WindowText) == Qt::black;
  };
  // Sends a mouse move straight to the widget, so hover handling runs without a real pointer; the
  // default point (3,3) lies just inside its top-left corner.
  auto moveOver = [](QWidget* w, QPoint at = QPoint(3, 3)) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  };
  moveOver(Label("lblHelp3"));
  EXPECT_TRUE(hot(Label("lblHelp3")));
  EXPECT_EQ(help->HotLabel(), Label("lblHelp3"));
  EXPECT_EQ(Label("lblHelp3")->cursor().shape(), Qt::PointingHandCursor);

  moveOver(Label("Label12"));
  EXPECT_TRUE(plain(Label("lblHelp3")));
  EXPECT_TRUE(hot(Label("Label12")));

  moveOver(help->Panel2, QPoint(5, 400));
  EXPECT_TRUE(plain(Label("Label12")));
  EXPECT_EQ(Label("Label12")->cursor().shape(), Qt::ArrowCursor);

  // An index heading is no link and no panel: the hover style stays.
  moveOver(Label("lblHelp3"));
  // Label6, Label7 and Label10 are headings: moving onto them must neither mark them nor clear the
  // mark left on lblHelp3.
  for (const char* heading : {"Label6", "Label7", "Label10"}) {
    moveOver(Label(heading));
    EXPECT_TRUE(hot(Label("lblHelp3"))) << heading;
    EXPECT_FALSE(hot(Label(heading))) << heading;
  }

  // Every panel, the pane and the pictures clear the hover style.
  QWidget* const elsewhere[] = {help->Panel1,
                                help->Panel2,
                                help->Panel3,
                                help->Panel4,
                                help->Panel5,
                                Panel(8),
                                help->ScrollBox1->viewport(),
                                help->findChild<QWidget*>(QStringLiteral("Image108")),
                                help->findChild<QWidget*>(QStringLiteral("Image3"))};
  // Label12 is marked afresh before each place, so every place must clear the mark on its own.
  for (QWidget* place : elsewhere) {
    ASSERT_NE(place, nullptr);
    SCOPED_TRACE(place->objectName().toStdString());
    moveOver(Label("Label12"));
    ASSERT_TRUE(hot(Label("Label12")));
    moveOver(place, QPoint(1, 1));
    EXPECT_TRUE(plain(Label("Label12")));
  }
}

TEST_F(HelpTest, UsableBesideAModalWindow) {
  QDialog modal;
  modal.setObjectName("modal");
  bool besideModal = false;
  // The timer fires once modal.exec() runs its loop, so ShowModeless runs while the dialog is the
  // active modal window; the help window must then be a transient of the dialog's window, and
  // accepting the dialog ends the loop.
  QTimer::singleShot(0, [&] {
    help->ShowTopic(7, 0);
    help->ShowModeless();
    QWindow* modalWindow = modal.windowHandle();
    QWindow* helpWindow = help->windowHandle();
    besideModal = help->isVisible() && modalWindow && helpWindow &&
                  modalWindow->isAncestorOf(helpWindow, QWindow::IncludeTransients);
    modal.accept();
  });
  modal.exec();
  EXPECT_TRUE(besideModal) << "a modal window would block help";
  // Once the dialog is gone, the window has no parent widget and is still a shown top-level
  // window.
  EXPECT_EQ(help->parentWidget(), nullptr) << "help stands on its own again";
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
}

// The dialog the window joined is deleted outright after its loop ends; ShowTopic afterwards must
// still work and the window must stay visible.
TEST_F(HelpTest, SurvivesTheModalWindowItJoinedBeingFreed) {
  auto* modal = new QDialog();
  QTimer::singleShot(0, [&] {
    help->ShowModeless();
    modal->accept();
  });
  modal->exec();
  delete modal;
  // Still a live window: touching it must be safe.
  help->ShowTopic(3, 0);
  EXPECT_TRUE(help->isVisible());
}

}  // namespace
