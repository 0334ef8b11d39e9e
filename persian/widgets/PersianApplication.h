#pragma once
// The application object of both programs. An error that escapes an event
// handler ends up here: its message is shown in the plain message box and
// the window that raised it stays open, so one failed command never ends the
// program.

#include <QApplication>

class TPersianApplication : public QApplication {
  Q_OBJECT
 public:
  // name: the program's name, which titles its plain message boxes.
  TPersianApplication(int& argc, char** argv, const QString& name);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The message shown for an error that no window caught.
QString UncaughtErrorText(const std::exception_ptr& error);
