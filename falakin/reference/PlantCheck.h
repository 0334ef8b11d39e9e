#pragma once
// The checks of the crop-parameter dialog on the sixteen texts it holds.
// No Qt: the dialog hands its edits' texts in and moves the focus to the
// edit this names.

#include <array>
#include <string>

// The dialog's edits in tab order (right to left on screen).
enum TPlantEdit {
  peDay,
  peMoon,
  peARoshd,
  peBRoshd,
  peCRoshd,
  peDRoshd,
  peFirstZarib,
  peMidleZarib,
  peEndZarib,
  peHeight,
  peFRishe,
  peSRishe,
  peTShori,
  peHShori,
  peAmalKard,
  peTakhlieh,
  PlantEditCount
};

enum class TPlantFault {
  None,
  Empty,       // a value must be entered
  NotNumber,   // the value is not valid
  Month,       // month outside 1..12
  Day,         // day outside the month's length
  RootDepth,   // root depth at planting below 15
  FirstCoeff,  // initial basal coefficient below 0/15
};

struct TPlantCheck {
  TPlantFault fault = TPlantFault::None;
  TPlantEdit edit = peDay;  // the edit that gets the focus
};

using TPlantTexts = std::array<std::string, PlantEditCount>;

// The object names of the edits, by TPlantEdit.
const char* PlantEditName(TPlantEdit edit);

TPlantCheck CheckPlantTexts(const TPlantTexts& texts);
