/*
 * Registers eight reference-data windows with JoinForm, each under its object name and together
 * with its global form pointer. This lets the start-up frame create and find them by name.
 */
#include "falakin/reference/ReferenceForms.h"

#include "falakin/frame/CreationList.h"
#include "falakin/reference/AddPlant.h"
#include "falakin/reference/NStation.h"
#include "falakin/reference/NewDasht.h"
#include "falakin/reference/NewOstan.h"
#include "falakin/reference/NewPlant.h"
#include "falakin/reference/OpenDast.h"
#include "falakin/reference/PrintStation.h"
#include "falakin/reference/cStation.h"

void JoinReferenceForms() {
  JoinForm("fmAddPlant", fmAddPlant);
  JoinForm("fmChoseStation", fmChoseStation);
  JoinForm("fmNewDasht", fmNewDasht);
  JoinForm("fmNewOstan", fmNewOstan);
  JoinForm("fmNewPlant", fmNewPlant);
  JoinForm("fmNStation", fmNStation);
  JoinForm("fmOpenDasht", fmOpenDasht);
  JoinForm("fmPrintStation", fmPrintStation);
}
