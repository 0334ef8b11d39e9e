/*
 * Tests CheckPlantTexts against a table of cases. Each case starts from ValidPlant's sixteen
 * texts, overwrites some edits in order, and expects a fault kind and, for a fault, the edit that
 * gets the focus. The cases fix which fault wins when there are several: empty before
 * not-a-number, whole-number edits before real ones, and root depth before the first coefficient.
 * They also fix the day and month limits: 31/6 and 29/12 pass, while 31/7 and 30/12 are refused.
 */
#include "falakin/reference/PlantCheck.h"

#include <gtest/gtest.h>

namespace {

// A plant that passes every check; real numbers use "/" as the decimal sign.
TPlantTexts ValidPlant() {
  TPlantTexts t;
  t[peDay] = "15";
  t[peMoon] = "3";
  t[peARoshd] = "20";
  t[peBRoshd] = "30";
  t[peCRoshd] = "40";
  t[peDRoshd] = "10";
  t[peFirstZarib] = "0/15";
  t[peMidleZarib] = "1/1";
  t[peEndZarib] = "0/25";
  t[peHeight] = "100";
  t[peFRishe] = "15";
  t[peSRishe] = "120";
  t[peTShori] = "2";
  t[peHShori] = "1/05";
  t[peAmalKard] = "12";
  t[peTakhlieh] = "55";
  return t;
}

struct Case {
  const char* what;
  std::vector<std::pair<TPlantEdit, const char*>> changes;
  TPlantFault fault;
  TPlantEdit focus;
};

TEST(PlantCheck, CaseTable) {
  const Case cases[] = {
      {"valid", {}, TPlantFault::None, peDay},
      {"31/6 accepted", {{peDay, "31"}, {peMoon, "6"}}, TPlantFault::None, peDay},
      {"29/12 accepted", {{peDay, "29"}, {peMoon, "12"}}, TPlantFault::None, peDay},
      {"31/7 refused", {{peDay, "31"}, {peMoon, "7"}}, TPlantFault::Day, peDay},
      {"30/12 refused", {{peDay, "30"}, {peMoon, "12"}}, TPlantFault::Day, peDay},
      {"day 0", {{peDay, "0"}}, TPlantFault::Day, peDay},
      {"month 0 before the day", {{peMoon, "0"}, {peDay, "40"}}, TPlantFault::Month, peMoon},
      {"month 13", {{peMoon, "13"}}, TPlantFault::Month, peMoon},
      {"root depth 15 accepted", {{peFRishe, "15"}}, TPlantFault::None, peDay},
      {"root depth 14/9", {{peFRishe, "14/9"}}, TPlantFault::RootDepth, peFRishe},
      {"coefficient 0/14", {{peFirstZarib, "0/14"}}, TPlantFault::FirstCoeff, peFirstZarib},
      {"both small: root depth first", {{peFRishe, "10"}, {peFirstZarib, "0/1"}}, TPlantFault::RootDepth, peFRishe},
      {"1//2 in depletion", {{peTakhlieh, "1//2"}}, TPlantFault::NotNumber, peTakhlieh},
      {"1//2 in mid coefficient", {{peMidleZarib, "1//2"}}, TPlantFault::NotNumber, peMidleZarib},
      {"whole edits before reals", {{peTakhlieh, "1//2"}, {peARoshd, "1/5"}}, TPlantFault::NotNumber, peARoshd},
      {"whole order: DRoshd before ARoshd", {{peARoshd, "x"}, {peDRoshd, "y"}}, TPlantFault::NotNumber, peDRoshd},
      {"empty: creation order, not tab order", {{peDay, ""}, {peTakhlieh, "  "}}, TPlantFault::Empty, peTakhlieh},
      {"empty before not-a-number", {{peDay, "x"}, {peFRishe, ""}}, TPlantFault::Empty, peFRishe},
      {"zero stage length passes", {{peARoshd, "0"}}, TPlantFault::None, peDay},
      {"Iran System digits pass", {{peDay, "\x83\x81"}, {peMoon, "\x81"}}, TPlantFault::None, peDay},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so no change carries over into the next case.
    TPlantTexts t = ValidPlant();
    for (const auto& [edit, text] : c.changes)
      t[edit] = text;
    const TPlantCheck r = CheckPlantTexts(t);
    EXPECT_EQ(r.fault, c.fault) << c.what;
    if (c.fault != TPlantFault::None) {
      EXPECT_EQ(r.edit, c.focus) << c.what;
    }
  }
}

}  // namespace
