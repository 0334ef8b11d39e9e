/*
 * Builds and opens the program's eight reference tables and its station query under one session.
 * The constructor names each table after its file, wires data sources and master-detail links,
 * prepares the query, and only then calls DataModuleCreate. DataModuleCreate adds the passwords,
 * opens the session and then each table in turn, checking its layout. DataModuleDestroy
 * deactivates every table and serves both the destructor and the failure callback of the open
 * step.
 */
#include "falakin/data/DataModl.h"

#include <filesystem>

#include "falakin/data/FalakinDataFolder.h"
#include "platform/bde/DataFilesStart.h"

TfmDataModule* fmDataModule = nullptr;

namespace {

// Makes detail show only the rows whose field matches the master's current row, looked up through
// the named index.
void Link(TTable& detail, TDataSource& master, const char* field, const char* index) {
  detail.SetMasterSource(&master);
  detail.MasterFields = field;
  detail.IndexName = index;
}

}  // namespace

TfmDataModule::TfmDataModule() {
  struct {
    TTable* table;
    const char* name;
    const char* file;
  } tables[] = {
      {&tbmStation, "tbmStation", "1.db"}, {&tbdStation, "tbdStation", "2.db"}, {&tbOstan, "tbOstan", "7.db"},
      {&tbDasht, "tbDasht", "3.db"},       {&tbMoaref, "tbMoaref", "6.db"},     {&tbPlant, "tbPlant", "4.db"},
      {&tbBaftKhak, "tbBaftKhak", "5.db"}, {&tbPlt, "tbPlt", "8.db"},
  };
  for (auto& t : tables) {
    t.table->Name = t.name;
    t.table->TableName = t.file;
    t.table->SessionName = "AdminSession";
    // Every table, not only tbOstan, gets this handler, so each post is flushed to its file at
    // once.
    t.table->AfterPost = [this](TDataSet* d) { tbOstanAfterPost(d); };
  }
  dsOstan.SetDataSet(&tbOstan);
  dsmStation.SetDataSet(&tbmStation);
  dsdStation.SetDataSet(&tbdStation);
  dsDasht.SetDataSet(&tbDasht);
  dsPlant.SetDataSet(&tbPlant);
  dsBaftKhak.SetDataSet(&tbBaftKhak);
  dsMoaref.SetDataSet(&tbMoaref);
  dsPlt.SetDataSet(&tbPlt);
  dsChooseStation.SetDataSet(&qryChooseStation);

  Link(tbmStation, dsOstan, "OstCode", "OstCodeID");
  Link(tbdStation, dsmStation, "StCode", "StCodeID");
  Link(tbDasht, dsOstan, "OstCode", "OstCodeID");
  Link(tbPlant, dsDasht, "DstCode", "DstCodeID");
  Link(tbBaftKhak, dsDasht, "DstCode", "DstCodeID");
  Link(tbMoaref, dsDasht, "DstCode", "DstCodeID");

  qryChooseStation.Name = "qryChooseStation";
  qryChooseStation.SessionName = "AdminSession";
  qryChooseStation.SQL.Add("Select * from \"1.db\"");
  qryChooseStation.SQL.Add("where");
  qryChooseStation.SQL.Add("(OstCode=:Param1)");
  qryChooseStation.SQL.Add(" Order By eName");
  qryChooseStation.ParamByName("Param1").DataType = TFieldType::ftInteger;

  DataModuleCreate();
}

TfmDataModule::~TfmDataModule() { DataModuleDestroy(); }

// Same order as the constructor's array; DataModuleCreate opens the tables in this order.
std::array<TTable*, 8> TfmDataModule::Tables() {
  return {&tbmStation, &tbdStation, &tbOstan, &tbDasht, &tbMoaref, &tbPlant, &tbBaftKhak, &tbPlt};
}

void TfmDataModule::DataModuleCreate() {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::string folder = (here / "Data").string();
  // Passwords no. 1 to 8, in order.
  for (const std::string& pw : ReadTablePasswords((here / "settings.ini").string()))
    snAdmin.AddPassword(pw);
  // The session is opened before any table. A table whose layout differs from its FALAKIN number
  // makes CheckFalakinStructure raise. DataModuleDestroy is handed over as the second callback.
  // The query only gets its folder here and is not opened.
  OpenDataFiles(
      [&] {
        snAdmin.Open();
        for (TTable* t : Tables()) {
          t->DatabaseName = folder;
          t->SetActive(true);
          CheckFalakinStructure(*t);
        }
        qryChooseStation.DatabaseName = folder;
      },
      [this] { DataModuleDestroy(); });
}

void TfmDataModule::DataModuleDestroy() {
  for (TTable* t : Tables())
    t->SetActive(false);
}

void TfmDataModule::tbOstanAfterPost(TDataSet* DataSet) {
  // Datasets that are not TTable are ignored.
  if (auto* t = dynamic_cast<TTable*>(DataSet)) t->FlushBuffers();
}
