/*
 * Search is CellAt's slower path. It first tries the position that the grid distance predicts
 * along the line of the last hit, and searches the whole store only when that position holds no
 * cell at the key.
 */
#include "grid/formula/CellStoreCursor.h"

TTabrixStoredCell* TCellStoreCursor::Search(const TTabrixDualCollection& Cells, int ACol, int ARow) {
  if (FIndex >= 0 && FIndex < Cells.GetCount()) {
    // That cell again, or one further along its line of the store's order.
    const TTabrixDualCollectionItem* last = Cells.GetItem(FIndex);
    const bool byRow = Cells.GetSortByID2();
    if (byRow ? last->GetID2() == ARow : last->GetID() == ACol) {
      // The distance counts along the line the store orders by. In a row-ordered store, a last hit
      // at column 3 of row 5 and a request for column 7 of row 5 give 4, so the cursor checks
      // FIndex + 4.
      const long long along =
          byRow ? static_cast<long long>(ACol) - last->GetID() : static_cast<long long>(ARow) - last->GetID2();
      if (TTabrixDualCollectionItem* item = Cells.ItemIfAt(FIndex + along, ACol, ARow)) {
        FIndex = static_cast<int>(FIndex + along);
        return static_cast<TTabrixStoredCell*>(item);
      }
    }
  }
  TTabrixDualCollectionItem* item = nullptr;
  return Cells.FindItemID(ACol, ARow, item, FIndex) ? static_cast<TTabrixStoredCell*>(item) : nullptr;
}
