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

namespace {

template <class TForm>
void Join(const char* globalName, TForm*& global) {
  SetFormCreator(
      globalName,
      [&global]() -> QWidget* {
        global = new TForm;
        return global;
      },
      [&global] {
        delete global;
        global = nullptr;
      });
}

}  // namespace

void JoinReferenceForms() {
  Join("fmAddPlant", fmAddPlant);
  Join("fmChoseStation", fmChoseStation);
  Join("fmNewDasht", fmNewDasht);
  Join("fmNewOstan", fmNewOstan);
  Join("fmNewPlant", fmNewPlant);
  Join("fmNStation", fmNStation);
  Join("fmOpenDasht", fmOpenDasht);
  Join("fmPrintStation", fmPrintStation);
}
