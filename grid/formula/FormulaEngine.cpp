// The formula engine as the grid's formula services.
#include "grid/formula/FormulaEngine.h"

#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/formula/TabrixRecalculation.h"
#include "grid/model/FormulaServices.h"

namespace {

// Each override forwards to the engine's own functions; the grid reaches them through the single
// instance that InstallFormulaEngine installs.
class TFormulaEngine final : public TFormulaServices {
 public:
  bool Evaluate(TFormulaSheet& Grid, TTabrixStoredCell* Cell, TTabrixStoredCell* Origin) override {
    return EvaluateWithNeeds(&Grid, Cell, Origin);
  }
  bool Recalculate(TFormulaSheet& Grid, TFormulaSheet* Asking) override { return RecalculateGrid(Grid, Asking); }
  // The out-parameter of ShiftFormulaReferences becomes the return value; the other arguments pass
  // in the same order.
  WideString ShiftReferences(const WideString& Formula, int ColDelta, int RowDelta, int FirstRow, int FirstCol,
                             bool KeepAbsolute) override {
    WideString shifted;
    ShiftFormulaReferences(Formula, ColDelta, RowDelta, shifted, FirstRow, FirstCol, KeepAbsolute);
    return shifted;
  }
  // Formulas become links to cell objects before Move and are named again after it, so each
  // reference follows its cell to its new place. The table lives on this frame across Move, as its
  // links require.
  void KeepReferencesAcrossMove(TFormulaSheet& Grid, const std::function<void()>& Move) override {
    TTabrixCellLinks links(&Grid);
    links.LinkAllFormulas();
    Move();
    links.NameAllFormulas();
  }
};

}  // namespace

void InstallFormulaEngine() {
  // This function-local static is made on the first call and lives until the program ends, so the
  // installed pointer stays valid; a later call installs the same object again.
  static TFormulaEngine engine;
  InstallFormulaServices(&engine);
}
