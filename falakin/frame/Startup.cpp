/*
 * Starts FALAKIN. It installs the Persian Qt translation, registers fonts from the Fonts folder
 * under the current directory, shows the splash while CreateFalakinForms runs, and turns the known
 * start-up errors into plain messages. RunFalakin then shows the main form and runs the event
 * loop, and it frees the forms on each return path.
 */
#include "falakin/frame/Startup.h"

#include <QApplication>
#include <QDir>

#include "falakin/data/ReportFolder.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/Splash.h"
#include "falakin/frame/StartupData.h"
#include "persian/widgets/PersianApplication.h"
#include "persian/widgets/PlainMessage.h"
#include "persian/widgets/QtTranslation.h"
#include "platform/bde/DbErrors.h"
#include "platform/report/PersianFonts.h"

QStringList FalakinFontFiles(const QString& currentDir) {
  const QString folder = currentDir + QStringLiteral("/Fonts");
  QStringList files;
  for (const char* name : {"/db.fon", "/PLOTUSB.TTF", "/PTITRB.TTF", "/PTRAFIC.TTF", "/PTRAFICB.TTF", "/Iransys.fon"})
    files << folder + QString::fromLatin1(name);
  return files;
}

// Returns the text naming the files not found; StartFalakin treats an empty result as success.
QString RegisterFalakinFonts(const QString& currentDir, QStringList* registered) {
  return RegisterPersianFonts(FalakinFontFiles(currentDir), registered);
}

QString ReportFolderFailureText(const std::vector<std::string>& tried) {
  QStringList places;
  for (const std::string& place : tried)
    places << QString::fromStdString(place);
  return QStringLiteral(
             "پوشه‌ی گزارش‌های برنامه در هیچ یک از این جاها ساخته نشد؛ جای خالی و اجازه‌ی نوشتن را "
             "بررسی کنید:\n") +
         places.join(QLatin1Char('\n'));
}

bool StartFalakin() {
  InstallPersianQtTranslation();
  const QString missing = RegisterFalakinFonts(QDir::currentPath());
  if (!missing.isEmpty()) {
    ShowPlainMessage(missing + QStringLiteral("  Not Found"));
    return false;
  }

  fmSplash = new TfmSplash();
  fmSplash->show();
  // An immediate repaint draws the splash before form creation blocks, since no event loop runs
  // yet.
  fmSplash->repaint();

  bool started = true;
  // Each caught error shows its own message and marks the start as failed; the splash is removed
  // afterwards in every one of these cases.
  try {
    CreateFalakinForms();
  } catch (const EDataFilesBusyError&) {
    ShowPlainMessage(QString::fromUtf8(FolderBusyAtStartMessage()));
    started = false;
  } catch (const EDataFilesError&) {
    ShowPlainMessage(QString::fromLatin1(DataFilesErrorText));
    started = false;
  } catch (const EReportFolderFailure& e) {
    ShowPlainMessage(ReportFolderFailureText(e.Tried));
    started = false;
  }

  fmSplash->hide();
  delete fmSplash;
  fmSplash = nullptr;
  return started;
}

int RunFalakin(QApplication& app) {
  if (!StartFalakin()) {
    FreeFalakinForms();
    return 1;
  }
  // A quit asked for during start-up exits with 0 without showing the main window.
  if (TPersianApplication::QuitAsked()) {
    FreeFalakinForms();
    return 0;
  }
  // If no form named "fmFalakin" exists, the event loop still runs with nothing shown.
  if (QWidget* main = FalakinForm("fmFalakin")) main->show();
  const int code = app.exec();
  FreeFalakinForms();
  return code;
}
