/*
 * Drives Qt widgets as a person would: each action finds a control by objectName, requires it to
 * be shown and sends mouse or key events through QTest, so the control's own handlers run. Errors
 * are thrown as std::runtime_error, from Missing when no control has the name and from Refuse when
 * the control cannot be used. ChooseCommand walks an action up to its menu bar and opens each menu
 * by clicking. AnswerModal and WhenModalOpens share ModalWatch, a zero-interval timer that answers
 * inside a modal window's own loop.
 */
#include "tests/support/UserActions.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <exception>
#include <vector>

namespace user_actions_detail {

// For Click(&form, "btnSave") under a plain widget named form, this reads: no QWidget named
// "btnSave" under QWidget "form".
[[noreturn]] void Missing(const QObject* root, const char* name, const char* kind) {
  const QString where = root ? root->objectName() : QStringLiteral("(nothing)");
  const QString rootClass = root ? QString::fromLatin1(root->metaObject()->className()) : QString();
  throw std::runtime_error(QStringLiteral("no %1 named \"%2\" under %3 \"%4\"")
                               .arg(QString::fromLatin1(kind), QString::fromLatin1(name), rootClass, where)
                               .toStdString());
}

}  // namespace user_actions_detail

namespace {

// For example: QPushButton "btnOK": is not shown, so no one can reach it.
[[noreturn]] void Refuse(const QObject* control, const char* why) {
  throw std::runtime_error(
      QStringLiteral("%1 \"%2\": %3")
          .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(), QString::fromLatin1(why))
          .toStdString());
}

void RequireShown(QWidget* control) {
  if (!control->isVisible()) Refuse(control, "is not shown, so no one can reach it");
}

// The widget the events for a control go to: a scroll area's viewport
// receives the mouse.
QWidget* MouseTarget(QWidget* control) {
  // Item views handle the mouse on their viewport, not on the view widget itself.
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) return view->viewport();
  return control;
}

void Focus(QWidget* control) {
  RequireShown(control);
  // A widget in a window that is not active does not become the application's focus widget.
  control->window()->activateWindow();
  // Not the Tab reason: a line edit would select all it holds and the typing
  // would replace it.
  control->setFocus(Qt::OtherFocusReason);
}

QWidget* Widget(const QObject* root, const char* name) { return Find<QWidget>(root, name); }

}  // namespace

void ShowWindow(QWidget* window) {
  window->show();
  window->activateWindow();
  QCoreApplication::processEvents();
}

void Click(QWidget* control) {
  RequireShown(control);
  QWidget* target = MouseTarget(control);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}
void Click(const QObject* root, const char* name) { Click(Widget(root, name)); }

void DoubleClick(QWidget* control) {
  RequireShown(control);
  QWidget* target = MouseTarget(control);
  QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}
void DoubleClick(const QObject* root, const char* name) { DoubleClick(Widget(root, name)); }

void Type(QWidget* control, const QString& text) {
  Focus(control);
  // A key such as Return may close and delete the control; the QPointer turns any key sent after
  // that into a failure.
  QPointer<QWidget> alive(control);
  for (const QChar ch : text) {
    if (!alive) Refuse(control, "went away while being typed into");
    // Printable ASCII is 0x20 to 0x7E; the Persian ک (U+06A9), which has no case, goes as key
    // 0x06A9 with the letter as the event's text.
    if (ch.unicode() < 0x80 && ch.isPrint()) {
      // QTest gives ASCII its real key codes (digits, punctuation, Space).
      QTest::keyClick(control, ch.toLatin1());
    } else {
      const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, control, key, QString(ch), Qt::NoModifier);
    }
  }
}
void Type(const QObject* root, const char* name, const QString& text) { Type(Widget(root, name), text); }

void Retype(QWidget* control, const QString& text) {
  Focus(control);
  // Focus selects nothing, so Ctrl+A is what makes the typing replace the text; with empty text,
  // Delete clears the selection.
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(control, Qt::Key_Delete);
  else
    Type(control, text);
}
void Retype(const QObject* root, const char* name, const QString& text) { Retype(Widget(root, name), text); }

void PressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  Focus(control);
  QTest::keyClick(control, key, modifiers);
}
void PressKey(const QObject* root, const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  PressKey(Widget(root, name), key, modifiers);
}

void PickItem(QComboBox* combo, int index) {
  RequireShown(combo);
  // This is checked before the enabled state: a bad index throws even on a disabled combo, while a
  // good index on a disabled combo does nothing, as a click would.
  if (index < 0 || index >= combo->count()) Refuse(combo, "has no such item");
  if (!combo->isEnabled()) return;
  Click(combo);
  QAbstractItemView* view = combo->view();
  if (!view->isVisible()) Refuse(combo, "did not open its list");
  // The list ignores a release that comes as soon as it opens (the click
  // that opened it); a person then goes down the list with the keys and
  // takes the item with Return, which the list handles the same way.
  const QModelIndex item = combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex());
  // An item past the rows the popup shows, such as item 27 of 30, has its rectangle outside the
  // viewport until it is scrolled to.
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(item).center());
  // If the click left the list open, the press must at least have made the item current, so that
  // Return takes it.
  if (view->isVisible()) {
    if (view->currentIndex() != item) Refuse(combo, "did not move to the clicked item");
    QTest::keyClick(view, Qt::Key_Return);
  }
  if (view->isVisible()) Refuse(combo, "kept its list open");
}

void PickItem(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  if (index < 0) Refuse(combo, ("has no item " + text.toStdString()).c_str());
  PickItem(combo, index);
}

namespace {
// Scrolls the item at (row, column) under the view's root into view, so its rectangle lies in the
// viewport; a row past the end gives an invalid index and throws.
QPoint ItemCentre(QAbstractItemView* view, int row, int column) {
  RequireShown(view);
  const QModelIndex item = view->model()->index(row, column, view->rootIndex());
  if (!item.isValid()) Refuse(view, "has no such item");
  view->scrollTo(item);
  return view->visualRect(item).center();
}
}  // namespace

void PickItem(QAbstractItemView* view, int row, int column) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(view, row, column));
}

void DoubleClickItem(QAbstractItemView* view, int row, int column) {
  const QPoint at = ItemCentre(view, row, column);
  // The first click of the pair selects, as a person's does.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PickItem(const QObject* root, const char* name, int index) {
  QWidget* control = Widget(root, name);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return PickItem(combo, index);
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) return PickItem(view, index);
  Refuse(control, "is neither a combo box nor a list");
}

void PickItem(const QObject* root, const char* name, const QString& text) {
  QWidget* control = Widget(root, name);
  if (auto* combo = qobject_cast<QComboBox*>(control)) return PickItem(combo, text);
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    // match searches column 0 from the first row down and keeps the first exact hit, so a text
    // listed twice picks the upper row.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty()) Refuse(control, ("has no item " + text.toStdString()).c_str());
    return PickItem(view, found.first().row(), found.first().column());
  }
  Refuse(control, "is neither a combo box nor a list");
}

void PickTab(QTabWidget* tabs, int index) {
  RequireShown(tabs);
  QTabBar* bar = tabs->tabBar();
  if (index < 0 || index >= bar->count()) Refuse(tabs, "has no such tab");
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void PickTab(QTabWidget* tabs, const QString& title) {
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == title) return PickTab(tabs, i);
  Refuse(tabs, ("has no tab " + title.toStdString()).c_str());
}

void PickTab(const QObject* root, const char* name, int index) { PickTab(Find<QTabWidget>(root, name), index); }

namespace {

// The menus from the bar down to the one holding `command`, and the bar;
// empty when the command is on no menu bar.
std::vector<QMenu*> MenuPath(QAction* command, QMenuBar*& bar) {
  // Walks outward: a menu the step is on goes to the front and its menu action becomes the next
  // step, until a menu bar ends the walk. For deep under more under file, the path is [file,
  // more].
  std::vector<QMenu*> path;
  QAction* step = command;
  bar = nullptr;
  while (step) {
    QMenu* holder = nullptr;
    for (QObject* o : step->associatedObjects()) {
      if (auto* b = qobject_cast<QMenuBar*>(o)) {
        bar = b;
        return path;
      }
      if (auto* m = qobject_cast<QMenu*>(o)) holder = m;
    }
    if (!holder) break;
    path.insert(path.begin(), holder);
    step = holder->menuAction();
  }
  // A chain ending on anything but a menu bar gives an empty path and a null bar.
  path.clear();
  return path;
}

void OpenSubmenu(QMenu* from, QMenu* sub) {
  const QPoint at = from->actionGeometry(sub->menuAction()).center();
  // Hovers before clicking, as a pointer would, and waits up to 2000 ms because a submenu may open
  // on a delay.
  QTest::mouseMove(from, at);
  QTest::mouseClick(from, Qt::LeftButton, Qt::NoModifier, at);
  if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) Refuse(sub, "did not open");
}

}  // namespace

void ChooseCommand(QAction* command) {
  QMenuBar* bar = nullptr;
  const std::vector<QMenu*> path = MenuPath(command, bar);
  if (bar) {
    RequireShown(bar);
    QMenu* top = path.front();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top->menuAction()).center());
    for (size_t i = 1; i < path.size() && path[i - 1]->isVisible(); ++i)
      OpenSubmenu(path[i - 1], path[i]);
    QMenu* holder = path.back();
    if (holder->isVisible()) {
      QTest::mouseClick(holder, Qt::LeftButton, Qt::NoModifier, holder->actionGeometry(command).center());
    }
    // A disabled command (or menu) leaves its menus open; the person closes them.
    for (auto m = path.rbegin(); m != path.rend(); ++m)
      if ((*m)->isVisible()) (*m)->hide();
    return;
  }
  if (!command->shortcut().isEmpty()) {
    // The keys go to the window of the last widget holding the action, or to the active window
    // when no widget holds it; for Ctrl+S added to a form, that is the form's window.
    QWidget* window = QApplication::activeWindow();
    for (QObject* o : command->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(o)) window = w->window();
    if (!window) Refuse(command, "has a shortcut but no window to press it in");
    QTest::keySequence(window, command->shortcut());
    return;
  }
  // Reached only by an action that is on no menu bar and has no shortcut.
  if (command->isEnabled()) command->trigger();
}

void ChooseCommand(const QObject* root, const char* name) { ChooseCommand(Find<QAction>(root, name)); }

namespace {

// Watches for a modal window other than the one active when it started and
// answers it once, from inside that window's loop.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<void(QWidget*)> answer)
      : answer_(std::move(answer)), before_(QApplication::activeModalWidget()) {
    // A zero-interval timer fires on each pass of whatever loop is running, including the exec
    // loop of the modal window the test opens.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(0);
  }
  bool answered = false;
  // Thrown again by AnswerModal or reported by ~WhenModalOpens, rather than let out through the
  // window's event loop.
  std::exception_ptr failure;
  void Stop() { timer_.stop(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before_) return;
    // Stopped first, so a wait inside the answer, which runs events, cannot answer the same window
    // twice.
    timer_.stop();
    answered = true;
    QPointer<QWidget> window(modal);
    try {
      answer_(modal);
    } catch (...) {
      failure = std::current_exception();
    }
    // An answer that failed halfway must not leave the test waiting in the
    // window's loop for ever.
    if (window && window->isVisible() && QApplication::activeModalWidget() == window) {
      if (!failure)
        ADD_FAILURE() << "the answer left the modal window " << window->objectName().toStdString() << " open";
      // Closing a dialog rejects it and ends its exec; hide covers a window that refused to close.
      window->close();
      if (window && window->isVisible()) window->hide();
    }
  }
  std::function<void(QWidget*)> answer_;
  // The modal window that was up when watching began, possibly null; Poll passes over it, so only
  // a new one is answered.
  QWidget* before_;
  QTimer timer_;
};

}  // namespace

void AnswerModal(const std::function<void(QWidget*)>& answer, const std::function<void()>& opens) {
  ModalWatch watch(answer);
  opens();
  QCoreApplication::processEvents();
  // Stopped before the checks, so no later modal window is answered once this returns.
  watch.Stop();
  if (watch.failure) std::rethrow_exception(watch.failure);
  if (!watch.answered) throw std::runtime_error("no modal window came up");
}

struct WhenModalOpens::State {
  explicit State(std::function<void(QWidget*)> answer) : watch(std::move(answer)) {}
  ModalWatch watch;
};

WhenModalOpens::WhenModalOpens(std::function<void(QWidget*)> answer) : state_(new State(std::move(answer))) {}

WhenModalOpens::~WhenModalOpens() {
  state_->watch.Stop();
  // Reported, not thrown: a destructor is noexcept by default, and a throw from it would end the
  // program.
  if (state_->watch.failure) {
    try {
      std::rethrow_exception(state_->watch.failure);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "answering the modal window: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "answering the modal window threw";
    }
  }
  delete state_;
}

bool WhenModalOpens::Answered() const { return state_->watch.answered; }
