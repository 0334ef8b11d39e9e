#pragma once
// Results of the daily soil-water balance. Element 0 of every array is not
// used: season days and periods are numbered from 1.

#include <cstdint>
#include <string>
#include <vector>

#include "falakin/data/Func.h"

// One season day for the charts.
struct TIrrChart {
  double Zr = 0;    // root depth, m
  double Kcb = 0;   // basal crop coefficient
  double Ke = 0;    // soil evaporation coefficient
  double Dr = 0;    // root-zone depletion at the end of the day, mm
  double TAW = 0;   // total available water, mm
  double RAW = 0;   // readily available water, mm
  double Rain = 0;  // station rain of the day, mm
};
using TIrrCharts = std::vector<TIrrChart>;

// Irrigation depth per season day, mm.
using TIrrigation = std::vector<double>;

// One period, mm.
struct TIrrTable {
  double EtcPot = 0;   // sum of daily potential crop ET
  double EtcAct = 0;   // sum of daily actual crop ET
  double RainEff = 0;  // effective rain of the period
};
using TIrrTables = std::vector<TIrrTable>;

// Label of one period of the irrigation result.
struct TIrrMoonRoshd {
  int32_t MonthNo = 0;    // 1..12
  int32_t PartNo = 0;     // month (months), ten-day number 1..3, or day of month
  std::string StageText;  // stage names, BSFarsiFont glyph code, joined by "-"
};
using TIrrMoonRoshds = std::vector<TIrrMoonRoshd>;
