#include "grid/formula/CellStoreCursor.h"

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixDualCollection.h"

TTabrixCell* TCellStoreCursor::CellAt(const TTabrix* Grid, int ACol, int ARow) {
  if (Grid == FGrid) {
    const TTabrixDualCollection* cells = Grid->GetUsedCells();
    // The cell after the last one found, or that cell again.
    for (int index = FIndex + 1; index >= FIndex && index >= 0; --index) {
      if (index >= cells->GetCount()) continue;
      TTabrixDualCollectionItem* item = cells->GetItem(index);
      if (item->GetID() == ACol && item->GetID2() == ARow) {
        FIndex = index;
        return static_cast<TTabrixCell*>(item);
      }
    }
  }
  FGrid = Grid;
  return Grid->ReadAbsoluteCell(ACol, ARow, FIndex);
}
