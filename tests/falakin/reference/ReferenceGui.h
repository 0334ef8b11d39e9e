#pragma once
// What the window tests share: the application with the program's fonts, a
// demo Data folder as the current directory, the Persian messages caught on
// their way to the message box, and answering a modal window from inside
// its own loop, as a person would.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/frame/PlainMessage.h"
#include "falakin/frame/ShowMsg.h"
#include "tests/falakin/reference/ReferenceFolder.h"

// The message bytes (BSFarsiFont glyph code) of a text of ours.
inline std::string Msg(const char* utf8) { return fromUnicode(utf8, TextCode::BsFarsi); }

class TMessages {
 public:
  TMessages() {
    previous_ = SetPersianMessageSink([this](const std::string& m) { persian.push_back(m); });
    previousPlain_ = SetPlainMessageSink([this](const QString& m) { plain.push_back(m); });
  }
  ~TMessages() {
    SetPersianMessageSink(previous_);
    SetPlainMessageSink(previousPlain_);
  }
  std::string Last() const { return persian.empty() ? std::string() : persian.back(); }
  void Clear() {
    persian.clear();
    plain.clear();
  }
  std::vector<std::string> persian;
  std::vector<QString> plain;

 private:
  TPersianMessageSink previous_;
  TPlainMessageSink previousPlain_;
};

// Runs `answer` on the modal window that `opens` brings up, from inside that
// window's loop; the answer must close it.
inline void AnswerModal(const std::function<void(QWidget*)>& answer, const std::function<void()>& opens) {
  bool answered = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    answered = true;
    answer(modal);
  });
  opens();
  QCoreApplication::processEvents();
  if (!answered) throw std::runtime_error("no modal window came up");
}

template <class T>
T* Child(QWidget* parent, const char* name) {
  T* w = parent->findChild<T*>(QString::fromLatin1(name));
  if (!w) throw std::runtime_error(std::string("no control ") + name);
  return w;
}

// Shows a window as the menu would, but without a loop of its own, so the
// test can act on it; FormShow runs as on every showing.
inline void ShowForTest(QWidget* w) {
  w->show();
  w->activateWindow();
  QCoreApplication::processEvents();
}
