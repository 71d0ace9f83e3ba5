// Recalculation of a whole grid.
#include "grid/formula/TabrixRecalculation.h"

#include <vector>

#include "grid/formula/CalculationRun.h"
#include "grid/formula/CellFetching.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Random.h"

namespace {

// Where formulas fill at least this share of the cell store, a walk of the store in its order finds
// them sooner than sorting those the store keeps apart; where they are fewer, the walk would cost
// the whole store for them.
constexpr size_t kWalkingShare = 4;

// The formula cells of the store in its order.
std::vector<TTabrixStoredCell*> FormulaCellsInOrder(const TTabrixDualCollection& Store) {
  std::vector<TTabrixStoredCell*> formulaCells;
  if (Store.GetFormulaCount() * kWalkingShare < static_cast<size_t>(Store.GetCount())) {
    for (TTabrixDualCollectionItem* item : Store.FormulaItemsInOrder()) {
      formulaCells.push_back(static_cast<TTabrixStoredCell*>(item));
    }
    return formulaCells;
  }
  std::vector<TTabrixStoredCell*> usedCells(static_cast<size_t>(Store.GetCount()));
  for (size_t i = 0; i < usedCells.size(); ++i) {
    usedCells[i] = static_cast<TTabrixStoredCell*>(Store.GetItem(static_cast<int>(i)));
  }
  VisitCellsFetchingAhead(usedCells, [&](size_t i) {
    if (!usedCells[i]->ReadFFormula().empty()) formulaCells.push_back(usedCells[i]);
  });
  return formulaCells;
}

// The grid's formula cells in the order of its cell store. At the start of a pass they lose the
// marks that evaluations outside the run (a formula just set, or an on-demand evaluation from
// another grid in an earlier run) may have left. A cell the run has evaluated already, for a pass
// of another grid, keeps its value and marks: formulas reading a failed one fail as well.
std::vector<TTabrixStoredCell*> FormulaCellsOf(const TFormulaSheet& Grid, bool StartOfPass) {
  std::vector<TTabrixStoredCell*> formulaCells = FormulaCellsInOrder(*Grid.SheetCells());
  if (!StartOfPass) return formulaCells;
  VisitCellsFetchingAhead(formulaCells, [&](size_t i) {
    TTabrixStoredCell* cell = formulaCells[i];
    if (WasEvaluatedInThisRun(cell)) return;
    ClearFailed(cell);
    ClearCalculated(cell);
  });
  return formulaCells;
}

// Evaluates the cells that are not calculated yet, cell i with the seed SeedBase + i. False when a
// handler freed cells on the way: the rest of the list may be gone.
bool EvaluateUncalculated(TFormulaSheet& Grid, const std::vector<TTabrixStoredCell*>& Cells, uint32_t SeedBase,
                          bool& Changed) {
  const TFreedCellsWatch watch;
  VisitCellsFetchingAhead(Cells, [&](size_t i) {
    TTabrixStoredCell* cell = Cells[i];
    if (cell->ReadFCalculated()) return true;
    RandSeed = SeedBase + static_cast<uint32_t>(i);
    Changed = EvaluateWithNeeds(&Grid, cell, cell) || Changed;
    return !watch.AnyFreed();
  });
  return !watch.AnyFreed();
}

}  // namespace

bool RecalculateGrid(TFormulaSheet& Grid, TFormulaSheet* Asking) {
  // The passes this one passes on to join its run; at its end no cell of any grid stays marked.
  const TCalculationRun run(TCalculationRun::maCleared);
  Randomize();
  const uint32_t seedBase = RandSeed;
  std::vector<TTabrixStoredCell*> formulaCells = FormulaCellsOf(Grid, true);
  bool changed = false;
  // After a handler freed cells, of this grid or another, the pass goes on over the formula cells
  // the grid holds then; those evaluated already keep their marks and are passed over.
  while (!EvaluateUncalculated(Grid, formulaCells, seedBase, changed)) formulaCells = FormulaCellsOf(Grid, false);
  ClearPassMarks(&Grid, formulaCells);
  if (changed) Grid.SheetRecalculated();
  // Formulas of the other grids on the form may refer to this one.
  if (!Asking) Grid.RecalculateOtherSheets();
  return changed;
}
