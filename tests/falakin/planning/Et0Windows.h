/*
 * Sets up, for one test, a demo reference folder and a print data module plus five windows, each
 * stored in its global pointer. The destructor deletes the windows in reverse order of creation
 * and nulls every global, releasing the print module last.
 */
#pragma once
// A demo run folder with both data modules, as the computing windows find
// them after start-up, and the daily ET0 windows created over it.

#include <memory>

#include "falakin/data/PrintDM.h"
#include "falakin/frame/Help.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/NA_Marja.h"
#include "falakin/planning/TabkRslt.h"
#include "falakin/planning/TbkhPrnt.h"
#include "tests/falakin/reference/ReferenceFolder.h"

class TEt0Windows {
 public:
  explicit TEt0Windows(bool demo = true) : folder_(demo) {
    print_ = std::make_unique<TPrintDataModule>();
    PrintDataModule = print_.get();
    fmChart = new TfmChart;
    fmHelp = new TfmHelp;
    fmTabkhirPrint = new TfmTabkhirPrint;
    fmTabkhirResult = new TfmTabkhirResult;
    fmNiazAbiGiahMarja = new TfmNiazAbiGiahMarja;
  }
  ~TEt0Windows() {
    delete fmNiazAbiGiahMarja;
    fmNiazAbiGiahMarja = nullptr;
    delete fmTabkhirResult;
    fmTabkhirResult = nullptr;
    delete fmTabkhirPrint;
    fmTabkhirPrint = nullptr;
    delete fmHelp;
    fmHelp = nullptr;
    delete fmChart;
    fmChart = nullptr;
    PrintDataModule = nullptr;
    print_.reset();
  }
  TEt0Windows(const TEt0Windows&) = delete;
  TEt0Windows& operator=(const TEt0Windows&) = delete;

  TReferenceFolder& Folder() { return folder_; }

 private:
  // Built before the constructor body makes any window, and destroyed only after the destructor
  // body has freed them all.
  TReferenceFolder folder_;
  std::unique_ptr<TPrintDataModule> print_;
};
