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
// and the coordinate edits (longitude read-only). The windows keep the
// controls under these names; the site panel works them.
struct TSitePage {
  TPListBox* lbxStation;
  QListWidget* tmplbxStation;
  TnmListBox* lbxMoaref;
  QListWidget* tmplbxMoaref;
  QToolButton* spdbtnAddStation;
  QToolButton* spdbtnDelStation;
  TnmLabel* edtHozehAbriz;
  TnmComboBox* cmbEghlim;
  QLabel* edtBaftKhak;
  QLineEdit* edtHeight;
  QLineEdit* edtDTol;
  QLineEdit* edtMTol;
  QLineEdit* edtDArz;
  QLineEdit* edtMArz;
};
TSitePage BuildSitePage(QWidget* page);
