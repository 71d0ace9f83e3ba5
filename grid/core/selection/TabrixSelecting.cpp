// The grid's own selection operations: selecting ranges and everything, the current cell after
// loading, and the top row.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"

bool TTabrix::SetSelection(int ALeft, int ATop, int ARight, int ABottom) {
  return DoSetSelection(ALeft, ATop, ARight, ABottom, true);
}

// Adds the rectangle to the selection, where SetSelection replaces it.
bool TTabrix::SetSelectionEx(int ALeft, int ATop, int ARight, int ABottom) {
  return DoSetSelection(ALeft, ATop, ARight, ABottom, false);
}

bool TTabrix::DoSetSelection(int ALeft, int ATop, int ARight, int ABottom, bool Replace) {
  const int h = GetSpreadsheetHeaders();
  auto inColumns = [&](int col) { return col >= h && col <= GetColCount() - 1; };
  auto inRows = [&](int row) { return row >= h && row <= GetRowCount() - 1; };
  // Each edge must lie between the header count and the last column or row, left must not pass
  // right, and top must not pass bottom; fixed rows and columns pass only when the options allow
  // selecting them.
  if (!inColumns(ALeft) || !inColumns(ARight) || !inRows(ATop) || !inRows(ABottom)) return false;
  if (ALeft > ARight || ATop > ABottom) return false;
  if (ATop < GetFixedRows() && !FTabrixOptions.Contains(tbxoSelectFixedRows)) return false;
  if (ALeft < GetFixedCols() && !FTabrixOptions.Contains(tbxoSelectFixedCols)) return false;
  if (GetEditorMode()) return false;
  // Row select widens the rectangle to whole rows, starting at the first selectable column.
  if (FTabrixOptions.Contains(tbxoRowSelect)) {
    ALeft = FTabrixOptions.Contains(tbxoSelectFixedCols) ? h : GetFixedCols();
    ARight = GetColCount() - 1;
  }
  // The top-left corner becomes the current cell and the bottom-right corner becomes the anchor.
  FAnchor = TGridCoord{ARight, ABottom};
  FCurrent = TGridCoord{ALeft, ATop};
  FSelection->AddGridRect(TGridRect{ALeft, ATop, ARight, ABottom}, Replace, false);
  Invalidate();
  CheckAlwaysShowEditor();
  return true;
}

void TTabrix::SelectAll() {
  if (GetEditorMode()) return;
  const TRect area = FSelection->SelectableArea();
  // The selectable area is half-open, so its right and bottom drop by one to give the inclusive
  // grid rectangle.
  FSelection->AddGridRect(TGridRect{area.Left, area.Top, area.Right - 1, area.Bottom - 1}, true, false);
  Invalidate();
  CheckAlwaysShowEditor();
}

void TTabrix::Loaded() {
  TCustomGrid::Loaded();
  FUsedCells->Sort();
  if (IsDesigning() || GetRow() < 0) return;
  if (FLoadedEvents.Contains(leOnSelectCell) && !SelectCell(GetCol(), GetRow())) {
    // Walk forward to the first cell the application accepts; with none up to the grid's end,
    // the current cell stays where loading put it.
    const int firstCol = FTabrixOptions.Contains(tbxoSelectFixedCols) ? GetSpreadsheetHeaders() : GetFixedCols();
    TGridCoord cell = FCurrent;
    bool accepted = false;
    while (!accepted) {
      // Steps along the row, then to the first selectable column of the next row: with 5 columns,
      // (4, 2) goes to (firstCol, 3). Past the last row the walk ends with nothing accepted.
      if (++cell.X >= GetColCount()) {
        cell.X = firstCol;
        if (++cell.Y >= GetRowCount()) break;
      }
      accepted = SelectCell(cell.X, cell.Y);
    }
    if (accepted) {
      FCurrent = cell;
      FAnchor = cell;
      FSelection->Assign(TGridRect{cell.X, cell.Y, cell.X, cell.Y});
    }
  }
  if (FLoadedEvents.Contains(leOnClick)) Click();
}

bool TTabrix::IsCurrentCell(const TTabrixCell* Cell) const {
  // With no current row the answer is false; otherwise the cell read at the current position is
  // compared by pointer.
  return GetRow() >= 0 && ReadCell(GetCol(), GetRow()) == Cell;
}

void TTabrix::SetTopRow(int Value) { RowLines().ScrollTo(Value); }
