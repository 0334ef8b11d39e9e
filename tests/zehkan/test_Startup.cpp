// ZEHKAN's start-up: one copy per user, the five fonts in order, the splash
// for its full time before anything else is made, and the two messages that
// end the program.
#include "zehkan/Startup.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "persian/widgets/PlainMessage.h"
#include "platform/bde/DbErrors.h"
#include "tests/support/FolderHeldElsewhere.h"
#include "tests/zehkan/ZehkanFolder.h"
#include "zehkan/DataModule.h"
#include "zehkan/Splash.h"
#include "zehkan/ZehkanUnit.h"

namespace {

using namespace std::chrono_literals;
using TData = TZehkanFolder::TData;

const char* const kFontNames[] = {"PLOTUSB.TTF", "PTITRB.TTF", "PTRAFIC.TTF", "PTRAFICB.TTF", "Iransys.fon"};

class ZehkanStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    previousMessage = SetPlainMessageSink([this](const QString& text) { messages << text; });
    // The splash time is asked for, not waited out.
    previousWait = zehkan::SetSplashWait([this](std::chrono::milliseconds time) {
      waits.push_back(time);
      splashUpDuringWait = zehkan::fmSplash && zehkan::fmSplash->isVisible();
      nothingMadeDuringWait = !zehkan::fmZEHKAN && !zehkan::fmDataModule;
    });
  }
  void TearDown() override {
    zehkan::FreeZehkanForms();
    SetPlainMessageSink(previousMessage);
    zehkan::SetSplashWait(previousWait);
  }

  static int VisibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      n += w->isVisible() ? 1 : 0;
    return n;
  }

  QStringList messages;
  std::vector<std::chrono::milliseconds> waits;
  bool splashUpDuringWait = false;
  bool nothingMadeDuringWait = false;
  TPlainMessageSink previousMessage;
  zehkan::TSplashWait previousWait;
};

TEST_F(ZehkanStartup, AMissingFontIsNamedByItsFullPathAndTheProgramEnds) {
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(kFontNames[k]);
    TZehkanFolder run(TData::Demo);
    run.Enter();
    ASSERT_TRUE(QFile::remove(run.FontFile(kFontNames[k])));
    QStringList registered;
    EXPECT_EQ(zehkan::RegisterZehkanFonts(run.Path(), &registered), run.FontFile(kFontNames[k]));
    QStringList before;
    for (int i = 0; i < k; ++i)
      before << run.FontFile(kFontNames[i]);
    EXPECT_EQ(registered, before);

    messages.clear();
    EXPECT_EQ(zehkan::RunZehkan(*qApp), 1);
    EXPECT_EQ(messages, QStringList{run.FontFile(kFontNames[k]) + "  Not Found"});
    EXPECT_TRUE(waits.empty()) << "no splash before the fonts";
    EXPECT_EQ(zehkan::fmZEHKAN, nullptr);
    EXPECT_EQ(VisibleWindows(), 0);
  }
}

TEST_F(ZehkanStartup, AMissingDataFolderGivesTheDataFilesMessageAndTheProgramEnds) {
  TZehkanFolder run(TData::None);
  run.Enter();
  EXPECT_EQ(zehkan::RunZehkan(*qApp), 1);
  EXPECT_EQ(messages, QStringList{QString::fromLatin1(DataFilesMessage)});
  EXPECT_EQ(messages[0], " Eroor in Data Files               ");
  EXPECT_EQ(zehkan::fmZEHKAN, nullptr);
  EXPECT_EQ(zehkan::fmDataModule, nullptr);
  EXPECT_EQ(zehkan::fmSplash, nullptr);
  EXPECT_EQ(VisibleWindows(), 0);
}

// The Data folder is sound but another program saving holds it past the
// wait: the program ends saying so, not that the data files are in error.
TEST_F(ZehkanStartup, AFolderHeldByAnotherProgramSavingEndsTheProgramSayingSo) {
  TZehkanFolder run(TData::Demo);
  run.Enter();
  {
    TFolderHeldElsewhere saving((run.Path() + "/Data").toStdString());
    EXPECT_EQ(zehkan::RunZehkan(*qApp), 1);
  }
  EXPECT_EQ(messages,
            QStringList{QString::fromUtf8("برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره اجرا کنید")});
  EXPECT_EQ(zehkan::fmDataModule, nullptr);
  EXPECT_EQ(zehkan::fmSplash, nullptr);
  EXPECT_EQ(VisibleWindows(), 0);
}

TEST_F(ZehkanStartup, TheSplashStaysFourSecondsBeforeTheWindowsAreMade) {
  TZehkanFolder run(TData::Demo);
  run.Enter();
  ASSERT_TRUE(zehkan::StartZehkan());
  EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{4000ms});
  EXPECT_TRUE(splashUpDuringWait);
  EXPECT_TRUE(nothingMadeDuringWait);
  EXPECT_EQ(zehkan::fmSplash, nullptr) << "the splash goes once the windows are made";
  EXPECT_NE(zehkan::fmZEHKAN, nullptr);
  EXPECT_NE(zehkan::fmDataModule, nullptr);
  EXPECT_FALSE(zehkan::fmZEHKAN->isVisible());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ZehkanStartup, TheRealSplashWaitLetsTheTimePassWithTheSplashPainted) {
  zehkan::TfmSplash splash;
  splash.show();
  bool painted = false;
  QTimer::singleShot(50ms, [&] { painted = splash.isVisible(); });
  QElapsedTimer clock;
  clock.start();
  zehkan::WaitWithSplash(300ms);
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_TRUE(painted) << "events are handled while the splash waits";
}

// The program itself, run as a user would start it, in a folder of its own
// and with a runtime folder of its own.
class ZehkanProgram : public ::testing::Test {
 protected:
  void Start(QProcess& p, const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder.Path());
    p.start(QStringLiteral(FALAKIN_BINARY_DIR "/zehkan/zehkan"), {});
    ASSERT_TRUE(p.waitForStarted());
  }
  bool WaitForLock(const QString& runtime) {
    for (int i = 0; i < 100; ++i) {
      if (QFile::exists(runtime + "/OneCopyMutex.lock")) return true;
      QThread::msleep(50);
    }
    return false;
  }

  TZehkanFolder folder{TData::Demo};
  QTemporaryDir runtime;
};

TEST_F(ZehkanProgram, ASecondCopyEndsSilentlyBeforeAnyWindowAndACrashedCopyHoldsNothing) {
  QProcess first;
  Start(first, runtime.path());
  ASSERT_TRUE(WaitForLock(runtime.path()));

  QProcess second;
  QElapsedTimer clock;
  clock.start();
  Start(second, runtime.path());
  ASSERT_TRUE(second.waitForFinished(10000));
  // Anything it showed would come with the splash, which alone stays four
  // seconds.
  EXPECT_LT(clock.elapsed(), 4000);
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_TRUE(second.readAllStandardError().isEmpty()) << second.readAllStandardError().toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);

  // The first copy dies without cleaning up: the next start runs all the same.
  first.kill();
  first.waitForFinished();
  QProcess third;
  Start(third, runtime.path());
  EXPECT_FALSE(third.waitForFinished(5000)) << "a copy after a crash must start";
  third.kill();
  third.waitForFinished();
}

// The child tells the test it has reached its pause, where the signal
// finds it. From then on its alarm ends it should the signal not: the test
// fails in seconds instead of waiting out the run's time limit.
constexpr unsigned kSecondsToQuit = 15;
void Signal(int fd) {
  ::alarm(kSecondsToQuit);
  (void)!::write(fd, "x", 1);
}

// ZEHKAN in a child process, ended by a signal during its splash (its
// start-up's own loop) or in its main loop: it ends as quitting it does,
// without entering or staying in its main loop.
TEST_F(ZehkanStartup, EndedByASignalAtTheSplashOrInItsLoopItQuitsAsAPersonDoes) {
  const struct {
    int signal;
    bool atSplash;
  } cases[] = {{SIGHUP, true}, {SIGTERM, false}, {SIGINT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    TZehkanFolder run(TData::Demo);
    int up[2];
    ASSERT_EQ(::pipe(up), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      run.Enter();
      QTemporaryDir runtime;
      qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
      if (c.atSplash) {
        // The splash waits until the signal ends its wait.
        zehkan::SetSplashWait([&](std::chrono::milliseconds) {
          Signal(up[1]);
          QEventLoop().exec();
        });
      } else {
        QTimer::singleShot(0, [&] { Signal(up[1]); });
      }
      const int code = zehkan::RunZehkan(*qApp);
      ::_exit(code);
    }
    ::close(up[1]);
    char c1;
    ASSERT_EQ(::read(up[0], &c1, 1), 1) << "the program did not reach its pause";
    ::close(up[0]);
    ::kill(child, c.signal);
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        << "still running " << kSecondsToQuit << " s after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace
