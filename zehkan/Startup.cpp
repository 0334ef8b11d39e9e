#include "zehkan/Startup.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

#include <memory>

#include "persian/widgets/PersianApplication.h"
#include "persian/widgets/PlainMessage.h"
#include "persian/widgets/QtTranslation.h"
#include "platform/bde/DbErrors.h"
#include "platform/report/PersianFonts.h"
#include "zehkan/About.h"
#include "zehkan/DataModule.h"
#include "zehkan/PrintForm.h"
#include "zehkan/Splash.h"
#include "zehkan/ZehkanUnit.h"

namespace zehkan {

namespace {

TSplashWait& SplashWait() {
  static TSplashWait wait;
  return wait;
}

QString OneCopyLockPath() {
  // The user's runtime folder is their own and is emptied at log-out; where
  // there is none, a folder of the temporary folder named after the user
  // and readable by them only stands in. Either way the lock is per user.
  QString folder;
  if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) {
    folder = QDir::tempPath() + QStringLiteral("/zehkan-") + QString::number(::getuid());
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Somebody else's folder of that name must not decide whether we start.
    if (QFileInfo(folder).ownerId() != ::getuid()) folder = QDir::homePath();
  }
  return folder + QStringLiteral("/OneCopyMutex.lock");
}

}  // namespace

bool AcquireOneCopyMutex() {
  static std::unique_ptr<QLockFile> held;
  if (held) return true;
  auto lock = std::make_unique<QLockFile>(OneCopyLockPath());
  // No time limit: a lock is stale only when the process that took it is gone.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  held = std::move(lock);
  return true;
}

QStringList ZehkanFontFiles(const QString& currentDir) {
  const QString folder = currentDir + QStringLiteral("/Fonts");
  QStringList files;
  for (const char* name : {"/PLOTUSB.TTF", "/PTITRB.TTF", "/PTRAFIC.TTF", "/PTRAFICB.TTF", "/Iransys.fon"})
    files << folder + QString::fromLatin1(name);
  return files;
}

QString RegisterZehkanFonts(const QString& currentDir, QStringList* registered) {
  return RegisterPersianFonts(ZehkanFontFiles(currentDir), registered);
}

TSplashWait SetSplashWait(TSplashWait wait) {
  TSplashWait previous = std::move(SplashWait());
  SplashWait() = std::move(wait);
  return previous;
}

void WaitWithSplash(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool StartZehkan() {
  InstallPersianQtTranslation();
  const QString missing = RegisterZehkanFonts(QDir::currentPath());
  if (!missing.isEmpty()) {
    ShowPlainMessage(missing + QStringLiteral("  Not Found"));
    return false;
  }

  fmSplash = new TfmSplash();
  fmSplash->show();
  fmSplash->repaint();
  if (SplashWait())
    SplashWait()(SplashTime);
  else
    WaitWithSplash(SplashTime);
  QCoreApplication::processEvents();

  bool started = true;
  try {
    // The main window comes first and reads no table until it is shown.
    fmZEHKAN = new TfmZEHKAN();
    fmDataModule = new TfmDataModule();
    fmPrint = new TfmPrint();
    fmAbout = new TfmAbout(fmZEHKAN);
  } catch (const EDataFilesBusy&) {
    fmSplash->hide();
    ShowPlainMessage(QString::fromUtf8(FolderBusyAtStartMessage()));
    started = false;
  } catch (const EDataFilesFailure&) {
    fmSplash->hide();
    ShowPlainMessage(QString::fromLatin1(DataFilesMessage));
    started = false;
  }

  fmSplash->close();
  delete fmSplash;
  fmSplash = nullptr;
  return started;
}

void FreeZehkanForms() {
  delete fmAbout;
  fmAbout = nullptr;
  delete fmPrint;
  fmPrint = nullptr;
  delete fmDataModule;
  fmDataModule = nullptr;
  delete fmZEHKAN;
  fmZEHKAN = nullptr;
}

int RunZehkan(QApplication& app) {
  if (!AcquireOneCopyMutex()) return 0;
  if (!StartZehkan()) {
    FreeZehkanForms();
    return 1;
  }
  if (TPersianApplication::QuitAsked()) {
    FreeZehkanForms();
    return 0;
  }
  fmZEHKAN->show();
  const int code = app.exec();
  FreeZehkanForms();
  return code;
}

}  // namespace zehkan
