#pragma once
// ZEHKAN's data module: its own session and its four tables (provinces,
// plains, crops of a plain, ten-day rows of a crop), chained master/detail
// and open for the whole run. ZEHKAN only reads them.

#include <array>

#include "platform/bde/Bde.h"

namespace zehkan {

class TfmDataModule {
 public:
  // Runs DataModuleCreate over <current directory>/Data with the passwords
  // of <current directory>/settings.ini; any failure raises
  // EDataFilesFailure, which the start-up turns into the data-files message.
  TfmDataModule();
  ~TfmDataModule();
  TfmDataModule(const TfmDataModule&) = delete;
  TfmDataModule& operator=(const TfmDataModule&) = delete;

  void DataModuleCreate();
  void DataModuleDestroy();
  void tbDPlantAfterPost(TDataSet* DataSet);

  TSession snZEHKAN{"ZEHKAN"};
  TTable tbOstan;   // 1.db, provinces
  TTable tbDasht;   // 2.db, plains of the current province
  TTable tbMPlant;  // 3.db, crops of the current plain, with season figures
  TTable tbDPlant;  // 4.db, ten-day rows of the current crop
  TDataSource dsOstan, dsDasht, dsMPlant, dsDPlant;

 private:
  std::array<TTable*, 4> Tables() { return {&tbOstan, &tbDasht, &tbMPlant, &tbDPlant}; }
};

extern TfmDataModule* fmDataModule;

}  // namespace zehkan
