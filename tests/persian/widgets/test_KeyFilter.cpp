/*
 * Tests TKeyPressFilter together with the KeyRules functions on a QLineEdit. Keys are typed and
 * pressed through the shared support helpers. The fixture shows a window with two edits, and Rule
 * installs a filter on the first one. Each rule gets the key by reference and can rewrite it,
 * which is how Persian and Arabic digits become Latin and a decimal point becomes "/". Typing,
 * pasting, editing keys and focus moves are each checked against the text the edit ends up
 * showing.
 */
#include "persian/widgets/KeyFilter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "tests/persian/widgets/WidgetTestApp.h"
#include "tests/support/UserActions.h"

namespace {

class KeyFilter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }

  // The window is shown and activated, so focus changes such as the Enter move can actually
  // happen.
  void SetUp() override {
    window.resize(300, 80);
    edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 120, 24);
    next = new QLineEdit(&window);
    next->setGeometry(150, 10, 120, 24);
    window.show();
    window.activateWindow();
    edit->setFocus();
  }

  void Rule(std::function<void(int&, QWidget*)> rule) {
    // The callback captures the fixture and a copy of the rule, and always passes the first edit
    // as the control.
    new TKeyPressFilter(edit, [this, rule](int& key) { rule(key, edit); });
  }

  QWidget window;
  QLineEdit* edit = nullptr;
  QLineEdit* next = nullptr;
};

struct TTypedCase {
  const char* name;
  const char16_t* typed;
  bool decimal;
  bool minus;
  const char* shown;
};

class TypedNumbers : public KeyFilter, public ::testing::WithParamInterface<TTypedCase> {};

TEST_P(TypedNumbers, GiveTheNumber) {
  const TTypedCase c = GetParam();
  Rule([c](int& key, QWidget* control) {
    if (c.decimal)
      KeyRules::Decimal(key, control, c.minus);
    else
      KeyRules::Whole(key, control, c.minus);
  });
  Type(edit, QString::fromUtf16(c.typed));
  EXPECT_EQ(edit->text().toStdString(), c.shown);
}

// Digits from all three scripts come out Latin. Letters are dropped, and so is minus unless the
// rule allows it. In decimal mode "." appears as "/".
INSTANTIATE_TEST_SUITE_P(
    KeyRules, TypedNumbers,
    ::testing::Values(TTypedCase{"PersianDigits", u"\u06F1\u06F6\u06F8\u06F4", false, false, "1684"},
                      TTypedCase{"ArabicDigits", u"\u0660\u0663\u0669", false, false, "039"},
                      TTypedCase{"LatinDigits", u"0123456789", false, false, "0123456789"},
                      TTypedCase{"MixedWithLettersDropped", u"\u06F5a\u0633-9", false, false, "59"},
                      TTypedCase{"MinusWhereAllowed", u"-\u06F2\u06F8", false, true, "-28"},
                      TTypedCase{"PersianDecimal", u"\u06F0.\u06F1\u06F5", true, false, "0/15"},
                      TTypedCase{"SlashIsTheDecimalSign", u"\u06F1/\u06F2", true, false, "1/2"},
                      TTypedCase{"DecimalRefusesMinus", u"-\u06F3", true, false, "3"}),
    [](const ::testing::TestParamInfo<TTypedCase>& info) { return std::string(info.param.name); });

TEST_F(KeyFilter, EditingKeysWorkAsInAnyLineEdit) {
  Rule([](int& key, QWidget* control) { KeyRules::Whole(key, control); });
  edit->setText("1234");
  // Ctrl+A then typing replaces the old number.
  PressKey(edit, Qt::Key_A, Qt::ControlModifier);
  Type(edit, QString::fromUtf16(u"\u06F1\u06F6\u06F8\u06F4"));
  EXPECT_EQ(edit->text(), "1684");
  // Home, Delete, End, Left, Backspace.
  PressKey(edit, Qt::Key_Home);
  PressKey(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "684");
  PressKey(edit, Qt::Key_End);
  PressKey(edit, Qt::Key_Left);
  PressKey(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "64");
  // Ctrl+Z takes the last edit back.
  PressKey(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "684");
  // Cut and copy.
  PressKey(edit, Qt::Key_A, Qt::ControlModifier);
  PressKey(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "684");
  PressKey(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "684");
}

TEST_F(KeyFilter, PastedTextIsFilteredAsTypedText) {
  Rule([](int& key, QWidget* control) { KeyRules::Decimal(key, control); });
  edit->setText("9");
  // The pasted text goes through the same rule as typed text: digits become Latin, "." becomes
  // "/", and the space, letters and line end are dropped. It is added after the existing "9".
  QApplication::clipboard()->setText(QString::fromUtf16(u"\u06F1\u06F2.5 mm\n7"));
  PressKey(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "912/57");
  QCoreApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), next) << "a line end in pasted text does not move on";
}

TEST_F(KeyFilter, EnterMovesOnAndTabIsLeftToTheWindow) {
  Rule([](int& key, QWidget* control) { KeyRules::Whole(key, control); });
  // Return moves focus to the next edit.
  PressKey(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), next);
  edit->setFocus();
  // Tab is passed on to the window's own focus chain, and the edit's text stays empty.
  PressKey(edit, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), next);
  EXPECT_EQ(edit->text(), "");
}

TEST_F(KeyFilter, NameEditsKeepPersianDigitsAsTyped) {
  // Only the numeric rules turn Persian digits into Latin ones.
  Rule([](int& key, QWidget* control) { KeyRules::EnterNext(key, control); });
  Type(edit, QString::fromUtf16(u"\u0633\u06F2"));
  EXPECT_EQ(edit->text(), QString::fromUtf16(u"\u0633\u06F2"));
}

TEST(LatinDigit, MapsOnlyDigits) {
  // U+06F0–06F9 and U+0660–0669 map to '0'–'9'. The code points just past each range, and Latin
  // digits, come back unchanged.
  EXPECT_EQ(LatinDigit(0x06F0), '0');
  EXPECT_EQ(LatinDigit(0x06F9), '9');
  EXPECT_EQ(LatinDigit(0x0660), '0');
  EXPECT_EQ(LatinDigit(0x0669), '9');
  EXPECT_EQ(LatinDigit(0x066B), 0x066B);
  EXPECT_EQ(LatinDigit(0x06FA), 0x06FA);
  EXPECT_EQ(LatinDigit('7'), '7');
}

}  // namespace
