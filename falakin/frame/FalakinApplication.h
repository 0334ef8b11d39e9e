#pragma once
// The application object of FALAKIN. An error that escapes an event handler
// ends up here: its message is shown in the plain message box and the window
// that raised it stays open, so one failed command never ends the program.

#include <QApplication>

class TFalakinApplication : public QApplication {
  Q_OBJECT
 public:
  TFalakinApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The message shown for an error that no window caught.
QString UncaughtErrorText(const std::exception_ptr& error);
