#include "grid/formula/CellStoreCursor.h"

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixDualCollection.h"

namespace {

// The item at the index when it is the cell at the position, else null.
TTabrixCell* CellIfAt(const TTabrixDualCollection* Cells, int Index, int ACol, int ARow) {
  if (Index < 0 || Index >= Cells->GetCount()) return nullptr;
  TTabrixDualCollectionItem* item = Cells->GetItem(Index);
  return item->GetID() == ACol && item->GetID2() == ARow ? static_cast<TTabrixCell*>(item) : nullptr;
}

}  // namespace

TTabrixCell* TCellStoreCursor::CellAt(const TTabrix* Grid, int ACol, int ARow) {
  if (Grid == FGrid) {
    const TTabrixDualCollection* cells = Grid->GetUsedCells();
    // The cell after the last one found, or that cell again.
    if (TTabrixCell* next = CellIfAt(cells, FIndex + 1, ACol, ARow)) {
      ++FIndex;
      return next;
    }
    if (TTabrixCell* same = CellIfAt(cells, FIndex, ACol, ARow)) return same;
  }
  FGrid = Grid;
  return Grid->ReadAbsoluteCell(ACol, ARow, FIndex);
}
