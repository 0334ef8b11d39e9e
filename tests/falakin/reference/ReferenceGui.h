#pragma once
// What the window tests share: the application with the program's fonts, a
// demo Data folder as the current directory, the Persian messages caught on
// their way to the message box, and a person's actions (UserActions.h).

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "falakin/data/Func.h"
#include "falakin/frame/ShowMsg.h"
#include "persian/widgets/PlainMessage.h"
#include "tests/falakin/reference/ReferenceFolder.h"
#include "tests/support/UserActions.h"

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

// Older names of the shared actions, kept for the tests that use them.
template <class T>
T* Child(QWidget* parent, const char* name) {
  return Find<T>(parent, name);
}
inline void ShowForTest(QWidget* w) { ShowWindow(w); }
