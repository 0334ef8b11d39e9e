// The editors joined to the start-up order and opened from the main menu
// over a demo folder, as the program runs them.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "falakin/frame/CreationList.h"
#include "falakin/frame/FalakinUnit.h"
#include "falakin/frame/Help.h"
#include "falakin/reference/NStation.h"
#include "falakin/reference/NewDasht.h"
#include "falakin/reference/NewOstan.h"
#include "falakin/reference/NewPlant.h"
#include "falakin/reference/PrintStation.h"
#include "falakin/reference/ReferenceForms.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/report/QuickRep.h"
#include "tests/falakin/reference/ReferenceGui.h"

namespace {

TEST(ReferenceMenu, EditorsAreCreatedInTheirPlacesAndOpenFromTheMenu) {
  QTemporaryDir run;
  // The demo folder is made in a temporary directory that is the current directory for the run;
  // the old directory is put back at the end.
  CreateFalakinDataFolder(run.path().toStdString(), true);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(run.path());
  TMessages messages;
  // Joined before CreateFalakinForms, so the reference editors are among the forms it creates.
  JoinReferenceForms();
  const std::vector<std::string> created = CreateFalakinForms();
  // Returns the form's position in creation order, or created.size() if it was not created.
  auto at = [&](const char* name) { return std::find(created.begin(), created.end(), name) - created.begin(); };
  const auto order = {"fmFalakin",  "fmAddPlant", "fmChoseStation", "fmDataModule", "fmNewDasht",
                      "fmNewOstan", "fmNewPlant", "fmNStation",     "fmOpenDasht",  "fmPrintStation"};
  // Each name in the order must be created after the one before it.
  long last = -1;
  for (const char* name : order) {
    const long i = at(name);
    ASSERT_LT(i, static_cast<long>(created.size())) << name << " not created";
    EXPECT_GT(i, last) << name << " out of order";
    last = i;
  }
  ASSERT_NE(fmFalakin, nullptr);
  ShowWindow(fmFalakin);

  // Menu command a3 opens the province window; a province typed there must reach the shared
  // fmDataModule.
  AnswerModal(
      [](QWidget* w) {
        ASSERT_EQ(w, fmNewOstan);
        fmNewOstan->edtOstan->SetText(fromUnicode("قم", TextCode::IranSystem));
        QTest::keyClick(fmNewOstan->edtOstan, Qt::Key_Return);
      },
      [] { ChooseCommand(fmFalakin, "a3"); });
  EXPECT_TRUE(fmDataModule->tbOstan.FindKey({Variant(PersianSortKey(Fa("قم")))}));

  AnswerModal(
      [](QWidget* w) {
        ASSERT_EQ(w, fmNewPlant);
        QTest::keyClick(w, Qt::Key_Escape);
      },
      [] { ChooseCommand(fmFalakin, "a4"); });

  AnswerModal(
      [](QWidget* w) {
        ASSERT_EQ(w, fmNStation);
        QTest::keyClick(fmNStation->edtHeight, Qt::Key_F1);
        // From the station window, F1 opens help topic 3; from the plain window, it opens topic 2.
        EXPECT_EQ(fmHelp->CurrentTopic(), 3);
        fmHelp->close();
        Click(fmNStation, "btnExit");
      },
      [] { ChooseCommand(fmFalakin, "a2"); });

  AnswerModal(
      [](QWidget* w) {
        ASSERT_EQ(w, fmNewDasht);
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_EQ(fmHelp->CurrentTopic(), 2);
        fmHelp->close();
        QTest::keyClick(w, Qt::Key_Escape);
      },
      [] { ChooseCommand(fmFalakin, "a1"); });
  EXPECT_TRUE(messages.persian.empty());

  // The station report form exists for the whole run and is never shown.
  ASSERT_NE(fmPrintStation, nullptr);
  EXPECT_FALSE(fmPrintStation->isVisible());
  EXPECT_EQ(fmPrintStation->qrcStation->Reports.size(), 0u);
  // Calling the composite's handler by hand must fill Reports with the two reports, in this order.
  fmPrintStation->qrcStation->OnAddReports(*fmPrintStation->qrcStation);
  EXPECT_EQ(fmPrintStation->qrcStation->Reports,
            (std::vector<TQuickRep*>{fmPrintStation->QuickRep1, fmPrintStation->QuickRep2}));
  EXPECT_EQ(fmPrintStation->QuickRep2->FindLabel(QStringLiteral("tlbl9"))->Caption(), TfmPrintStation::Headings()[9]);
  EXPECT_EQ(fmPrintStation->QuickRep2->FindLabel(QStringLiteral("hlbl1"))->Caption(), TfmPrintStation::Headings()[1]);

  // The forms are freed, and each editor's creator is emptied so that later tests creating forms
  // do not build these again.
  FreeFalakinForms();
  for (const char* name : {"fmAddPlant", "fmChoseStation", "fmNewDasht", "fmNewOstan", "fmNewPlant", "fmNStation",
                           "fmOpenDasht", "fmPrintStation"})
    SetFormCreator(name, {});
  QDir::setCurrent(previous);
}

}  // namespace
