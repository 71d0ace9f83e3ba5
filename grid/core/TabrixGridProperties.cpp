// Small properties of the grid: header-click sorting, column tab stops, the left column, bringing
// the current cell into view, the total extent of the cells and fitting the last column.
#include <numeric>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixLines.h"

// Turning click sorting on also turns double-click sorting on, so the two flags never disagree in
// that direction.
void TTabrix::SetSortOnClick(bool Value) {
  FSortOnClick = Value;
  if (Value) FSortOnDblClick = true;
}

// While click sorting is on, a request to turn double-click sorting off is ignored.
void TTabrix::SetSortOnDblClick(bool Value) {
  if (!Value && FSortOnClick) return;
  FSortOnDblClick = Value;
}

// A column with no settings item of its own counts as a tab stop.
bool TTabrix::GetTabStops(int ACol) const {
  if (ACol < 0 || ACol >= GetColCount()) RaiseIndexOutOfRange();
  const TTabrixColumn* column = ReadColumn(ACol);
  return column == nullptr || column->GetTabStop();
}

// Returns early when nothing changes, so GetCols is reached only to make a real change.
void TTabrix::SetTabStops(int ACol, bool Value) {
  if (GetTabStops(ACol) == Value) return;
  GetCols(ACol)->SetTabStop(Value);
}

void TTabrix::SetLeftCol(int Value) { ColumnLines().ScrollTo(Value); }

// Moves to the current cell again with OnSelectCell detached, so the handler hears of no move,
// then restores the handler. Returns false when the current cell is fixed or whole rows are
// selected.
bool TTabrix::DoClampInView() {
  if (GetCol() < TCustomGrid::GetFixedCols() || GetRow() < TCustomGrid::GetFixedRows() ||
      FTabrixOptions.Contains(tbxoRowSelect)) {
    return false;
  }
  const TSelectCellEvent handler = OnSelectCell;
  OnSelectCell = nullptr;
  TCustomGrid::MoveCurrent(GetCol(), GetRow(), false, true);
  OnSelectCell = handler;
  return true;
}

int TTabrix::GetTotalWidth() const { return ColumnLines().GetTotalSize(); }

int TTabrix::GetTotalHeight() const { return RowLines().GetTotalSize(); }

// With Widen, grows the last column to the client's right edge when the cells end short of it.
// With Fit, if the visible columns are all the scrolling ones but one, it sets that column's width
// to the room after its left edge, at least 0. For example, client 500 and last column at x 420
// gives 80.
bool TTabrix::AdjustRightHandColumn(bool Widen, bool Fit) {
  const int last = GetColCount() - 1;
  const int drawn = GetX(last) + GetColWidths(last);
  if (Widen && GetClientWidth() > drawn) {
    SetColWidths(last, static_cast<uint16_t>(GetColWidths(last) + GetClientWidth() - drawn));
    return true;
  }
  if (Fit) {
    if (GetVisibleColCount() != GetColCount() - GetFixedCols() - 1) return false;
    SetColWidths(last, static_cast<uint16_t>(std::max(0, GetClientWidth() - GetX(last))));
    return true;
  }
  return false;
}
