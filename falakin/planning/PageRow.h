#pragma once

#include <QLabel>
#include <QObject>
#include <QRect>
#include <QTabWidget>
#include <functional>
#include <vector>

// A static text that selects a page when clicked (the labels lying over a
// page control's tab row).
class TPageLabel : public QLabel {
  Q_OBJECT
 public:
  TPageLabel(QWidget* parent, const char* name, int tag);
  int Tag() const { return tag_; }
 signals:
  void Click(TPageLabel* sender);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int tag_;
};

// A page control whose own tabs are hidden, and the row of labels over it
// that act as its tabs. A click on a disabled label does nothing; Changing,
// when set, may refuse a change of page.
class TPageRow : public QObject {
  Q_OBJECT
 public:
  struct TTab {
    const char* Sheet;
    const char* Label;
    int Tag;
    const char* Caption;
  };
  // The labels stand right to left in the order given; Tag is the page
  // index, pages in Tag order.
  TPageRow(QWidget* parent, const char* name, const QRect& at, const std::vector<TTab>& tabs);

  QTabWidget* Pages() const { return pages_; }
  QWidget* Sheet(int index) const { return pages_->widget(index); }
  TPageLabel* Label(int index) const { return labels_.at(static_cast<std::size_t>(index)); }
  // The tab label whose Tag is `tag`.
  TPageLabel* LabelOfPage(int tag) const;
  // Selects a page as a click on its label does; the active label is red,
  // the others blue.
  void SetPage(int index);
  std::function<bool(int newIndex)> Changing;

 public slots:
  void LabelClick(TPageLabel* sender);

 private:
  void Colour();
  QTabWidget* pages_;
  std::vector<TPageLabel*> labels_;
};
