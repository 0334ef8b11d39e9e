#include "falakin/planning/PlanningForms.h"

#include "falakin/frame/CreationList.h"
#include "falakin/planning/Curve.h"

void JoinPlanningForms() { JoinForm("fmChart", fmChart); }
