/*
 * Declares the dialog for a plain of a province. A QTabWidget holds a general page, a
 * soil-and-efficiency page and a crops page, and three private Build methods return those page
 * widgets. The New, Save, Open and Close buttons are declared apart from the page groups. Every
 * widget is a public pointer that starts null, and the handlers are public slots.
 */
#pragma once
// Creating a plain of a province: name, basin, climate class, representative
// stations, soil, efficiencies and its crops; opening a stored one.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TExtStringGrid;
class TFarsiCaption;
class TnmComboBox;
class TnmEdit;
class TnmListBox;

class TfmNewDasht : public QDialog {
  Q_OBJECT
 public:
  explicit TfmNewDasht(QWidget* parent = nullptr);

  // The tag numbers in these comments link each caption label to the group of edits on the page it
  // heads.
  QLabel* StaticText1 = nullptr;  // Tag 0: crops page
  QLabel* StaticText2 = nullptr;  // Tag 1: soil and efficiency page
  QLabel* StaticText3 = nullptr;  // Tag 2: general page
  QTabWidget* PageControl1 = nullptr;

  // General page.
  TnmComboBox* cmbOstan = nullptr;
  TnmEdit* edtDasht = nullptr;
  TnmEdit* edtHozehAbriz = nullptr;
  TnmComboBox* cmbEghlim = nullptr;
  TnmListBox* lbxStation = nullptr;
  // Each Tnm list box on this page has a plain QListWidget partner declared right after it.
  QListWidget* templbxStation = nullptr;
  TnmListBox* lbxMoaref = nullptr;
  QListWidget* templbxMoaref = nullptr;
  QToolButton* spdBtnAddStation = nullptr;
  QToolButton* spdbtnDelStation = nullptr;

  // Soil and efficiency page.
  TnmComboBox* cmbBaftKhak = nullptr;
  // These soil edits are plain QLineEdit and not TnmEdit. edtZRotobatKeyPress and eKeyPress take
  // the sending QLineEdit, so one handler can serve several of them.
  QLineEdit* edtZRotobat = nullptr;   // Tag 1
  QLineEdit* edtPRotobat = nullptr;   // Tag 1
  QLineEdit* edtKhRotobat = nullptr;  // Tag 2
  QLineEdit* edtMojod = nullptr;      // Tag 2
  QLineEdit* edtGoal = nullptr;       // Tag 2

  // Crops page.
  TnmListBox* lbxPlant = nullptr;
  QListWidget* templbxPlt = nullptr;
  // A grid row and the key at the same position in templbxPlant describe the same crop.
  TExtStringGrid* stgPlant = nullptr;
  QListWidget* templbxPlant = nullptr;  // keys of the grid's rows
  QPushButton* btnAdd = nullptr;
  QPushButton* btnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;

  QPushButton* btnNew = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnOpen = nullptr;
  QPushButton* btnClose = nullptr;
  TFarsiCaption* FarsiCaption = nullptr;

 public slots:
  void FormShow();
  void btnNewClick();
  void btnSaveClick();
  void btnOpenClick();
  void btnCloseClick();
  void cmbOstanChange();
  void cmbBaftKhakChange();
  void lbxStationClick();
  void lbxMoarefClick();
  void nmListBox1Click();
  void spdBtnAddStationClick();
  void spdbtnDelStationClick();
  void btnAddClick();
  void btnEditClick();
  void stgPlantDblClick();
  void BtnDeleteClick();
  void StaticText1Click(QLabel* Sender);
  // Key handlers take the code by reference, so they can replace it. The sibling dialogs set it to
  // 0 once they have acted on Enter or Escape.
  void FormKeyDown(int Key);
  void nmEdit1KeyPress(int& Key);
  void edtZRotobatKeyPress(QLineEdit* Sender, int& Key);
  void eKeyPress(QLineEdit* Sender, int& Key);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void ClearDasht();
  bool CheckDasht();
  void SaveDasht();
  void EditPlant();
  void ChangePlantRow(int mode, int row);
  void FillProvinceStations();
  void WritePlantRow(int row);
  int PlantCount() const;
  QWidget* BuildGeneralPage();
  QWidget* BuildSoilPage();
  QWidget* BuildCropsPage();
};

// A single global dialog pointer, following the same pattern as fmNewOstan and fmNewPlant, which
// their sources start as null.
extern TfmNewDasht* fmNewDasht;
