#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

#include <algorithm>
#include <map>

#include <functional>
#include "RunFolder.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/FalakinUnit.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/Splash.h"
#include "falakin/frame/Startup.h"
#include "falakin/frame/StartupData.h"
#include "persian/widgets/PlainMessage.h"
#include "tests/support/BroughtBackJournal.h"
#include "tests/support/FolderHeldElsewhere.h"
#include "tests/support/UnreadableFiles.h"

namespace {

// Writes bytes into a table file in place.
void Overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(at));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

const char* const kFontNames[] = {"db.fon", "PLOTUSB.TTF", "PTITRB.TTF", "PTRAFIC.TTF", "PTRAFICB.TTF", "Iransys.fon"};

// Every table of the run folder's Data, by name.
std::map<QString, QByteArray> TableBytes(const QString& run) {
  std::map<QString, QByteArray> bytes;
  const QDir data(run + "/Data");
  for (const QString& name : data.entryList({"*.db"}, QDir::Files)) {
    QFile f(data.filePath(name));
    if (f.open(QIODevice::ReadOnly)) bytes[name] = f.readAll();
  }
  return bytes;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = SetPlainMessageSink([this](const QString& text) { messages << text; });
  }
  void TearDown() override {
    FreeFalakinForms();
    for (const char* name : joined)
      SetFormCreator(name, {});
    SetPlainMessageSink(previous);
  }
  // A stand-in window at a later slot that notes when it is made.
  void Join(const char* name) {
    joined.push_back(name);
    SetFormCreator(name, [this, name]() -> QWidget* {
      order.emplace_back(name);
      madeWhileMainExisted.push_back(fmFalakin != nullptr);
      auto* w = new QWidget();
      w->setObjectName(QString::fromLatin1(name));
      return w;
    });
  }

  QStringList messages;
  std::vector<std::string> order;
  std::vector<bool> madeWhileMainExisted;
  std::vector<const char*> joined;
  TPlainMessageSink previous;
};

TEST_F(StartupTest, MissingFontsFolderNamesTheFirstFileAndStops) {
  TRunFolder run(false);
  run.Enter();
  EXPECT_FALSE(StartFalakin());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], run.Path() + "/Fonts/db.fon  Not Found");
  EXPECT_EQ(fmFalakin, nullptr);
  EXPECT_EQ(fmSplash, nullptr);
  EXPECT_EQ(FalakinForm("fmFalakin"), nullptr);
}

TEST_F(StartupTest, EachMissingFileIsNamedAfterTheFilesBeforeItAreRegistered) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(kFontNames[k]);
    TRunFolder run;
    run.Enter();
    ASSERT_TRUE(QFile::remove(run.FontFile(kFontNames[k])));
    QStringList registered;
    EXPECT_EQ(RegisterFalakinFonts(run.Path(), &registered), run.FontFile(kFontNames[k]));
    QStringList before;
    for (int i = 0; i < k; ++i)
      before << run.FontFile(kFontNames[i]);
    EXPECT_EQ(registered, before);

    messages.clear();
    EXPECT_FALSE(StartFalakin());
    EXPECT_EQ(messages, QStringList{run.FontFile(kFontNames[k]) + "  Not Found"});
    EXPECT_EQ(fmFalakin, nullptr);
  }
}

TEST_F(StartupTest, AFileThatHoldsNoFontCountsAsNotFound) {
  TRunFolder run;
  run.Enter();
  QFile file(run.FontFile("PTITRB.TTF"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("not a font at all");
  file.close();
  EXPECT_FALSE(StartFalakin());
  EXPECT_EQ(messages, QStringList{run.FontFile("PTITRB.TTF") + "  Not Found"});
}

TEST_F(StartupTest, TheNamedFamiliesResolveToTheRegisteredFonts) {
  TRunFolder run;
  ASSERT_TRUE(RegisterFalakinFonts(run.Path()).isEmpty());
  const std::pair<const char*, const char*> families[] = {
      {"BSFarsiFont", "Nazli"}, {"Iran System", "Nazli"}, {"IPT.Lotus", "Nazli"},
      {"IPT.Titr", "Titr"},     {"IPT.Traffic", "Homa"},
  };
  for (const auto& [named, real] : families) {
    SCOPED_TRACE(named);
    // A family also installed on the system is told apart by its foundry.
    EXPECT_TRUE(QFontInfo(QFont(QString::fromLatin1(named))).family().startsWith(QString::fromLatin1(real)))
        << QFontInfo(QFont(QString::fromLatin1(named))).family().toStdString();
  }
}

TEST_F(StartupTest, WindowsAreCreatedInTheirOrderMainWindowFirst) {
  // Stand-ins at the places of windows of other libraries, joined out of order.
  for (const char* name : {"fmPattern", "fmAddPlant", "fmNewDasht", "fmChart", "fmCropselResult"})
    Join(name);
  TRunFolder run(true, TRunFolder::TData::Demo);
  run.Enter();
  ASSERT_TRUE(StartFalakin()) << messages.join("|").toStdString();
  EXPECT_EQ(order, (std::vector<std::string>{"fmAddPlant", "fmChart", "fmNewDasht", "fmPattern", "fmCropselResult"}));
  EXPECT_EQ(madeWhileMainExisted, std::vector<bool>(5, true));
  EXPECT_EQ(fmSplash, nullptr) << "the splash is freed after the windows are made";
  ASSERT_NE(fmFalakin, nullptr);
  EXPECT_EQ(FalakinForm("fmFalakin"), fmFalakin);
  EXPECT_EQ(FalakinForm("fmShowMyMessage"), fmShowMyMessage);
  EXPECT_EQ(FalakinForm("fmHelp"), fmHelp);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StartupTest, CreationRunsTheSlotsInTableOrder) {
  for (const char* name : {"fmPattern", "fmAddPlant", "fmNStation"})
    Join(name);
  TRunFolder run(true, TRunFolder::TData::Demo);
  run.Enter();
  ASSERT_TRUE(RegisterFalakinFonts(run.Path()).isEmpty());
  const std::vector<std::string> created = CreateFalakinForms();
  std::vector<int> orders;
  for (const std::string& name : created)
    for (const TFormSlot& slot : FalakinFormSlots())
      if (name == slot.GlobalName) orders.push_back(slot.Order);
  ASSERT_EQ(orders.size(), created.size());
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
  EXPECT_EQ(created.front(), "fmFalakin");
  for (const char* own : {"fmShowMyMessage", "fmHelp", "fmAbout", "fmPattern", "fmAddPlant", "fmNStation"})
    EXPECT_NE(std::find(created.begin(), created.end(), own), created.end()) << own;
}

TEST_F(StartupTest, AnUnknownSlotNameIsRefused) {
  EXPECT_THROW(SetFormCreator("fmNoSuchWindow", [] { return nullptr; }), std::invalid_argument);
}

TEST_F(StartupTest, ABadDataFolderEndsTheStartWithTheDataFilesMessage) {
  Join("fmIrrigation");  // after the data module: must not be made
  Join("fmAddPlant");    // before it: made
  struct TCase {
    const char* name;
    std::function<void(const QString& dir)> spoil;
    // The stand-ins made before the failing module: the report tables'
    // module comes after fmIrrigation.
    std::vector<std::string> made{"fmAddPlant"};
  };
  std::vector<TCase> cases = {
      {"no Data folder", [](const QString&) {}},
      {"a table missing", [](const QString& dir) { QFile::remove(dir + "/Data/3.db"); }},
      {"a damaged table",
       [](const QString& dir) {
         QFile f(dir + "/Data/7.db");
         f.open(QIODevice::WriteOnly | QIODevice::Truncate);
         f.write("damaged");
       }},
      {"no settings", [](const QString& dir) { QFile::remove(dir + "/settings.ini"); }},
      {"a table claiming blocks over a hole",
       [](const QString& dir) {
         Overwrite(dir + "/Data/1.db", 0x0C, QByteArray("\xFF\xFF", 2));
         QFile::resize(dir + "/Data/1.db", 2048 + 0xFFFFll * 2048);
       }},
      {"an empty report table saying it has no password",
       [](const QString& dir) { Overwrite(dir + "/Data/9.db", 0x25, QByteArray(4, '\0')); },
       {"fmAddPlant", "fmIrrigation"}},
  };
  // A journal that is there but cannot be read, the folder's or a table's own.
  std::vector<std::string> names;
  for (const char* journal : {"batch.jnl", "8.db.jnl"})
    for (TUnreadable how : kEveryUnreadable) {
      names.push_back(std::string(journal) + " is " + UnreadableName(how));
      cases.push_back({names.back().c_str(), [journal, how](const QString& dir) {
                         PutUnreadable((dir + "/Data/").toStdString() + journal, how);
                       }});
    }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRunFolder run(true, std::string(c.name) == "no Data folder" ? TRunFolder::TData::None : TRunFolder::TData::Demo);
    c.spoil(run.Path());
    run.Enter();
    messages.clear();
    order.clear();
    const auto tables = TableBytes(run.Path());
    {
      // As a user who is not root: a file's permission bits hold.
      TPermissionBitsHold asAUser;
      EXPECT_FALSE(StartFalakin());
    }
    EXPECT_EQ(messages, QStringList{" Eroor in Data Files               "});
    EXPECT_EQ(order, c.made);
    EXPECT_EQ(fmSplash, nullptr);
    EXPECT_EQ(FalakinForm("fmHelp"), nullptr);
    for (const QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(TableBytes(run.Path()), tables) << "a table was written";
    FreeFalakinForms();
  }
}

// A Data folder copied while a program saved starts: its station table
// holding a block the header does not count yet, since the save wrote it
// first, or a crop list's journal brought back after a later crop, which
// the tables have moved on from; that journal is set aside.
TEST_F(StartupTest, ADataFolderCopiedWhileAProgramSavedStarts) {
  const struct {
    const char* name;
    std::function<void(const QString& dir)> copy;
  } cases[] = {
      {"the station table holding a block its header does not count",
       [](const QString& dir) {
         const QString stations = dir + "/Data/2.db";
         QFile::resize(stations, QFileInfo(stations).size() + 2048);
       }},
      {"a crop list's journal brought back after a later crop",
       [](const QString& dir) { BringBackAJournalAfterALaterPost((dir + "/Data/8.db").toStdString()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRunFolder run(true, TRunFolder::TData::Demo);
    c.copy(run.Path());
    run.Enter();
    messages.clear();
    EXPECT_TRUE(StartFalakin()) << messages.join("|").toStdString();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFile::exists(run.Path() + "/Data/8.db.jnl"));
    FreeFalakinForms();
  }
}

// Another program saving holds the Data folder past the wait: the folder is
// sound, so the start ends saying so, not that the data files are in error,
// and the same folder starts once the other program is done.
TEST_F(StartupTest, AFolderHeldByAnotherProgramSavingEndsTheStartSayingSo) {
  TRunFolder run(true, TRunFolder::TData::Demo);
  run.Enter();
  const auto tables = TableBytes(run.Path());
  {
    TFolderHeldElsewhere saving((run.Path() + "/Data").toStdString());
    EXPECT_FALSE(StartFalakin());
  }
  EXPECT_EQ(messages,
            QStringList{QString::fromUtf8("برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره اجرا کنید")});
  EXPECT_EQ(fmSplash, nullptr);
  EXPECT_EQ(TableBytes(run.Path()), tables) << "a table was written";
  FreeFalakinForms();
  messages.clear();
  EXPECT_TRUE(StartFalakin()) << messages.join("|").toStdString();
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StartupTest, QtsOwnDialogsSpeakPersianAfterTheStart) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fa.qm"))
    GTEST_SKIP() << "Qt's Persian translation is not installed";
  TRunFolder run(true, TRunFolder::TData::Demo);
  run.Enter();
  ASSERT_TRUE(StartFalakin()) << messages.join("|").toStdString();
  const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
  EXPECT_NE(cancel, "Cancel");
  EXPECT_TRUE(std::any_of(cancel.begin(), cancel.end(), [](QChar c) {
    return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF;
  })) << cancel.toStdString();
}

// No place holds the report tables' private folder: the start ends naming
// the places tried, not blaming a Data folder that is sound.
TEST_F(StartupTest, AReportFolderMadeNowhereEndsTheStartNamingThePlacesTried) {
  TRunFolder run(true, TRunFolder::TData::Demo);
  run.Enter();
  QTemporaryDir tmp;
  const QString gone = tmp.path() + "/gone";
  const QByteArray before = qgetenv("TMPDIR");
  qputenv("TMPDIR", gone.toLocal8Bit());
  QFile::setPermissions(run.Path(), QFile::ReadOwner | QFile::ExeOwner);
  {
    TPermissionBitsHold asAUser;
    EXPECT_FALSE(StartFalakin());
  }
  QFile::setPermissions(run.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (before.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", before);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("پوشه‌ی گزارش‌های برنامه")))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(gone));
  EXPECT_TRUE(messages[0].contains(QDir::currentPath()));
  EXPECT_EQ(FalakinForm("fmHelp"), nullptr);
}

// The child tells the test it has reached its pause, where the signal
// finds it. From then on its alarm ends it should the signal not: the test
// fails in seconds instead of waiting out the run's time limit.
constexpr unsigned kSecondsToQuit = 15;
void Signal(int fd) {
  ::alarm(kSecondsToQuit);
  (void)!::write(fd, "x", 1);
}

// FALAKIN itself in a child process, ended by a signal a session logging
// out, a closed terminal or Ctrl+C sends, in its main loop or with a modal
// window up: it ends as quitting it does, its report folder taken away.
TEST(FalakinProgram, EndedByASignalItQuitsAsAPersonDoesAndLeavesNoReportFolder) {
  const struct {
    int signal;
    bool modal;
  } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + (c.modal ? " with a modal window up" : ""));
    TRunFolder run(true, TRunFolder::TData::Demo);
    QTemporaryDir tmp;
    int up[2];
    ASSERT_EQ(::pipe(up), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      qputenv("TMPDIR", tmp.path().toLocal8Bit());
      run.Enter();
      // The start-up runs loops of its own; the pause is in the main loop,
      // once the main window is up.
      std::function<void()> pause = [&] {
        QWidget* main = FalakinForm("fmFalakin");
        if (!main || !main->isVisible()) return QTimer::singleShot(0, pause);
        if (!c.modal) return Signal(up[1]);
        QDialog question(main);
        QTimer::singleShot(0, [&] { Signal(up[1]); });
        question.exec();
      };
      QTimer::singleShot(0, pause);
      ::_exit(RunFalakin(*qApp));
    }
    ::close(up[1]);
    char c1;
    ASSERT_EQ(::read(up[0], &c1, 1), 1) << "the program did not reach its loop";
    ::close(up[0]);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1) << "its report folder";
    ::kill(child, c.signal);
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        << "still running " << kSecondsToQuit << " s after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(QDir(tmp.path()).isEmpty()) << QDir(tmp.path()).entryList().join(" ").toStdString();
  }
}

}  // namespace
