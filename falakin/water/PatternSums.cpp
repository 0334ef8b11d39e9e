/*
 * Folds one crop into a pattern's sums: the first crop sizes the tables, and each crop adds its
 * share-weighted values by calendar slot.
 */
#include "falakin/water/PatternSums.h"

void AddPatternCrop(TPatternSums& Sums, const TIrrTables& T, double Share, int Goal, int Mojod) {
  if (Sums.Crops.empty()) {
    Sums.Totals.assign(T.size(), TIrrTable{});
    Sums.Gross.assign(T.size(), TIrrTable{});
  }
  TReals& crop = Sums.Crops.emplace_back(T.size(), 0.0);
  // Slots beyond the first crop's table size are skipped.
  for (std::size_t i = 0; i < T.size() && i < Sums.Totals.size(); ++i) {
    const TIrrTable& t = T[i];
    crop[i] = t.EtcPot * Share;
    TIrrTable& total = Sums.Totals[i];
    total.EtcPot += t.EtcPot * Share;
    total.EtcAct += t.EtcAct * Share;
    if (t.RainEff > total.RainEff) total.RainEff = t.RainEff;
    // With Goal 80 the net need is divided by 0.8: a net 4 at share 0.5 adds 2.5.
    Sums.Gross[i].EtcPot += (t.EtcPot - t.RainEff) / (Goal * 0.01) * Share;
    Sums.Gross[i].EtcAct += (t.EtcPot - t.RainEff) / (Mojod * 0.01) * Share;
  }
}
