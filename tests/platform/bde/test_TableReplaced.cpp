// A table, or the whole Data folder, replaced by a rename while a program
// has it open, as a backup restored with a file manager or a sync tool
// writing a copy and renaming it over does: the program's saves and views
// go to the file the folder names now, never to the one it opened. The
// rename comes between saves or at each named step of a change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/bde/TableWriter.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const char* kPw = "Rn4mQ8sT2vW6yZ1";
const std::vector<TFieldDef> kNameOnly = {{"Name", TFieldType::ftString, 20}};

using TRows = std::vector<std::string>;

TRows FileRows(const std::string& path) {
  auto f = TParadoxFile::Open(path, false, [](uint32_t) { return true; });
  TRows rows;
  for (int i = 0; i < f->RecordCount(); ++i)
    rows.push_back(DecodeParadoxField(f->Record(i), f->Fields()[0]).AsString());
  return rows;
}

void PostToFile(const std::string& path, const std::string& text) {
  auto f = TParadoxFile::Open(path, true, [](uint32_t) { return true; });
  std::vector<char> row = RowOfText(*f, text);
  f->Append(row.data());
}

// What replaces the table A.db: a copy of it renamed over it, or the whole
// folder renamed away and a copy of it renamed into its place.
enum class TReplace { Table, Folder };

// A Data folder of the tables A and B, one row "first" each, and a backup
// of it taken then; the program has both open and has saved "since backup"
// into each, which the backup does not hold.
struct TProgramOnAFolder {
  TProgramOnAFolder() : session("Replaced") {
    fs::create_directory(data);
    for (const char* name : {"A.db", "B.db"}) {
      CreateParadoxTable(data + "/" + name, kNameOnly, 0, kPw);
      PostToFile(data + "/" + name, "first");
    }
    fs::copy(data, backup);
    session.AddPassword(kPw);
    for (auto [t, name] : {std::pair{&a, "A.db"}, std::pair{&b, "B.db"}}) {
      t->SessionName = "Replaced";
      t->DatabaseName = data;
      t->TableName = name;
      t->Open();
      Post(*t, "since backup");
    }
  }

  // Puts the backup in place by a rename, as the tools do.
  void Replace(TReplace how) const {
    if (how == TReplace::Table) {
      fs::copy_file(backup + "/A.db", data + "/A.db.restored", fs::copy_options::overwrite_existing);
      fs::rename(data + "/A.db.restored", data + "/A.db");
      return;
    }
    fs::remove_all(root / "Data.gone");
    fs::remove_all(root / "Data.restored");
    fs::copy(backup, root / "Data.restored");
    fs::rename(data, root / "Data.gone");
    fs::rename(root / "Data.restored", data);
  }

  static void Post(TTable& t, const std::string& text) {
    t.Append();
    t.FieldByName("Name") = text;
    try {
      t.Post();
    } catch (...) {
      t.Cancel();
      throw;
    }
  }

  // The rows a view of the program shows.
  static TRows ViewRows(TTable& t) {
    TRows rows;
    for (t.First(); !t.Eof(); t.Next())
      rows.push_back(t.FieldByName("Name").AsString());
    return rows;
  }

  TempFolder root;
  const std::string data = root / "Data";
  const std::string backup = root / "Backup";
  TSession session;
  TTable a, b;
};

// The saves a program makes: a post to A, a batch of A and B, emptying A.
enum class TSave { Post, Batch, Emptying };

const char* SaveName(TSave save) {
  switch (save) {
    case TSave::Post: return "a post";
    case TSave::Batch: return "a batch";
    case TSave::Emptying: return "an emptying";
  }
  return "";
}

void Save(TProgramOnAFolder& p, TSave save) {
  if (save == TSave::Emptying) return p.a.EmptyTable();
  if (save == TSave::Post) return TProgramOnAFolder::Post(p.a, "saved");
  TTableBatch batch({&p.a, &p.b});
  TProgramOnAFolder::Post(p.a, "saved");
  TProgramOnAFolder::Post(p.b, "saved");
  batch.Commit();
}

// The backup's rows in A and B with the save on them.
std::pair<TRows, TRows> BackupSaved(TSave save) {
  if (save == TSave::Emptying) return {{}, {"first"}};
  if (save == TSave::Post) return {{"first", "saved"}, {"first"}};
  return {{"first", "saved"}, {"first", "saved"}};
}

// The rename that the hook makes once, at its step of the change.
const TProgramOnAFolder* renameIn = nullptr;
TReplace renameHow = TReplace::Table;
const char* renameAt = nullptr;

void RenameAtStep(const char* step) {
  if (!renameAt || std::strcmp(step, renameAt) != 0) return;
  renameAt = nullptr;
  renameIn->Replace(renameHow);
}

// Another program saves into the folder as it stands.
void AnotherProgramPosts(const std::string& table, const std::string& text) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 0;
    try {
      PostToFile(table, text);
    } catch (...) {
      code = 1;
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's save failed";
}

// The table or the folder replaced between saves, or at each named step of
// a save: a save that reports done is in the folder whole; one refused as
// busy wrote nothing into the folder, and the same save goes through when
// tried again. The views then show what a fresh open shows, and go on to
// show another program's save.
TEST(TableReplaced, EverySaveReportedDoneIsInTheFolderTheRenameLeft) {
  const char* const steps[] = {nullptr, "begun", "checked", "journal created", "rows written", "written"};
  for (TReplace how : {TReplace::Table, TReplace::Folder}) {
    for (TSave save : {TSave::Post, TSave::Batch, TSave::Emptying}) {
      for (const char* step : steps) {
        SCOPED_TRACE(testing::Message() << (how == TReplace::Table ? "the table" : "the folder") << " replaced "
                                        << (step ? std::string("at \"") + step + "\"" : "before") << " "
                                        << SaveName(save));
        TProgramOnAFolder p;
        const std::string a = p.data + "/A.db", b = p.data + "/B.db";
        const TRows bBefore = how == TReplace::Table ? TRows{"first", "since backup"} : TRows{"first"};
        if (!step) {
          p.Replace(how);
          EXPECT_NO_THROW(Save(p, save));
        } else {
          renameIn = &p;
          renameHow = how;
          renameAt = step;
          SetParadoxPauseHook(RenameAtStep);
          bool saved = false;
          try {
            Save(p, save);
            saved = true;
          } catch (const EFolderBusy&) {
          }
          SetParadoxPauseHook(nullptr);
          EXPECT_EQ(renameAt, nullptr) << "the save never reached its step";
          if (!saved) {
            EXPECT_EQ(FileRows(a), (TRows{"first"})) << "a refused save wrote into the folder";
            EXPECT_EQ(FileRows(b), bBefore) << "a refused save wrote into the folder";
            EXPECT_NO_THROW(Save(p, save)) << "tried again";
          }
        }
        auto [aSaved, bSaved] = BackupSaved(save);
        if (how == TReplace::Table) bSaved.insert(bSaved.begin() + 1, "since backup");
        EXPECT_EQ(FileRows(a), aSaved);
        EXPECT_EQ(FileRows(b), bSaved);
        EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), aSaved);
        EXPECT_EQ(TProgramOnAFolder::ViewRows(p.b), bSaved);

        AnotherProgramPosts(a, "other");
        aSaved.push_back("other");
        EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), aSaved);
        EXPECT_EQ(FileRows(a), aSaved);
      }
    }
  }
}

// The file a hook copies once, at its step of a change, to where.
std::string copyFrom, copyTo;
const char* copyAt = nullptr;

void CopyAtStep(const char* step) {
  if (!copyAt || std::strcmp(step, copyAt) != 0) return;
  copyAt = nullptr;
  fs::copy_file(copyFrom, copyTo, fs::copy_options::overwrite_existing);
}

// A copy of the folder's files taken while the program saved, renamed into
// the folder later, as a sync tool puts back what it copied: A taken with
// a post's row written and its header not, or the batch's journal taken
// while the batch ran and put back after a later post. The program keeps
// saving every kind of save into the folder, and a fresh open shows what
// its views show.
TEST(TableReplaced, ACopyTakenWhileTheProgramSavedAndRenamedInKeepsItSaving) {
  const struct {
    const char* what;
    const char* file;  // in the Data folder
    TSave during;      // the save it is copied in, with the row "copied"
    bool postAfter;    // a post of "later" to A before the copy is renamed in
    TRows a, b;        // the rows then
  } cases[] = {
      {"A copied with a post's row written and its header not",
       "A.db",
       TSave::Post,
       false,
       {"first", "since backup"},
       {"first", "since backup"}},
      {"the batch's journal copied while the batch ran, put back after a later post",
       "batch.jnl",
       TSave::Batch,
       true,
       {"first", "since backup", "copied", "later"},
       {"first", "since backup", "copied"}},
  };
  for (const auto& c : cases) {
    for (TSave save : {TSave::Post, TSave::Batch, TSave::Emptying}) {
      SCOPED_TRACE(std::string(c.what) + ", then " + SaveName(save));
      TProgramOnAFolder p;
      const std::string a = p.data + "/A.db", b = p.data + "/B.db";
      copyFrom = p.data + "/" + c.file;
      copyTo = p.root / "copy";
      copyAt = "rows written";
      SetParadoxPauseHook(CopyAtStep);
      if (c.during == TSave::Post) {
        TProgramOnAFolder::Post(p.a, "copied");
      } else {
        TTableBatch batch({&p.a, &p.b});
        TProgramOnAFolder::Post(p.a, "copied");
        TProgramOnAFolder::Post(p.b, "copied");
        batch.Commit();
      }
      SetParadoxPauseHook(nullptr);
      ASSERT_EQ(copyAt, nullptr) << "the save never reached its step";
      if (c.postAfter) TProgramOnAFolder::Post(p.a, "later");
      fs::rename(copyTo, copyFrom);

      ASSERT_NO_THROW(Save(p, save));
      for (const auto& e : fs::directory_iterator(p.data))
        EXPECT_FALSE(e.path().string().ends_with(".jnl")) << e.path();
      TRows aSaved = save == TSave::Emptying ? TRows{} : c.a, bSaved = c.b;
      if (save != TSave::Emptying) aSaved.push_back("saved");
      if (save == TSave::Batch) bSaved.push_back("saved");
      EXPECT_EQ(FileRows(a), aSaved);
      EXPECT_EQ(FileRows(b), bSaved);
      EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), aSaved);
      EXPECT_EQ(TProgramOnAFolder::ViewRows(p.b), bSaved);
      EXPECT_NO_THROW(Save(p, TSave::Post)) << "a save after it";
      AnotherProgramPosts(a, "other");
      aSaved.push_back("saved");
      aSaved.push_back("other");
      EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), aSaved);
      EXPECT_EQ(FileRows(a), aSaved);
    }
  }
}

// What a file put at A's name may be, that is not a sound table of A's
// structure and password; or A's name may lead nowhere.
struct TForeign {
  const char* what;
  std::function<void(const std::string& at)> make;
};

// A file renamed over the table that is no sound table of its structure
// refuses every save, as that, writing nothing into it nor into the file
// left behind; the view keeps the rows it showed. With the right file put
// back, the same save goes through.
TEST(TableReplaced, AFileAtTheNameThatIsNoSoundTableOfItsStructureRefusesTheSave) {
  const TForeign foreign[] = {
      {"a table of another structure",
       [](const std::string& at) {
         CreateParadoxTable(at, {{"Name", TFieldType::ftString, 20}, {"Code", TFieldType::ftInteger, 0}}, 0, kPw);
       }},
      {"a table of another password",
       [](const std::string& at) { CreateParadoxTable(at, kNameOnly, 0, "An0therPassw0rd"); }},
      {"a file that is no table", [](const std::string& at) { WriteBytes(at, std::vector<unsigned char>(4096, 'x')); }},
      {"a copy cut short",
       [](const std::string& at) {
         CreateParadoxTable(at, kNameOnly, 0, kPw);
         PostToFile(at, "first");
         fs::resize_file(at, fs::file_size(at) - 100);
       }},
      {"nothing", nullptr},
  };
  for (const TForeign& f : foreign) {
    for (TSave save : {TSave::Post, TSave::Batch, TSave::Emptying}) {
      SCOPED_TRACE(std::string(f.what) + " at the table's name, " + SaveName(save));
      TProgramOnAFolder p;
      const std::string a = p.data + "/A.db";
      fs::create_hard_link(a, p.root / "left behind");
      const std::vector<unsigned char> leftBehind = ReadBytes(p.root / "left behind");
      if (f.make) {
        f.make(p.root / "foreign");
        fs::rename(p.root / "foreign", a);
      } else {
        fs::remove(a);
      }
      const std::vector<unsigned char> there = f.make ? ReadBytes(a) : std::vector<unsigned char>{};
      EXPECT_THROW(Save(p, save), ETableReplaced);
      EXPECT_EQ(f.make ? ReadBytes(a) : std::vector<unsigned char>{}, there) << "written into the file there";
      EXPECT_EQ(fs::exists(a), f.make != nullptr);
      EXPECT_EQ(ReadBytes(p.root / "left behind"), leftBehind) << "written into the file left behind";
      EXPECT_EQ(FileRows(p.data + "/B.db"), (TRows{"first", "since backup"}));
      EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), (TRows{"first", "since backup"}));

      p.Replace(TReplace::Table);
      EXPECT_NO_THROW(Save(p, save));
      auto [aSaved, bSaved] = BackupSaved(save);
      bSaved.insert(bSaved.begin() + 1, "since backup");
      EXPECT_EQ(FileRows(a), aSaved);
      EXPECT_EQ(FileRows(p.data + "/B.db"), bSaved);
      EXPECT_EQ(TProgramOnAFolder::ViewRows(p.a), aSaved);
    }
  }
}

}  // namespace
