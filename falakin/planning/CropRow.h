#pragma once
// The crop the computing windows hand to the soil-water balance, read from
// the plain's crop table (4.db) the one way all three windows read it.

#include <string>

#include "falakin/data/Func.h"

class TDataSet;

// The current row of the crop table: the stage lengths as whole numbers in
// decimal text, FirstZarib as the field's own text, the mid-season and end
// coefficients and the height as reals, the other numbers as plain decimal
// text. The planting date is the window's (typed, or the pattern row's); the
// name and the second text stay empty.
TPlantData PlantDataOfRow(TDataSet& plant, const std::string& day, const std::string& month);
