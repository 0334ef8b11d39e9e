/*
 * Names ZEHKAN's four tables in the order Tables() returns them and links them into a
 * master/detail chain, then opens them through DataModuleCreate; the destructor closes them.
 * DataModuleCreate needs the session's passwords before it opens the session, and the session must
 * be open before any table opens.
 */
#include "zehkan/DataModule.h"

#include <filesystem>

#include "platform/bde/DataFilesStart.h"
#include "zehkan/ZehkanDataFolder.h"

namespace zehkan {

TfmDataModule* fmDataModule = nullptr;

TfmDataModule::TfmDataModule() {
  const char* names[] = {"tbOstan", "tbDasht", "tbMPlant", "tbDPlant"};
  const char* files[] = {"1.db", "2.db", "3.db", "4.db"};
  for (int i = 0; i < 4; ++i) {
    TTable* t = Tables()[i];
    t->Name = names[i];
    t->TableName = files[i];
    t->SessionName = "ZEHKAN";
    t->DatabaseName = "ZEHKAN";
    // Every table gets this handler, not only tbDPlant, so each one flushes its buffers after each
    // post.
    t->AfterPost = [this](TDataSet* d) { tbDPlantAfterPost(d); };
  }
  dsOstan.SetDataSet(&tbOstan);
  dsDasht.SetDataSet(&tbDasht);
  dsMPlant.SetDataSet(&tbMPlant);
  dsDPlant.SetDataSet(&tbDPlant);
  // Each detail shows only the rows whose MasterFields field matches the current master row, and
  // it finds them through the index named beside it.
  tbDasht.SetMasterSource(&dsOstan);
  tbDasht.MasterFields = "OstCode";
  tbDasht.IndexName = "OstCodeID";
  tbMPlant.SetMasterSource(&dsDasht);
  tbMPlant.MasterFields = "DstCode";
  tbMPlant.IndexName = "DstCodeID";
  tbDPlant.SetMasterSource(&dsMPlant);
  tbDPlant.MasterFields = "PltCode";
  tbDPlant.IndexName = "PltCodeID";
  DataModuleCreate();
}

TfmDataModule::~TfmDataModule() { DataModuleDestroy(); }

void TfmDataModule::DataModuleCreate() {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::string folder = (here / "Data").string();
  // Table passwords no. 1, 2, 6 and 8 of the system's list.
  const TTablePasswords pw = ReadTablePasswords((here / "settings.ini").string());
  for (int k : {1, 2, 6, 8})
    snZEHKAN.AddPassword(pw[k - 1]);
  OpenDataFiles(
      [&] {
        snZEHKAN.Open();
        for (TTable* t : Tables()) {
          // The database name set in the constructor is replaced by the folder path before the
          // table opens.
          t->DatabaseName = folder;
          t->SetActive(true);
          CheckZehkanStructure(*t);
        }
      },
      [this] { DataModuleDestroy(); });
}

void TfmDataModule::DataModuleDestroy() {
  for (TTable* t : Tables())
    t->SetActive(false);
}

void TfmDataModule::tbDPlantAfterPost(TDataSet* DataSet) {
  if (auto* t = dynamic_cast<TTable*>(DataSet)) t->FlushBuffers();
}

}  // namespace zehkan
