/*
 * Gives the Persian list and combo boxes the Iran System font family while keeping the rest of
 * their inherited font.
 */
#include "platform/persianpack/nm_list.h"

namespace {
void UseIranSystemFont(QWidget& w) {
  QFont f = w.font();
  f.setFamily(QStringLiteral("Iran System"));
  w.setFont(f);
}
}  // namespace

TnmListBox::TnmListBox(QWidget* parent) : TByteListBox(parent) { UseIranSystemFont(*this); }

TnmComboBox::TnmComboBox(QWidget* parent) : TByteComboBox(parent) { UseIranSystemFont(*this); }
