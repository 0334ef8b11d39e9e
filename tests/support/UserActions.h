#pragma once
// What a person does to a window, for the window tests: find a control by its
// objectName, click it, type into it, pick an item or a tab, choose a menu
// command, and answer the modal window a step opens. Every action goes
// through the control's own events, so a control that is not joined to its
// handler fails the test that uses it.
//
//   Click(&fm, "btnSave");
//   Type(&fm, "edtName", u"کرمان");            // any script, one key per letter
//   PressKey(&fm, "edtName", Qt::Key_Return);
//   PickItem(&fm, "cmbOstan", 2);                // or by the item's text
//   PickTab(&fm, "PageControl1", 1);
//   ChooseCommand(&main, "a3");                  // through the menu bar
//   AnswerModal([](QWidget* box) { Click(box, "btnOK"); }, [&] { Click(&fm, "btnSave"); });
//
// A missing control, or a modal that never comes, throws: GoogleTest reports
// the text and ends the test.

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

namespace user_actions_detail {
[[noreturn]] void Missing(const QObject* root, const char* name, const char* kind);
}  // namespace user_actions_detail

// The control of class T named `name` under `root` (root itself when it has
// that name); throws when there is none.
template <class T = QWidget>
T* Find(const QObject* root, const char* name) {
  const QString wanted = QString::fromLatin1(name);
  if (root && root->objectName() == wanted)
    if (T* self = qobject_cast<T*>(const_cast<QObject*>(root))) return self;
  T* found = root ? root->findChild<T*>(wanted) : nullptr;
  if (!found) user_actions_detail::Missing(root, name, T::staticMetaObject.className());
  return found;
}

// Shows a window as its opener would, without a loop of its own, so the test
// can act on it.
void ShowWindow(QWidget* window);

// A left click at the control's centre. The control must be visible; a
// disabled one is clicked all the same and, as for a person, does nothing.
void Click(QWidget* control);
void Click(const QObject* root, const char* name);
void DoubleClick(QWidget* control);
void DoubleClick(const QObject* root, const char* name);

// Gives the control the focus as a click or Tab would and types `text` one
// key per character; letters outside Latin-1 arrive as their own key events.
void Type(QWidget* control, const QString& text);
void Type(const QObject* root, const char* name, const QString& text);
// Replaces what the control holds: selects all of it (Ctrl+A) and types.
void Retype(QWidget* control, const QString& text);
void Retype(const QObject* root, const char* name, const QString& text);

// One key (Return, Escape, F1, Delete, arrows ...) on the focused control.
void PressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(const QObject* root, const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Opens the combo's list with a click and clicks the item; the combo then
// reports it as picked by the person (activated).
void PickItem(QComboBox* combo, int index);
void PickItem(QComboBox* combo, const QString& text);
// Clicks the row (and column) of a list, table or tree view; DoubleClickItem
// double-clicks it.
void PickItem(QAbstractItemView* view, int row, int column = 0);
void DoubleClickItem(QAbstractItemView* view, int row, int column = 0);
// By name: a combo box or an item view.
void PickItem(const QObject* root, const char* name, int index);
void PickItem(const QObject* root, const char* name, const QString& text);

// Clicks the tab of the page (by index or by its title).
void PickTab(QTabWidget* tabs, int index);
void PickTab(QTabWidget* tabs, const QString& title);
void PickTab(const QObject* root, const char* name, int index);

// Chooses the command as a person would: opens its menu on the window's menu
// bar (and any submenu) with clicks and clicks the command; a command on no
// menu bar is given its shortcut, and only one with neither is triggered.
// A disabled command does nothing, as it would for a person.
void ChooseCommand(QAction* command);
void ChooseCommand(const QObject* root, const char* name);

// Runs `answer` on the modal window that `opens` brings up, from inside that
// window's own loop; the answer must close it. Throws when no modal window
// came up, or with what the answer threw (the window is then closed).
void AnswerModal(const std::function<void(QWidget*)>& answer, const std::function<void()>& opens);

// Answers the next modal window that opens while it lives, for steps that
// open a window from deep inside another; Answered() tells whether one came.
class WhenModalOpens {
 public:
  explicit WhenModalOpens(std::function<void(QWidget*)> answer);
  ~WhenModalOpens();
  WhenModalOpens(const WhenModalOpens&) = delete;
  WhenModalOpens& operator=(const WhenModalOpens&) = delete;
  bool Answered() const;

 private:
  struct State;
  State* state_;
};
