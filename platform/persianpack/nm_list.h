#pragma once
// The Persian control pack's list and combo boxes: Iran System text (names
// read from the tables) drawn right-aligned in the "Iran System" font.

#include "persian/widgets/ByteLists.h"

class TnmListBox : public TByteListBox {
  Q_OBJECT
 public:
  explicit TnmListBox(QWidget* parent = nullptr);
  TextCode ItemCode() const override { return TextCode::IranSystem; }
};

class TnmComboBox : public TByteComboBox {
  Q_OBJECT
 public:
  explicit TnmComboBox(QWidget* parent = nullptr);
  TextCode ItemCode() const override { return TextCode::IranSystem; }
};
