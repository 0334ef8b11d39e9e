#pragma once
// A single-line edit for typing Persian straight into the BSFarsiFont glyph
// code: Latin keys type letters in the joining form that fits, the letter
// before is reshaped when a letter or a blank follows it, the caret moves
// leftwards as the text grows to the left, and numbers read left to right.
// The key handling itself is TPersiaModel's.

#include <QFrame>

#include <string>

#include "persian/widgets/PTextModel.h"

// Height the edit keeps for a font `fontHeight` pixels high.
int PersiaEditHeight(int fontHeight, int systemFontHeight, int borderHeight = 1);

class TPersia : public QFrame {
  Q_OBJECT
 public:
  explicit TPersia(QWidget* parent = nullptr);

  // BSFarsiFont glyph bytes in display order.
  const std::string& Text() const { return FModel.Text(); }
  void SetText(const std::string& text);
  void Clear() { SetText(std::string()); }
  int MaxLength() const { return FModel.MaxLength; }
  void SetMaxLength(int n) { FModel.MaxLength = n; }
  int SelStart() const { return FModel.SelStart(); }
  void SetSelStart(int pos);

  // Renames the control; a text still showing the old name becomes the
  // control's Persian default text.
  void SetName(const QString& name);

  TPersiaModel& Model() { return FModel; }
  QSize sizeHint() const override;

 signals:
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TextLeft() const;
  int CaretX(int pos) const;
  void KeepHeight();

  TPersiaModel FModel;
};
