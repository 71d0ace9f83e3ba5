// Recalculation of a whole grid.
#include "grid/formula/TabrixRecalculation.h"

#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/formula/CalculationRun.h"
#include "grid/formula/CellFetching.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/Form.h"
#include "platform/system/Random.h"

namespace {

// The grid's formula cells in the order of its cell store. At the start of a pass they lose the
// marks that evaluations outside the run (a formula just set, or an on-demand evaluation from
// another grid in an earlier run) may have left. A cell the run has evaluated already, for a pass
// of another grid, keeps its value and marks: formulas reading a failed one fail as well.
std::vector<TTabrixCell*> FormulaCellsOf(const TTabrix& Grid, bool StartOfPass) {
  TTabrixDualCollection* store = Grid.GetUsedCells();
  std::vector<TTabrixCell*> usedCells(static_cast<size_t>(store->GetCount()));
  for (size_t i = 0; i < usedCells.size(); ++i) {
    usedCells[i] = static_cast<TTabrixCell*>(store->GetItem(static_cast<int>(i)));
  }
  std::vector<TTabrixCell*> formulaCells;
  VisitCellsFetchingAhead(usedCells, [&](size_t i) {
    TTabrixCell* cell = usedCells[i];
    if (!cell->GetProperties() || cell->ReadFFormula().empty()) return;
    if (StartOfPass && !WasEvaluatedInThisRun(cell)) {
      ClearFailed(cell);
      ClearCalculated(cell);
    }
    formulaCells.push_back(cell);
  });
  return formulaCells;
}

// Evaluates the cells that are not calculated yet, cell i with the seed SeedBase + i. False when a
// handler freed cells on the way: the rest of the list may be gone.
bool EvaluateUncalculated(TTabrix& Grid, const std::vector<TTabrixCell*>& Cells, uint32_t SeedBase, bool& Changed) {
  const TFreedCellsWatch watch;
  VisitCellsFetchingAhead(Cells, [&](size_t i) {
    TTabrixCell* cell = Cells[i];
    if (cell->ReadFCalculated()) return true;
    RandSeed = SeedBase + static_cast<uint32_t>(i);
    Changed = Grid.AnalyzeExpression(cell, nullptr) || Changed;
    return !watch.AnyFreed();
  });
  return !watch.AnyFreed();
}

}  // namespace

bool RecalculateGrid(TTabrix& Grid, TTabrix* Asking) {
  // The passes this one passes on to join its run; at its end no cell of any grid stays marked.
  const TCalculationRun run(TCalculationRun::maCleared);
  Randomize();
  const uint32_t seedBase = RandSeed;
  std::vector<TTabrixCell*> formulaCells = FormulaCellsOf(Grid, true);
  bool changed = false;
  // After a handler freed cells, of this grid or another, the pass goes on over the formula cells
  // the grid holds then; those evaluated already keep their marks and are passed over.
  while (!EvaluateUncalculated(Grid, formulaCells, seedBase, changed)) formulaCells = FormulaCellsOf(Grid, false);
  ClearPassMarks(&Grid, formulaCells);
  if (changed) Grid.Recalculated();
  // Formulas of the other grids on the form may refer to this one.
  if (!Asking) {
    if (TComponent* form = GetParentForm(&Grid)) {
      for (int i = 0; i < form->GetComponentCount(); ++i) {
        auto* other = dynamic_cast<TTabrix*>(form->GetComponents(i));
        if (other && other != &Grid) other->Recalculate(&Grid);
      }
    }
  }
  return changed;
}
