/*
 * Implements the grid cell as an item of the two-key collection: a factory that makes cells for
 * the collection, copying of the attached object pointer, and the mapping from the cell's absolute
 * column, row and spans to visible numbers. Invalidate uses those visible numbers to repaint the
 * cell's merged area.
 */
#include "grid/core/TabrixCell.h"

#include "grid/core/Tabrix.h"

TTabrixCell::TTabrixCell(TTabrixDualCollection* ACollection) : TTabrixDualCollectionItem(ACollection) {}

TTabrixCell::~TTabrixCell() = default;

TTabrixDualItemFactory TTabrixCell::Factory() {
  return [](TTabrixDualCollection* c) -> TTabrixDualCollectionItem* { return new TTabrixCell(c); };
}

void TTabrixCell::Assign(TPersistent* Source) {
  TTabrixDualCollectionItem::Assign(Source);
  // Only the pointer is copied, from another cell; any other source gets just the base part.
  if (auto* other = dynamic_cast<TTabrixCell*>(Source)) FObject = other->FObject;
}

int TTabrixCell::GetStartCol() const { return GetGrid()->ColumnVisibleNumber(GetID()); }

int TTabrixCell::GetStartRow() const { return GetGrid()->RowVisibleNumber(GetID2()); }

int TTabrixCell::GetEndCol() const {
  // Hidden columns inside the merged area do not count on screen.
  TTabrix* grid = GetGrid();
  // The scan runs from the last absolute column of the span back to the first and takes the first
  // visible one. Example: ID 2 with span 2 and column 4 hidden gives the visible number of column
  // 3; -1 when all are hidden.
  for (int absolute = GetID() + GetSpan1(); absolute >= GetID(); --absolute) {
    const int visible = grid->ColumnVisibleNumber(absolute);
    if (visible >= 0) return visible;
  }
  return -1;
}

int TTabrixCell::GetEndRow() const {
  TTabrix* grid = GetGrid();
  for (int absolute = GetID2() + GetSpan2(); absolute >= GetID2(); --absolute) {
    const int visible = grid->RowVisibleNumber(absolute);
    if (visible >= 0) return visible;
  }
  return -1;
}

void TTabrixCell::Invalidate() {
  TTabrix* grid = GetGrid();
  const int startCol = GetStartCol();
  const int startRow = GetStartRow();
  // A hidden start column or row repaints nothing.
  if (startCol < 0 || startRow < 0) return;
  grid->InvalidateGridRect(TGridRect{startCol, startRow, GetEndCol(), GetEndRow()});
}
