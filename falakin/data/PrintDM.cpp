#include "falakin/data/PrintDM.h"

#include <cstdlib>
#include <filesystem>

#include "falakin/data/FalakinDataFolder.h"
#include "platform/bde/DataFilesStart.h"
#include "platform/bde/TableWriter.h"

TPrintDataModule* PrintDataModule = nullptr;

namespace {

// A new folder that only this user may enter (mkdtemp makes it 0700).
std::string MakePrivateFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "falakin-report-XXXXXX").string();
  if (!::mkdtemp(name.data())) throw EDatabaseError("cannot make a folder for the report tables");
  return name;
}

}  // namespace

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
        scratch_ = MakePrivateFolder();
        for (int no : {9, 10}) {
          int keys = 0;
          const auto fields = FalakinTableFields(no, keys);
          TTableWriter(scratch_ + "/" + std::to_string(no) + ".db", fields, keys, pw[FalakinTablePassword(no) - 1])
              .Finish();
        }
        tbAlgo.DatabaseName = scratch_;
        tbResult.DatabaseName = scratch_;
      },
      [this] { DataModuleDestroy(); });
}

void TPrintDataModule::DataModuleDestroy() {
  tbAlgo.SetActive(false);
  tbResult.SetActive(false);
  if (scratch_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_, ignored);
  scratch_.clear();
}

void TPrintDataModule::tbglobalAfterPost(TDataSet* DataSet) {
  if (auto* t = dynamic_cast<TTable*>(DataSet)) t->FlushBuffers();
}
