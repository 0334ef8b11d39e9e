#include "falakin/frame/FalakinApplication.h"

#include <exception>
#include <stdexcept>

#include "falakin/frame/PlainMessage.h"

TFalakinApplication::TFalakinApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("FALAKIN"));
  setLayoutDirection(Qt::RightToLeft);
}

QString UncaughtErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

bool TFalakinApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowPlainMessage(UncaughtErrorText(std::current_exception()));
    return true;
  }
}
