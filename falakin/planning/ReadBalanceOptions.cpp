/*
 * Copies the net mode, the soil panel's initial water content, leaching percentage and water
 * salinity texts, the rain page's options and, when irrigation pages are given, their method and
 * options into one balance-options record.
 */
#include "falakin/planning/ReadBalanceOptions.h"

#include "falakin/planning/InputPages.h"
#include "falakin/planning/IrrigationOptionPages.h"
#include "falakin/planning/RainPage.h"
#include "falakin/planning/SoilPanel.h"

TBalanceOptions ReadBalanceOptions(uint8_t NetMode, const TSoilPanel& Soil, const TRainPage& Rain,
                                   const TIrrigationOptionPages* IrrOptions) {
  TBalanceOptions o;
  o.NetMode = NetMode;
  o.InitialWaterContent = EditNumberText(Soil.edtKhRotobat);
  o.LeachingPercent = EditNumberText(Soil.edtAbshoe);
  o.WaterSalinity = EditNumberText(Soil.edtKeyfiat);
  o.Rain = Rain.Options();
  // With no irrigation pages, the irrigation method and options keep the defaults of
  // TBalanceOptions.
  if (IrrOptions) {
    o.IrrigationMethod = IrrOptions->IrrigationMethod();
    o.Irrigation = IrrOptions->Options();
  }
  return o;
}
