// Repaint requests for cells and ranges, and the emptiness tests that decide whether a row or
// column needs its room.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"

void TTabrix::InvalidateCell(int ACol, int ARow) {
  if (!HandleAllocated()) return;
  TRect r = TCustomGrid::CellRect(ACol, ARow);
  // The thick spreadsheet-style frame reaches three pixels beyond the cell.
  if (FSpreadsheetOptions.Contains(soExcelStyleSelection) && FSelection->IsSimple()) InflateRect(r, 3, 3);
  InvalidateRect(r, false);
}

void TTabrix::InvalidateGridCell(int ACol, int ARow) {
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    for (int col = cell->GetStartCol(); col <= cell->GetEndCol(); ++col) {
      for (int row = cell->GetStartRow(); row <= cell->GetEndRow(); ++row) InvalidateCell(col, row);
    }
  } else {
    InvalidateCell(ACol, ARow);
  }
}

void TTabrix::InvalidateGridRect(const TGridRect& Rect) {
  if (!HandleAllocated()) return;
  // Only cells that can be on screen: the fixed corner, the fixed rows over the visible columns,
  // the fixed columns beside the visible rows, and the visible block.
  const int leftCol = TCustomGrid::GetLeftCol();
  const int topRow = TCustomGrid::GetTopRow();
  const int lastCol = leftCol + TCustomGrid::GetVisibleColCount();
  const int lastRow = topRow + TCustomGrid::GetVisibleRowCount();
  auto block = [&](int c1, int c2, int r1, int r2) {
    c1 = std::max(c1, Rect.Left);
    c2 = std::min({c2, Rect.Right, GetColCount() - 1});
    r1 = std::max(r1, Rect.Top);
    r2 = std::min({r2, Rect.Bottom, GetRowCount() - 1});
    for (int col = c1; col <= c2; ++col) {
      for (int row = r1; row <= r2; ++row) InvalidateGridCell(col, row);
    }
  };
  block(0, GetFixedCols() - 1, 0, GetFixedRows() - 1);
  block(leftCol, lastCol, 0, GetFixedRows() - 1);
  block(0, GetFixedCols() - 1, topRow, lastRow);
  block(leftCol, lastCol, topRow, lastRow);
}

bool TTabrix::CellIsEmpty(int ACol, int ARow) const {
  TTabrixCell* cell = ReadCell(ACol, ARow);
  return cell == nullptr || cell->IsEmpty();
}

bool TTabrix::RowIsEmpty(int Visible) const { return RowLines().IsEmpty(Visible); }

bool TTabrix::ColumnIsEmpty(int Visible) const { return ColumnLines().IsEmpty(Visible); }
