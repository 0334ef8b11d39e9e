/*
 * Builds the main window: a fixed-size frame showing the main picture, with a three-menu bar whose
 * items open the other windows by their global names in the creation list. Menu captions are set
 * in FormCreate once the menus exist, and every menu re-checks which commands are enabled just
 * before it opens. The irrigation, pattern and optimal pattern commands first hand their window a
 * mode through TComputingWindow. Help opens modeless on topic 1, and F1 reaches it from anywhere
 * in the window, the menu bar included.
 */
#include "falakin/frame/FalakinUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QToolTip>
#include <memory>
#include <stdexcept>

#include "falakin/frame/About.h"
#include "falakin/frame/ComputingWindow.h"
#include "falakin/frame/CreationList.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/Pictures.h"
#include "persian/text/FontMapping.h"
#include "persian/widgets/Placement.h"
#include "persian/widgets/TextAlignment.h"

TfmFalakin* fmFalakin = nullptr;

namespace {

// A QDialog runs its own event loop and returns when closed; any other window is only shown, and
// the call returns at once. A name with no created window does nothing.
void ShowModal(const char* globalName) {
  QWidget* form = FalakinForm(globalName);
  if (auto* dialog = qobject_cast<QDialog*>(form))
    dialog->exec();
  else if (form)
    form->show();
}

// A computing window that cannot take a mode would open in whatever mode
// it was left in; that is a build fault, so it is reported loudly.
void ShowInMode(const char* globalName, uint8_t netMode, const std::string& heading) {
  QWidget* form = FalakinForm(globalName);
  // Like ShowModal, a slot with no created window is left without a word; only a window that
  // exists but lacks the interface throws.
  if (!form) return;
  auto* window = dynamic_cast<TComputingWindow*>(form);
  if (!window) throw std::logic_error(std::string(globalName) + " is not a computing window");
  window->SetComputingMode(netMode, heading);
  ShowModal(globalName);
}

}  // namespace

TfmFalakin::TfmFalakin(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("fmFalakin"));
  setWindowTitle(QStringLiteral("FALAKIN"));

  // The picture label is the central widget, so its 449 by 296 size, together with the filled menu
  // bar, decides the fixed size taken from sizeHint at the end of the constructor.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(449, 296);
  Image1->setPixmap(MainPicture(QSize(450, 300)));
  AlignText(Image1, Qt::AlignLeft | Qt::AlignTop);
  setCentralWidget(Image1);

  // Label1 stays hidden; it only carries the hint font that FormCreate hands to tooltips.
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont hintFont(QStringLiteral("BSFarsiFont"));
  hintFont.setPixelSize(11);
  Label1->setFont(hintFont);
  Label1->hide();

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  QFont menuFont(QStringLiteral("BSFarsiFont"));
  menuFont.setPointSize(11);
  MainMenu1->setFont(menuFont);
  // This filter lets eventFilter catch F1 before the menu bar handles it.
  MainMenu1->installEventFilter(this);

  // Titles are left empty here for FormCreate to fill. Every menu, submenus included, calls
  // UpdateCommands as it is about to show.
  auto menu = [&](QMenu* owner, const char* name) {
    QMenu* m = owner ? owner->addMenu(QString()) : MainMenu1->addMenu(QString());
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    m->setFont(menuFont);
    connect(m, &QMenu::aboutToShow, this, &TfmFalakin::UpdateCommands);
    return m;
  };
  auto item = [&](QMenu* owner, const char* name, void (TfmFalakin::*handler)()) {
    QAction* action = owner->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };

  a = menu(nullptr, "a");
  a1 = item(a, "a1", &TfmFalakin::a1Click);
  a2 = item(a, "a2", &TfmFalakin::a2Click);
  a->addSeparator();
  a3 = item(a, "a3", &TfmFalakin::a3Click);
  a4 = item(a, "a4", &TfmFalakin::a4Click);
  a->addSeparator();
  a5 = item(a, "a5", &TfmFalakin::a5Click);

  b = menu(nullptr, "b");
  b1 = item(b, "b1", &TfmFalakin::b1Click);
  b->addSeparator();
  b2 = menu(b, "b2");
  b21 = item(b2, "b21", &TfmFalakin::b21Click);
  b22 = item(b2, "b22", &TfmFalakin::b22Click);
  b3 = item(b, "b3", &TfmFalakin::b3Click);
  b->addSeparator();
  b4 = item(b, "b4", &TfmFalakin::b4Click);

  c = menu(nullptr, "c");
  c2 = item(c, "c2", &TfmFalakin::c2Click);
  c->addSeparator();
  c1 = item(c, "c1", &TfmFalakin::c1Click);

  // FormCreate writes into the menus and items made above, so it must come after them; the fixed
  // size is then taken with the captions in place.
  FormCreate();
  setFixedSize(sizeHint());
  CentreOnScreen(this);
}

void TfmFalakin::FormCreate() {
  QToolTip::setFont(Label1->font());

  const auto caption = [](QMenu* m, const char* text) { m->setTitle(QString::fromUtf8(text)); };
  const auto text = [](QAction* action, const char* t) { action->setText(QString::fromUtf8(t)); };
  caption(a, "اطلاعات پایه");
  text(a1, "دشت‌ها");
  text(a2, "ایستگاه‌های هواشناسی");
  text(a3, "استان‌ها");
  text(a4, "نام گیاهان");
  text(a5, "خروج");
  caption(b, "محاسبات");
  text(b1, "نیاز آبی گیاه مرجع");
  caption(b2, "محاسبات");
  text(b21, "نیاز خالص آبیاری");
  text(b22, "برنامه‌ریزی آبیاری");
  text(b3, "نیاز آبی الگوی کشت");
  text(b4, "الگوی بهینه کشت");
  caption(c, "راهنما");
  text(c2, "راهنمای فلکین");
  text(c1, "درباره فلکین");
  MainMenu1Change();
  UpdateCommands();
}

void TfmFalakin::MainMenu1Change() {
  // The bar starts at the right and every menu opens right to left,
  // whatever direction the application was given.
  MainMenu1->setLayoutDirection(Qt::RightToLeft);
  for (QMenu* m : {a, b, b2, c})
    m->setLayoutDirection(Qt::RightToLeft);
}

void TfmFalakin::UpdateCommands() {
  // A command is on when its window exists or a creator has been joined. A joined slot that is not
  // yet created also enables its command, and ShowModal then finds no window and does nothing.
  const auto exists = [](const char* name) { return FalakinForm(name) || HasFormCreator(name); };
  a1->setEnabled(exists("fmNewDasht"));
  a2->setEnabled(exists("fmNStation"));
  a3->setEnabled(exists("fmNewOstan"));
  a4->setEnabled(exists("fmNewPlant"));
  b1->setEnabled(exists("fmNiazAbiGiahMarja"));
  // Both irrigation commands and their submenu depend on the single fmIrrigation window.
  b21->setEnabled(exists("fmIrrigation"));
  b22->setEnabled(exists("fmIrrigation"));
  b2->menuAction()->setEnabled(exists("fmIrrigation"));
  b3->setEnabled(exists("fmPattern"));
  b4->setEnabled(exists("fmOptimalPattern"));
  c2->setEnabled(exists("fmHelp"));
}

void TfmFalakin::a1Click() { ShowModal("fmNewDasht"); }
void TfmFalakin::a2Click() { ShowModal("fmNStation"); }
void TfmFalakin::a3Click() { ShowModal("fmNewOstan"); }
void TfmFalakin::a4Click() { ShowModal("fmNewPlant"); }

void TfmFalakin::a5Click() { QCoreApplication::quit(); }

void TfmFalakin::b1Click() { ShowModal("fmNiazAbiGiahMarja"); }

// netMode chooses both the mode number (1 net requirement, 0 planning) and the heading, which is
// passed in the IPT code.
void TfmFalakin::SetIrrigationMode(bool netMode) {
  const char* title = netMode ? "نیاز خالص آبیاری" : "برنامه‌ریزی آبیاری";
  ShowInMode("fmIrrigation", netMode ? 1 : 0, fromUnicode(title, TextCode::Ipt));
}

void TfmFalakin::b21Click() { SetIrrigationMode(true); }
void TfmFalakin::b22Click() { SetIrrigationMode(false); }

// These windows have fixed headings, so an empty heading is passed with mode 1.
void TfmFalakin::b3Click() { ShowInMode("fmPattern", 1, {}); }

void TfmFalakin::b4Click() { ShowInMode("fmOptimalPattern", 1, {}); }

void TfmFalakin::c1Click() {
  // A fresh box each time; it is freed however the showing ends.
  std::unique_ptr<TfmAbout> box(new TfmAbout(nullptr));
  box->exec();
}

void TfmFalakin::c2Click() {
  // Help is one of the frame's own slots; until it is created, or once it is freed, the menu and
  // F1 do nothing.
  if (!fmHelp) return;
  fmHelp->ShowTopic(1, 0);
  fmHelp->ShowModeless();
}

// Only F1 is handled and modifiers are ignored, so Shift+F1 opens help as well.
void TfmFalakin::FormKeyDown(int key, Qt::KeyboardModifiers) {
  if (key == Qt::Key_F1) c2Click();
}

void TfmFalakin::keyPressEvent(QKeyEvent* event) {
  // F1 is accepted here and kept from QMainWindow's default handling; every other key passes on
  // unchanged.
  if (event->key() == Qt::Key_F1) {
    FormKeyDown(event->key(), event->modifiers());
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool TfmFalakin::eventFilter(QObject* watched, QEvent* event) {
  // The window sees F1 first even while its menu bar has the focus.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    FormKeyDown(Qt::Key_F1, static_cast<QKeyEvent*>(event)->modifiers());
    // Returning true keeps the menu bar from seeing the key at all.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfmFalakin::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the run even while help is open beside it.
  QMainWindow::closeEvent(event);
  // If the base handler refuses the close, the run goes on.
  if (event->isAccepted()) QCoreApplication::quit();
}
