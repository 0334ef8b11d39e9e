/*
 * Validates the sixteen texts of the crop-parameter dialog and reports the first fault together
 * with the edit that should get the focus. The checks run in four passes that stop at the first
 * failure: empty texts, then texts that must be whole numbers, then texts that must be real
 * numbers, and last the value ranges. The range pass converts without catching, because the
 * earlier passes have already shown that each text converts.
 */
#include "falakin/reference/PlantCheck.h"

#include "falakin/data/Func.h"
#include "persian/text/PersianText.h"

namespace {

// Empty edits are looked for in the order the dialog created them, so with
// several empty the focus goes to the first of this list, not of the tab order.
constexpr TPlantEdit EmptyCheckOrder[] = {peTakhlieh, peAmalKard,   peHShori,     peTShori, peSRishe,   peHeight,
                                          peDRoshd,   peMidleZarib, peBRoshd,     peDay,    peEndZarib, peCRoshd,
                                          peARoshd,   peMoon,       peFirstZarib, peFRishe};

// Together these two lists cover all sixteen edits exactly once: six whole-number edits and ten
// real-number edits.
constexpr TPlantEdit WholeOrder[] = {peDay, peMoon, peDRoshd, peCRoshd, peBRoshd, peARoshd};
constexpr TPlantEdit RealOrder[] = {peFirstZarib, peMidleZarib, peEndZarib, peHeight,   peFRishe,
                                    peSRishe,     peTShori,     peHShori,   peAmalKard, peTakhlieh};

// Only EConvertError counts as "not a number"; any other exception passes through.
bool IsWhole(const std::string& s) {
  try {
    PersianTextToInt(s);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

bool IsReal(const std::string& s) {
  try {
    PersianTextToFloat(s);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

// The table is indexed by enum value, so its order must follow TPlantEdit exactly.
const char* PlantEditName(TPlantEdit edit) {
  static const char* const names[PlantEditCount] = {
      "edtDay",      "edtMoon",   "edtARoshd", "edtBRoshd", "edtCRoshd", "edtDRoshd", "edtFirstZarib", "edtMidleZarib",
      "edtEndZarib", "edtHeight", "edtFRishe", "edtSRishe", "edtTShori", "edtHShori", "edtAmalKard",   "edtTakhlieh"};
  return names[edit];
}

TPlantCheck CheckPlantTexts(const TPlantTexts& t) {
  for (TPlantEdit e : EmptyCheckOrder)
    if (StripBlanks(t[e]).empty()) return {TPlantFault::Empty, e};
  for (TPlantEdit e : WholeOrder)
    if (!IsWhole(t[e])) return {TPlantFault::NotNumber, e};
  for (TPlantEdit e : RealOrder)
    if (!IsReal(t[e])) return {TPlantFault::NotNumber, e};

  // This conversion cannot throw here, because peMoon passed the whole-number pass.
  const int month = PersianTextToInt(t[peMoon]);
  if (month < 1 || month > 12) return {TPlantFault::Month, peMoon};
  const int day = PersianTextToInt(t[peDay]);
  // MonthDays is indexed directly by the month 1..12. For month 7, a day is accepted when it lies
  // from 1 to MonthDays[7].
  if (day < 1 || day > MonthDays[month]) return {TPlantFault::Day, peDay};
  // The bounds are strict: a root depth of exactly 15 passes, and so does a first coefficient of
  // exactly 0.15.
  if (PersianTextToFloat(t[peFRishe]) < 15) return {TPlantFault::RootDepth, peFRishe};
  if (PersianTextToFloat(t[peFirstZarib]) < 0.15) return {TPlantFault::FirstCoeff, peFirstZarib};
  // The default result is fault None on peDay.
  return {};
}
