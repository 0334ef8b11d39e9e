#pragma once
// A plain's rows: one in 3.db, one soil row in 5.db, its representative
// stations in 6.db and its crops in 4.db, as the plain editor writes them and
// the computing windows read them back. No Qt.

#include <cstdint>
#include <string>
#include <vector>

class TfmDataModule;

struct TDashtCrop {
  std::string Name;  // Iran System text, no blanks
  int32_t Date = 0;  // month * 100 + day
  int32_t ARoshd = 0, BRoshd = 0, CRoshd = 0, DRoshd = 0;
  double FirstZarib = 0, MidleZarib = 0, EndZarib = 0, Height = 0;
  double FRishe = 0, SRishe = 0, TShori = 0, HShori = 0, AmalKard = 0, Takhlieh = 0;
};

struct TDashtRecord {
  int32_t OstCode = 0;
  std::string Name;        // Iran System text, no blanks
  std::string HozehAbriz;  // basin, as typed
  int32_t Eghlim = 0;      // climate class 0..3
  double Goal = 0, Mojod = 0;
  int32_t BftCode = 3;  // soil texture 0..8
  double ZRotobat = 0, PRotobat = 0, KhRotobat = 50;
  std::vector<std::string> Stations;  // names as in 1.db, in list order
  std::vector<TDashtCrop> Crops;      // in grid order
};

// Appends the plain under Record.OstCode: the 3.db row, then 5.db, 6.db and
// 4.db. Every row is stored or, when a table fails on the way, none; the
// error propagates (ERestoreError when the tables could not be put back).
// Returns the new DstCode; 7.db and 3.db are left on the new plain.
int32_t AppendDasht(TfmDataModule& dm, const TDashtRecord& plain);

// The stored plain `dstCode` of province `ostCode`; false when either is
// not found. 7.db and 3.db are left on it.
bool ReadStoredDasht(TfmDataModule& dm, int32_t ostCode, int32_t dstCode, TDashtRecord& plain);
