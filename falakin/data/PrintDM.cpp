#include "falakin/data/PrintDM.h"

#include <filesystem>

#include "falakin/data/FalakinDataFolder.h"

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
  try {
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
  } catch (const EFolderBusy& e) {
    throw EDataFilesBusy(e.what());
  } catch (const std::exception& e) {
    throw EDataFilesFailure(e.what());
  }
}

void TPrintDataModule::DataModuleDestroy() {
  tbAlgo.SetActive(false);
  tbResult.SetActive(false);
}

void TPrintDataModule::tbglobalAfterPost(TDataSet* DataSet) {
  if (auto* t = dynamic_cast<TTable*>(DataSet)) t->FlushBuffers();
}
