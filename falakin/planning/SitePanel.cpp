/*
 * Implements TSitePanel, which finds a window's site controls by objectName and fills them from
 * fmDataModule's tables. Every visible station or plain list is paired with a hidden QListWidget
 * of collation keys at the same indices. InsertInPersianOrder puts the key in first and places the
 * name at the index InsertKey returns, and RemoveAt deletes from both at one index, so the pairing
 * holds. Loading a plain moves its representative stations from the province list into the chosen
 * list. That load, and every later move between the lists, rewrites the coordinate and height
 * edits with the centroid of the chosen stations.
 */
#include "falakin/planning/SitePanel.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include <stdexcept>

#include "falakin/data/DataModl.h"
#include "falakin/data/StationsCentroid.h"
#include "persian/text/PersianText.h"
#include "persian/widgets/ByteLists.h"
#include "persian/widgets/KeyList.h"
#include "persian/widgets/StandardIcon.h"
#include "platform/persianpack/nm_lbl.h"

namespace {

// findChild searches recursively and returns null both for a missing name and for a child that is
// not a T, so either case throws, naming the control.
template <class T>
T* Find(QWidget* window, const char* name) {
  T* control = window->findChild<T*>(QString::fromLatin1(name));
  if (!control) throw std::logic_error(std::string("site panel: no control ") + name + " of the expected kind");
  return control;
}

// A linear scan for an exact byte-for-byte match; it returns the first matching index, or -1 when
// none matches.
int IndexOfName(const TByteListBox* list, const std::string& name) {
  for (int i = 0; i < list->ItemCount(); ++i)
    if (list->Item(i) == name) return i;
  return -1;
}

// takeItem gives up ownership of the key item, hence the delete. Removing at the same index in
// both lists keeps them paired.
void RemoveAt(TByteListBox* list, QListWidget* keys, int index) {
  list->DeleteItem(index);
  delete keys->takeItem(index);
}

}  // namespace

// The key's sorted position decides the name's index. For example, if the keys list holds two keys
// and the new key falls between them, InsertKey gives 1 and the name goes to row 1 of the list.
int InsertInPersianOrder(TByteListBox* list, QListWidget* keys, const std::string& name) {
  const int at = InsertKey(keys, PersianSortKey(name));
  list->InsertItem(at, name);
  return at;
}

int InsertInPersianOrder(TByteComboBox* combo, QListWidget* keys, const std::string& name) {
  const int at = InsertKey(keys, PersianSortKey(name));
  combo->InsertItem(at, name);
  return at;
}

// Members are initialized in declaration order, which is the order listed here. The first missing
// control throws before the body runs, so the buttons are touched only when all sixteen controls
// were found.
TSitePanel::TSitePanel(QWidget* window, const TSiteControlNames& names)
    : Province(Find<TByteComboBox>(window, names.Province)),
      Plain(Find<TByteComboBox>(window, names.Plain)),
      PlainKeys(Find<QListWidget>(window, names.PlainKeys)),
      Basin(Find<TnmLabel>(window, names.Basin)),
      ClimateClass(Find<TByteComboBox>(window, names.ClimateClass)),
      Stations(Find<TByteListBox>(window, names.Stations)),
      StationKeys(Find<QListWidget>(window, names.StationKeys)),
      Chosen(Find<TByteListBox>(window, names.Chosen)),
      ChosenKeys(Find<QListWidget>(window, names.ChosenKeys)),
      AddButton(Find<QAbstractButton>(window, names.AddStation)),
      DelButton(Find<QAbstractButton>(window, names.DelStation)),
      LongitudeDegrees(Find<QLineEdit>(window, names.LongitudeDegrees)),
      LongitudeMinutes(Find<QLineEdit>(window, names.LongitudeMinutes)),
      LatitudeDegrees(Find<QLineEdit>(window, names.LatitudeDegrees)),
      LatitudeMinutes(Find<QLineEdit>(window, names.LatitudeMinutes)),
      Height(Find<QLineEdit>(window, names.Height)) {
  // The buttons point the way the stations go: toward the chosen list on
  // the left, or back to the province's list on the right.
  AddButton->setText(QString());
  AddButton->setIcon(StandardIcon(window, QStyle::SP_ArrowLeft));
  DelButton->setText(QString());
  DelButton->setIcon(StandardIcon(window, QStyle::SP_ArrowRight));
}

// Provinces are added in the order tbOstan is walked, from First for RecordCount rows, with no key
// list. An empty table leaves no selection (-1).
void TSitePanel::FillProvinces() {
  Province->ClearItems();
  TTable& ostan = fmDataModule->tbOstan;
  ostan.First();
  for (int i = 0, n = ostan.RecordCount(); i < n; ++i, ostan.Next())
    Province->AddItem(ostan.FieldByName("Name").AsString());
  Province->SetItemIndex(Province->ItemCount() > 0 ? 0 : -1);
}

// Returns false without moving tbOstan when nothing is selected. ByKey seeks the collation key of
// the shown text on the primary index; ByName does a case-insensitive Locate on the text with
// blanks stripped.
bool TSitePanel::PositionProvince(TProvinceLookup lookup) {
  if (Province->ItemIndex() < 0) return false;
  TTable& ostan = fmDataModule->tbOstan;
  if (lookup == TProvinceLookup::ByKey) return ostan.FindKey({Variant(PersianSortKey(Province->Text()))});
  return ostan.Locate("Name", Variant(StripBlanks(Province->Text())), loCaseInsensitive);
}

// The province and plain selections are left as they are; only the site shown for a plain is
// emptied.
void TSitePanel::ClearSite() {
  for (QLineEdit* edit : {LongitudeDegrees, LongitudeMinutes, LatitudeDegrees, LatitudeMinutes, Height})
    edit->clear();
  Basin->SetCaption(std::string());
  ClimateClass->SetItemIndex(ClimateClass->ItemCount() > 0 ? 0 : -1);
  Stations->ClearItems();
  StationKeys->clear();
  Chosen->ClearItems();
  ChosenKeys->clear();
}

// Both the list and its keys are cleared first, so a refill never duplicates entries or leaves
// them out of step.
void TSitePanel::FillStationList() {
  Stations->ClearItems();
  StationKeys->clear();
  TTable& stations = fmDataModule->tbmStation;
  stations.First();
  for (int i = 0, n = stations.RecordCount(); i < n; ++i, stations.Next())
    InsertInPersianOrder(Stations, StationKeys, stations.FieldByName("Name").AsString());
}

void TSitePanel::FillPlainList() {
  Plain->ClearItems();
  PlainKeys->clear();
  TTable& plains = fmDataModule->tbDasht;
  plains.First();
  for (int i = 0, n = plains.RecordCount(); i < n; ++i, plains.Next())
    InsertInPersianOrder(Plain, PlainKeys, plains.FieldByName("Name").AsString());
  // Rewinds tbDasht, which the walk left past its last row.
  plains.First();
  Plain->SetItemIndex(Plain->ItemCount() > 0 ? 0 : -1);
}

bool TSitePanel::PlainChosen() const { return Plain->ItemIndex() >= 0; }

// The Locate result is not checked. Basin and climate are set only while tbDasht has rows, so an
// empty table leaves them as they were.
void TSitePanel::LoadPlainSite(const std::string& plainName) {
  TTable& plains = fmDataModule->tbDasht;
  plains.Locate("Name", Variant(plainName), loCaseInsensitive);
  if (!plains.IsEmpty()) {
    Basin->SetCaption(plains.FieldByName("HozehAbriz").AsString());
    // The stored Eghlim integer is used directly as the climate combo's index.
    ClimateClass->SetItemIndex(plains.FieldByName("Eghlim").AsInteger());
  }
  // The province list is refilled before the representatives are read, so each one found there can
  // be taken out of it. Clearing Chosen drops the previous plain's stations.
  FillStationList();
  Chosen->ClearItems();
  ChosenKeys->clear();
  TTable& representatives = fmDataModule->tbMoaref;
  representatives.First();
  for (int i = 0, n = representatives.RecordCount(); i < n; ++i, representatives.Next()) {
    const std::string name = representatives.FieldByName("Name").AsString();
    // A representative station that is not (or no longer) a station of the
    // province is still listed, so the user sees it; the averaging then
    // refuses it by name.
    if (const int at = IndexOfName(Stations, name); at >= 0) RemoveAt(Stations, StationKeys, at);
    InsertInPersianOrder(Chosen, ChosenKeys, name);
  }
  // The centroid overwrites whatever the edits held, including typed values.
  SetSiteCoordinates(ChosenCentroid());
}

void TSitePanel::StationsClick() { AddButton->setEnabled(Stations->ItemIndex() >= 0); }

void TSitePanel::ChosenClick() { DelButton->setEnabled(Chosen->ItemIndex() >= 0); }

// The name is copied before RemoveAt, because removal destroys the item. For example, with the
// third station selected, AddStation removes index 2 from Stations and StationKeys, inserts the
// name into Chosen at its key position and rewrites the centroid. With no selection, nothing moves
// and the edits are left alone.
void TSitePanel::MoveSelected(TByteListBox* from, QListWidget* fromKeys, TByteListBox* to, QListWidget* toKeys,
                              QAbstractButton* pressed) {
  if (const int i = from->ItemIndex(); i >= 0) {
    const std::string name = from->Item(i);
    RemoveAt(from, fromKeys, i);
    InsertInPersianOrder(to, toKeys, name);
    SetSiteCoordinates(ChosenCentroid());
  }
  // Both selections are cleared and the pressed button is disabled, so the next move needs a fresh
  // click in a list.
  pressed->setEnabled(false);
  Stations->SetItemIndex(-1);
  Chosen->SetItemIndex(-1);
}

void TSitePanel::AddStation() { MoveSelected(Stations, StationKeys, Chosen, ChosenKeys, AddButton); }

void TSitePanel::DelStation() { MoveSelected(Chosen, ChosenKeys, Stations, StationKeys, DelButton); }

// Starts from a zeroed TSiteCentroid and lets StationsCentroid fill its five values from the
// chosen names.
TSiteCentroid TSitePanel::ChosenCentroid() const {
  TSiteCentroid c;
  StationsCentroid(ChosenStations(), c.Height, c.LongitudeDegrees, c.LongitudeMinutes, c.LatitudeDegrees,
                   c.LatitudeMinutes);
  return c;
}

void TSitePanel::SetSiteCoordinates(const TSiteCentroid& c) {
  LongitudeDegrees->setText(QString::fromStdString(FloatToStr(c.LongitudeDegrees)));
  LongitudeMinutes->setText(QString::fromStdString(FloatToStr(c.LongitudeMinutes)));
  LatitudeDegrees->setText(QString::fromStdString(FloatToStr(c.LatitudeDegrees)));
  LatitudeMinutes->setText(QString::fromStdString(FloatToStr(c.LatitudeMinutes)));
  Height->setText(QString::fromStdString(FloatToStr(c.Height)));
}

// The names come out in list order, which is collation order, since every insertion goes through
// InsertInPersianOrder.
std::vector<std::string> TSitePanel::ChosenStations() const {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(Chosen->ItemCount()));
  for (int i = 0; i < Chosen->ItemCount(); ++i)
    names.push_back(Chosen->Item(i));
  return names;
}
