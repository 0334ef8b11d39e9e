#pragma once
// The Persian control pack's label: Iran System text shown right-aligned in
// the "Iran System" font.

#include <QLabel>

#include <string>

class TnmLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TnmLabel(QWidget* parent = nullptr);
  explicit TnmLabel(const std::string& caption, QWidget* parent = nullptr);

  // The caption as Iran System bytes in display order.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& bytes);

 private:
  std::string FCaption;
};
