/*
 * Stores a new plain and reads a stored one back as a TDashtRecord. AppendDasht writes the plain's
 * row in tbDasht, then one soil row, one row per station and one per crop, all stamped with the
 * new DstCode. It does this inside a TAppendGuard, so a failure puts every table back.
 * ReadStoredDasht moves tbOstan and tbDasht to the given codes, then reads tbBaftKhak, tbMoaref
 * and tbPlant from their first row with no DstCode filter of its own. It therefore takes whatever
 * rows those tables present once the plain is located.
 */
#include "falakin/reference/DashtStore.h"

#include "falakin/data/DataModl.h"
#include "falakin/reference/AppendGuard.h"

namespace {

// Codes go into fields as int Variants.
Variant Int(int32_t v) { return Variant(static_cast<int>(v)); }

}  // namespace

// Returns the DstCode of the stored plain. LocateProvince throws before anything is appended when
// the province is missing, and a failed save rolls back and rethrows.
int32_t AppendDasht(TfmDataModule& dm, const TDashtRecord& p) {
  // The plain's details take its DstCode from 3.db's current row, which the
  // new row stays only when 7.db stands on its province.
  LocateProvince(dm, p.OstCode);

  // Set inside the save, once the head row is posted.
  int32_t code = 0;
  // The master first and its details after, in the order the guard reopens them on rollback.
  TAppendGuard guard({&dm.tbDasht, &dm.tbBaftKhak, &dm.tbMoaref, &dm.tbPlant});
  guard.Store([&] {
    TTable& dasht = dm.tbDasht;
    dasht.Append();
    dasht.FieldByName("Name") = Variant(p.Name);
    dasht.FieldByName("OstCode") = Int(p.OstCode);
    dasht.FieldByName("HozehAbriz") = Variant(p.HozehAbriz);
    dasht.FieldByName("Eghlim") = Int(p.Eghlim);
    dasht.FieldByName("Goal") = Variant(p.Goal);
    dasht.FieldByName("Mojod") = Variant(p.Mojod);
    dasht.Post();
    // Read after Post, so the details take the code the stored row holds.
    code = dasht.FieldByName("DstCode").AsInteger();

    TTable& soil = dm.tbBaftKhak;
    soil.Append();
    soil.FieldByName("DstCode") = Int(code);
    soil.FieldByName("BftCode") = Int(p.BftCode);
    soil.FieldByName("ZRotobat") = Variant(p.ZRotobat);
    soil.FieldByName("PRotobat") = Variant(p.PRotobat);
    soil.FieldByName("KhRotobat") = Variant(p.KhRotobat);
    soil.Post();

    // An empty station or crop list writes no rows of that kind.
    for (const std::string& station : p.Stations) {
      dm.tbMoaref.Append();
      dm.tbMoaref.FieldByName("DstCode") = Int(code);
      dm.tbMoaref.FieldByName("Name") = Variant(station);
      dm.tbMoaref.Post();
    }

    TTable& plant = dm.tbPlant;
    for (const TDashtCrop& c : p.Crops) {
      plant.Append();
      plant.FieldByName("DstCode") = Int(code);
      plant.FieldByName("Name") = Variant(c.Name);
      plant.FieldByName("Date") = Int(c.Date);
      plant.FieldByName("ARoshd") = Int(c.ARoshd);
      plant.FieldByName("BRoshd") = Int(c.BRoshd);
      plant.FieldByName("CRoshd") = Int(c.CRoshd);
      plant.FieldByName("DRoshd") = Int(c.DRoshd);
      plant.FieldByName("Takhlieh") = Variant(c.Takhlieh);
      plant.FieldByName("AmalKard") = Variant(c.AmalKard);
      plant.FieldByName("HShori") = Variant(c.HShori);
      plant.FieldByName("TShori") = Variant(c.TShori);
      plant.FieldByName("SRishe") = Variant(c.SRishe);
      plant.FieldByName("FRishe") = Variant(c.FRishe);
      plant.FieldByName("Height") = Variant(c.Height);
      plant.FieldByName("EndZarib") = Variant(c.EndZarib);
      plant.FieldByName("MidleZarib") = Variant(c.MidleZarib);
      plant.FieldByName("FirstZarib") = Variant(c.FirstZarib);
      plant.Post();
    }
  });
  return code;
}

bool ReadStoredDasht(TfmDataModule& dm, int32_t ostCode, int32_t dstCode, TDashtRecord& p) {
  // Either miss returns false before r is built, leaving p unchanged.
  if (!dm.tbOstan.Locate("OstCode", Int(ostCode))) return false;
  TTable& dasht = dm.tbDasht;
  if (!dasht.Locate("DstCode", Int(dstCode))) return false;

  TDashtRecord r;
  r.OstCode = ostCode;
  r.Name = dasht.FieldByName("Name").AsString();
  r.HozehAbriz = dasht.FieldByName("HozehAbriz").AsString();
  r.Eghlim = dasht.FieldByName("Eghlim").AsInteger();
  r.Goal = dasht.FieldByName("Goal").AsFloat();
  r.Mojod = dasht.FieldByName("Mojod").AsFloat();

  TTable& soil = dm.tbBaftKhak;
  soil.First();
  // With no soil row, r keeps TDashtRecord's defaults for those fields.
  if (!soil.Eof()) {
    r.BftCode = soil.FieldByName("BftCode").AsInteger();
    r.ZRotobat = soil.FieldByName("ZRotobat").AsFloat();
    r.PRotobat = soil.FieldByName("PRotobat").AsFloat();
    r.KhRotobat = soil.FieldByName("KhRotobat").AsFloat();
  }

  for (dm.tbMoaref.First(); !dm.tbMoaref.Eof(); dm.tbMoaref.Next())
    r.Stations.push_back(dm.tbMoaref.FieldByName("Name").AsString());

  TTable& plant = dm.tbPlant;
  for (plant.First(); !plant.Eof(); plant.Next()) {
    TDashtCrop c;
    c.Name = plant.FieldByName("Name").AsString();
    c.Date = plant.FieldByName("Date").AsInteger();
    c.ARoshd = plant.FieldByName("ARoshd").AsInteger();
    c.BRoshd = plant.FieldByName("BRoshd").AsInteger();
    c.CRoshd = plant.FieldByName("CRoshd").AsInteger();
    c.DRoshd = plant.FieldByName("DRoshd").AsInteger();
    c.FirstZarib = plant.FieldByName("FirstZarib").AsFloat();
    c.MidleZarib = plant.FieldByName("MidleZarib").AsFloat();
    c.EndZarib = plant.FieldByName("EndZarib").AsFloat();
    c.Height = plant.FieldByName("Height").AsFloat();
    c.FRishe = plant.FieldByName("FRishe").AsFloat();
    c.SRishe = plant.FieldByName("SRishe").AsFloat();
    c.TShori = plant.FieldByName("TShori").AsFloat();
    c.HShori = plant.FieldByName("HShori").AsFloat();
    c.AmalKard = plant.FieldByName("AmalKard").AsFloat();
    c.Takhlieh = plant.FieldByName("Takhlieh").AsFloat();
    r.Crops.push_back(c);
  }
  // p is assigned only here, once every table has been read.
  p = r;
  return true;
}
