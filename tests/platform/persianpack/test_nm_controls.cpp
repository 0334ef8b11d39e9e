/*
 * Tests the Persian control set, whose list, combo, label and edit widgets keep their text as Iran
 * System bytes while showing Unicode. SetUpTestSuite creates the widget test application once
 * before any widget is built, and Type and TypeEach drive the widgets with key presses sent
 * straight to them. Each test checks both sides: the byte text through Text and Item, and what Qt
 * shows through text. The last test lays the controls out right to left, grabs the window as an
 * image and checks where the ink falls.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "persian/text/FontMapping.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_lbl.h"
#include "platform/persianpack/nm_list.h"
#include "tests/persian/widgets/WidgetTestApp.h"

namespace {

// Expected values are made with the same conversion the controls use, so they compare byte for
// byte with Text() and Item().
std::string Iran(const char* utf8) { return fromUnicode(utf8, TextCode::IranSystem); }

class PersianPack : public ::testing::Test {
 protected:
  // Runs once before the suite's first test; widgets need the application object, so no widget may
  // be created before this.
  static void SetUpTestSuite() { WidgetTestApp(); }

  // sendEvent delivers the press synchronously, so the widget has handled it when Type returns; no
  // release is sent. The edit acts on the event's text, and key defaults to Key_A so a plain
  // character looks like an ordinary letter key.
  static void Type(QWidget& w, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier, int key = Qt::Key_A) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &press);
  }
  // One press per character: a space goes as Key_Space, every other character as Key_A carrying
  // that character as its text.
  static void TypeEach(QWidget& w, const QString& keys) {
    for (QChar c : keys)
      Type(w, QString(c), Qt::NoModifier, c == ' ' ? Qt::Key_Space : Qt::Key_A);
  }
};

TEST_F(PersianPack, ListsHoldIranSystemTextInIranSystemFont) {
  TnmListBox list;
  TnmComboBox combo;
  // The list is checked through its TByteListBox base, the type the rest of the code holds it by.
  for (TByteListBox* l : {static_cast<TByteListBox*>(&list)}) {
    EXPECT_EQ(l->font().family(), "Iran System");
    EXPECT_EQ(l->ItemCode(), TextCode::IranSystem);
  }
  EXPECT_EQ(combo.font().family(), "Iran System");
  const std::string name = Iran("خوزستان");
  list.AddItem(name);
  combo.AddItem(name);
  combo.SetItemIndex(0);
  EXPECT_EQ(list.Item(0), name);
  EXPECT_EQ(combo.Text(), name);

  QImage img(150, 16, QImage::Format_RGB32);
  QPainter p(&img);
  const QRect item(0, 0, 150, 16);
  // With a 150 px item rectangle the drawn text ends 4 px short of the right edge: right() + 1 ==
  // 146 for both the list and the combo.
  EXPECT_EQ(list.DrawItem(p, 0, item, false).right() + 1, 150 - 4);
  EXPECT_EQ(combo.DrawItem(p, 0, item, false).right() + 1, 150 - 4);
}

// The windows were designed around list boxes whose selection changes only
// by the person's choice or an explicit ItemIndex: focus, deleting and filling
// leave "nothing chosen" as it was and fire no Click or Change.
TEST_F(PersianPack, ListSelectionMovesOnlyByChoice) {
  // The list and the edit are children of w, so Qt deletes them with w.
  QWidget w;
  auto* list = new TnmListBox(&w);
  auto* other = new QLineEdit(&w);
  for (const char* s : {"اصفهان", "فارس", "کرمان"})
    list->AddItem(Iran(s));
  int clicks = 0;
  QObject::connect(list, &TByteListBox::Click, [&] { ++clicks; });
  w.show();
  QApplication::setActiveWindow(&w);
  // Focus goes to the other edit first, so the list then gains focus by a tab step, the case that
  // must not choose an item.
  other->setFocus(Qt::OtherFocusReason);
  list->setFocus(Qt::TabFocusReason);
  // Lets the focus events be delivered before the selection is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(list->ItemIndex(), -1) << "tabbing in chooses nothing";
  EXPECT_EQ(clicks, 0);

  // Down from "nothing chosen" chooses the first item.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &down);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(clicks, 1);

  // Deleting the chosen item leaves nothing chosen.
  list->SetItemIndex(2);
  // The reset comes after SetItemIndex(2), so the final check covers the two deletions and the
  // explicit SetItemIndex(1): none of them fires Click.
  clicks = 0;
  list->DeleteItem(2);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  // Deleting an item before the chosen one keeps the same item chosen.
  list->SetItemIndex(1);
  // Item 1 is chosen; deleting item 0 moves it to index 0, and it stays chosen.
  list->DeleteItem(0);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(list->Item(0), Iran("فارس"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(PersianPack, FilledComboChoosesNothingUntilTold) {
  TnmComboBox combo;
  int changes = 0;
  QObject::connect(&combo, &TByteComboBox::Change, [&] { ++changes; });
  combo.AddItem(Iran("اصفهان"));
  combo.AddItem(Iran("فارس"));
  // Adding items leaves nothing chosen and Text empty; after ClearItems and a new AddItem it is -1
  // again, and no step, SetItemIndex(1) included, fires Change.
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_TRUE(combo.Text().empty());
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.Text(), Iran("فارس"));
  combo.ClearItems();
  combo.AddItem(Iran("کرمان"));
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(changes, 0);
}

TEST_F(PersianPack, LabelShowsIranSystemTextRightAligned) {
  const std::string caption = Iran("نام استان");
  TnmLabel label(caption);
  EXPECT_EQ(label.Caption(), caption);
  // text() holds the form DrawnText makes from the bytes, not the bytes; AlignAbsolute keeps the
  // text at the right even in a right-to-left layout.
  EXPECT_EQ(label.text(), QString::fromUtf8(DrawnText(caption, TextCode::IranSystem)));
  EXPECT_TRUE(label.alignment() & Qt::AlignRight);
  EXPECT_TRUE(label.alignment() & Qt::AlignAbsolute);
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST_F(PersianPack, LatinKeysTypePersianLetters) {
  EXPECT_EQ(PersianLetterForLatinKey('f'), QChar(0x0628));
  // Upper and lower case of a key give the same letter, and a digit key gives a null QChar.
  EXPECT_EQ(PersianLetterForLatinKey('F'), QChar(0x0628));
  EXPECT_EQ(PersianLetterForLatinKey('H'), QChar(0x0622));
  EXPECT_EQ(PersianLetterForLatinKey(';'), QChar(0x06A9));
  EXPECT_TRUE(PersianLetterForLatinKey('1').isNull());

  TnmEdit edit;
  EXPECT_EQ(edit.font().family(), "Iran System");
  // A new edit starts in Farsi mode, so the Latin keys ";jhf" become the four letters of the word.
  EXPECT_TRUE(edit.FarsiMode());
  TypeEach(edit, ";jhf");  // ketab
  EXPECT_EQ(edit.text(), QString::fromUtf8("کتاب"));
  EXPECT_EQ(edit.Text(), Iran("کتاب"));

  // Ctrl+F: the Latin keys are themselves; again: Persian letters.
  Type(edit, "\x06", Qt::ControlModifier, Qt::Key_F);
  // The press carries the control character Ctrl+F produces; the edit switches mode and does not
  // insert it, as the text that follows shows.
  EXPECT_FALSE(edit.FarsiMode());
  TypeEach(edit, "ab");
  EXPECT_EQ(edit.text(), QString::fromUtf8("کتابab"));
  // The second Ctrl+F returns to Farsi mode, so "a" is appended as a Persian letter after the
  // Latin "ab".
  Type(edit, "\x06", Qt::ControlModifier, Qt::Key_F);
  TypeEach(edit, "a");
  EXPECT_EQ(edit.text(), QString::fromUtf8("کتابabش"));
}

TEST_F(PersianPack, PersianLayoutTextGoesInAsTyped) {
  TnmEdit edit;
  // Persian characters typed directly are stored as typed, not remapped, and the space and digits
  // go in too.
  TypeEach(edit, QString::fromUtf8("آب 12"));
  EXPECT_EQ(edit.Text(), Iran("آب 12"));
  // A character the Iran System code cannot hold is refused.
  TypeEach(edit, QString::fromUtf8("中"));
  // The refused character leaves the bytes unchanged.
  EXPECT_EQ(edit.Text(), Iran("آب 12"));
}

TEST_F(PersianPack, MaxLengthCountsIranSystemBytes) {
  TnmEdit edit;
  // In Farsi mode each "f" gives one letter of one byte, so seven presses stop at 4 bytes and 4
  // shown characters.
  edit.SetMaxLength(4);
  TypeEach(edit, "fffffff");
  EXPECT_EQ(edit.Text().size(), 4u);
  EXPECT_EQ(edit.text().size(), 4);

  // Pasted text is held to the same limit.
  TnmEdit pasted;
  pasted.SetMaxLength(3);
  // insert bypasses key handling; the six-letter word must still be cut to at most 3 bytes.
  pasted.insert(QString::fromUtf8("اصفهان"));
  EXPECT_LE(pasted.Text().size(), 3u);
}

TEST_F(PersianPack, SetTextKeepsTheBytes) {
  TnmEdit edit;
  const std::string name = Iran("سیستان و بلوچستان");
  edit.SetText(name);
  EXPECT_EQ(edit.Text(), name);
  EXPECT_EQ(edit.text(), QString::fromUtf8("سیستان و بلوچستان"));
  edit.Clear();
  EXPECT_TRUE(edit.Text().empty());
  // Text put in through the plain edit calls is held as well.
  edit.setText(QString::fromUtf8("فارس"));
  // Text set through Qt's own call is converted, so Text() returns the matching bytes.
  EXPECT_EQ(edit.Text(), Iran("فارس"));
}

TEST_F(PersianPack, LookAtTheControls) {
  QWidget w;
  w.setLayoutDirection(Qt::RightToLeft);
  w.resize(240, 230);
  auto* lay = new QVBoxLayout(&w);
  auto* label = new TnmLabel(Iran("نام استان:"), &w);
  auto* list = new TnmListBox(&w);
  for (const char* s : {"اصفهان", "خراسان رضوی", "فارس", "آذربایجان شرقی"})
    list->AddItem(Iran(s));
  list->SetItemIndex(2);
  auto* combo = new TnmComboBox(&w);
  for (const char* s : {"آبیاری قطره‌ای", "بارانی"})
    combo->AddItem(Iran(s));
  combo->SetItemIndex(0);
  auto* edit = new TnmEdit(&w);
  lay->addWidget(label);
  lay->addWidget(list);
  lay->addWidget(combo);
  lay->addWidget(edit);
  w.show();
  TypeEach(*edit, ";jhf");
  EXPECT_FALSE(SaveLook(w, "persianpack").isEmpty());
  // Every control shows its Persian text against its right edge: the label,
  // each list item in its own row, the combo's choice and the typed word.
  const QImage seen = w.grab().toImage();
  // Keeps the right half of a rectangle, inset 2 px at top, bottom and right: a 100 x 20 rectangle
  // at (0, 0) gives x 50..97 and y 2..17.
  const auto rightHalf = [](const QRect& r) { return r.adjusted(r.width() / 2, 2, -2, -2); };
  EXPECT_FALSE(InkIn(seen, rightHalf(RectIn(w, *label))).isEmpty()) << "label";
  // visualItemRect is in viewport coordinates; adding the viewport's origin within w puts each row
  // on the grabbed image.
  const QPoint viewport = list->viewport()->mapTo(&w, QPoint(0, 0));
  int above = -1;
  for (int i = 0; i < list->count(); ++i) {
    const QRect row = list->visualItemRect(list->item(i)).translated(viewport);
    const QRect ink = InkIn(seen, row);
    ASSERT_FALSE(ink.isEmpty()) << "item " << i;
    // The ink must start more than 4 px inside the row and end within 2 px of the 4 px margin
    // DrawItem leaves at the right.
    EXPECT_GT(ink.left(), row.left() + 4) << "item " << i << " cut at the left";
    EXPECT_NEAR(ink.right(), row.x() + row.width() - 1 - 4, 2) << "item " << i;
    // above holds the previous row's lowest ink, so each row's text must lie below the one before.
    EXPECT_GT(ink.top(), above) << "items top to bottom in their order";
    above = ink.bottom();
    // Only the chosen row stands out in the selection colour, its text in
    // the selected text's colour.
    const QColor back = seen.pixelColor(row.left() + 2, row.center().y());
    const QPalette& colours = list->palette();
    // Row 2 was chosen with SetItemIndex(2); the background is sampled 2 px from the row's left,
    // away from the right-aligned text.
    if (i == 2) {
      EXPECT_EQ(back, colours.color(QPalette::Active, QPalette::Highlight)) << "chosen row";
      EXPECT_GT(PixelsTowards(seen, ink, back, colours.color(QPalette::Active, QPalette::HighlightedText)), 10)
          << "chosen row's text";
    } else {
      EXPECT_NE(back, colours.color(QPalette::Active, QPalette::Highlight)) << "item " << i;
    }
  }
  EXPECT_FALSE(InkIn(seen, rightHalf(RectIn(w, *combo))).isEmpty()) << "combo";
  EXPECT_EQ(edit->Text(), Iran("کتاب"));
  EXPECT_FALSE(InkIn(seen, rightHalf(RectIn(w, *edit))).isEmpty())
      << "a right-to-left edit shows the word at its right";
  // Zero ink outside the four control rectangles.
  EXPECT_EQ(InkOutside(seen, {RectIn(w, *label), RectIn(w, *list), RectIn(w, *combo), RectIn(w, *edit)}), 0)
      << "a control painted beyond its rectangle";
}

}  // namespace
