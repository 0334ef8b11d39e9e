/*
 * Tests the province and crop entry windows over a throwaway reference folder. A name is accepted
 * once and stored under its collation key, refusals keep the window open with the focus on the
 * name, and a failed save shows one message in the program's own box. Each test builds a
 * TReferenceFolder and a TMessages recorder before the window, then checks what a fresh reopening
 * of the folder holds. One test forks a second process and uses SetParadoxPauseHook to fit that
 * process's save inside the window's own save.
 */
#include "falakin/reference/NewOstan.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "falakin/frame/Help.h"
#include "falakin/reference/NewPlant.h"
#include "platform/bde/DbErrors.h"
#include "platform/persianpack/nm_Edit.h"
#include "platform/persianpack/nm_list.h"
#include "tests/falakin/reference/ReferenceGui.h"
#include "tests/support/FolderHeldElsewhere.h"

namespace {

// Copies the list box's texts in index order, so a whole list can be compared in one EXPECT_EQ; an
// empty list gives an empty vector.
std::vector<std::string> Items(TnmListBox* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->ItemCount(); ++i)
    out.push_back(list->Item(i));
  return out;
}

TEST(NewOstan, ProvinceTypedWithBlanksIsStoredWithoutThemInPersianOrder) {
  TReferenceFolder folder;
  TMessages messages;
  TfmNewOstan fm;
  ShowForTest(&fm);
  // The edit holds Iran System bytes, so the name is converted before it is typed. The test
  // expects the typed name, passed through StripBlanks, to be what is shown and stored.
  const std::string typed = fromUnicode("کرمان شاه", TextCode::IranSystem);
  const std::string stored = StripBlanks(typed);
  fm.edtOstan->SetText(typed);
  QTest::keyClick(fm.edtOstan, Qt::Key_Return);
  EXPECT_TRUE(messages.persian.empty());
  // Return confirms, and after one accepted name the window hides.
  EXPECT_FALSE(fm.isVisible()) << "one name per showing";

  // Showing the window again must clear the edit. The new name is expected after the three
  // provinces the folder starts with.
  ShowForTest(&fm);
  EXPECT_TRUE(fm.edtOstan->Text().empty());
  EXPECT_EQ(Items(fm.lbxOstan), (std::vector<std::string>{Fa("اصفهان"), Fa("تهران"), Fa("خراسان رضوی"), stored}));
  // Reopen gives a new data module, so the checks read what reached the disk and not rows cached
  // by the window.
  auto next = folder.Reopen();
  // The key is built from the name without its blank. The lookup therefore proves the blank was
  // stripped before the key was made.
  EXPECT_TRUE(next->tbOstan.FindKey({Variant(PersianSortKey(Fa("کرمانشاه")))}));
  EXPECT_EQ(next->tbOstan.FieldByName("Name").AsString(), stored);
  EXPECT_EQ(next->tbOstan.FieldByName("CName").AsString(), PersianSortKey(stored));
  fm.close();
}

// Blank and blanks-only names get the "enter a name" message. Names matching a stored province
// after blank stripping or collation get the "already stored" message.
TEST(NewOstan, RefusalsKeepTheWindowOpenWithTheFocusOnTheName) {
  TReferenceFolder folder;
  TMessages messages;
  TfmNewOstan fm;
  struct Case {
    std::string typed;
    std::string message;
  } const cases[] = {
      {"", Msg("نام استان را وارد کنید")},
      {"   ", Msg("نام استان را وارد کنید")},
      {fromUnicode("ته ران", TextCode::IranSystem), Msg("این استان قبلاً ثبت شده است")},
      // Another form of the same letters has the same collation key.
      {fromUnicode("اصفهان", TextCode::IranSystem) + ".", Msg("این استان قبلاً ثبت شده است")},
  };
  for (const Case& c : cases) {
    ShowForTest(&fm);
    // Cleared for each case, so Last() reports only this click's message.
    messages.Clear();
    fm.edtOstan->SetText(c.typed);
    Click(&fm, "btnOK");
    EXPECT_EQ(messages.Last(), c.message);
    EXPECT_TRUE(fm.isVisible());
    EXPECT_EQ(fm.focusWidget(), fm.edtOstan);
  }
  // The folder starts with three provinces, so a count of three means no refused case wrote a row.
  EXPECT_EQ(folder.Reopen()->tbOstan.RecordCount(), 3);
  // Escape closes the window without saving, so the count is still three.
  QTest::keyClick(fm.edtOstan, Qt::Key_Escape);
  EXPECT_FALSE(fm.isVisible());
  EXPECT_EQ(folder.Reopen()->tbOstan.RecordCount(), 3);
}

// A tool put a file that is no province table at 7.db's name while the
// program ran: the save says so in Persian, keeps the name typed and writes
// nothing; with the right table renamed back, the same click stores the
// province in the file the folder names.
TEST(NewOstan, ASaveIntoATableReplacedByAFileThatIsNoTableSaysSoAndKeepsTheName) {
  TReferenceFolder folder;
  TMessages messages;
  TfmNewOstan fm;
  ShowForTest(&fm);
  // The copy under another name lets the real table be put back for the second click.
  const std::string table = folder.Path() + "/Data/7.db", kept = folder.Path() + "/7.db.kept";
  std::filesystem::copy_file(table, kept);
  // The junk is written under another name and then renamed over the table, so the table is
  // replaced in one step while the window has it open.
  std::ofstream(folder.Path() + "/junk") << std::string(4096, 'x');
  std::filesystem::rename(folder.Path() + "/junk", table);
  const std::string typed = fromUnicode("کرمانشاه", TextCode::IranSystem);
  fm.edtOstan->SetText(typed);
  Click(&fm, "btnOK");
  // The expected text is the save-failed prefix followed by TableReplacedMessage.
  EXPECT_EQ(messages.persian,
            std::vector<std::string>{Msg((std::string("ذخیره انجام نشد زیرا ") + TableReplacedMessage).c_str())});
  EXPECT_TRUE(messages.plain.empty()) << "the program's own box, not the plain one";
  EXPECT_TRUE(fm.isVisible());
  EXPECT_EQ(fm.edtOstan->Text(), typed);
  EXPECT_EQ(std::filesystem::file_size(table), 4096u) << "written into the file there";

  // Once the table is back, the same click, without retyping, stores the province: four rows.
  std::filesystem::rename(kept, table);
  messages.Clear();
  Click(&fm, "btnOK");
  EXPECT_TRUE(messages.persian.empty());
  EXPECT_TRUE(messages.plain.empty());
  EXPECT_FALSE(fm.isVisible());
  EXPECT_EQ(folder.Reopen()->tbOstan.RecordCount(), 4);
}

// Another program stores the same province between this window's check of
// the name and its save: the window says, in its own words, that the
// province is stored already, as it does when the name was there before,
// and keeps the name typed. The other program reads the folder (holding it
// shared) until the save here asks for the folder; then it lets go and
// saves the same name.
int keyTakenGo = -1, keyTakenDone = -1;

// Pause hook that acts only at the step named "waiting", and only once, because keyTakenGo is set
// back to -1. It tells the child to go and blocks until the child has finished, so the child's
// whole save falls inside the window's wait. The pipe ends live in globals because the hook is a
// plain function with no context.
void SaveTheSameNameElsewhere(const char* step) {
  if (std::strcmp(step, "waiting") != 0 || keyTakenGo < 0) return;
  const char c = 'g';
  (void)!::write(keyTakenGo, &c, 1);
  char done;
  (void)!::read(keyTakenDone, &done, 1);
  keyTakenGo = -1;
}

TEST(NewOstan, ANameTakenByAnotherProgramsSaveMeanwhileIsRefusedInTheWindowsOwnWords) {
  TReferenceFolder folder;
  TMessages messages;
  TfmNewOstan fm;
  ShowForTest(&fm);
  const std::string typed = fromUnicode("کرمانشاه", TextCode::IranSystem);
  // "reading" tells the parent the child holds the folder, "go" releases the child, and "done"
  // tells the hook the child has finished.
  int go[2], done[2], reading[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  ASSERT_EQ(::pipe(reading), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      // The shared hold keeps the window's save waiting, and that wait is what reaches the hook's
      // "waiting" step.
      auto held = std::make_unique<TFolderLock>(folder.Path() + "/Data", TFolderLock::TMode::Shared);
      (void)!::write(reading[1], "r", 1);
      char c;
      // Exits with 2 if the "go" pipe yields no byte.
      if (::read(go[0], &c, 1) != 1) ::_exit(2);
      // The hold is released before the child opens its own data module, so the child's save is
      // not blocked by its own lock.
      held.reset();
      TfmDataModule other;
      other.tbOstan.Append();
      other.tbOstan.FieldByName("CName") = Variant(PersianSortKey(typed));
      other.tbOstan.FieldByName("Name") = Variant(typed);
      other.tbOstan.Post();
    } catch (...) {
      code = 1;
    }
    (void)!::write(done[1], "d", 1);
    ::_exit(code);
  }
  char c;
  // The window must not save before the child holds the folder; otherwise the pause, and so the
  // hook, would not happen.
  ASSERT_EQ(::read(reading[0], &c, 1), 1) << "the other program did not start reading";
  keyTakenGo = go[1];
  keyTakenDone = done[0];
  SetParadoxPauseHook(SaveTheSameNameElsewhere);
  fm.edtOstan->SetText(typed);
  Click(&fm, "btnOK");
  // The hook is cleared at once, so later waits in this run do not touch pipes that are about to
  // close.
  SetParadoxPauseHook(nullptr);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Exit code 0 confirms the child's save went through, so the refusal below comes from a real
  // clash.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's save failed";
  // Closes all six ends, the child's ends included, which the parent also holds after fork.
  for (int fd : {go[0], go[1], done[0], done[1], reading[0], reading[1]})
    ::close(fd);

  EXPECT_EQ(messages.persian, std::vector<std::string>{Msg("این استان قبلاً ثبت شده است")});
  EXPECT_TRUE(messages.plain.empty()) << "no words of the table layer";
  EXPECT_TRUE(fm.isVisible());
  EXPECT_EQ(fm.focusWidget(), fm.edtOstan);
  EXPECT_EQ(fm.edtOstan->Text(), typed);
  // Four rows are the three starting provinces plus the child's one; the window stored nothing.
  EXPECT_EQ(folder.Reopen()->tbOstan.RecordCount(), 4) << "the other program's province, once";
}

TEST(NewPlant, CropNamesDifferingOnlyInLatinCaseAreOne) {
  TReferenceFolder folder;
  TMessages messages;
  TfmNewPlant fm;
  // Each pair is a typed name and whether it should be accepted. "RICEA1" and "Rice A1 " clash
  // with the first name by Latin case and blanks, and the blanks-only name is refused.
  for (const auto& [typed, stored] :
       std::vector<std::pair<std::string, bool>>{{"Rice A1", true},
                                                 {"RICEA1", false},
                                                 {fromUnicode("گندم", TextCode::IranSystem), false},
                                                 {"Rice A1 ", false},
                                                 {fromUnicode("کندم", TextCode::IranSystem), true},
                                                 {"  ", false}}) {
    ShowForTest(&fm);
    messages.Clear();
    fm.edtPlant->SetText(typed);
    QTest::keyClick(fm.edtPlant, Qt::Key_Return);
    // An accepted name gives no message and hides the window; a refused one stays shown with the
    // focus on the edit.
    EXPECT_EQ(messages.persian.empty(), stored) << typed;
    EXPECT_EQ(fm.isVisible(), !stored) << typed;
    if (!stored) {
      EXPECT_EQ(fm.focusWidget(), fm.edtPlant);
    }
  }
  fm.close();
  auto next = folder.Reopen();
  // The stored text is the first name without its blank, with its case as typed.
  EXPECT_TRUE(next->tbPlt.Locate("Name", Variant(std::string("RiceA1"))));
  // Two names were accepted, so the folder started with eight crops.
  EXPECT_EQ(next->tbPlt.RecordCount(), 10);

  ShowForTest(&fm);
  // The list stays in collation order: the new Persian name sits among the
  // stored ones, the Latin one (no key letters) first.
  ASSERT_EQ(fm.lbxPlant->ItemCount(), fm.tlbxPlant->count());
  for (int i = 1; i < fm.tlbxPlant->count(); ++i)
    EXPECT_LE(fm.tlbxPlant->item(i - 1)->text(), fm.tlbxPlant->item(i)->text());
  for (int i = 0; i < fm.lbxPlant->ItemCount(); ++i)
    EXPECT_EQ(PersianSortKey(fm.lbxPlant->Item(i)), fm.tlbxPlant->item(i)->text().toLatin1().toStdString());
  fm.close();
}

TEST(NewOstan, OnlyF1OpensHelpEachWindowItsTopic) {
  TReferenceFolder folder;
  TMessages messages;
  TfmHelp help;
  // The F1 handling opens the window that fmHelp points to. It is set back to nullptr at the end
  // because the help window is destroyed when the test ends.
  fmHelp = &help;
  TfmNewOstan ostan;
  TfmNewPlant plant;
  struct Case {
    QWidget* window;
    TnmEdit* edit;
    int topic;
  } const cases[] = {{&ostan, ostan.edtOstan, 4}, {&plant, plant.edtPlant, 5}};
  for (const Case& c : cases) {
    ShowForTest(c.window);
    c.edit->setFocus();
    // The capital F checks that the letter F is not taken for the F1 key.
    QTest::keyClicks(c.edit, "hF");
    EXPECT_FALSE(help.isVisible()) << c.topic << ": letters never open help";
    QTest::keyClick(c.edit, Qt::Key_F1);
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.CurrentTopic(), c.topic);
    help.close();
    c.window->close();
  }
  fmHelp = nullptr;
}

}  // namespace
