/*
 * Tests the dialog that adds or edits one crop of a cropping pattern: its planting month and day,
 * its share of the area and its irrigation method. The fixture puts the demo data module on a
 * plain and builds a fresh dialog. Add and Edit set the globals the dialog reads, then run it
 * modally. Edit also gives the row's share back to PatternShareLeft first, as the pattern window
 * does. The tests then check the stored Pattern, PlantDialogOK, PatternShareLeft and the bounds of
 * the spin edits.
 */
#include <gtest/gtest.h>

#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/SpinEdit.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/planning/PatternGui.h"

namespace {

class AddPattern : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module is positioned before the dialog is built, so the dialog reads crop dates from
    // this plain.
    PositionOnPlain(folder.Module(), "تهران", "ورامین");
    fm = new TfmAddPattern;
    fmAddPattern = fm;
    fm->Pattern = TPattern{};
    // The whole share is free at the start of every test.
    PatternShareLeft = 100;
  }
  void TearDown() override {
    delete fm;
    fmAddPattern = nullptr;
  }

  // Shows the dialog for `crop` in add mode and lets `act` work it.
  void Add(const char* crop, const std::function<void(QWidget*)>& act) {
    // Mode 0 is add; the crop's date comes from the plain's crop table.
    PlantEditMode = 0;
    CurrentPlantName = Fa(crop);
    AnswerModal(
        [&](QWidget* w) {
          Activate(w);
          act(w);
        },
        [&] { fm->exec(); });
  }
  // Shows it in edit mode over `row`, whose share the caller has freed.
  void Edit(const TPattern& row, const std::function<void(QWidget*)>& act) {
    PlantEditMode = 1;
    CurrentPlantName = row.Name;
    fm->Pattern = row;
    // The share the row held is freed before showing. With 0 left and a row of 40, the dialog can
    // offer up to 40.
    PatternShareLeft += PersianTextToInt(row.Percent);
    AnswerModal(
        [&](QWidget* w) {
          Activate(w);
          act(w);
        },
        [&] { fm->exec(); });
  }
  // The edit's text in Latin form, so it can be compared with plain ASCII literals.
  std::string Text(const char* name) { return Latin(Child<QLineEdit>(fm, name)->text()); }

  TReferenceFolder folder;
  TMessages messages;
  TfmAddPattern* fm = nullptr;
};

TEST_F(AddPattern, AddShowsTheStoredDateAndOkStoresTheCrop) {
  Add("ذرت", [&](QWidget* w) {
    EXPECT_EQ(w, fm);
    // The stored date 215 shows as month 2, day 15, and month 2's days run up to 31.
    EXPECT_EQ(Text("spnedtMoon"), "2") << "4.db Date 215";
    EXPECT_EQ(Text("spnedtDay"), "15");
    EXPECT_EQ(fm->spnedtDay->MaxValue(), 31);
    Retype(w, "spnedtPercent", QString::fromLatin1("60"));
    // Index 3 of the irrigation combo is stored as Method 3.
    Child<TnmComboBox>(w, "cmbAbiari")->setCurrentIndex(3);
    Click(w, "btnOK");
  });
  EXPECT_EQ(fm->result(), QDialog::Accepted);
  EXPECT_EQ(PlantDialogOK, 1);
  // 100 minus the 60 just given leaves 40.
  EXPECT_EQ(PatternShareLeft, 40);
  EXPECT_EQ(fm->Pattern.Name, Fa("ذرت"));
  EXPECT_EQ(fm->Pattern.Moon, "2");
  EXPECT_EQ(fm->Pattern.Day, "15");
  EXPECT_EQ(fm->Pattern.Percent, "60");
  EXPECT_EQ(fm->Pattern.Method, 3);

  // The next add keeps the share and method, shows the new crop's date and
  // offers no more than what is left.
  Add("گندم", [&](QWidget* w) {
    EXPECT_EQ(Text("spnedtMoon"), "8");
    EXPECT_EQ(Text("spnedtDay"), "1");
    EXPECT_EQ(Text("spnedtPercent"), "60");
    EXPECT_EQ(fm->spnedtPercent->MaxValue(), 40);
    EXPECT_EQ(fm->cmbAbiari->ItemIndex(), 3);
    Click(w, "btnCancel");
  });
  EXPECT_EQ(PlantDialogOK, 0);
  EXPECT_EQ(PatternShareLeft, 40) << "cancel in add mode changes nothing";
}

// The edits are typed in the order given, then OK is clicked. The spin edits
// hold each value to their bounds when they lose the focus, so only what is
// still wrong after that reaches the checks.
TEST_F(AddPattern, InvalidDateOrShareStoresNothingAndFocusesTheEdit) {
  // Each case lists the edits typed in order. A null message means the dialog accepts, and then
  // moon, day and percent are what it stores.
  struct Case {
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;  // null: accepted
    const char* focus;
    const char *moon, *day, *percent;  // stored when accepted
  } cases[] = {
      {{{"spnedtDay", "31"}, {"spnedtMoon", "7"}}, "روز کاشت برای این ماه معتبر نیست", "spnedtDay"},
      {{{"spnedtDay", "30"}, {"spnedtMoon", "13"}}, "روز کاشت برای این ماه معتبر نیست", "spnedtDay"},
      {{{"spnedtMoon", ""}}, "ماه کاشت معتبر نیست", "spnedtMoon"},
      {{{"spnedtDay", ""}}, "روز کاشت برای این ماه معتبر نیست", "spnedtDay"},
      {{{"spnedtPercent", ""}}, "سهم سطح باید عددی صحیح از 1 تا 100 باشد", "spnedtPercent"},
      {{{"spnedtDay", "5"}, {"spnedtMoon", "0"}, {"spnedtPercent", "10"}}, nullptr, nullptr, "1", "5", "10"},
      {{{"spnedtDay", "29"}, {"spnedtMoon", "12"}, {"spnedtPercent", "150"}}, nullptr, nullptr, "12", "29", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    messages.Clear();
    PlantDialogOK = 1;  // left from an earlier use
    PatternShareLeft = 100;
    // A record named "x" shows whether a refused OK wrote anything.
    fm->Pattern = TPattern{"x", "1", "1", "1", 0};
    Add("ذرت", [&](QWidget* w) {
      EXPECT_EQ(PlantDialogOK, 0) << "the flag is reset at the showing";
      for (auto [edit, text] : c.typed)
        Retype(w, edit, QString::fromLatin1(text));
      Click(w, "btnOK");
      // An accepted OK has already closed the dialog, so there is nothing left to check inside it.
      if (!c.message) return;
      EXPECT_TRUE(w->isVisible()) << "the dialog stays open";
      EXPECT_EQ(messages.Last(), Msg(c.message));
      EXPECT_EQ(w->focusWidget(), Child<QWidget>(w, c.focus));
      EXPECT_EQ(fm->Pattern.Name, "x") << "nothing stored";
      PressKey(w, Qt::Key_Escape);
    });
    if (c.message) {
      EXPECT_EQ(PlantDialogOK, 0);
      EXPECT_EQ(PatternShareLeft, 100);
    } else {
      EXPECT_TRUE(messages.persian.empty());
      EXPECT_EQ(PlantDialogOK, 1);
      EXPECT_EQ(fm->Pattern.Moon, c.moon);
      EXPECT_EQ(fm->Pattern.Day, c.day);
      EXPECT_EQ(fm->Pattern.Percent, c.percent);
      // For example, an accepted share of 10 leaves 90.
      EXPECT_EQ(PatternShareLeft, 100 - std::stoi(c.percent));
    }
  }
}

// The month edit sets the day edit's bound: 7 gives 30, 12 gives 29, 1 gives 31 and 11 gives 30.
// Text that names no month keeps the last bound.
TEST_F(AddPattern, MonthSetsTheDaysBoundAndLeavesItForNoMonth) {
  Add("ذرت", [&](QWidget* w) {
    for (auto [moon, days] : {std::pair{"7", 30}, std::pair{"12", 29}, std::pair{"1", 31}, std::pair{"11", 30}}) {
      Retype(w, "spnedtMoon", QString::fromLatin1(moon));
      EXPECT_EQ(fm->spnedtDay->MaxValue(), days) << moon;
    }
    // Month 12 leaves a bound of 29, distinct from 31, so a bound merely left in place can be told
    // apart from a reset one.
    Retype(w, "spnedtMoon", QString::fromLatin1("12"));
    for (const char* none : {"", "0", "00"}) {
      Retype(w, "spnedtMoon", QString::fromLatin1(none));
      EXPECT_EQ(fm->spnedtDay->MaxValue(), 29) << "'" << none << "' is no month";
    }
    PressKey(w, Qt::Key_Escape);
  });
}

TEST_F(AddPattern, ShareKeysTakeDigitsOnly) {
  Add("ذرت", [&](QWidget* w) {
    // Only the digits of "4a5-." reach the edit, leaving 45.
    Retype(w, "spnedtPercent", QString::fromLatin1("4a5-."));
    EXPECT_EQ(Text("spnedtPercent"), "45");
    PressKey(w, Qt::Key_Escape);
  });
}

// With 0 left, Edit frees the row's 40. OK with 30 then leaves 0 + 40 − 30 = 10.
TEST_F(AddPattern, EditShowsTheRowAndEveryWayOutButOkGivesTheShareBack) {
  PatternShareLeft = 0;  // 60 + 40 given
  const TPattern row{Fa("ذرت"), "40", "3", "10", 4};
  Edit(row, [&](QWidget* w) {
    EXPECT_EQ(Text("spnedtMoon"), "3");
    EXPECT_EQ(Text("spnedtDay"), "10");
    EXPECT_EQ(Text("spnedtPercent"), "40");
    EXPECT_EQ(fm->spnedtPercent->MaxValue(), 40);
    EXPECT_EQ(fm->cmbAbiari->ItemIndex(), 4);
    Retype(w, "spnedtPercent", QString::fromLatin1("30"));
    Click(w, "btnOK");
  });
  EXPECT_EQ(PlantDialogOK, 1);
  EXPECT_EQ(PatternShareLeft, 10) << "10 points lower";
  EXPECT_EQ(fm->Pattern.Percent, "30");

  const std::function<void(QWidget*)> waysOut[] = {
      [](QWidget* w) { Click(w, "btnCancel"); }, [](QWidget* w) { PressKey(w, Qt::Key_Escape); },
      [](QWidget* w) { w->close(); },  // the window manager's close
  };
  for (const auto& out : waysOut) {
    // Each way out starts from the state the OK left behind.
    PlantDialogOK = 1;
    PatternShareLeft = 10;
    // Edit raises PatternShareLeft from 10 to 40 by the row's 30. Leaving any way but OK must take
    // those 30 back, bringing it to 10 again, and keep the record's 30 rather than the 5 typed.
    Edit(fm->Pattern, [&](QWidget* w) {
      Retype(w, "spnedtPercent", QString::fromLatin1("5"));
      out(w);
    });
    EXPECT_FALSE(fm->isVisible());
    EXPECT_EQ(PlantDialogOK, 0);
    EXPECT_EQ(PatternShareLeft, 10) << "as before the edit";
    EXPECT_EQ(fm->Pattern.Percent, "30") << "the record keeps the loaded row";
  }
}

TEST_F(AddPattern, ShareGoesNoHigherThanWhatIsLeft) {
  PatternShareLeft = 35;
  Add("ذرت", [&](QWidget* w) {
    EXPECT_EQ(fm->spnedtPercent->MaxValue(), 35);
    Retype(w, "spnedtPercent", QString::fromLatin1("34"));
    // Two presses of Up from 34 stop at the bound of 35.
    PressKey(fm->spnedtPercent, Qt::Key_Up);
    PressKey(fm->spnedtPercent, Qt::Key_Up);
    EXPECT_EQ(Text("spnedtPercent"), "35");
    // 36 is over the bound; it is held to 35 when OK takes the focus, so OK stores 35 and leaves
    // 0.
    Retype(w, "spnedtPercent", QString::fromLatin1("36"));
    Click(w, "btnOK");
  });
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_EQ(fm->Pattern.Percent, "35") << "held to the bound when the edit lost the focus";
  EXPECT_EQ(PatternShareLeft, 0);
}

}  // namespace

int main(int argc, char** argv) { return RunPlanningTests(argc, argv); }
