#pragma once

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QWidget;
class TPListBox;
class TnmComboBox;
class TnmLabel;
class TnmListBox;

// The site page of the irrigation and optimal-pattern windows: the province's
// other stations and the chosen ones, each with its hidden key list, the move
// buttons between them, the basin, climate class, soil texture and height,
// and the coordinate edits (longitude read-only). The windows are site pages
// themselves, keeping the controls under these names; the site panel works
// them.
struct TSitePage {
  TPListBox* lbxStation = nullptr;
  QListWidget* tmplbxStation = nullptr;
  TnmListBox* lbxMoaref = nullptr;
  QListWidget* tmplbxMoaref = nullptr;
  QToolButton* spdbtnAddStation = nullptr;
  QToolButton* spdbtnDelStation = nullptr;
  TnmLabel* edtHozehAbriz = nullptr;
  TnmComboBox* cmbEghlim = nullptr;
  QLabel* edtBaftKhak = nullptr;
  QLineEdit* edtHeight = nullptr;
  QLineEdit* edtDTol = nullptr;
  QLineEdit* edtMTol = nullptr;
  QLineEdit* edtDArz = nullptr;
  QLineEdit* edtMArz = nullptr;
};
TSitePage BuildSitePage(QWidget* page);
