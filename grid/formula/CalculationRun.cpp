#include "grid/formula/CalculationRun.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "grid/formula/CellFetching.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"

namespace {

// The cells evaluated in a run. A recalculation marks every formula cell of its grid, so they are
// kept flat, with no allocation per cell: in the order they were marked, and in an open-addressing
// table of their addresses that answers whether a cell is among them. Only a formula that reads
// another formula cell asks that, so the table takes in the cells marked since when it is asked.
class TEvaluatedCells {
 public:
  // A cell marked twice is listed twice, and held in the table once.
  void Insert(TTabrixStoredCell* Cell) { FCells.push_back(Cell); }
  bool Contains(const TTabrixStoredCell* Cell) {
    if (Cell == nullptr) return false;
    TakeInNewCells();
    return !FSlots.empty() && FSlots[SlotOf(Cell)] == Cell;
  }
  const std::vector<TTabrixStoredCell*>& InOrder() const { return FCells; }

 private:
  static constexpr size_t kFirstSlots = 64;
  // Spreads the addresses, which share their low bits, over the table.
  static constexpr uint64_t kAddressSpread = 0x9E3779B97F4A7C15ULL;
  static constexpr int kSpreadShift = 32;

  void TakeInNewCells() {
    for (; FTakenIn < FCells.size(); ++FTakenIn) {
      if (FSlots.size() < 2 * (FHeld + 1)) Grow();
      Hold(FCells[FTakenIn]);
    }
  }
  void Hold(TTabrixStoredCell* Cell) {
    TTabrixStoredCell*& slot = FSlots[SlotOf(Cell)];
    if (slot != nullptr) return;
    slot = Cell;
    ++FHeld;
  }
  // The slot holding the cell, or the free slot where it goes; the table is never half full.
  size_t SlotOf(const TTabrixStoredCell* Cell) const {
    const size_t mask = FSlots.size() - 1;
    size_t slot =
        static_cast<size_t>((std::hash<const TTabrixStoredCell*>{}(Cell)*kAddressSpread) >> kSpreadShift) & mask;
    while (FSlots[slot] != nullptr && FSlots[slot] != Cell) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow() {
    std::vector<TTabrixStoredCell*> held(std::max(kFirstSlots, FSlots.size() * 2), nullptr);
    held.swap(FSlots);
    FHeld = 0;
    for (TTabrixStoredCell* cell : held) {
      if (cell != nullptr) Hold(cell);
    }
  }

  std::vector<TTabrixStoredCell*> FCells;
  std::vector<TTabrixStoredCell*> FSlots;
  size_t FTakenIn = 0;  // how many of FCells the table has taken in
  size_t FHeld = 0;     // the distinct cells in the table
};

}  // namespace

struct TCalculationRun::TState {
  TEvaluatedCells Evaluated;
  bool ClearMarks = false;
  // The marks of the evaluated cells before this place were cleared by their grid's pass.
  size_t ClearedUpTo = 0;
  // The grid of every cell marked from there on, or null when they belong to several.
  const TFormulaSheet* GridMarked = nullptr;
  // The grids of the evaluated cells.
  std::vector<TFormulaSheet*> Grids;
  // The evaluated cells are listed since this watch was set; cells freed since may be among them.
  TFreedCellsWatch Listed;
  // Grids whose evaluated cells were forgotten when cells were freed: the end of the run clears the
  // marks of all their cells instead.
  std::vector<TFormulaSheet*> GridsToSweep;
};

namespace {

thread_local TCalculationRun::TState* gRun = nullptr;

void AddOnce(std::vector<TFormulaSheet*>& Grids, TFormulaSheet* Grid) {
  if (std::find(Grids.begin(), Grids.end(), Grid) == Grids.end()) Grids.push_back(Grid);
}

void Forget(TCalculationRun::TState& Run) {
  for (TFormulaSheet* grid : Run.Grids) AddOnce(Run.GridsToSweep, grid);
  Run.Grids.clear();
  Run.Evaluated = TEvaluatedCells();
  Run.ClearedUpTo = 0;
  Run.GridMarked = nullptr;
  Run.Listed = TFreedCellsWatch();
}

// The list of evaluated cells may name freed cells, and new cells may have taken their places in
// memory: it is forgotten.
void ForgetCellsIfAnyWereFreed(TCalculationRun::TState& Run) {
  if (Run.Listed.AnyFreed()) Forget(Run);
}

void ClearMarksOfAllCells(const TFormulaSheet& Grid) {
  TTabrixDualCollection* cells = Grid.SheetCells();
  for (int i = 0; i < cells->GetCount(); ++i) ClearCalculated(static_cast<TTabrixStoredCell*>(cells->GetItem(i)));
}

void Record(TTabrixStoredCell* Cell) {
  if (gRun == nullptr) return;
  ForgetCellsIfAnyWereFreed(*gRun);
  TFormulaSheet* grid = SheetOf(*Cell);
  if (gRun->Grids.empty() || gRun->Grids.back() != grid) AddOnce(gRun->Grids, grid);
  if (gRun->Evaluated.InOrder().size() == gRun->ClearedUpTo) {
    gRun->GridMarked = grid;
  } else if (gRun->GridMarked != grid) {
    gRun->GridMarked = nullptr;
  }
  gRun->Evaluated.Insert(Cell);
}

void ClearAll(const std::vector<TTabrixStoredCell*>& Cells, size_t From) {
  VisitCellsFetchingAhead(
      Cells, [&](size_t i) { ClearCalculated(Cells[i]); }, From);
}

}  // namespace

TCalculationRun::TCalculationRun(TMarksAtEnd AtEnd) {
  if (gRun == nullptr) {
    FStarted = std::make_unique<TState>();
    gRun = FStarted.get();
  }
  if (AtEnd == maCleared) gRun->ClearMarks = true;
}

TCalculationRun::~TCalculationRun() {
  if (!FStarted) return;
  ForgetCellsIfAnyWereFreed(*FStarted);
  gRun = nullptr;
  if (!FStarted->ClearMarks) return;
  ClearAll(FStarted->Evaluated.InOrder(), FStarted->ClearedUpTo);
  for (const TFormulaSheet* grid : FStarted->GridsToSweep) ClearMarksOfAllCells(*grid);
}

void ClearPassMarks(const TFormulaSheet* Grid, const std::vector<TTabrixStoredCell*>& Cells) {
  ClearAll(Cells, 0);
  if (gRun == nullptr) return;
  ForgetCellsIfAnyWereFreed(*gRun);
  const size_t marked = gRun->Evaluated.InOrder().size();
  if (marked == gRun->ClearedUpTo || gRun->GridMarked == Grid) gRun->ClearedUpTo = marked;
}

void MarkCalculated(TTabrixStoredCell* Cell) {
  Cell->WriteFCalculated(true);
  Record(Cell);
}

void MarkFailed(TTabrixStoredCell* Cell) {
  Cell->WriteFError(true);
  Record(Cell);
}

void ClearCalculated(TTabrixStoredCell* Cell) {
  if (Cell->ReadFCalculated()) Cell->WriteFCalculated(false);
}

void ClearFailed(TTabrixStoredCell* Cell) {
  if (Cell->ReadFError()) Cell->WriteFError(false);
}

bool WasEvaluatedInThisRun(TTabrixStoredCell* Cell) {
  if (gRun == nullptr) return false;
  ForgetCellsIfAnyWereFreed(*gRun);
  return gRun->Evaluated.Contains(Cell);
}

bool AnyEvaluatedInThisRun() {
  if (gRun == nullptr) return false;
  ForgetCellsIfAnyWereFreed(*gRun);
  return !gRun->Evaluated.InOrder().empty();
}

void ForgetEvaluatedCells() {
  if (gRun != nullptr) Forget(*gRun);
}
