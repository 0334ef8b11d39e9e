#pragma once
// The water requirement of a cropping pattern from its crops' balances: each
// crop's period values weighted by its share of the area and, for the gross
// requirement, divided by the efficiency of its irrigation method.

#include "falakin/data/Func.h"
#include "falakin/water/IrrTypes.h"

struct TPatternSums {
  // By calendar slot: share-weighted EtcPot and EtcAct, the largest RainEff.
  TIrrTables Totals;
  // By calendar slot: EtcPot holds the gross requirement at the target
  // efficiency, EtcAct at the existing efficiency; RainEff stays 0.
  TIrrTables Gross;
  // Per crop in pattern order: share x EtcPot by slot.
  TpatternPlants Crops;
};

// Adds one crop's balance table T (by calendar slot) with its share (0..1)
// and its method's target and existing efficiencies (percent, not 0). The
// first crop sizes the tables. A slot in which the crop's effective rain
// exceeds its need lowers the gross sums: there is no floor per crop.
void AddPatternCrop(TPatternSums& Sums, const TIrrTables& T, double Share, int Goal, int Mojod);
