// A person on a Persian keyboard layout: the number keys type Persian
// digits, which the numeric edits and grid cells take as the digits they
// are.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "falakin/reference/AddPlant.h"
#include "falakin/reference/NStation.h"
#include "falakin/reference/NewDasht.h"
#include "falakin/reference/cStation.h"
#include "persian/widgets/EStringGrid.h"
#include "persian/widgets/QtTranslation.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"
#include "tests/support/UserActions.h"

namespace {

// Builds the text from UTF-16 code units, so the typed characters do not depend on how the source
// file is encoded.
QString Persian(const char16_t* text) { return QString::fromUtf16(text); }

class StationOnPersianLayout : public ::testing::Test {
 protected:
  // fmChoseStation is created before the station window and deleted after it. It is then set to
  // nullptr, so later tests see no pointer to a freed window.
  void SetUp() override {
    fmChoseStation = new TfmChoseStation;
    fm = new TfmNStation;
    ShowForTest(fm);
  }
  void TearDown() override {
    delete fm;
    delete fmChoseStation;
    fmChoseStation = nullptr;
  }

  // Members are built before SetUp runs, so the folder and the message recorder exist before the
  // window opens.
  TReferenceFolder folder;
  TMessages messages;
  TfmNStation* fm = nullptr;
};

TEST_F(StationOnPersianLayout, CoordinateAndHeightEditsTakePersianDigits) {
  // Persian digit keys must reach the edit as ASCII digits; the expected text is "51".
  Type(fm->edtCord1, Persian(u"\u06F5\u06F1"));
  EXPECT_EQ(fm->edtCord1->text(), "51");
  Type(fm->edtHeight, Persian(u"-\u06F2\u06F8"));
  EXPECT_EQ(fm->edtHeight->text(), "-28");
  // Over an old height: select all, type the new one.
  Retype(fm->edtHeight, Persian(u"\u06F1\u06F6\u06F8\u06F4"));
  EXPECT_EQ(fm->edtHeight->text(), "1684");
  // Home then Delete removes one character, turning "1684" into "684". This shows that each
  // Persian key press became one plain digit.
  PressKey(fm->edtHeight, Qt::Key_Home);
  PressKey(fm->edtHeight, Qt::Key_Delete);
  EXPECT_EQ(fm->edtHeight->text(), "684");
}

TEST_F(StationOnPersianLayout, GridCellTakesPersianDigitsAndDecimalSign) {
  fm->stgStation->SetCurrentCell(7, 3);
  // The first key opens the cell's editor, which takes the others.
  Type(fm->stgStation, Persian(u"\u06F3"));
  Type(QApplication::focusWidget(), Persian(u"\u06F1.\u06F5"));
  PressKey(QApplication::focusWidget(), Qt::Key_Return);
  // Lets the editor hand its text to the cell before the cell is read. The typed "." is expected
  // to be stored as "/".
  QCoreApplication::processEvents();
  EXPECT_EQ(fm->stgStation->Cell(7, 3), "31/5");
  EXPECT_EQ(fm->stgStation->Col(), 6) << "Enter moves on as with Latin digits";
}

class CropDialogOnPersianLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plant name and edit mode are set before the dialog is built, so it opens with them
    // already in place.
    CurrentPlantName = Fa("گندم");
    PlantEditMode = 0;
    dialog = new TfmAddPlant;
    ShowForTest(dialog);
  }
  void TearDown() override { delete dialog; }

  TReferenceFolder folder;
  TfmAddPlant* dialog = nullptr;
};

TEST_F(CropDialogOnPersianLayout, OpensOnThePlantingDay) { EXPECT_EQ(QApplication::focusWidget(), dialog->edtDay); }

TEST_F(CropDialogOnPersianLayout, BoxesTakePersianDigits) {
  // The first number typed lands in the planting day; Enter moves on.
  Type(QApplication::focusWidget(), Persian(u"\u06F1\u06F5"));
  PressKey(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  Type(QApplication::focusWidget(), Persian(u"\u06F8"));
  EXPECT_EQ(dialog->edtDay->text(), "15");
  EXPECT_EQ(dialog->edtMoon->text(), "8");
  Type(dialog->edtFirstZarib, Persian(u"\u06F0.\u06F1\u06F5"));
  // As in the grid, "." typed among Persian digits ends up as "/".
  EXPECT_EQ(dialog->edtFirstZarib->text(), "0/15");
}

TEST_F(StationOnPersianLayout, ImportFileDialogSpeaksPersian) {
  // Skipped rather than failed when the translation files are not present.
  if (!InstallPersianQtTranslation()) GTEST_SKIP() << "Qt's Persian translation is not installed";
  QStringList captions;
  // The first function handles the modal dialog once it is up; the second clicks the button that
  // opens it.
  AnswerModal(
      [&](QWidget* dialog) {
        for (const QPushButton* b : dialog->findChildren<QPushButton*>())
          if (b->isVisible()) captions << b->text().remove('&');
        PressKey(dialog, Qt::Key_Escape);
      },
      [&] { Click(fm, "SpeedButton1"); });
  ASSERT_FALSE(captions.isEmpty());
  for (const QString& c : captions)
    EXPECT_TRUE(std::any_of(c.begin(), c.end(), [](QChar ch) {
      return ch.unicode() >= 0x0600 && ch.unicode() <= 0x06FF;
    })) << c.toStdString();
}

TEST(ChoseStationIndicator, MarksTheCurrentRowOnly) {
  TReferenceFolder folder;
  TfmChoseStation fm;
  ShowWindow(&fm);
  QTableWidget* grid = fm.dbgStation;
  ASSERT_GT(grid->rowCount(), 1);
  auto marks = [grid] {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
      out << (grid->verticalHeaderItem(r) ? grid->verticalHeaderItem(r)->text() : QStringLiteral("?"));
    return out;
  };
  QStringList expected(grid->rowCount(), QString());
  // At first only row 0 carries the mark; after picking row 1, the mark moves there and row 0 is
  // blank again.
  expected[0] = QStringLiteral("\u25C0");
  EXPECT_EQ(marks(), expected);
  PickItem(grid, 1);
  expected[0].clear();
  expected[1] = QStringLiteral("\u25C0");
  EXPECT_EQ(marks(), expected);
}

TEST(PlainEditorCrops, CropListShowsEveryNameFromItsReadingStart) {
  TReferenceFolder folder;
  TfmNewDasht fm;
  ShowWindow(&fm);
  // Clicking StaticText1 must bring up the crop list; the test asserts it is visible.
  Click(&fm, "StaticText1");
  ASSERT_TRUE(fm.lbxPlant->isVisible());
  ASSERT_GT(fm.lbxPlant->ItemCount(), 4);
  // Names read from the right: every row's right end, where a name starts,
  // lies inside the list's visible part, and the list cannot be scrolled
  // sideways away from it.
  const QRect shown = fm.lbxPlant->viewport()->rect();
  for (int i = 0; i < fm.lbxPlant->ItemCount(); ++i) {
    const QRect row = fm.lbxPlant->visualRect(fm.lbxPlant->model()->index(i, 0));
    EXPECT_EQ(row.right(), shown.right()) << i;
    EXPECT_GE(row.left(), shown.left()) << i;
  }
  // A maximum of 0 means there is no horizontal scroll range at all.
  EXPECT_EQ(fm.lbxPlant->horizontalScrollBar()->maximum(), 0);
}

}  // namespace
