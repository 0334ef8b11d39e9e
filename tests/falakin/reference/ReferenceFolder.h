#pragma once
// A temporary FALAKIN run folder (Data + settings.ini, empty or demo) that is
// the current directory while it lives, and the data module over it.

#include <filesystem>
#include <memory>
#include <string>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "persian/text/FontMapping.h"
#include "persian/text/PersianText.h"
#include "tests/support/TempFolder.h"

class TReferenceFolder {
 public:
  explicit TReferenceFolder(bool demo = true) : run_("falakin-editors") {
    CreateFalakinDataFolder(run_.Path(), demo);
    module_ = std::make_unique<TfmDataModule>();
    fmDataModule = module_.get();
  }
  ~TReferenceFolder() {
    if (fmDataModule == module_.get()) fmDataModule = nullptr;
    module_.reset();
  }
  TReferenceFolder(const TReferenceFolder&) = delete;
  TReferenceFolder& operator=(const TReferenceFolder&) = delete;

  const std::string& Path() const { return run_.Path(); }
  TfmDataModule& Module() { return *module_; }
  // A second module over the same files: what the next run of the program
  // would read.
  std::unique_ptr<TfmDataModule> Reopen() const { return std::make_unique<TfmDataModule>(); }

 private:
  // Declared first so the module is gone before the folder is left.
  RunFolder run_;
  std::unique_ptr<TfmDataModule> module_;
};

// Iran System text of a name as the tables hold it.
inline std::string Fa(const char* utf8) { return StripBlanks(fromUnicode(utf8, TextCode::IranSystem)); }

inline int OstCodeOf(TfmDataModule& dm, const char* province) {
  dm.tbOstan.FindKey({Variant(PersianSortKey(Fa(province)))});
  return dm.tbOstan.FieldByName("OstCode").AsInteger();
}

// A station head with no days, as a failed save of an earlier program may
// have left one; returns its StCode. 7.db is left on its province.
inline int AppendBareStation(TfmDataModule& dm, const char* name, int ostCode) {
  dm.tbOstan.Locate("OstCode", Variant(ostCode));
  dm.tbmStation.Append();
  dm.tbmStation.FieldByName("Name") = Variant(Fa(name));
  dm.tbmStation.FieldByName("eName") = Variant(PersianSortKey(Fa(name)));
  dm.tbmStation.FieldByName("OstCode") = Variant(ostCode);
  dm.tbmStation.Post();
  return dm.tbmStation.FieldByName("StCode").AsInteger();
}

// Fails a table's Post after `okPosts` more posts succeed, as a full disk
// or a lost folder would half-way through a save.
inline void FailAfterPosts(TTable& table, int okPosts) {
  auto previous = table.AfterPost;
  auto left = std::make_shared<int>(okPosts);
  table.AfterPost = [previous, left](TDataSet* d) {
    if (previous) previous(d);
    if ((*left)-- <= 0) throw EDatabaseError("disk full");
  };
}
