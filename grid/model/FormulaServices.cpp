/*
 * Keeps the installed formula services in a global pointer, and a fallback without an engine that
 * FormulaServices returns while the pointer is null. The fallback raises on evaluation and on
 * shifting references. Recalculation and moves pass when the grid holds no formulas, and the
 * fallback runs the move itself.
 */
#include "grid/model/FormulaServices.h"

#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Exceptions.h"

namespace {

[[noreturn]] void RaiseNoEngine() {
  throw EInvalidOperation("No formula engine is installed: formulas cannot be evaluated or moved");
}

bool HoldsFormulas(const TFormulaSheet& Grid) { return Grid.SheetCells()->HoldsFormulas(); }

// A program without a formula engine: grids without formulas go on as ever.
class TNoFormulas final : public TFormulaServices {
 public:
  bool Evaluate(TFormulaSheet&, TTabrixStoredCell*, TTabrixStoredCell*) override { RaiseNoEngine(); }
  // A grid without formulas has nothing to recalculate, so it reports no change.
  bool Recalculate(TFormulaSheet& Grid, TFormulaSheet*) override {
    if (HoldsFormulas(Grid)) RaiseNoEngine();
    return false;
  }
  WideString ShiftReferences(const WideString&, int, int, int, int, bool) override { RaiseNoEngine(); }
  void KeepReferencesAcrossMove(TFormulaSheet& Grid, const std::function<void()>& Move) override {
    if (HoldsFormulas(Grid)) RaiseNoEngine();
    Move();
  }
};

TFormulaServices* gInstalled = nullptr;

}  // namespace

TFormulaServices& FormulaServices() {
  if (gInstalled != nullptr) return *gInstalled;
  // Built on first use and kept for the program's life, so the returned reference stays valid.
  static TNoFormulas none;
  return none;
}

void InstallFormulaServices(TFormulaServices* Services) { gInstalled = Services; }
