#pragma once
// A station's rows in 1.db (head) and 2.db (365 days), as the station
// editor writes and reads them. No Qt: the editor builds the record from its
// window and shows the one read back.

#include <cstdint>

#include "falakin/data/StationRecord.h"

class TfmDataModule;

// Appends the station: its 1.db row (Visible False, eName its collation key)
// under province Record.OstCode, then its days in 2.db in day order, values
// as given (the caller scrambles them). Either every row is stored or, when a
// table fails on the way, none is and the error propagates (ERestoreError
// when the tables could not be put back). Returns the new StCode. 7.db is
// left on the station's province.
int32_t AppendStation(TfmDataModule& dm, const TStationRecord& scrambled);

enum class TStationRead { Ok, NotFound, WrongDayCount };

// The stored station `stCode` of province `ostCode`: head from 1.db, days
// from 2.db as stored (still scrambled). A station whose 2.db rows are not
// exactly 365 is reported instead of read, since its year could not be
// placed on the calendar.
TStationRead ReadStoredStation(TfmDataModule& dm, int32_t ostCode, int32_t stCode, TStationRecord& scrambled);
