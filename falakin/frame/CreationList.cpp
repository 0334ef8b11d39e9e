/*
 * Keeps one state per entry of the 29-slot creation table: its creator, its freer, whether it ran
 * and the window it returned. The state table is built on first use with the frame's own slots
 * filled (main window, both data modules, message window, help, about); SetFormCreator fills
 * others before CreateFalakinForms runs them in table order. FalakinForm finds windows by global
 * name, and FreeFalakinForms undoes the creations in reverse order.
 */
#include "falakin/frame/CreationList.h"

#include <algorithm>
#include <stdexcept>

#include "falakin/frame/About.h"
#include "falakin/frame/FalakinUnit.h"
#include "falakin/frame/Help.h"
#include "falakin/frame/ShowMsg.h"
#include "falakin/frame/StartupData.h"

namespace {

// Order equals position plus one: FrameSlots indexes by order - 1 and the other functions by
// position. The global name is the only lookup key.
constexpr std::array<TFormSlot, 29> kSlots{{
    {1, "TfmFalakin", "fmFalakin"},
    {2, "TfmAddPlant", "fmAddPlant"},
    {3, "TfmChoseStation", "fmChoseStation"},
    {4, "TfmChart", "fmChart"},
    {5, "TfmDataModule", "fmDataModule"},
    {6, "TfmIrrigationResult", "fmIrrigationResult"},
    {7, "TfmIrrigation", "fmIrrigation"},
    {8, "TfmNiazAbiGiahMarja", "fmNiazAbiGiahMarja"},
    {9, "TfmNewDasht", "fmNewDasht"},
    {10, "TfmNewOstan", "fmNewOstan"},
    {11, "TfmNewPlant", "fmNewPlant"},
    {12, "TfmNStation", "fmNStation"},
    {13, "TfmOpenDasht", "fmOpenDasht"},
    {14, "TfmTabkhirResult", "fmTabkhirResult"},
    {15, "TfmShowMyMessage", "fmShowMyMessage"},
    {16, "TfmOptimalPattern", "fmOptimalPattern"},
    {17, "TfmAddPattern", "fmAddPattern"},
    {18, "TPrintDataModule", "PrintDataModule"},
    {19, "TfmIrrPrint", "fmIrrPrint"},
    {20, "TfmTabkhirPrint", "fmTabkhirPrint"},
    {21, "TfmPatternResult", "fmPatternResult"},
    {22, "TfmPatternPrint", "fmPatternPrint"},
    {23, "TfmPrintStation", "fmPrintStation"},
    {24, "TfmPattern", "fmPattern"},
    {25, "TfmAddCropselPlantData", "fmAddCropselPlantData"},
    {26, "TfmCropselPrint", "fmCropselPrint"},
    {27, "TfmCropselResult", "fmCropselResult"},
    {28, "TfmHelp", "fmHelp"},
    {29, "TfmAbout", "fmAbout"},
}};

// Created stays true even for a data module whose creator returns nullptr, so the module is still
// freed and never created twice.
struct TSlotState {
  TFormCreator Create;
  TFormFreer Free;
  bool Created = false;
  QWidget* Window = nullptr;
};

template <class T>
TFormCreator WindowCreator(T*& global) {
  // The lambda holds a reference to the global pointer itself, so creating and freeing always
  // update that global.
  return [&global]() -> QWidget* {
    global = new T();
    return global;
  };
}

template <class T>
TFormFreer WindowFreer(T*& global) {
  return [&global] {
    delete global;
    global = nullptr;
  };
}

// The numbers passed to own are orders, not indexes: own(5, ...) fills table[4], the TfmDataModule
// slot.
std::array<TSlotState, 29> FrameSlots() {
  std::array<TSlotState, 29> table{};
  auto own = [&](int order, TFormCreator create, TFormFreer free) {
    table[order - 1].Create = std::move(create);
    table[order - 1].Free = std::move(free);
  };
  own(1, WindowCreator(fmFalakin), WindowFreer(fmFalakin));
  own(
      5,
      [] {
        CreateMainDataModule();
        return nullptr;
      },
      [] { FreeMainDataModule(); });
  own(15, WindowCreator(fmShowMyMessage), WindowFreer(fmShowMyMessage));
  own(
      18,
      [] {
        CreatePrintDataModule();
        return nullptr;
      },
      [] { FreePrintDataModule(); });
  own(28, WindowCreator(fmHelp), WindowFreer(fmHelp));
  own(29, WindowCreator(fmAbout), WindowFreer(fmAbout));
  return table;
}

// Built once, on the first call; later calls return the same table, so joins made before start-up
// are kept.
std::array<TSlotState, 29>& Slots() {
  static std::array<TSlotState, 29> table = FrameSlots();
  return table;
}

int IndexOf(const std::string& globalName) {
  for (size_t i = 0; i < kSlots.size(); ++i)
    if (globalName == kSlots[i].GlobalName) return static_cast<int>(i);
  return -1;
}

}  // namespace

const std::array<TFormSlot, 29>& FalakinFormSlots() { return kSlots; }

// Replacing the creator of a slot that already ran does not recreate it; Created stays true until
// FreeFalakinForms.
void SetFormCreator(const std::string& globalName, TFormCreator creator, TFormFreer freer) {
  const int i = IndexOf(globalName);
  if (i < 0) throw std::invalid_argument("no window slot named " + globalName);
  Slots()[i].Create = std::move(creator);
  Slots()[i].Free = std::move(freer);
}

bool HasFormCreator(const std::string& globalName) {
  const int i = IndexOf(globalName);
  return i >= 0 && static_cast<bool>(Slots()[i].Create);
}

std::vector<std::string> CreateFalakinForms() {
  std::vector<std::string> created;
  for (size_t i = 0; i < kSlots.size(); ++i) {
    TSlotState& slot = Slots()[i];
    // Slots already created are skipped, so a second call creates only slots joined since the
    // first.
    if (!slot.Create || slot.Created) continue;
    slot.Window = slot.Create();
    // Set only after Create returns, so a throwing creator leaves its slot uncreated.
    slot.Created = true;
    created.emplace_back(kSlots[i].GlobalName);
  }
  return created;
}

QWidget* FalakinForm(const std::string& globalName) {
  const int i = IndexOf(globalName);
  return i < 0 ? nullptr : Slots()[i].Window;
}

void FreeFalakinForms() {
  // k-- > 0 tests before decrementing, so the body sees 28 down to 0: slot 29 (about) is freed
  // first and slot 1 (main window) last.
  for (size_t k = kSlots.size(); k-- > 0;) {
    TSlotState& slot = Slots()[k];
    if (!slot.Created) continue;
    // A slot joined without a freer gets its returned window deleted; for a nullptr window that
    // deletes nothing.
    if (slot.Free)
      slot.Free();
    else
      delete slot.Window;
    slot.Window = nullptr;
    slot.Created = false;
  }
}
