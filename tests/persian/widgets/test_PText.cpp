#include "persian/widgets/PText.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "persian/text/FontMapping.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

class PersiaEdit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }

  static void Key(QWidget& w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &press);
  }
};

TEST_F(PersiaEdit, KeysFromTheKeyboardReachTheModel) {
  TPersia edit;
  EXPECT_EQ(edit.font().family(), "BSFarsiFont");
  int changes = 0;
  QObject::connect(&edit, &TPersia::Change, [&] { ++changes; });
  Key(edit, Qt::Key_F, "f");
  Key(edit, Qt::Key_F, "f");
  Key(edit, Qt::Key_Space, " ");
  EXPECT_EQ(edit.Text(), std::string("\x20\x8E\x8C"));
  EXPECT_EQ(edit.SelStart(), 0);
  EXPECT_GE(changes, 3);

  // Ctrl+Space makes no character; Ctrl+V pastes nothing.
  Key(edit, Qt::Key_Space, " ", Qt::ControlModifier);
  Key(edit, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(edit.Text(), std::string("\x20\x8E\x8C"));

  // End goes to the start, Delete then does nothing there.
  Key(edit, Qt::Key_End, QString());
  Key(edit, Qt::Key_Delete, "\x7f");
  EXPECT_EQ(edit.Text().size(), 3u);
  Key(edit, Qt::Key_Home, QString());
  EXPECT_EQ(edit.SelStart(), 3);
}

TEST_F(PersiaEdit, HeightFollowsTheFont) {
  EXPECT_EQ(PersiaEditHeight(16, 13), 16 + 3 + 4);
  EXPECT_EQ(PersiaEditHeight(12, 20), 12 + 3 + 4);
  TPersia edit;
  edit.resize(150, 100);
  EXPECT_LT(edit.height(), 100);
}

TEST_F(PersiaEdit, RenamingReplacesTheDefaultText) {
  TPersia edit;
  edit.setObjectName("Persia1");
  edit.SetText("Persia1");
  edit.SetName("edtName");
  EXPECT_EQ(edit.Text(), fromUnicode("ویرایشگر فارسی", TextCode::BsFarsi));
  edit.SetText("other");
  edit.SetName("edtName2");
  EXPECT_EQ(edit.Text(), "other");

  // A new edit has no name and no text yet: the two are equal, so its
  // first name gives it the default text too.
  TPersia fresh;
  fresh.SetName("edtFresh");
  EXPECT_EQ(fresh.Text(), fromUnicode("ویرایشگر فارسی", TextCode::BsFarsi));
}

TEST_F(PersiaEdit, LookAtTypedWord) {
  QWidget w;
  w.resize(200, 40);
  TPersia edit(&w);
  edit.setGeometry(10, 8, 180, 24);
  // "ketab", a blank, "ab": typed in reading order, shown right to left.
  for (const char* k : {";", "j", "h", "f", " ", "H", "f", " "})
    Key(edit, *k == ' ' ? Qt::Key_Space : Qt::Key_A, k);
  w.show();
  EXPECT_FALSE(SaveLook(w, "ptext").isEmpty());
  // The word starts at the edit's right and runs leftwards.
  const QImage seen = w.grab().toImage();
  const QRect box = RectIn(w, edit);
  const QRect ink = InkIn(seen, box.adjusted(3, 3, -3, -3));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.right(), box.center().x()) << "drawn from the right";
  EXPECT_GT(ink.width(), 20) << "the two words, not a stray mark";
  // The word typed first stands at the right, the second left of it past
  // the blank's gap.
  const auto words = InkRuns(seen, box.adjusted(3, 3, -3, -3), 3);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_GT(words[1].second - words[1].first, words[0].second - words[0].first) << "\"ketab\" at the right";
  EXPECT_EQ(InkOutside(seen, {box}), 0) << "the edit painted beyond its rectangle";
}

}  // namespace
