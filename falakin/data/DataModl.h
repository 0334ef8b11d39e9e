#pragma once
// FALAKIN's reference tables, their session and the station query, open
// from start-up to the end of the run.

#include <array>

#include "platform/bde/Bde.h"

class TfmDataModule {
 public:
  // Runs DataModuleCreate: the tables of <current directory>/Data open under
  // the passwords of <current directory>/settings.ini. Any failure raises
  // EDataFilesFailure; the start-up shows the data-files message and ends.
  TfmDataModule();
  ~TfmDataModule();
  TfmDataModule(const TfmDataModule&) = delete;
  TfmDataModule& operator=(const TfmDataModule&) = delete;

  void DataModuleCreate();
  void DataModuleDestroy();
  void tbOstanAfterPost(TDataSet* DataSet);

  TSession snAdmin{"AdminSession"};
  // In creation order, which is also the order they open in.
  TTable tbmStation;  // 1.db, stations of the current province
  TTable tbdStation;  // 2.db, daily rows of the current station
  TTable tbOstan;     // 7.db, provinces by collation key
  TTable tbDasht;     // 3.db, plains of the current province
  TTable tbMoaref;    // 6.db, representative stations of the current plain
  TTable tbPlant;     // 4.db, crops of the current plain
  TTable tbBaftKhak;  // 5.db, soil of the current plain
  TTable tbPlt;       // 8.db, crop names
  TQuery qryChooseStation;

  TDataSource dsOstan, dsmStation, dsdStation, dsDasht, dsPlant, dsBaftKhak, dsMoaref, dsPlt, dsChooseStation;

 private:
  std::array<TTable*, 8> Tables();
};

extern TfmDataModule* fmDataModule;
