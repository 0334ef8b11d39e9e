#pragma once
// FALAKIN's main window: a fixed picture under a right-to-left Persian menu.
// Each command opens one of the program's windows; a command whose window is
// not part of the program (yet) stays disabled.
//
// The irrigation, pattern and optimal-pattern windows are reached by their
// global names and take their mode through TComputingWindow.

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

class TfmFalakin : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfmFalakin(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* a = nullptr;
  QAction* a1 = nullptr;
  QAction* a2 = nullptr;
  QAction* a3 = nullptr;
  QAction* a4 = nullptr;
  QAction* a5 = nullptr;
  QMenu* b = nullptr;
  QAction* b1 = nullptr;
  QMenu* b2 = nullptr;
  QAction* b21 = nullptr;
  QAction* b22 = nullptr;
  QAction* b3 = nullptr;
  QAction* b4 = nullptr;
  QMenu* c = nullptr;
  QAction* c1 = nullptr;
  QAction* c2 = nullptr;

  // Enables each command whose window exists or will be created.
  void UpdateCommands();

 public slots:
  void MainMenu1Change();
  void a1Click();
  void a2Click();
  void a3Click();
  void a4Click();
  void a5Click();
  void b1Click();
  void b21Click();
  void b22Click();
  void b3Click();
  void b4Click();
  void c1Click();
  void c2Click();
  void FormKeyDown(int key, Qt::KeyboardModifiers shift);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void SetIrrigationMode(bool netMode);
};

extern TfmFalakin* fmFalakin;
