/*
 * Hands the frame every planning window of this library, each as its object name and its global
 * pointer through JoinForm, fifteen windows in all. fmChart is the chart window the others share;
 * the rest are the computing, result, print and data-entry windows of the planning tools. A new
 * window needs its header included above and one JoinForm line below; otherwise the frame never
 * hears of it.
 */
#include "falakin/planning/PlanningForms.h"

#include "falakin/frame/CreationList.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/AddPatrn.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/Curve.h"
#include "falakin/planning/IrigRslt.h"
#include "falakin/planning/IrrPrint.h"
#include "falakin/planning/Irrigate.h"
#include "falakin/planning/NA_Marja.h"
#include "falakin/planning/OptimalPattern.h"
#include "falakin/planning/Pattern.h"
#include "falakin/planning/PtrnPrnt.h"
#include "falakin/planning/PtrnRslt.h"
#include "falakin/planning/TabkRslt.h"
#include "falakin/planning/TbkhPrnt.h"

// Each window of this library joins its start-up slot here, one line each;
// the frame creates them in its own fixed order whatever the order below.
void JoinPlanningForms() {
  JoinForm("fmChart", fmChart);
  JoinForm("fmNiazAbiGiahMarja", fmNiazAbiGiahMarja);
  JoinForm("fmTabkhirResult", fmTabkhirResult);
  JoinForm("fmTabkhirPrint", fmTabkhirPrint);
  JoinForm("fmOptimalPattern", fmOptimalPattern);
  JoinForm("fmAddCropselPlantData", fmAddCropselPlantData);
  JoinForm("fmCropselPrint", fmCropselPrint);
  JoinForm("fmCropselResult", fmCropselResult);
  JoinForm("fmIrrigationResult", fmIrrigationResult);
  JoinForm("fmIrrigation", fmIrrigation);
  JoinForm("fmIrrPrint", fmIrrPrint);
  JoinForm("fmAddPattern", fmAddPattern);
  JoinForm("fmPatternResult", fmPatternResult);
  // The name matches the object name that TfmPatternPrint's constructor gives its window.
  JoinForm("fmPatternPrint", fmPatternPrint);
  JoinForm("fmPattern", fmPattern);
}
