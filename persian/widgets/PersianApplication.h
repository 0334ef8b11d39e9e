#pragma once
// The application object of both programs. An error that escapes an event
// handler ends up here: its message is shown in the plain message box and
// the window that raised it stays open, so one failed command never ends the
// program.
//
// A session logging out, a terminal closed or Ctrl+C (SIGTERM, SIGHUP,
// SIGINT) end the program as quitting it does: the event loops end and
// whatever follows them (freeing the windows and data modules, which take
// their private folders away) runs.

#include <QApplication>
#include <exception>
#include <functional>
#include <optional>

class QSocketNotifier;

// A program's own wording of the errors it knows (those of the layers it is
// built on), or nothing for an error it has no words for, which is then shown
// by its own message.
using TErrorWording = std::function<std::optional<QString>(const std::exception&)>;

class TPersianApplication : public QApplication {
  Q_OBJECT
 public:
  // name: the program's name, which titles its plain message boxes.
  TPersianApplication(int& argc, char** argv, const QString& name, TErrorWording wording);
  ~TPersianApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // One of those signals came before the main loop ran (during the start-up,
  // whose own loops it does not end): the program is to end rather than
  // enter its main loop.
  static bool QuitAsked();

 private:
  TErrorWording wording_;
  QSocketNotifier* quitAsked_ = nullptr;
};

// The message shown for an error that no window caught.
QString UncaughtErrorText(const std::exception_ptr& error, const TErrorWording& wording);
