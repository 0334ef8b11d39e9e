/*
 * Turns the current row of the crop table into a TPlantData with the window's planting day and
 * month. Stage lengths become decimal text of their integer values, a row value of 30 giving "30".
 * The real-valued figures use FloatToStr.
 */
#include "falakin/planning/CropRow.h"

#include "platform/bde/DataSet.h"

TPlantData PlantDataOfRow(TDataSet& plant, const std::string& day, const std::string& month) {
  auto whole = [&](const char* f) { return std::to_string(plant.FieldByName(f).AsInteger()); };
  auto plain = [&](const char* f) { return FloatToStr(plant.FieldByName(f).AsFloat()); };
  TPlantData p;
  p.Day = day;
  p.Moon = month;
  p.ARoshd = whole("ARoshd");
  p.BRoshd = whole("BRoshd");
  p.CRoshd = whole("CRoshd");
  p.DRoshd = whole("DRoshd");
  p.FirstZarib = plant.FieldByName("FirstZarib").AsString();
  p.MidleZarib = plant.FieldByName("MidleZarib").AsFloat();
  p.EndZarib = plant.FieldByName("EndZarib").AsFloat();
  p.Height = plant.FieldByName("Height").AsFloat();
  p.FRishe = plain("FRishe");
  p.SRishe = plain("SRishe");
  p.TShori = plain("TShori");
  p.HShori = plain("HShori");
  p.AmalKard = plain("AmalKard");
  p.Takhlieh = plain("Takhlieh");
  return p;
}
