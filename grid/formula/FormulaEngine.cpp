// The formula engine as the grid's formula services.
#include "grid/formula/FormulaEngine.h"

#include "grid/core/FormulaServices.h"
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/formula/TabrixRecalculation.h"

namespace {

class TFormulaEngine final : public TFormulaServices {
 public:
  bool Evaluate(TTabrix& Grid, TTabrixCell* Cell, TTabrixCell* Origin) override {
    return EvaluateWithNeeds(&Grid, Cell, Origin);
  }
  bool Recalculate(TTabrix& Grid, TTabrix* Asking) override { return RecalculateGrid(Grid, Asking); }
  WideString ShiftReferences(const WideString& Formula, int ColDelta, int RowDelta, int FirstRow, int FirstCol,
                             bool KeepAbsolute) override {
    WideString shifted;
    ShiftFormulaReferences(Formula, ColDelta, RowDelta, shifted, FirstRow, FirstCol, KeepAbsolute);
    return shifted;
  }
  void KeepReferencesAcrossMove(TTabrix& Grid, const std::function<void()>& Move) override {
    TTabrixCellLinks links(&Grid);
    links.LinkAllFormulas();
    Move();
    links.NameAllFormulas();
  }
};

}  // namespace

void InstallFormulaEngine() {
  static TFormulaEngine engine;
  InstallFormulaServices(&engine);
}
