/*
 * Writes a station as one head row in 1.db and 365 day rows in 2.db, and reads such a station
 * back. AppendStation posts the head row first, so its StCode can be written on every day row.
 * ReadStoredStation finds the rows with Locate on 7.db and 1.db. It then walks 2.db from its first
 * row and takes the rows as days 1..365 in the order it meets them.
 */
#include "falakin/reference/StationStore.h"

#include "falakin/data/DataModl.h"
#include "falakin/reference/AppendGuard.h"
#include "persian/text/PersianText.h"

int32_t AppendStation(TfmDataModule& dm, const TStationRecord& s) {
  // The new row must fall in 1.db's current range to stay current after
  // Post, which is how its StCode is read back.
  LocateProvince(dm, s.OstCode);

  int32_t code = 0;
  // Both tables are given to the guard, and every Append and Post runs inside Store, so the guard
  // handles the head row and the day rows as one unit.
  TAppendGuard guard({&dm.tbmStation, &dm.tbdStation});
  guard.Store([&] {
    TTable& head = dm.tbmStation;
    head.Append();
    head.FieldByName("Name") = Variant(s.Name);
    head.FieldByName("Height") = Variant(static_cast<int>(s.Height));
    head.FieldByName("Tol") = Variant(static_cast<int>(s.Tol));
    head.FieldByName("Arz") = Variant(static_cast<int>(s.Arz));
    head.FieldByName("eName") = Variant(PersianSortKey(s.Name));
    head.FieldByName("Visible") = Variant(false);
    head.FieldByName("OstCode") = Variant(static_cast<int>(s.OstCode));
    head.Post();
    // StCode is read after Post from the row the table is still on. The day rows below need it as
    // their link.
    code = head.FieldByName("StCode").AsInteger();

    TTable& days = dm.tbdStation;
    // Days are indexed from 1, so slot 0 of s.Days is never written. Posting in day order is what
    // lets ReadStoredStation take the n-th row as day n.
    for (int d = 1; d <= DaysInYear; ++d) {
      const TStationDay& v = s.Days[static_cast<size_t>(d)];
      days.Append();
      days.FieldByName("StCode") = Variant(static_cast<int>(code));
      days.FieldByName("TMax") = Variant(v.TMax);
      days.FieldByName("TMin") = Variant(v.TMin);
      days.FieldByName("RhMax") = Variant(v.RhMax);
      days.FieldByName("RhMin") = Variant(v.RhMin);
      days.FieldByName("Wind") = Variant(v.Wind);
      days.FieldByName("NN") = Variant(v.NN);
      days.FieldByName("EPan") = Variant(v.EPan);
      days.FieldByName("Pe") = Variant(v.Pe);
      days.Post();
    }
  });
  return code;
}

TStationRead ReadStoredStation(TfmDataModule& dm, int32_t ostCode, int32_t stCode, TStationRecord& s) {
  if (!dm.tbOstan.Locate("OstCode", Variant(static_cast<int>(ostCode)))) return TStationRead::NotFound;
  if (!dm.tbmStation.Locate("StCode", Variant(static_cast<int>(stCode)))) return TStationRead::NotFound;
  TTable& days = dm.tbdStation;
  // Any other count, for example 364, returns here before anything is read.
  if (days.RecordCount() != DaysInYear) return TStationRead::WrongDayCount;

  TStationRecord r;
  TTable& head = dm.tbmStation;
  r.Name = head.FieldByName("Name").AsString().substr(0, StationNameMaxLength);
  r.Tol = head.FieldByName("Tol").AsInteger();
  r.Arz = head.FieldByName("Arz").AsInteger();
  r.Height = head.FieldByName("Height").AsInteger();
  r.OstCode = ostCode;
  days.First();
  for (int d = 1; d <= DaysInYear; ++d, days.Next()) {
    TStationDay& v = r.Days[static_cast<size_t>(d)];
    v.TMax = days.FieldByName("TMax").AsFloat();
    v.TMin = days.FieldByName("TMin").AsFloat();
    v.RhMax = days.FieldByName("RhMax").AsFloat();
    v.RhMin = days.FieldByName("RhMin").AsFloat();
    v.Wind = days.FieldByName("Wind").AsFloat();
    v.NN = days.FieldByName("NN").AsFloat();
    v.EPan = days.FieldByName("EPan").AsFloat();
    v.Pe = days.FieldByName("Pe").AsFloat();
  }
  // s is assigned only here, so NotFound and WrongDayCount leave the caller's record unchanged.
  s = r;
  return TStationRead::Ok;
}
