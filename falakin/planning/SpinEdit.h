#pragma once
// A whole-number edit with up and down arrows. The text is free while it is
// typed; the bounds are applied to the value when the edit loses the focus
// and by the arrows, so a text outside them, or no number at all, can stand
// in the edit until then.

#include <QLineEdit>

class QToolButton;

class TSpinEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetMinValue(int value) { min_ = value; }
  void SetMaxValue(int value) { max_ = value; }
  // The text as a number; MinValue while it is none.
  int Value() const;
  void SetValue(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(int by);
  int Bounded(int value) const;
  int min_ = 0;
  int max_ = 100;
  QToolButton* up_;
  QToolButton* down_;
};
