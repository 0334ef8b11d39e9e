#include "falakin/data/PrintDM.h"

#include <filesystem>

#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/ReportFolder.h"
#include "platform/bde/DataFilesStart.h"
#include "platform/bde/TableWriter.h"

TPrintDataModule* PrintDataModule = nullptr;

TPrintDataModule::TPrintDataModule() {
  tbAlgo.Name = "tbAlgo";
  tbAlgo.TableName = "10.db";
  tbResult.Name = "tbResult";
  tbResult.TableName = "9.db";
  for (TTable* t : {&tbAlgo, &tbResult}) {
    t->SessionName = "Admin";
    t->AfterPost = [this](TDataSet* d) { tbglobalAfterPost(d); };
  }
  dsAlgo.SetDataSet(&tbAlgo);
  dsResult.SetDataSet(&tbResult);
  DataModuleCreate();
}

TPrintDataModule::~TPrintDataModule() { DataModuleDestroy(); }

void TPrintDataModule::DataModuleCreate() {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::string folder = (here / "Data").string();
  TTablePasswords pw = ReadTablePasswords((here / "settings.ini").string());
  snAdmin.AddPassword(pw[0]);
  snAdmin.AddPassword(pw[1]);
  OpenDataFiles(
      [&] {
        snAdmin.Open();
        tbAlgo.DatabaseName = folder;
        tbResult.DatabaseName = folder;
        // The report tables are opened only when a report is made; a damaged
        // one must still stop the program at start-up, not later.
        for (TTable* t : {&tbAlgo, &tbResult}) {
          t->SetActive(true);
          CheckFalakinStructure(*t);
          t->SetActive(false);
        }
      },
      [this] { DataModuleDestroy(); });
  // Outside the Data folder's start: a folder that cannot be made is no
  // fault of the data files, and the message names where it was tried.
  try {
    scratch_ = std::make_unique<TReportFolder>(ReportFolderPlaces(here.string()), [&](const std::string& scratch) {
      for (int no : {9, 10}) {
        int keys = 0;
        const auto fields = FalakinTableFields(no, keys);
        TTableWriter(scratch + "/" + std::to_string(no) + ".db", fields, keys, pw[FalakinTablePassword(no) - 1])
            .Finish();
      }
    });
  } catch (...) {
    DataModuleDestroy();
    throw;
  }
  tbAlgo.DatabaseName = scratch_->Path();
  tbResult.DatabaseName = scratch_->Path();
}

void TPrintDataModule::DataModuleDestroy() {
  tbAlgo.SetActive(false);
  tbResult.SetActive(false);
  scratch_.reset();
}

void TPrintDataModule::tbglobalAfterPost(TDataSet* DataSet) {
  if (auto* t = dynamic_cast<TTable*>(DataSet)) t->FlushBuffers();
}
