#pragma once
// FALAKIN's two report tables and their session. The tables stay closed
// until a report writer opens them.
//
// A report table is this program's scratch: another FALAKIN on the same
// Data folder printing at the same time must not refill the rows this one
// is previewing. So the tables of Data are only checked at start-up, and the
// reports are written into empty tables of the same structure and password
// in a private folder of this program, removed when the module goes.

#include <memory>

#include "falakin/data/ReportFolder.h"
#include "platform/bde/Bde.h"

class TPrintDataModule {
 public:
  // Runs DataModuleCreate; a missing settings file raises EDataFilesFailure,
  // a private folder that can be made nowhere EReportFolderFailure.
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

 private:
  std::unique_ptr<TReportFolder> scratch_;  // the private folder of the report tables
};

extern TPrintDataModule* PrintDataModule;
