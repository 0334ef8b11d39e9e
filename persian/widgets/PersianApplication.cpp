#include "persian/widgets/PersianApplication.h"

#include <exception>
#include <stdexcept>

#include "persian/widgets/PersianStyle.h"
#include "persian/widgets/PlainMessage.h"
#include "platform/bde/DbErrors.h"

TPersianApplication::TPersianApplication(int& argc, char** argv, const QString& name) : QApplication(argc, argv) {
  setApplicationName(name);
  setLayoutDirection(Qt::RightToLeft);
  setStyle(new TPersianStyle);
}

QString UncaughtErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EFolderBusy&) {
    // The data are sound; the person is to try again once the other program
    // is done, in the language of the program.
    return QString::fromUtf8(FolderBusyMessage);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

bool TPersianApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowPlainMessage(UncaughtErrorText(std::current_exception()));
    return true;
  }
}
