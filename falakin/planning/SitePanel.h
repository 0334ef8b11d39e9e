#pragma once
// The site panel that the computing windows share: province and plain, the
// plain's basin and climate class, the two station lists (the other stations
// of the province and the chosen ones) each beside its hidden sorted list of
// collation keys, and the centroid of the chosen stations written into the
// window's coordinate and height edits.
//
// Each window builds and owns its controls under its own names; the panel
// finds them by those names and holds the logic once. Usage:
//
//   // after the window has built its controls:
//   TSiteControlNames names;                 // the irrigation family's names
//   names.LongitudeDegrees = "edtCord1";     // ... where this window differs
//   Site = std::make_unique<TSitePanel>(this, names);
//
//   FormShow:        Site->FillProvinces(); then the province change
//   province change: Site->PositionProvince(by name or by key);
//                    Site->ClearSite() (only where the window clears the site);
//                    Site->FillPlainList(); Site->PlainChosen() -> load it
//   plain loader:    Site->LoadPlainSite(plain name), then the window's own
//                    pages from the tbDasht row it leaves current
//   list clicks:     Site->StationsClick(), Site->ChosenClick()
//   move buttons:    Site->AddStation(), Site->DelStation()
//   computation:     Site->ChosenStations(), and the window's own edits
//
// The panel reads fmDataModule's tbOstan, tbDasht, tbmStation and tbMoaref
// and writes no table. Names of the lists are Iran System text.

#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QWidget;
class TByteComboBox;
class TByteListBox;
class TnmLabel;

// The objectNames of a window's site controls. The defaults are the names
// of the irrigation, pattern and optimal-pattern windows.
struct TSiteControlNames {
  const char* Province = "cmbOstan";      // a TByteComboBox
  const char* Plain = "cmbDasht";         // a TByteComboBox
  const char* PlainKeys = "tmplbxDasht";  // hidden QListWidget
  const char* Basin = "edtHozehAbriz";    // a TnmLabel
  const char* ClimateClass = "cmbEghlim";
  const char* Stations = "lbxStation";  // a TByteListBox
  const char* StationKeys = "tmplbxStation";
  const char* Chosen = "lbxMoaref";
  const char* ChosenKeys = "tmplbxMoaref";
  const char* AddStation = "spdbtnAddStation";  // any button
  const char* DelStation = "spdbtnDelStation";
  // QLineEdits that SetSiteCoordinates writes.
  const char* LongitudeDegrees = "edtDTol";
  const char* LongitudeMinutes = "edtMTol";
  const char* LatitudeDegrees = "edtDArz";
  const char* LatitudeMinutes = "edtMArz";
  const char* Height = "edtHeight";
};

// How a window finds the chosen province in tbOstan: by its stored name
// (blanks removed) or by its collation key on the table's primary index.
// Both find the same row; the windows were written each its own way.
enum class TProvinceLookup { ByName, ByKey };

// The mean position and height of a set of stations, as StationsCentroid
// gives them.
struct TSiteCentroid {
  double Height = 0;
  double LongitudeDegrees = 0;
  double LongitudeMinutes = 0;
  double LatitudeDegrees = 0;
  double LatitudeMinutes = 0;
};

class TSitePanel {
 public:
  // Finds every named control among window's children; a missing one or one
  // of the wrong kind is a programming error and throws std::logic_error.
  TSitePanel(QWidget* window, const TSiteControlNames& names);

  // Empties the province list and lists tbOstan's provinces in table order
  // (their collation order), selecting the first.
  void FillProvinces();
  // Moves tbOstan onto the chosen province, so its detail tables hold that
  // province's plains and stations. False with no province chosen or none
  // found.
  bool PositionProvince(TProvinceLookup lookup);
  // Empties the coordinate and height edits, the basin, both station lists
  // with their keys, and sets the climate class to its first item.
  void ClearSite();
  // The other-stations list := every station of the current province, in
  // collation order.
  void FillStationList();
  // The plain list := the current province's plains in collation order,
  // first one selected; leaves tbDasht on its first row.
  void FillPlainList();
  bool PlainChosen() const;

  // Moves tbDasht to the plain and shows its basin and climate class, lists
  // its representative stations as the chosen ones and every other station
  // of the province as the others, and writes their centroid into the edits.
  void LoadPlainSite(const std::string& plainName);

  // Enable the move button of the list clicked while it has a selection.
  void StationsClick();
  void ChosenClick();
  // Move the selected station into, or out of, the chosen list in collation
  // order and write the new centroid over whatever was typed; in every case
  // disable the pressed button and clear both lists' selections.
  void AddStation();
  void DelStation();

  TSiteCentroid ChosenCentroid() const;
  // The five edits get the centroid as plain text (FloatToStr).
  void SetSiteCoordinates(const TSiteCentroid& centroid);
  std::vector<std::string> ChosenStations() const;

  TByteComboBox* Province;
  TByteComboBox* Plain;
  QListWidget* PlainKeys;
  TnmLabel* Basin;
  TByteComboBox* ClimateClass;
  TByteListBox* Stations;
  QListWidget* StationKeys;
  TByteListBox* Chosen;
  QListWidget* ChosenKeys;
  QAbstractButton* AddButton;
  QAbstractButton* DelButton;
  QLineEdit* LongitudeDegrees;
  QLineEdit* LongitudeMinutes;
  QLineEdit* LatitudeDegrees;
  QLineEdit* LatitudeMinutes;
  QLineEdit* Height;

 private:
  void MoveSelected(TByteListBox* from, QListWidget* fromKeys, TByteListBox* to, QListWidget* toKeys,
                    QAbstractButton* pressed);
};

// A name inserted into a visible list at the place its collation key takes
// in the hidden sorted key list beside it; returns that place.
int InsertInPersianOrder(TByteListBox* list, QListWidget* keys, const std::string& name);
// The same for a combo box (a plain or province list).
int InsertInPersianOrder(TByteComboBox* combo, QListWidget* keys, const std::string& name);
