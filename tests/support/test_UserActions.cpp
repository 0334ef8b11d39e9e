// The person's actions reach the controls' own signals, and fail loudly when
// the control is not there to act on.
#include "tests/support/UserActions.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a T in parent's layout under the given objectName; the parent must already have a
// layout.
template <class T>
T* Named(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  parent->layout()->addWidget(w);
  return w;
}

// A plain QWidget subclass with no Q_OBJECT, so its class reads as QWidget in error messages.
class Form : public QWidget {
 public:
  Form() {
    setObjectName(QStringLiteral("form"));
    new QVBoxLayout(this);
    button = Named<QPushButton>(this, "btnOK");
    edit = Named<QLineEdit>(this, "edtName");
    combo = Named<QComboBox>(this, "cmbOstan");
    // Thirty items, so a late item such as 27 has to be scrolled to.
    for (int i = 0; i < 30; ++i)
      combo->addItem(QStringLiteral("item %1").arg(i));
    list = Named<QListWidget>(this, "lbxPlant");
    for (const char* t : {"a", "b", "c"})
      list->addItem(QString::fromLatin1(t));
    tabs = Named<QTabWidget>(this, "pages");
    tabs->addTab(new QWidget, QStringLiteral("one"));
    tabs->addTab(new QWidget, QStringLiteral("two"));
    // Shown last, once every control is in place, since each action requires its control to be
    // visible.
    ShowWindow(this);
  }
  QPushButton* button;
  QLineEdit* edit;
  QComboBox* combo;
  QListWidget* list;
  QTabWidget* tabs;
};

TEST(UserActions, ClickReachesTheButtonAndADisabledOneDoesNothing) {
  Form form;
  int clicks = 0;
  QObject::connect(form.button, &QPushButton::clicked, [&] { ++clicks; });
  Click(&form, "btnOK");
  EXPECT_EQ(clicks, 1);
  form.button->setEnabled(false);
  Click(&form, "btnOK");
  EXPECT_EQ(clicks, 1);
  form.button->hide();
  EXPECT_THROW(Click(&form, "btnOK"), std::runtime_error) << "a hidden button cannot be clicked";
}

TEST(UserActions, AMissingControlFailsWithItsName) {
  Form form;
  try {
    Click(&form, "btnSave");
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("btnSave"), std::string::npos) << e.what();
  }
  // btnOK exists but is a QPushButton, not a QLineEdit, so Find treats it as missing.
  EXPECT_THROW(Find<QLineEdit>(&form, "btnOK"), std::runtime_error) << "the wrong class is no find";
}

TEST(UserActions, TypesPersianAndLatinAndKeys) {
  Form form;
  int returns = 0;
  QObject::connect(form.edit, &QLineEdit::returnPressed, [&] { ++returns; });
  // Mixes Persian letters, a space, digits and a slash, which take both branches of Type.
  Type(&form, "edtName", QStringLiteral("کرمان شاه 12/5"));
  EXPECT_EQ(form.edit->text(), QStringLiteral("کرمان شاه 12/5"));
  Type(&form, "edtName", QStringLiteral("x"));
  EXPECT_EQ(form.edit->text(), QStringLiteral("کرمان شاه 12/5x")) << "typing adds to what is there";
  // Replaces the whole text rather than adding to it.
  Retype(&form, "edtName", QStringLiteral("قم"));
  EXPECT_EQ(form.edit->text(), QStringLiteral("قم"));
  // Empty text goes through Ctrl+A and Delete.
  Retype(&form, "edtName", QString());
  EXPECT_TRUE(form.edit->text().isEmpty());
  PressKey(&form, "edtName", Qt::Key_Return);
  EXPECT_EQ(returns, 1);
}

TEST(UserActions, PicksComboItemsAsThePersonDoes) {
  Form form;
  std::vector<int> activated;
  QObject::connect(form.combo, &QComboBox::activated, [&](int i) { activated.push_back(i); });
  PickItem(&form, "cmbOstan", 3);
  PickItem(&form, "cmbOstan", QStringLiteral("item 27"));
  PickItem(form.combo, 0);
  // Each pick reaches activated, in order, including the pick by text that needed a scroll.
  EXPECT_EQ(activated, (std::vector<int>{3, 27, 0}));
  EXPECT_EQ(form.combo->currentIndex(), 0);
  // Index 30 is one past the last of the 30 items.
  EXPECT_THROW(PickItem(form.combo, 30), std::runtime_error);
}

TEST(UserActions, PicksAndDoubleClicksListRowsAndTabs) {
  Form form;
  std::vector<int> clicked, doubled;
  QObject::connect(form.list, &QListWidget::clicked, [&](const QModelIndex& i) { clicked.push_back(i.row()); });
  QObject::connect(form.list, &QListWidget::doubleClicked, [&](const QModelIndex& i) { doubled.push_back(i.row()); });
  PickItem(&form, "lbxPlant", 2);
  EXPECT_EQ(form.list->currentRow(), 2);
  // By text, match finds "b" in row 1.
  PickItem(&form, "lbxPlant", QStringLiteral("b"));
  EXPECT_EQ(form.list->currentRow(), 1);
  // The first click of the double click selects row 0 before the double click is reported.
  DoubleClickItem(form.list, 0);
  EXPECT_EQ(doubled, (std::vector<int>{0}));
  EXPECT_EQ(form.list->currentRow(), 0);
  PickTab(&form, "pages", 1);
  EXPECT_EQ(form.tabs->currentIndex(), 1);
  PickTab(form.tabs, QStringLiteral("one"));
  EXPECT_EQ(form.tabs->currentIndex(), 0);
}

TEST(UserActions, CommandsGoThroughTheMenuBar) {
  QMainWindow window;
  // Right to left puts the menus on the other side, so the clicks, which are found by geometry,
  // are checked in that layout.
  window.setLayoutDirection(Qt::RightToLeft);
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("file"));
  QAction* open = file->addAction(QStringLiteral("open"));
  open->setObjectName(QStringLiteral("open"));
  QMenu* more = file->addMenu(QStringLiteral("more"));
  QAction* deep = more->addAction(QStringLiteral("deep"));
  deep->setObjectName(QStringLiteral("deep"));
  QAction* off = file->addAction(QStringLiteral("off"));
  off->setObjectName(QStringLiteral("off"));
  off->setEnabled(false);
  std::vector<std::string> ran;
  for (QAction* a : {open, deep, off})
    QObject::connect(a, &QAction::triggered, [&ran, a] { ran.push_back(a->objectName().toStdString()); });
  ShowWindow(&window);
  ChooseCommand(&window, "open");
  ChooseCommand(&window, "deep");
  // off is disabled: its click runs nothing, and the menus it left open are closed.
  ChooseCommand(&window, "off");
  EXPECT_EQ(ran, (std::vector<std::string>{"open", "deep"}));
  // Both menus are shut again after the three commands.
  EXPECT_FALSE(file->isVisible());
  EXPECT_FALSE(more->isVisible());
}

TEST(UserActions, ACommandOnNoMenuGoesByItsShortcut) {
  Form form;
  QAction save(QStringLiteral("save"), &form);
  save.setObjectName(QStringLiteral("save"));
  save.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // On the form but on no menu bar, so ChooseCommand sends Ctrl+S to the form's window.
  form.addAction(&save);
  int runs = 0;
  QObject::connect(&save, &QAction::triggered, [&] { ++runs; });
  ChooseCommand(&form, "save");
  EXPECT_EQ(runs, 1);
}

TEST(UserActions, AnswersTheModalWindowFromInsideItsLoop) {
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("dialog"));
  new QVBoxLayout(&dialog);
  auto* ok = Named<QPushButton>(&dialog, "btnOK");
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  int result = -1;
  AnswerModal([](QWidget* modal) { Click(modal, "btnOK"); }, [&] { result = dialog.exec(); });
  EXPECT_EQ(result, QDialog::Accepted);

  // opens does nothing, so no modal window comes up.
  EXPECT_THROW(AnswerModal([](QWidget*) {}, [] {}), std::runtime_error) << "nothing opened";
  // An answer that throws closes the window and passes the error on.
  EXPECT_THROW(AnswerModal([](QWidget* modal) { Click(modal, "btnNone"); }, [&] { result = dialog.exec(); }),
               std::runtime_error);
  // There is no btnNone, so the answer throws; the watch then closes the dialog, which rejects it.
  EXPECT_EQ(result, QDialog::Rejected);
  {
    // Answers the dialog that exec opens directly while this object lives.
    WhenModalOpens answer([](QWidget* modal) { Click(modal, "btnOK"); });
    result = dialog.exec();
    // Answered is read inside the scope, before the destructor ends the watch.
    EXPECT_TRUE(answer.Answered());
  }
  EXPECT_EQ(result, QDialog::Accepted);
}

}  // namespace

// Runs on the offscreen platform unless one is chosen, so no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
