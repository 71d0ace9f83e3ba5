/*
 * Holds the process-wide formula services. InstallFormulaServices sets a pointer, and
 * FormulaServices returns the installed object. When none is installed, it returns a fallback that
 * raises EInvalidOperation whenever a formula would have to be evaluated, shifted or kept across a
 * move. Grids without formulas can still recalculate and move.
 */
#include "grid/core/FormulaServices.h"

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/Exceptions.h"

namespace {

[[noreturn]] void RaiseNoEngine() {
  throw EInvalidOperation("No formula engine is installed: formulas cannot be evaluated or moved");
}

// Scans every used cell. A grid with no used cells holds no formulas.
bool HoldsFormulas(const TTabrix& Grid) {
  const TTabrixDualCollection& cells = *Grid.GetUsedCells();
  for (int i = 0; i < cells.GetCount(); ++i) {
    if (!static_cast<const TTabrixCell*>(cells.GetItem(i))->ReadFFormula().empty()) return true;
  }
  return false;
}

// A program without a formula engine: grids without formulas go on as ever.
class TNoFormulas final : public TFormulaServices {
 public:
  bool Evaluate(TTabrix&, TTabrixCell*, TTabrixCell*) override { RaiseNoEngine(); }
  bool Recalculate(TTabrix& Grid, TTabrix*) override {
    if (HoldsFormulas(Grid)) RaiseNoEngine();
    return false;
  }
  WideString ShiftReferences(const WideString&, int, int, int, int, bool) override { RaiseNoEngine(); }
  void KeepReferencesAcrossMove(TTabrix& Grid, const std::function<void()>& Move) override {
    if (HoldsFormulas(Grid)) RaiseNoEngine();
    Move();
  }
};

// Not owned here: passing nullptr to InstallFormulaServices brings the fallback back.
TFormulaServices* gInstalled = nullptr;

}  // namespace

TFormulaServices& FormulaServices() {
  if (gInstalled != nullptr) return *gInstalled;
  static TNoFormulas none;
  return none;
}

void InstallFormulaServices(TFormulaServices* Services) { gInstalled = Services; }
