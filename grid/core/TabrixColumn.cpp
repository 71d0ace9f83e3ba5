/*
 * Implements the per-column settings item. Width reads and writes go to the grid's column widths
 * while the column is visible and to the kept width while it is hidden. The min and max setters
 * refuse limits that contradict each other and pull the current width into range, except while the
 * grid is loading. Grid-line getters fall back to the grid's values while the column's own are
 * clDefault or 255, and their setters repaint the column unless the grid is loading.
 */
#include "grid/core/TabrixColumn.h"

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "platform/system/TextEncoding.h"

TTabrixColumn::TTabrixColumn(TTabrixCollection* ACollection) : TTabrixCollectionItem(ACollection) {}

TTabrixColumn::~TTabrixColumn() = default;

TTabrixItemFactory TTabrixColumn::Factory() {
  return [](TTabrixCollection* c) -> TTabrixCollectionItem* { return new TTabrixColumn(c); };
}

void TTabrixColumn::Assign(TPersistent* Source) {
  // The cast is taken before the base Assign, and a source that is not a column copies only the
  // base part.
  auto* other = dynamic_cast<TTabrixColumn*>(Source);
  TTabrixCollectionItem::Assign(Source);
  if (other == nullptr) return;
  FGridLineColor = other->FGridLineColor;
  FFixedRowsGridLineColor = other->FFixedRowsGridLineColor;
  FKeptWidth = other->FKeptWidth;
  FMinWidth = other->FMinWidth;
  FMaxWidth = other->FMaxWidth;
  FGridLineWidth = other->FGridLineWidth;
  FMovable = other->FMovable;
  FResizable = other->FResizable;
  FTabStop = other->FTabStop;
  FSortable = other->FSortable;
  FCustomData = other->FCustomData;
}

void TTabrixColumn::SetVisible(bool Value) {
  if (Value == GetVisible()) return;
  if (Value) {
    // Showing takes the hidden number and hiding the visible one, each valid only in its current
    // state.
    GetGrid()->ShowHiddenColumn(GetHiddenNumber());
  } else {
    GetGrid()->HideColumn(GetVisibleNumber());
  }
}

// A column is fixed when its absolute number is below the grid's absolute fixed column count.
bool TTabrixColumn::GetFixed() const { return GetID() < GetGrid()->GetAbsoluteFixedCols(); }

int TTabrixColumn::GetWidth() const {
  return GetVisible() ? GetGrid()->GetColWidths(GetVisibleNumber()) : FKeptWidth;
}

void TTabrixColumn::SetWidth(int Value) {
  if (GetVisible()) {
    GetGrid()->SetColWidths(GetVisibleNumber(), static_cast<uint16_t>(Value));
  } else {
    FKeptWidth = static_cast<uint16_t>(Value);
  }
}

void TTabrixColumn::SetMinWidth(uint16_t Value) {
  // While loading, the min width is stored unchecked and the width untouched, so min and max may
  // load in either order.
  if (GetGrid()->IsLoading()) {
    FMinWidth = Value;
    return;
  }
  // A min above a nonzero max is ignored silently.
  if (FMaxWidth != 0 && FMaxWidth < Value) return;
  FMinWidth = Value;
  if (GetWidth() < Value) SetWidth(Value);
}

void TTabrixColumn::SetMaxWidth(uint16_t Value) {
  // 0 means no limit; a nonzero max below the min is ignored silently.
  if (Value != 0 && Value < FMinWidth) return;
  FMaxWidth = Value;
  if (Value != 0 && GetWidth() > Value) SetWidth(Value);
}

void TTabrixColumn::SetSortable(bool Value) {
  TTabrix* grid = GetGrid();
  if (grid->IsLoading()) {
    FSortable = Value;
    return;
  }
  if (Value == FSortable) return;
  FSortable = Value;
  // A hidden column, or one that is not the sort column, stops after storing the flag.
  if (!GetVisible()) return;
  const int visible = GetVisibleNumber();
  if (visible != grid->GetSortColumn()) return;
  if (!Value) grid->MoveSortColumnOff(visible);
  // The sort column is read again because MoveSortColumnOff may have moved it; the heading is
  // repainted only if it is still here, the indicator is on and fixed rows exist.
  if (grid->GetSortColumn() == visible && grid->GetSortIndicator() && grid->GetFixedRows() > 0) {
    grid->RepaintSortHeading(visible);
  }
}

TColor TTabrixColumn::GetGridLineColor() const {
  if (FGridLineColor != clDefault) return FGridLineColor;
  return GetFixed() ? GetGrid()->GetFixedGridLineColor() : GetGrid()->GetGridLineColor();
}

void TTabrixColumn::SetGridLineColor(TColor Value) {
  // The check is against the effective value, so setting the grid's own colour stores nothing and
  // the column keeps following the grid.
  if (Value == GetGridLineColor()) return;
  FGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

TColor TTabrixColumn::GetFixedRowsGridLineColor() const {
  return FFixedRowsGridLineColor != clDefault ? FFixedRowsGridLineColor : GetGrid()->GetFixedGridLineColor();
}

void TTabrixColumn::SetFixedRowsGridLineColor(TColor Value) {
  if (Value == GetFixedRowsGridLineColor()) return;
  FFixedRowsGridLineColor = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

int TTabrixColumn::GetGridLineWidth() const {
  // 255 means the grid's width, so a column's own width ranges from 0 to 254.
  return FGridLineWidth < 255 ? FGridLineWidth : GetGrid()->GetGridLineWidth();
}

void TTabrixColumn::SetGridLineWidth(uint8_t Value) {
  if (Value == GetGridLineWidth()) return;
  FGridLineWidth = Value;
  if (!GetGrid()->IsLoading()) Invalidate();
}

void TTabrixColumn::ResetOwnGridLineColors() {
  FGridLineColor = clDefault;
  FFixedRowsGridLineColor = clDefault;
}

AnsiString TTabrixColumn::GetA1Name() const {
  const int headers = GetGrid()->GetSpreadsheetHeaders();
  // The heading column's count is subtracted, so with headers the first data column passes 1 to
  // ColumnNumberToLetters, as it does without headers.
  return WideToAnsi(ColumnNumberToLetters(GetID() + 1 - headers));
}

void TTabrixColumn::Invalidate() {
  if (!GetVisible()) return;
  TTabrix* grid = GetGrid();
  const int col = GetVisibleNumber();
  // The repaint starts at row 1 with spreadsheet headers and row 0 without, through the last row.
  grid->InvalidateGridRect(TGridRect{col, grid->GetSpreadsheetHeaders(), col, grid->GetRowCount() - 1});
}
