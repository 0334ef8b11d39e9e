#pragma once
// The windows and data modules of FALAKIN, created once at start-up in a
// fixed order and reached by their global names for the rest of the run.
//
// The frame creates its own windows and the data modules. A window of a
// later library joins its slot with SetFormCreator before start-up (from the
// library's Join...Forms function that main calls); until a slot has a
// creator it is skipped, and the menu command that opens it stays disabled.

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

struct TFormSlot {
  int Order;               // 1 .. 29
  const char* ClassName;   // e.g. "TfmNewDasht"
  const char* GlobalName;  // e.g. "fmNewDasht"
};

// All 29 slots in creation order.
const std::array<TFormSlot, 29>& FalakinFormSlots();

// Creates the object of one slot, stores it in its global and returns the
// window (nullptr for a data module).
using TFormCreator = std::function<QWidget*()>;

// Frees what the creator made and clears its global. When none is given the
// window is deleted.
using TFormFreer = std::function<void()>;

// Joins `globalName`'s slot; an unknown name is a programming error and throws
// std::invalid_argument. An empty creator leaves the slot again.
void SetFormCreator(const std::string& globalName, TFormCreator creator, TFormFreer freer = {});
bool HasFormCreator(const std::string& globalName);

// Joins a window class to its slot: created with `new TForm` into `global`,
// freed by deleting it and clearing `global`.
template <class TForm>
void JoinForm(const char* globalName, TForm*& global) {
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

// Runs every slot that has a creator, in order (the frame's own slots are
// filled first). Returns the global names created. An error from a creator
// propagates and leaves the later slots uncreated.
std::vector<std::string> CreateFalakinForms();

// The window created for `globalName`, or nullptr while it does not exist.
QWidget* FalakinForm(const std::string& globalName);

// Frees everything created, in reverse order, at the end of the run.
void FreeFalakinForms();
