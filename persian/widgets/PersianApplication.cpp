#include "persian/widgets/PersianApplication.h"

#include <stdexcept>
#include <utility>

#include "persian/widgets/PersianStyle.h"
#include "persian/widgets/PlainMessage.h"

TPersianApplication::TPersianApplication(int& argc, char** argv, const QString& name, TErrorWording wording)
    : QApplication(argc, argv), wording_(std::move(wording)) {
  setApplicationName(name);
  setLayoutDirection(Qt::RightToLeft);
  setStyle(new TPersianStyle);
}

QString UncaughtErrorText(const std::exception_ptr& error, const TErrorWording& wording) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    if (wording) {
      if (std::optional<QString> text = wording(e)) return *text;
    }
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

bool TPersianApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowPlainMessage(UncaughtErrorText(std::current_exception(), wording_));
    return true;
  }
}
