#include "grid/formula/CellStoreCursor.h"

#include "grid/core/Tabrix.h"

TTabrixCell* TCellStoreCursor::Search(const TTabrix* Grid, const TTabrixDualCollection& Cells, int ACol, int ARow) {
  if (FIndex >= 0 && FIndex < Cells.GetCount()) {
    // That cell again, or one further along its line of the store's order.
    const TTabrixDualCollectionItem* last = Cells.GetItem(FIndex);
    const bool byRow = Cells.GetSortByID2();
    if (byRow ? last->GetID2() == ARow : last->GetID() == ACol) {
      const long long along =
          byRow ? static_cast<long long>(ACol) - last->GetID() : static_cast<long long>(ARow) - last->GetID2();
      if (TTabrixDualCollectionItem* item = Cells.ItemIfAt(FIndex + along, ACol, ARow)) {
        FIndex = static_cast<int>(FIndex + along);
        return static_cast<TTabrixCell*>(item);
      }
    }
  }
  TTabrixCell* cell = Grid->ReadAbsoluteCell(ACol, ARow, FIndex);
  // The grid finds the merged cell that covers the position, too.
  return cell != nullptr && cell->GetID() == ACol && cell->GetID2() == ARow ? cell : nullptr;
}
