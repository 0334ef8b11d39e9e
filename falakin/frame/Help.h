#pragma once
// FALAKIN's built-in help: ten topics, an index of them on the right, and
// cross-references on some topics that jump to a place in another topic.
// The window is modeless and stays usable beside the program's modal windows.

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class THelpPicture;

class TfmHelp : public QDialog {
  Q_OBJECT
 public:
  explicit TfmHelp(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QFrame* Panel5 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;

  // Hides the topic shown, shows topic `n` (1 .. 10) and scrolls it to
  // `position` pixels from its top.
  void ShowTopic(int n, int position);

  // Shows the window beside whatever is open. While a modal window runs,
  // help is made its child window so that it is not blocked by it.
  void ShowModeless();

  int CurrentTopic() const { return FCurrentTopic; }
  QLabel* HotLabel() const { return FHotLabel; }

 public slots:
  void lblHelp1Click(QLabel* label);
  void CrossReferenceClick(QLabel* label);
  void lblHelp1MouseMove(QLabel* label);
  void Panel2MouseMove();
  void FormKeyDown(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildIndex();
  void BuildTopics();
  QLabel* IndexLabel(QWidget* parent, const char* name, const char* text, int topic, int y);
  void UpdateScrollRange();

  int FCurrentTopic = 1;
  QLabel* FHotLabel = nullptr;
  QWidget* FContent = nullptr;
  std::vector<QWidget*> FLinks;
  QWidget* FModalHost = nullptr;
};

extern TfmHelp* fmHelp;
