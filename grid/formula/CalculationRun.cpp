#include "grid/formula/CalculationRun.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "grid/core/store/TabrixCell.h"
#include "grid/formula/CellFetching.h"

namespace {

// The cells evaluated in a run. A recalculation marks every formula cell of its grid, so they are
// kept flat, with no allocation per cell: in the order they were marked, and in an open-addressing
// table of their addresses that answers whether a cell is among them. Only a formula that reads
// another formula cell asks that, so the table takes in the cells marked since when it is asked.
class TEvaluatedCells {
 public:
  // A cell marked twice is listed twice, and held in the table once.
  void Insert(TTabrixCell* Cell) { FCells.push_back(Cell); }
  bool Contains(const TTabrixCell* Cell) {
    if (Cell == nullptr) return false;
    TakeInNewCells();
    return !FSlots.empty() && FSlots[SlotOf(Cell)] == Cell;
  }
  const std::vector<TTabrixCell*>& InOrder() const { return FCells; }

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
  void Hold(TTabrixCell* Cell) {
    TTabrixCell*& slot = FSlots[SlotOf(Cell)];
    if (slot != nullptr) return;
    slot = Cell;
    ++FHeld;
  }
  // The slot holding the cell, or the free slot where it goes; the table is never half full.
  size_t SlotOf(const TTabrixCell* Cell) const {
    const size_t mask = FSlots.size() - 1;
    size_t slot = static_cast<size_t>((std::hash<const TTabrixCell*>{}(Cell)*kAddressSpread) >> kSpreadShift) & mask;
    while (FSlots[slot] != nullptr && FSlots[slot] != Cell) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow() {
    std::vector<TTabrixCell*> held(std::max(kFirstSlots, FSlots.size() * 2), nullptr);
    held.swap(FSlots);
    FHeld = 0;
    for (TTabrixCell* cell : held) {
      if (cell != nullptr) Hold(cell);
    }
  }

  std::vector<TTabrixCell*> FCells;
  std::vector<TTabrixCell*> FSlots;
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
  const TTabrix* GridMarked = nullptr;
};

namespace {

thread_local TCalculationRun::TState* gRun = nullptr;

void Record(TTabrixCell* Cell) {
  if (gRun == nullptr) return;
  const TTabrix* grid = Cell->GetGrid();
  if (gRun->Evaluated.InOrder().size() == gRun->ClearedUpTo) {
    gRun->GridMarked = grid;
  } else if (gRun->GridMarked != grid) {
    gRun->GridMarked = nullptr;
  }
  gRun->Evaluated.Insert(Cell);
}

void ClearAll(const std::vector<TTabrixCell*>& Cells, size_t From) {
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
  gRun = nullptr;
  if (!FStarted->ClearMarks) return;
  ClearAll(FStarted->Evaluated.InOrder(), FStarted->ClearedUpTo);
}

void ClearPassMarks(const TTabrix* Grid, const std::vector<TTabrixCell*>& Cells) {
  ClearAll(Cells, 0);
  if (gRun == nullptr) return;
  const size_t marked = gRun->Evaluated.InOrder().size();
  if (marked == gRun->ClearedUpTo || gRun->GridMarked == Grid) gRun->ClearedUpTo = marked;
}

void MarkCalculated(TTabrixCell* Cell) {
  Cell->WriteFCalculated(true);
  Record(Cell);
}

void MarkFailed(TTabrixCell* Cell) {
  Cell->WriteFError(true);
  Record(Cell);
}

void ClearCalculated(TTabrixCell* Cell) {
  if (Cell->ReadFCalculated()) Cell->WriteFCalculated(false);
}

void ClearFailed(TTabrixCell* Cell) {
  if (Cell->ReadFError()) Cell->WriteFError(false);
}

bool WasEvaluatedInThisRun(TTabrixCell* Cell) { return gRun != nullptr && gRun->Evaluated.Contains(Cell); }
