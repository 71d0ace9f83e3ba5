#include "grid/formula/CalculationRun.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "grid/core/TabrixCell.h"

namespace {

// The cells evaluated in a run. A recalculation marks every formula cell of its grid, so they are
// kept flat, with no allocation per cell: in the order they were marked, and in an open-addressing
// table of their addresses that answers whether a cell is among them.
class TEvaluatedCells {
 public:
  void Insert(TTabrixCell* Cell) {
    if (FSlots.size() < 2 * (FCells.size() + 1)) Grow();
    TTabrixCell*& slot = FSlots[SlotOf(Cell)];
    if (slot != nullptr) return;
    slot = Cell;
    FCells.push_back(Cell);
  }
  bool Contains(const TTabrixCell* Cell) const {
    return Cell != nullptr && !FSlots.empty() && FSlots[SlotOf(Cell)] == Cell;
  }
  const std::vector<TTabrixCell*>& InOrder() const { return FCells; }

 private:
  static constexpr size_t kFirstSlots = 64;
  // Spreads the addresses, which share their low bits, over the table.
  static constexpr uint64_t kAddressSpread = 0x9E3779B97F4A7C15ULL;
  static constexpr int kSpreadShift = 32;

  // The slot holding the cell, or the free slot where it goes; the table is never half full.
  size_t SlotOf(const TTabrixCell* Cell) const {
    const size_t mask = FSlots.size() - 1;
    size_t slot = static_cast<size_t>((std::hash<const TTabrixCell*>{}(Cell)*kAddressSpread) >> kSpreadShift) & mask;
    while (FSlots[slot] != nullptr && FSlots[slot] != Cell) slot = (slot + 1) & mask;
    return slot;
  }
  void Grow() {
    FSlots.assign(std::max(kFirstSlots, FSlots.size() * 2), nullptr);
    for (TTabrixCell* cell : FCells) FSlots[SlotOf(cell)] = cell;
  }

  std::vector<TTabrixCell*> FCells;
  std::vector<TTabrixCell*> FSlots;
};

}  // namespace

struct TCalculationRun::TState {
  TEvaluatedCells Evaluated;
  bool ClearMarks = false;
};

namespace {

thread_local TCalculationRun::TState* gRun = nullptr;

void Record(TTabrixCell* Cell) {
  if (gRun != nullptr) gRun->Evaluated.Insert(Cell);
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
  for (TTabrixCell* cell : FStarted->Evaluated.InOrder()) cell->WriteFCalculated(false);
}

void MarkCalculated(TTabrixCell* Cell) {
  Cell->WriteFCalculated(true);
  Record(Cell);
}

void MarkFailed(TTabrixCell* Cell) {
  Cell->WriteFError(true);
  Record(Cell);
}

bool WasEvaluatedInThisRun(TTabrixCell* Cell) { return gRun != nullptr && gRun->Evaluated.Contains(Cell); }
