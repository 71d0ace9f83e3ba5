#pragma once
// Finds the cells a formula reads in its grid's store. A range reads its cells one after the
// other, and in a store ordered the same way the next cell stands right after the last one
// found: that place is looked at before the store is searched.
#include "grid/core/store/TabrixCell.h"

class TTabrix;

class TCellStoreCursor {
 public:
  // The cell at the absolute position, as TTabrix::ReadAbsoluteCell finds it.
  TTabrixCell* CellAt(const TTabrix* Grid, int ACol, int ARow);

 private:
  const TTabrix* FGrid = nullptr;
  // Where the last search ended; only a hint, checked against the store before it is used.
  int FIndex = 0;
};
