#include "grid/formula/FormulaWorkList.h"

#include <memory>
#include <utility>

#include "grid/formula/CalculationRun.h"
#include "grid/formula/EvaluationNesting.h"
#include "grid/formula/ScannedFormula.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/VariantOps.h"

namespace {

thread_local TFormulaNeeds* gCurrentNeeds = nullptr;

// Makes a formula's needs the current ones for the lifetime of the scope.
class TCurrentNeeds {
 public:
  explicit TCurrentNeeds(TFormulaNeeds* Needs) : FOuter(gCurrentNeeds) { gCurrentNeeds = Needs; }
  ~TCurrentNeeds() { gCurrentNeeds = FOuter; }
  TCurrentNeeds(const TCurrentNeeds&) = delete;
  TCurrentNeeds& operator=(const TCurrentNeeds&) = delete;

 private:
  TFormulaNeeds* FOuter;
};

// Two Empty values are the same; otherwise a new type, another error code or an unequal value
// of the same type is a change.
bool ValueChanged(const Variant& Old, const Variant& New) {
  if (VarIsEmpty(Old) && VarIsEmpty(New)) return false;
  if (VarType(Old) != VarType(New)) return true;
  if (VarIsError(Old)) return Old.ErrorCode() != New.ErrorCode();
  // Most passes leave most values as they were, to the bit: no comparison by value needed.
  if (!VarIsArray(Old) && VarSameRepresentation(Old, New)) return false;
  try {
    return VarCompareValue(Old, New) != vrEqual;
  } catch (const std::exception&) {
    // Values that cannot be compared (arrays) are taken as changed.
    return true;
  }
}

enum class THandlerAnswer { Evaluate, ValueGiven, Failed };

// The grid's recalculation handler may give the value itself instead of the formula; when it
// fails, the cell is left as it was. The handler writes a copy of the value: it may free cells,
// this one among them, and then the cell is not touched again.
THandlerAnswer AskHandler(TFormulaSheet* Grid, TTabrixStoredCell* Cell) {
  if (!Grid->HasRecalculateCellHandler()) return THandlerAnswer::Evaluate;
  bool doCalculate = true;
  Variant value = Cell->GetValue();
  const TFreedCellsWatch watch;
  try {
    Grid->RecalculateCellHandler(*Cell, doCalculate, value);
  } catch (...) {
    return THandlerAnswer::Failed;
  }
  if (watch.AnyFreed()) return THandlerAnswer::Failed;
  Cell->StoreValue(std::move(value));
  if (doCalculate) return THandlerAnswer::Evaluate;
  MarkCalculated(Cell);
  return THandlerAnswer::ValueGiven;
}

// One formula object per grid serves every try of a run, one try after the other: building its
// function table costs more than most evaluations. When the run ends its objects wait, a few of
// them, for the next run (a recalculation evaluates its formulas in as many runs), so that a grid
// keeps its object and its operand stack from one formula to the next. The objects of every run
// in progress and the waiting ones share one list, each marked with the run using it.
class TFormulaObjects {
 public:
  TFormulaObjects() = default;
  TFormulaObjects(const TFormulaObjects&) = delete;
  TFormulaObjects& operator=(const TFormulaObjects&) = delete;
  ~TFormulaObjects() {
    std::vector<TEntry>& entries = Entries();
    size_t waiting = 0;
    for (TEntry& entry : entries) {
      if (entry.User == this) entry.User = nullptr;
      waiting += entry.User == nullptr ? 1 : 0;
    }
    // The oldest waiting objects go first.
    for (auto it = entries.begin(); waiting > kIdleObjects && it != entries.end();) {
      if (it->User == nullptr) {
        it = entries.erase(it);
        --waiting;
      } else {
        ++it;
      }
    }
  }

  // Null when none can be made.
  TTabrixExpression* For(TFormulaSheet* Grid) {
    std::vector<TEntry>& entries = Entries();
    for (const TEntry& entry : entries) {
      if (entry.Grid == Grid && entry.User == this) return entry.Expression.get();
    }
    // Only the grid's pointer ties an object to it, so an object left by a freed grid serves
    // whichever grid lives at that address now.
    for (TEntry& entry : entries) {
      if (entry.Grid == Grid && entry.User == nullptr) {
        entry.User = this;
        return entry.Expression.get();
      }
    }
    try {
      entries.push_back(TEntry{Grid, std::make_unique<TTabrixExpression>(Grid), this});
    } catch (const std::exception&) {
      return nullptr;
    }
    return entries.back().Expression.get();
  }

 private:
  struct TEntry {
    TFormulaSheet* Grid;
    std::unique_ptr<TTabrixExpression> Expression;
    const TFormulaObjects* User;  // null while the object waits
  };
  static constexpr size_t kIdleObjects = 4;
  static std::vector<TEntry>& Entries() {
    thread_local std::vector<TEntry> entries;
    return entries;
  }
};

// Tells the grid of a cell whose value changed.
bool ReportChange(TFormulaSheet* Grid, TTabrixStoredCell* Cell, const Variant& OldValue) {
  const bool changed = ValueChanged(OldValue, Cell->GetValue());
  if (changed) Grid->FormulaResultChanged(*Cell);
  return changed;
}

// A formula cell on the work list; it counts as being evaluated for as long as it is listed.
class TPendingCell {
 public:
  TPendingCell(TFormulaSheet* Grid, TTabrixStoredCell* Cell, TTabrixStoredCell* Origin, Variant OldValue)
      : FGrid(Grid), FCell(Cell), FOrigin(Origin), FOldValue(std::move(OldValue)), FInEvaluation(Cell) {}

  TTabrixStoredCell* Origin() const { return FOrigin; }
  TTabrixStoredCell* NextNeed() { return FNeeds.Next(); }

  // One try of the formula. False when it read formula cells that were not evaluated yet: the
  // cell is left as it was, and those cells are its needs.
  bool TryFormula(TFormulaObjects& Objects) {
    FNeeds.Forget();
    TTabrixExpression* expression = Objects.For(FGrid);
    if (expression == nullptr) return true;
    // A failure the formula object did not raise itself may have left operands behind.
    expression->ClearOperands();
    TCurrentNeeds current(&FNeeds);
    Variant result;
    try {
      expression->EvaluateScanned(ScannedFormulaOf(FCell), FOrigin, result);
    } catch (const std::exception& e) {
      if (FNeeds.Any()) return false;
      // The exception's own message, also for one the formula object did not raise itself.
      MarkFailed(FCell);
      FCell->StoreValue(Variant(AnsiString(e.what())));
      return true;
    }
    if (FNeeds.Any()) return false;
    FCell->StoreValue(std::move(result));
    // The value is a result again, not the text of an earlier failure.
    ClearFailed(FCell);
    MarkCalculated(FCell);
    return true;
  }

  bool Finish() const { return ReportChange(FGrid, FCell, FOldValue); }

 private:
  TFormulaSheet* FGrid;
  TTabrixStoredCell* FCell;
  TTabrixStoredCell* FOrigin;
  Variant FOldValue;
  TFormulaNeeds FNeeds;
  TCellEvaluationScope FInEvaluation;
};

// Whether the cell's formula is to be evaluated; not when its grid's handler gave the value
// (Changed then tells whether that changed it) or failed. OldValue is the value it had.
bool LeftToTheFormula(TFormulaSheet* Grid, TTabrixStoredCell* Cell, Variant& OldValue, bool& Changed) {
  OldValue = Cell->GetValue();
  switch (AskHandler(Grid, Cell)) {
    case THandlerAnswer::Failed: return false;
    case THandlerAnswer::ValueGiven: Changed = ReportChange(Grid, Cell, OldValue); return false;
    case THandlerAnswer::Evaluate: break;
  }
  return true;
}

// Evaluates what the waiting formula needs, depth first, until it can be tried to the end. False
// when a handler freed cells on the way: the cells listed may be gone, and the evaluation ends.
bool EvaluateNeeds(TPendingCell& Waiting, TFormulaObjects& Objects, const TFreedCellsWatch& Watch) {
  std::vector<std::unique_ptr<TPendingCell>> listed;
  while (true) {
    TPendingCell& top = listed.empty() ? Waiting : *listed.back();
    if (TTabrixStoredCell* needed = top.NextNeed()) {
      // Evaluated on behalf of the waiting formula's origin, so that a cycle back to it shows.
      Variant old;
      bool changed = false;
      const bool toTry = LeftToTheFormula(SheetOf(*needed), needed, old, changed);
      if (Watch.AnyFreed()) return false;
      if (toTry) {
        listed.push_back(std::make_unique<TPendingCell>(SheetOf(*needed), needed, top.Origin(), std::move(old)));
      }
    } else if (top.TryFormula(Objects)) {
      if (listed.empty()) return true;
      top.Finish();
      listed.pop_back();
      if (Watch.AnyFreed()) return false;
    }
  }
}

}  // namespace

TFormulaNeeds* TFormulaNeeds::Current() { return gCurrentNeeds; }

TTabrixStoredCell* TFormulaNeeds::Next() {
  while (FNext < FCells.size()) {
    TTabrixStoredCell* cell = FCells[FNext++];
    if (!FEvaluated.insert(cell).second) continue;
    if (!WasEvaluatedInThisRun(cell)) return cell;
  }
  return nullptr;
}

bool EvaluateWithNeeds(TFormulaSheet* Grid, TTabrixStoredCell* Cell, TTabrixStoredCell* Origin) {
  const TCalculationRun run(TCalculationRun::maLeftSet);
  // From a free on (by a handler called on the way) no cell held here is touched again.
  const TFreedCellsWatch watch;
  Variant old;
  bool changed = false;
  if (!LeftToTheFormula(Grid, Cell, old, changed) || watch.AnyFreed()) return changed;
  TPendingCell cell(Grid, Cell, Origin, std::move(old));
  TFormulaObjects objects;
  // Most formulas read only values and evaluated cells: one try, no list.
  if (!cell.TryFormula(objects) && !EvaluateNeeds(cell, objects, watch)) return false;
  return cell.Finish();
}
