#pragma once

#include <cstdint>

#include "falakin/water/SoilWaterBalance.h"

class TIrrigationOptionPages;
class TRainPage;
class TSoilPanel;

// Everything the balance takes from the pages, as their texts stand.
TBalanceOptions ReadBalanceOptions(uint8_t NetMode, const TSoilPanel& Soil, const TRainPage& Rain,
                                   const TIrrigationOptionPages* IrrOptions);
