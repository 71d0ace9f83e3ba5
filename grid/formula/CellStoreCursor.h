#pragma once
// Finds the cells a formula reads in its grid's store. A range reads its cells one after the
// other, and in a store ordered the same way the next cell stands right after the last one
// found; a cell further along (or back) the same column of a store ordered column by column
// (row, ordered row by row) stands as many places away as it lies in the grid where the line has
// no gap between them. Those places are looked at before the store is searched.
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"

class TCellStoreCursor {
 public:
  // The cell that stands at the absolute position in Cells. A merged cell stands at its first
  // position only: the positions it covers read as empty, so that a range over it takes its value
  // once. Read for every cell of every range: the next cell is looked at here, inline.
  TTabrixStoredCell* CellAt(const TTabrixDualCollection& Cells, int ACol, int ARow) {
    if (TTabrixDualCollectionItem* next = Cells.ItemIfAt(FIndex + 1LL, ACol, ARow)) {
      ++FIndex;
      return static_cast<TTabrixStoredCell*>(next);
    }
    return Search(Cells, ACol, ARow);
  }

  // Cells.VisitAlongLine, its first cell looked for where the last search ended.
  template <class TVisit>
  void VisitAlongLine(const TTabrixDualCollection& Cells, int Line, int First, int Last, TVisit Visit) {
    Cells.VisitAlongLine(Line, First, Last, FIndex, Visit);
  }

 private:
  TTabrixStoredCell* Search(const TTabrixDualCollection& Cells, int ACol, int ARow);

  // Where the last search ended, in whichever store it searched; only a hint, checked against the
  // store before it is used: a store holds one item at a key.
  int FIndex = 0;
};
