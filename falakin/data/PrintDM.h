#pragma once
// FALAKIN's two report tables and their session. The tables stay closed
// until a report writer opens them.

#include "platform/bde/Bde.h"

class TPrintDataModule {
 public:
  // Runs DataModuleCreate; a missing settings file raises EDataFilesFailure.
  TPrintDataModule();
  ~TPrintDataModule();
  TPrintDataModule(const TPrintDataModule&) = delete;
  TPrintDataModule& operator=(const TPrintDataModule&) = delete;

  void DataModuleCreate();
  void DataModuleDestroy();
  void tbglobalAfterPost(TDataSet* DataSet);

  TSession snAdmin{"Admin"};
  TTable tbAlgo;    // 10.db
  TTable tbResult;  // 9.db
  TDataSource dsAlgo, dsResult;
};

extern TPrintDataModule* PrintDataModule;
