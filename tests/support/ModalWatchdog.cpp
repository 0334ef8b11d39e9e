#include "tests/support/ModalWatchdog.h"

#include <gtest/gtest.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace modal_watchdog {
namespace {

// Long beside any wait a test means to have, short beside a test's time:
// a slow build stretches the work, not the idle waiting that is counted.
std::chrono::milliseconds& CurrentPatience() {
  static std::chrono::milliseconds patience{5000};
  return patience;
}

QString TextOf(QWidget* window) {
  QStringList parts;
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    parts << box->text() << box->informativeText();
  } else {
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->isVisible()) parts << label->text();
  }
  parts.removeAll(QString());
  return parts.join(QStringLiteral(" | "));
}

// Looks at the modal window while one is open. The loop that waits for a
// person blocks between two looks; a loop that is busy (an answer at work,
// with events processed along the way) does not, and so starts the count
// again.
class TWatchdog : public QObject {
 public:
  TWatchdog(QAbstractEventDispatcher* dispatcher, QObject* parent) : QObject(parent) {
    look_.setInterval(100);
    connect(&look_, &QTimer::timeout, this, &TWatchdog::Look);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TWatchdog::AboutToBlock);
  }

 private:
  void AboutToBlock() {
    blocked_ = true;
    if (!look_.isActive() && QApplication::activeModalWidget()) look_.start();
  }

  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      look_.stop();
      watched_ = nullptr;
      return;
    }
    const bool idle = blocked_;
    blocked_ = false;
    if (modal != watched_ || !idle) {
      watched_ = modal;
      waiting_.start();
      return;
    }
    if (waiting_.elapsed() >= CurrentPatience().count()) Take(modal);
  }

  void Take(QWidget* modal) {
    ADD_FAILURE() << "the modal window " << modal->metaObject()->className() << " \""
                  << modal->objectName().toStdString() << "\" titled \"" << modal->windowTitle().toStdString()
                  << "\" waited " << waiting_.elapsed()
                  << " ms for an answer that nothing gave; it said: " << TextOf(modal).toStdString();
    watched_ = nullptr;
    // Hiding ends a dialog's loop without running any handler of its own,
    // which could open yet another window.
    modal->hide();
  }

  QTimer look_;
  QPointer<QWidget> watched_;
  QElapsedTimer waiting_;
  bool blocked_ = false;
};

void Install() {
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) new TWatchdog(dispatcher, QCoreApplication::instance());
}

Q_COREAPP_STARTUP_FUNCTION(Install)

}  // namespace

std::chrono::milliseconds Patience() { return CurrentPatience(); }

TScopedPatience::TScopedPatience(std::chrono::milliseconds patience) : old_(CurrentPatience()) {
  CurrentPatience() = patience;
}

TScopedPatience::~TScopedPatience() { CurrentPatience() = old_; }

}  // namespace modal_watchdog
