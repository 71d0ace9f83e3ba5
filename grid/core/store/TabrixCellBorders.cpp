// The cell's side of borders: making and freeing its border objects, what their changes repaint,
// and the grid-line colours around its area that borders without a colour of their own show.
#include <memory>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"

TTabrixCellInnerBorder* TTabrixCell::GetInnerBorder() {
  if (ReadFInnerBorder() == nullptr) WriteFInnerBorder(std::make_unique<TTabrixCellInnerBorder>(this));
  return ReadFInnerBorder();
}

TTabrixCellOuterBorder* TTabrixCell::GetOuterBorder() {
  if (ReadFOuterBorder() == nullptr) WriteFOuterBorder(std::make_unique<TTabrixCellOuterBorder>(this));
  return ReadFOuterBorder();
}

void TTabrixCell::FreeInnerBorder() {
  if (ReadFInnerBorder() != nullptr) WriteFInnerBorder(nullptr);
}

void TTabrixCell::FreeOuterBorder() {
  if (ReadFOuterBorder() != nullptr) WriteFOuterBorder(nullptr);
}

void TTabrixCell::ShowBorderChange(const TTabrixCellInnerBorder& Border, bool Trailing, bool WidthChanged) {
  if (WidthChanged && GetGrid()->IsLoading()) return;
  if (Border.IsOuter()) {
    if (Trailing) Invalidate();
    InvalidateAround();
  } else if (TGraphic* graphic = WidthChanged ? GetGraphic() : nullptr) {
    SetGraphic(graphic);
  } else {
    Invalidate();
  }
}

TColor TTabrixCell::GridLineColorRight() const { return GetGrid()->GridLineColorRight(GetEndCol(), GetEndRow()); }

TColor TTabrixCell::GridLineColorBottom() const { return GetGrid()->GridLineColorBottom(GetEndCol(), GetEndRow()); }

// The line left of (above) the cell belongs to the neighbour. A neighbour without a cell object
// answers as the grid does at its position, so asking never makes cells (painting asks too).
TColor TTabrixCell::GridLineColorLeft() const {
  TTabrix* grid = GetGrid();
  const int startCol = GetStartCol();
  if (startCol <= 0) return grid->GetFixedGridLineColor();
  const int row = GetStartRow();
  if (const TTabrixCell* neighbour = grid->ReadCell(startCol - 1, row)) return neighbour->GridLineColorRight();
  return grid->GridLineColorRight(startCol - 1, row);
}

TColor TTabrixCell::GridLineColorTop() const {
  TTabrix* grid = GetGrid();
  const int startRow = GetStartRow();
  if (startRow <= 0) return grid->GetFixedGridLineColor();
  const int col = GetStartCol();
  if (const TTabrixCell* neighbour = grid->ReadCell(col, startRow - 1)) return neighbour->GridLineColorBottom();
  return grid->GridLineColorBottom(col, startRow - 1);
}

void TTabrix::CellBorderChanged(TTabrixStoredCell& Cell, const TTabrixCellInnerBorder& Border, bool Trailing,
                                bool WidthChanged) {
  static_cast<TTabrixCell&>(Cell).ShowBorderChange(Border, Trailing, WidthChanged);
}

TColor TTabrix::CellGridLineColor(const TTabrixStoredCell& Cell, TCellSide Side) const {
  const auto& cell = static_cast<const TTabrixCell&>(Cell);
  switch (Side) {
    case TCellSide::Left: return cell.GridLineColorLeft();
    case TCellSide::Top: return cell.GridLineColorTop();
    case TCellSide::Right: return cell.GridLineColorRight();
    case TCellSide::Bottom: return cell.GridLineColorBottom();
  }
  return clDefault;
}
