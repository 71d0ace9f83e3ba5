// Recalculation of a whole grid.
#include "grid/formula/TabrixRecalculation.h"

#include <exception>
#include <utility>
#include <vector>

#include "grid/formula/CalculationRun.h"
#include "grid/formula/CellFetching.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Random.h"
#include "platform/system/ScopeGuards.h"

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

// How often a pass evaluates its formulas again for values stored meanwhile before it takes them
// for a cycle, as a spreadsheet's iteration stops.
constexpr int kRoundsForStoredValues = 100;

// A pass evaluating its grid's formulas. A recalculation of the grid asked for meanwhile (a value
// a handler stored) does not start a pass inside it: it is noted, and the pass evaluates its
// formulas again once the round is over.
class TPassInProgress {
 public:
  explicit TPassInProgress(const TFormulaSheet& Grid) : FGrid(&Grid), FOuter(gPasses) { gPasses = this; }
  ~TPassInProgress() { gPasses = FOuter; }
  TPassInProgress(const TPassInProgress&) = delete;
  TPassInProgress& operator=(const TPassInProgress&) = delete;

  // True when a pass of the grid is evaluating; it is then asked for another round.
  static bool AskAnotherRound(const TFormulaSheet& Grid) {
    for (TPassInProgress* pass = gPasses; pass != nullptr; pass = pass->FOuter) {
      if (pass->FGrid == &Grid) {
        pass->FAskedAgain = true;
        return true;
      }
    }
    return false;
  }
  // Whether another round was asked for since the last call.
  bool TakeAskedAgain() { return std::exchange(FAskedAgain, false); }

 private:
  static thread_local TPassInProgress* gPasses;
  const TFormulaSheet* FGrid;
  TPassInProgress* FOuter;
  bool FAskedAgain = false;
};

thread_local TPassInProgress* TPassInProgress::gPasses = nullptr;

// The grid's formula cells in the order of its cell store. At the start of a pass they lose the
// marks that evaluations outside the run (a formula just set, or an on-demand evaluation from
// another grid in an earlier run) may have left. A cell the run has evaluated already, for a pass
// of another grid, keeps its value and marks: formulas reading a failed one fail as well.
std::vector<TTabrixStoredCell*> FormulaCellsOf(const TFormulaSheet& Grid, bool StartOfPass) {
  std::vector<TTabrixStoredCell*> formulaCells = FormulaCellsInOrder(*Grid.SheetCells());
  if (!StartOfPass) return formulaCells;
  // Until the run has evaluated a cell, no cell counts as evaluated in it: no cell need be asked.
  const bool anyEvaluated = AnyEvaluatedInThisRun();
  VisitCellsFetchingAhead(formulaCells, [&](size_t i) {
    TTabrixStoredCell* cell = formulaCells[i];
    if (anyEvaluated && WasEvaluatedInThisRun(cell)) return;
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

// Evaluates every formula cell not evaluated yet. After a handler freed cells, of this grid or
// another, the round goes on over the formula cells the grid holds then; those evaluated already
// keep their marks and are passed over.
void EvaluateRound(TFormulaSheet& Grid, std::vector<TTabrixStoredCell*>& Cells, uint32_t SeedBase, bool& Changed) {
  while (!EvaluateUncalculated(Grid, Cells, SeedBase, Changed)) Cells = FormulaCellsOf(Grid, false);
}

// The formulas whose values still changed in the last round allowed: they fail as a cycle would.
void FailAsCycles(TFormulaSheet& Grid, const std::vector<TTabrixStoredCell*>& Cells,
                  const std::vector<Variant>& Before) {
  for (size_t i = 0; i < Cells.size(); ++i) {
    TTabrixStoredCell* cell = Cells[i];
    if (VarSameRepresentation(Before[i], cell->GetValue())) continue;
    MarkFailed(cell);
    cell->StoreValue(Variant(AnsiString(ExpressionErrorMessage(eeCyclicReference))));
    Grid.FormulaResultChanged(*cell);
  }
}

// Evaluates the grid's formulas, and again while values were stored during a round: every formula
// then reads them, those evaluated before the store included.
void EvaluatePass(TFormulaSheet& Grid, std::vector<TTabrixStoredCell*>& Cells, uint32_t SeedBase, bool& Changed) {
  TPassInProgress pass(Grid);
  EvaluateRound(Grid, Cells, SeedBase, Changed);
  for (int round = 1; pass.TakeAskedAgain(); ++round) {
    ForgetEvaluatedCells();
    Cells = FormulaCellsOf(Grid, true);
    const bool last = round == kRoundsForStoredValues;
    const std::vector<TTabrixStoredCell*> listed = last ? Cells : std::vector<TTabrixStoredCell*>();
    std::vector<Variant> before;
    for (const TTabrixStoredCell* cell : listed) before.push_back(cell->GetValue());
    EvaluateRound(Grid, Cells, SeedBase, Changed);
    if (!last || !pass.TakeAskedAgain()) continue;
    // Cells freed during the round leave no values to compare with: the pass just ends.
    if (Cells == listed) FailAsCycles(Grid, Cells, before);
    return;
  }
}

// Holds the display of the grid's new results back for the length of a pass; the end shows them,
// also when the pass ends by an exception.
class TResultDisplayHold {
 public:
  explicit TResultDisplayHold(TFormulaSheet& Grid) : FGrid(Grid) { Grid.HoldResultDisplay(); }
  // NOLINTNEXTLINE(bugprone-exception-escape): the grid's own fault passes on unless one is on its way
  ~TResultDisplayHold() noexcept(false) {
    EndGuard(FUncaught, [this] { End(); });
  }
  TResultDisplayHold(const TResultDisplayHold&) = delete;
  TResultDisplayHold& operator=(const TResultDisplayHold&) = delete;

  void End() {
    if (std::exchange(FHeld, false)) FGrid.ShowHeldResults();
  }

 private:
  TFormulaSheet& FGrid;
  bool FHeld = true;
  int FUncaught = std::uncaught_exceptions();
};

}  // namespace

bool RecalculateGrid(TFormulaSheet& Grid, TFormulaSheet* Asking) {
  if (TPassInProgress::AskAnotherRound(Grid)) return false;
  // The passes this one passes on to join its run; at its end no cell of any grid stays marked.
  const TCalculationRun run(TCalculationRun::maCleared);
  Randomize();
  const uint32_t seedBase = RandSeed;
  TResultDisplayHold display(Grid);
  std::vector<TTabrixStoredCell*> formulaCells = FormulaCellsOf(Grid, true);
  bool changed = false;
  EvaluatePass(Grid, formulaCells, seedBase, changed);
  ClearPassMarks(&Grid, formulaCells);
  // The application's handlers hear of the pass once what it changed shows.
  display.End();
  if (changed) Grid.SheetRecalculated();
  // Formulas of the other grids on the form may refer to this one.
  if (!Asking) Grid.RecalculateOtherSheets();
  return changed;
}
