// FALAKIN's entry: the application object, the windows of the later
// libraries joined to the start-up order, then the start-up and the loop.

#include "falakin/frame/FalakinApplication.h"
#include "falakin/frame/Startup.h"

#if __has_include("falakin/reference/ReferenceForms.h")
#include "falakin/reference/ReferenceForms.h"
#define FALAKIN_JOIN_REFERENCE 1
#endif
#if __has_include("falakin/planning/PlanningForms.h")
#include "falakin/planning/PlanningForms.h"
#define FALAKIN_JOIN_PLANNING 1
#endif

int main(int argc, char** argv) {
  TFalakinApplication app(argc, argv);
#ifdef FALAKIN_JOIN_REFERENCE
  JoinReferenceForms();
#endif
#ifdef FALAKIN_JOIN_PLANNING
  JoinPlanningForms();
#endif
  return RunFalakin(app);
}
