#include "falakin/planning/PlanningForms.h"

#include "falakin/frame/CreationList.h"
#include "falakin/planning/AddCropselPlantData.h"
#include "falakin/planning/CropselPrint.h"
#include "falakin/planning/CropselResult.h"
#include "falakin/planning/Curve.h"

void JoinPlanningForms() {
  JoinForm("fmChart", fmChart);
  JoinForm("fmAddCropselPlantData", fmAddCropselPlantData);
  JoinForm("fmCropselPrint", fmCropselPrint);
  JoinForm("fmCropselResult", fmCropselResult);
}
