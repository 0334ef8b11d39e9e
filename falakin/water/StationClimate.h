#pragma once
// One averaged year of daily climate for a site from its chosen stations.
//
// The averages are taken on the stored (scrambled) day values: the scramble is
// affine, so the caller unscrambles the averaged record once afterwards.

#include <string>
#include <vector>

#include "falakin/data/StationRecord.h"

// Note the argument order: minutes before degrees.

// Day-by-day mean of the eight day values of Stations, summed in list order
// and divided by the number of stations. The head of Result carries only the
// height and the site latitude given here; name, latitude, longitude and
// province stay empty. Raises EEmptyStationList when Stations is empty.
void AverageStationRecords(const std::vector<TStationRecord>& Stations, int Height, int LatitudeMinutes,
                           int LatitudeDegrees, TStationRecord& Result);

// The same over the named stations (Iran System text) of the province on which
// fmDataModule->tbOstan stands, read from tbmStation and its daily rows in
// tbdStation. Raises EEmptyStationList for an empty list and EStationData
// for a name the province does not hold or a station with fewer than 365
// daily rows; Result is untouched on failure. Leaves the station cursors on
// the last station's rows.
void AverageStationClimate(const std::vector<std::string>& Stations, int Height, int LatitudeMinutes,
                           int LatitudeDegrees, TStationRecord& Result);
