// Counts, fixed counts, widths and heights, visible versus absolute numbering, hiding, showing
// and deleting columns and rows, and cell access.
#include <algorithm>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/core/TabrixRow.h"
#include "grid/core/TabrixSelection.h"
#include "platform/system/ScopeGuards.h"

namespace {

// Upper bound for column and row counts when not loading; SetColCount and SetRowCount clamp their
// value into 1..kMaxCount.
constexpr int kMaxCount = 0x7FFFFFD;

}  // namespace

// ---------------------------------------------------------------- numbering

int TTabrix::GetAbsoluteColCount() const { return GetColCount() + GetHiddenColCount(); }
// Absolute numbering counts hidden entries too: 10 visible rows with 2 hidden give 12 absolute
// rows.
int TTabrix::GetAbsoluteRowCount() const { return GetRowCount() + GetHiddenRowCount(); }
int TTabrix::GetHiddenColCount() const { return FUsedColumns->GetHiddenCount(); }
int TTabrix::GetHiddenRowCount() const { return FUsedRows->GetHiddenCount(); }
// The visible-to-absolute mappings belong to the row and column stores, whose hidden entries
// decide them.
int TTabrix::ColumnAbsoluteNumber(int Visible) const { return FUsedColumns->VisibleToAbsolute(Visible); }
int TTabrix::RowAbsoluteNumber(int Visible) const { return FUsedRows->VisibleToAbsolute(Visible); }
int TTabrix::ColumnVisibleNumber(int Absolute) const { return FUsedColumns->AbsoluteToVisible(Absolute); }
int TTabrix::RowVisibleNumber(int Absolute) const { return FUsedRows->AbsoluteToVisible(Absolute); }

// When fixed rows take up every row, nothing can scroll, so there is no top row (-1) and no
// visible scrolling rows (0).
int TTabrix::GetTopRow() const { return FFixedRows >= GetRowCount() ? -1 : TCustomGrid::GetTopRow(); }

int TTabrix::GetVisibleRowCount() const { return FFixedRows >= GetRowCount() ? 0 : TCustomGrid::GetVisibleRowCount(); }

// ---------------------------------------------------------------- column and row objects

TTabrixColumn* TTabrix::ReadAbsoluteColumn(int Absolute) const {
  int index;
  TTabrixCollectionItem* item;
  // Only looks up the column; an absolute number with no stored column yields nullptr and nothing
  // is created.
  return FUsedColumns->FindItemID(Absolute, index, item) ? static_cast<TTabrixColumn*>(item) : nullptr;
}

TTabrixRow* TTabrix::ReadAbsoluteRow(int Absolute) const {
  int index;
  TTabrixCollectionItem* item;
  return FUsedRows->FindItemID(Absolute, index, item) ? static_cast<TTabrixRow*>(item) : nullptr;
}

TTabrixColumn* TTabrix::ReadColumn(int Visible) const { return ReadAbsoluteColumn(ColumnAbsoluteNumber(Visible)); }

TTabrixRow* TTabrix::ReadRow(int Visible) const { return ReadAbsoluteRow(RowAbsoluteNumber(Visible)); }

TTabrixColumn* TTabrix::GetAbsoluteCols(int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  // Unlike ReadAbsoluteColumn, a missing column is created by Add at the index FindItemID filled
  // in.
  if (FUsedColumns->FindItemID(Absolute, index, item)) return static_cast<TTabrixColumn*>(item);
  return static_cast<TTabrixColumn*>(FUsedColumns->Add(Absolute, index));
}

TTabrixRow* TTabrix::GetAbsoluteRows(int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  if (FUsedRows->FindItemID(Absolute, index, item)) return static_cast<TTabrixRow*>(item);
  return static_cast<TTabrixRow*>(FUsedRows->Add(Absolute, index));
}

TTabrixColumn* TTabrix::GetCols(int Visible) {
  // Out-of-range visible indexes raise; valid ones get a column object, created on demand.
  if (Visible < 0 || Visible >= GetColCount()) RaiseIndexOutOfRange();
  return GetAbsoluteCols(ColumnAbsoluteNumber(Visible));
}

TTabrixRow* TTabrix::GetRows(int Visible) {
  if (Visible < 0 || Visible >= GetRowCount()) RaiseIndexOutOfRange();
  return GetAbsoluteRows(RowAbsoluteNumber(Visible));
}

TTabrixColumn* TTabrix::GetHiddenCols(int Index) const {
  // Index counts within the hidden list, not an absolute or visible number.
  return static_cast<TTabrixColumn*>(FUsedColumns->GetHiddenItems(Index));
}

TTabrixRow* TTabrix::GetHiddenRows(int Index) const {
  return static_cast<TTabrixRow*>(FUsedRows->GetHiddenItems(Index));
}

// ---------------------------------------------------------------- grid lines, widths and heights

int TTabrix::ColumnGridLineWidth(int Visible) const {
  // -1 stands for no column, as do columns with no stored object; both fall back to the grid's own
  // line width.
  if (Visible == -1) return GetGridLineWidth();
  TTabrixColumn* column = ReadColumn(Visible);
  return column != nullptr ? column->GetGridLineWidth() : GetGridLineWidth();
}

int TTabrix::RowGridLineWidth(int Visible) const {
  if (Visible == -1) return GetGridLineWidth();
  TTabrixRow* row = ReadRow(Visible);
  return row != nullptr ? row->GetGridLineWidth() : GetGridLineWidth();
}

TColor TTabrix::GridLineColorRight(int ACol, int ARow) const {
  // A stored column decides the colour, using its fixed-rows colour above FFixedRows; otherwise
  // cells in both scrolling parts take FGridLineColor and the rest FFixedGridLineColor.
  if (TTabrixColumn* column = ReadColumn(ACol)) {
    return ARow < FFixedRows ? column->GetFixedRowsGridLineColor() : column->GetGridLineColor();
  }
  const bool normal = ACol >= GetFixedCols() && ARow >= FFixedRows;
  return normal ? FGridLineColor : FFixedGridLineColor;
}

TColor TTabrix::GridLineColorBottom(int ACol, int ARow) const {
  if (TTabrixRow* row = ReadRow(ARow)) {
    return ACol < GetFixedCols() ? row->GetFixedColumnsGridLineColor() : row->GetGridLineColor();
  }
  const bool normal = ACol >= GetFixedCols() && ARow >= FFixedRows;
  return normal ? FGridLineColor : FFixedGridLineColor;
}

int TTabrix::GetColWidths(int Visible) const {
  if (Visible < 0 || Visible >= GetColCount()) RaiseIndexOutOfRange();
  return TCustomGrid::GetColWidths(Visible);
}

int TTabrix::GetRowHeights(int Visible) const {
  if (Visible < 0 || Visible >= GetRowCount()) RaiseIndexOutOfRange();
  return TCustomGrid::GetRowHeights(Visible);
}

void TTabrix::SetColWidths(int Visible, uint16_t Value) {
  if (Visible < 0 || Visible >= GetColCount()) RaiseIndexOutOfRange();
  int width = Value;
  // The column's limits clamp the width, and the maximum applies only when nonzero: with min 20
  // and max 100, 150 becomes 100 and 10 becomes 20.
  if (TTabrixColumn* column = ReadColumn(Visible)) {
    width = std::max<int>(width, column->GetMinWidth());
    if (column->GetMaxWidth() != 0) width = std::min<int>(width, column->GetMaxWidth());
  }
  const int old = TCustomGrid::GetColWidths(Visible);
  if (width == old) return;
  TCustomGrid::SetColWidths(Visible, width);
  // When this width brings every column to the default width, the default is set too, under a
  // silent drawing hold so no repaint is asked for.
  if (width == GetDefaultColWidth()) {
    bool allDefault = true;
    for (int c = 0; c < GetColCount() && allDefault; ++c) allDefault = TCustomGrid::GetColWidths(c) == width;
    if (allDefault) {
      const TDrawingHold noRepaint(*this, TDrawingHold::rsSilent);
      TCustomGrid::SetDefaultColWidth(width);
    }
  }
  // Fires only on a real change, with the width before and after clamping.
  ColumnWidthChanged(Visible, old, width);
}

void TTabrix::SetRowHeights(int Visible, int Value) {
  if (Visible < 0 || Visible >= GetRowCount()) RaiseIndexOutOfRange();
  // Negative heights become 0 before the row's limits apply.
  int height = std::max(0, Value);
  if (TTabrixRow* row = ReadRow(Visible)) {
    height = std::max<int>(height, row->GetMinHeight());
    if (row->GetMaxHeight() != 0) height = std::min<int>(height, row->GetMaxHeight());
  }
  const int old = TCustomGrid::GetRowHeights(Visible);
  if (height == old) return;
  TCustomGrid::SetRowHeights(Visible, height);
  if (height == GetDefaultRowHeight()) {
    bool allDefault = true;
    for (int r = 0; r < GetRowCount() && allDefault; ++r) allDefault = TCustomGrid::GetRowHeights(r) == height;
    if (allDefault) {
      // FRefittingRows reads true only while the default height is set, and is restored on leaving
      // the scope.
      const TScopedValue<bool> refitting(FRefittingRows, true);
      TCustomGrid::SetDefaultRowHeight(height);
    }
  }
  RowHeightChanged(Visible, old, height);
}

void TTabrix::SetDefaultRowHeight(uint16_t Value) {
  // While loading only the base default changes; individual heights are left as stored.
  if (IsLoading()) {
    TCustomGrid::SetDefaultRowHeight(Value);
    return;
  }
  if (Value == GetDefaultRowHeight()) return;
  // Without a per-row height array every row follows the default, so setting it is enough.
  if (!HasRowHeightArray()) {
    // Every row follows the default; setting it lays the rows out again.
    TCustomGrid::SetDefaultRowHeight(Value);
    Invalidate();
    return;
  }
  // With individual heights, rows below the new default are raised to it and taller rows are
  // lowered only when empty: default 20 with rows 15, 30 (empty), 30 (filled) gives 20, 20, 30.
  std::vector<int> heights(GetRowCount());
  for (int r = 0; r < GetRowCount(); ++r) heights[r] = TCustomGrid::GetRowHeights(r);
  FDefaultRowHeight = Value;  // stored without dropping the individual heights
  bool changed = false;
  for (int r = 0; r < GetRowCount(); ++r) {
    if (heights[r] < Value || (heights[r] > Value && RowIsEmpty(r))) {
      heights[r] = Value;
      changed = true;
    }
  }
  // Heights are written back and RowHeightsChanged fires only when at least one row changed.
  if (!changed) return;
  for (int r = 0; r < GetRowCount(); ++r) FRowHeights[r] = heights[r];
  RowHeightsChanged();
  Invalidate();
}

// ---------------------------------------------------------------- base grid counts

void TTabrix::SetBaseColCount(int Value) {
  // FSuspendTopLeftChanged reads true while the base count changes and is restored on leaving the
  // scope.
  const TScopedValue<bool> suspended(FSuspendTopLeftChanged, true);
  TCustomGrid::SetColCount(Value);
}

void TTabrix::SetBaseRowCount(int Value) {
  const TScopedValue<bool> suspended(FSuspendTopLeftChanged, true);
  TCustomGrid::SetRowCount(Value);
}

void TTabrix::SetBaseFixedCols(int Value) { SetBaseFixed(true, Value); }

void TTabrix::SetBaseFixedRows(int Value) { SetBaseFixed(false, Value); }

void TTabrix::SetBaseFixed(bool Columns, int Value) {
  // Current cell and anchor are saved and put back, so a change of the fixed count leaves them
  // where they were.
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  const int oldFixed = Columns ? TCustomGrid::GetFixedCols() : TCustomGrid::GetFixedRows();
  const int oldTopLeft = Columns ? FTopLeft.X : FTopLeft.Y;
  if (Columns) {
    TCustomGrid::SetFixedCols(Value);
  } else {
    TCustomGrid::SetFixedRows(Value);
  }
  FCurrent = current;
  FAnchor = anchor;
  // A view that started at the first scrollable column (row) keeps starting there.
  if (oldTopLeft == oldFixed || oldTopLeft < Value) (Columns ? FTopLeft.X : FTopLeft.Y) = Value;
}

void TTabrix::SetColCount(int Value) {
  // Outside loading, 0 or less becomes 1 and too large becomes kMaxCount.
  if (!IsLoading()) Value = std::clamp(Value, 1, kMaxCount);
  if (Value == GetColCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  const int oldCount = GetColCount();
  // The absolute number of the first column past the new count is taken before the count changes,
  // while the mapping still covers it; that column and every one after it is deleted from the
  // stores.
  const int firstGone = ColumnAbsoluteNumber(Value);
  // At least one column must stay scrollable: with 3 fixed and Value 2, FAbsoluteFixedCols drops
  // by 2 and the base keeps 1 fixed column.
  if (Value <= GetFixedCols()) {
    // The fixed columns that go away are no longer counted among the fixed ones.
    FAbsoluteFixedCols -= GetFixedCols() - (Value - 1);
    SetBaseFixedCols(Value - 1);
  }
  SetBaseColCount(Value);
  // The stores are trimmed only outside loading.
  if (Value < oldCount && !IsLoading()) {
    FUsedColumns->DeleteIDUp(firstGone);
    FUsedCells->DeleteID1Up(firstGone);
  }
  // Loading lays the grid out again; otherwise only the selection is brought back into range.
  if (IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SetRowCount(int Value) {
  if (!IsLoading()) Value = std::clamp(Value, 1, kMaxCount);
  if (Value == GetRowCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  // Fixed-row values are saved so they can be restored if the base grid ends up keeping its old
  // count.
  const int oldFixedRows = FFixedRows;
  const int oldAbsoluteFixedRows = FAbsoluteFixedRows;
  const int oldCount = GetRowCount();
  const int firstGone = RowAbsoluteNumber(Value);
  // Example: 5 fixed rows and Value 3 give FFixedRows 3 and FAbsoluteFixedRows 2 lower.
  if (FFixedRows > Value) {
    FAbsoluteFixedRows -= FFixedRows - Value;
    FFixedRows = Value;
  }
  SetBaseRowCount(Value);
  if (GetRowCount() != oldCount) {
    if (Value < oldCount && !IsLoading()) {
      FUsedRows->DeleteIDUp(firstGone);
      FUsedCells->DeleteID2Up(firstGone);
    }
    // FFixedRows may equal the row count, but the base grid is kept one below it, so at least one
    // row scrolls there.
    SetBaseFixedRows(FFixedRows == GetRowCount() ? GetRowCount() - 1 : FFixedRows);
    // The top row is kept outside the base grid's fixed part.
    if (FTopLeft.Y < TCustomGrid::GetFixedRows()) FTopLeft.Y = TCustomGrid::GetFixedRows();
    if (IsLoading()) {
      Initialize();
    } else {
      CheckSelection();
    }
  } else {
    FFixedRows = oldFixedRows;
    FAbsoluteFixedRows = oldAbsoluteFixedRows;
  }
  hold.Finish();
}

void TTabrix::CutSpansAtFixedColumn(int Count) {
  // Walks a copy of the span list; each span that starts left of Count is shortened one step at a
  // time until it ends before Count or its span reaches 0.
  for (TTabrixDualCollectionItem* item : std::vector(FUsedCells->GetSpanList())) {
    auto* cell = static_cast<TTabrixCell*>(item);
    const int start = cell->GetStartCol();
    if (start < 0 || start >= Count) continue;
    while (cell->GetSpan1() > 0 && cell->GetEndCol() >= Count)
      cell->SetSpanID1(static_cast<uint16_t>(cell->GetSpan1() - 1));
  }
}

void TTabrix::CutSpansAtFixedRow(int Count) {
  for (TTabrixDualCollectionItem* item : std::vector(FUsedCells->GetSpanList())) {
    auto* cell = static_cast<TTabrixCell*>(item);
    const int start = cell->GetStartRow();
    if (start < 0 || start >= Count) continue;
    while (cell->GetSpan2() > 0 && cell->GetEndRow() >= Count)
      cell->SetSpanID2(static_cast<uint16_t>(cell->GetSpan2() - 1));
  }
}

void TTabrix::SetFixedCols(int Value) {
  // Columns clamp to ColCount-1 so one always scrolls, while rows may all be fixed.
  if (!IsLoading()) Value = std::clamp(Value, 0, GetColCount() - 1);
  if (Value == GetFixedCols() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  CutSpansAtFixedColumn(Value);
  // Turning off all fixed columns turns spreadsheet headers off as well.
  if (Value == 0) SwitchSpreadsheetHeadersOff();
  // FAbsoluteFixedCols, which also counts hidden fixed columns, moves by the same amount as the
  // visible fixed count.
  FAbsoluteFixedCols += Value - GetFixedCols();
  SetBaseFixedCols(Value);
  if (IsDesigning() || IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SetFixedRows(int Value) {
  if (!IsLoading()) Value = std::clamp(Value, 0, GetRowCount());
  if (Value == FFixedRows || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  CutSpansAtFixedRow(Value);
  if (Value == 0) SwitchSpreadsheetHeadersOff();
  FAbsoluteFixedRows += Value - FFixedRows;
  FFixedRows = Value;
  // Example: 5 rows with Value 5 give FFixedRows 5 but base fixed rows 4.
  SetBaseFixedRows(Value == GetRowCount() ? Value - 1 : Value);
  if (IsDesigning() || IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SwitchSpreadsheetHeadersOff() { SetSpreadsheetHeaders(false); }

// ---------------------------------------------------------------- hiding, showing, deleting

void TTabrix::MoveSortColumnOff(int Visible) {
  // first is the first column a sort may use, lowered from the spreadsheet headers setting.
  const int last = GetColCount() - 1;
  const int first = GetSpreadsheetHeaders();
  // SetSortColumn may refuse a column; success is judged by FSortColumn afterwards.
  auto tryColumn = [this](int c) {
    SetSortColumn(c);
    return FSortColumn == c;
  };
  // A sort on the last column is moved leftwards whatever Visible is; a sort on Visible tries the
  // columns to its right first, then those to its left.
  if (FSortColumn == last) {
    for (int c = last - 1; c >= first; --c) {
      if (tryColumn(c)) return;
    }
  } else if (FSortColumn == Visible) {
    for (int c = Visible + 1; c <= last; ++c) {
      if (tryColumn(c)) return;
    }
    for (int c = Visible - 1; c >= first; --c) {
      if (tryColumn(c)) return;
    }
  }
}

void TTabrix::DropBaseColumn(int Visible) {
  const bool wasCurrent = FCurrent.X == Visible;
  const bool wasAnchor = FAnchor.X == Visible;
  // The column is shifted to the end before the count drops, so the cut removes it; a current cell
  // or anchor on it keeps its index, which now holds the next column.
  ShiftColumn(Visible, GetColCount() - 1);
  if (wasCurrent) FCurrent.X = Visible;
  if (wasAnchor) FAnchor.X = Visible;
  SetBaseColCount(GetColCount() - 1);
}

void TTabrix::DropBaseRow(int Visible) {
  const bool wasCurrent = FCurrent.Y == Visible;
  const bool wasAnchor = FAnchor.Y == Visible;
  ShiftRow(Visible, GetRowCount() - 1);
  if (wasCurrent) FCurrent.Y = Visible;
  if (wasAnchor) FAnchor.Y = Visible;
  SetBaseRowCount(GetRowCount() - 1);
}

void TTabrix::DropBaseFixedColumn() {
  const int fixed = GetFixedCols() - 1;
  SetBaseFixedCols(fixed);
  // With no fixed columns left the view starts at column 0.
  if (fixed == 0) FTopLeft.X = 0;
}

bool TTabrix::HideColumn(int Visible) {
  if (Visible < 0 || Visible >= GetColCount()) return false;
  // The last column is not hidden when it is the only scrollable one.
  if (Visible == GetColCount() - 1 && GetColCount() == GetFixedCols() + 1) return false;
  if (CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  MoveSortColumnOff(Visible);
  TTabrixColumn* column = GetCols(Visible);
  // The width is kept, cut to 16 bits, for ShowHiddenColumn to restore.
  column->SetKeptWidth(static_cast<uint16_t>(TCustomGrid::GetColWidths(Visible)));
  column->Hide();
  if (Visible < GetFixedCols()) {
    DropBaseFixedColumn();
    if (GetFixedCols() == 0) ClearSpreadsheetHeadersFlag();
  }
  DropBaseColumn(Visible);
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->DeleteColumn(Visible);
  CheckSelection();
  // Drawing resumes before ColumnHidden fires, so handlers see the grid after the change.
  hold.Resume();
  ColumnHidden(column);
  CheckAlwaysShowEditor();
  return true;
}

bool TTabrix::HideRow(int Visible) {
  // The only remaining row is never hidden.
  if (Visible < 0 || Visible >= GetRowCount() || GetRowCount() == 1) return false;
  if (CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  TTabrixRow* row = GetRows(Visible);
  row->SetKeptHeight(TCustomGrid::GetRowHeights(Visible));
  row->Hide();
  if (Visible < FFixedRows) {
    --FFixedRows;
    // The base fixed count is lowered only when above zero, since it sits one below FFixedRows
    // when all rows are fixed.
    if (TCustomGrid::GetFixedRows() > 0) SetBaseFixedRows(TCustomGrid::GetFixedRows() - 1);
    if (FFixedRows == 0) ClearSpreadsheetHeadersFlag();
  }
  DropBaseRow(Visible);
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->DeleteRow(Visible);
  CheckSelection();
  hold.Resume();
  RowHidden(row);
  CheckAlwaysShowEditor();
  return true;
}

int TTabrix::ShowHiddenColumn(int Index) {
  if (Index < 0 || Index >= GetHiddenColCount() || CheckEditorMode()) return -1;
  // The base count grows first, then the shown column's kept width is put on the new last column
  // and shifted to its visible position.
  SetBaseColCount(GetColCount() + 1);
  TTabrixColumn* column = GetHiddenCols(Index);
  column->Unhide();
  const int visible = column->GetVisibleNumber();
  const int last = GetColCount() - 1;
  TCustomGrid::SetColWidths(last, column->GetKeptWidth());
  ShiftColumn(last, visible);
  // FAbsoluteFixedCols also counts hidden fixed columns, so a column whose ID lies below it comes
  // back as a fixed column.
  if (column->GetID() < FAbsoluteFixedCols) {
    SetBaseFixedCols(GetFixedCols() + 1);
    FTopLeft.X = std::max(FTopLeft.X, GetFixedCols());
  }
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->InsertColumn(visible);
  CheckSelection();
  Invalidate();
  // Returns the visible index of the shown column, or -1 on a bad index or when the editor blocks
  // it.
  return visible;
}

int TTabrix::ShowHiddenRow(int Index) {
  if (Index < 0 || Index >= GetHiddenRowCount() || CheckEditorMode()) return -1;
  // Taken before the count grows: were all rows fixed before this one came back.
  const bool allFixed = FFixedRows == GetRowCount();
  SetBaseRowCount(GetRowCount() + 1);
  TTabrixRow* row = GetHiddenRows(Index);
  row->Unhide();
  const int visible = row->GetVisibleNumber();
  const int last = GetRowCount() - 1;
  TCustomGrid::SetRowHeights(last, row->GetKeptHeight());
  ShiftRow(last, visible);
  if (row->GetID() < FAbsoluteFixedRows) {
    ++FFixedRows;
    SetBaseFixedRows(FFixedRows == GetRowCount() ? GetRowCount() - 1 : FFixedRows);
  } else if (allFixed) {
    SetBaseFixedRows(TCustomGrid::GetFixedRows() + 1);
    FTopLeft.Y = TCustomGrid::GetFixedRows();
  }
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->InsertRow(visible);
  CheckSelection();
  Invalidate();
  return visible;
}

bool TTabrix::DeleteColumn(int Visible) {
  // At least one column always remains.
  if (Visible < 0 || Visible >= GetColCount() || GetColCount() == 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  MoveSortColumnOff(Visible);
  // The absolute number is taken before the stores and the base grid change.
  const int absolute = ColumnAbsoluteNumber(Visible);
  if (Visible >= GetFixedCols()) {
    // Deleting the only scrollable column first lowers the fixed count so another column can
    // scroll.
    if (GetFixedCols() == GetColCount() - 1 && Visible == GetFixedCols()) SetFixedCols(GetFixedCols() - 1);
  } else {
    DropBaseFixedColumn();
    if (GetFixedCols() == 0) SwitchSpreadsheetHeadersOff();
    --FAbsoluteFixedCols;
  }
  FUsedColumns->DeleteID(absolute);
  FUsedCells->DeleteID1(absolute);
  DropBaseColumn(Visible);
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->DeleteColumn(Visible);
  CheckSelection();
  // References to the columns on the right follow them one column to the left.
  ShiftFormulas(-1, 0, 1, absolute + 1 - GetSpreadsheetHeaders(), true);
  Recalculate(nullptr);
  hold.Finish();
  return true;
}

// ---------------------------------------------------------------- cells

TTabrixCell* TTabrix::ReadAbsoluteCell(int ACol, int ARow, int& Index) const {
  TTabrixDualCollectionItem* item = nullptr;
  // An exact hit comes first; otherwise the span list is scanned, with inclusive bounds: a cell at
  // column 2, row 3 with Span1 1 and Span2 2 covers columns 2–3 and rows 3–5.
  if (FUsedCells->FindItemID(ACol, ARow, item, Index)) return static_cast<TTabrixCell*>(item);
  for (TTabrixDualCollectionItem* spanning : FUsedCells->GetSpanList()) {
    // long long keeps the sums with the spans from overflowing int.
    const long long col = spanning->GetID();
    const long long row = spanning->GetID2();
    if (ACol >= col && ACol <= col + spanning->GetSpan1() && ARow >= row && ARow <= row + spanning->GetSpan2()) {
      return static_cast<TTabrixCell*>(spanning);
    }
  }
  return nullptr;
}

TTabrixCell* TTabrix::ReadAbsoluteCell(int ACol, int ARow) const {
  int index;
  return ReadAbsoluteCell(ACol, ARow, index);
}

TTabrixCell* TTabrix::ReadCell(int ACol, int ARow) const {
  return ReadAbsoluteCell(ColumnAbsoluteNumber(ACol), RowAbsoluteNumber(ARow));
}

TTabrixCell* TTabrix::GetCells(int ACol, int ARow) {
  if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount()) RaiseIndexOutOfRange();
  const int col = ColumnAbsoluteNumber(ACol);
  const int row = RowAbsoluteNumber(ARow);
  int index;
  // A position inside a span returns the spanning cell; otherwise a cell is added at the index the
  // lookup filled in.
  if (TTabrixCell* cell = ReadAbsoluteCell(col, row, index)) return cell;
  return static_cast<TTabrixCell*>(FUsedCells->Add(col, row, index));
}

TTabrixCell* TTabrix::GetAbsoluteCells(int ACol, int ARow) {
  // Bounds use absolute counts, so hidden cells can be reached too.
  if (ACol < 0 || ACol >= GetAbsoluteColCount() || ARow < 0 || ARow >= GetAbsoluteRowCount()) RaiseIndexOutOfRange();
  int index;
  if (TTabrixCell* cell = ReadAbsoluteCell(ACol, ARow, index)) return cell;
  return static_cast<TTabrixCell*>(FUsedCells->Add(ACol, ARow, index));
}

TObject* TTabrix::GetObjects(int ACol, int ARow) const {
  if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount()) RaiseIndexOutOfRange();
  TTabrixCell* cell = ReadCell(ACol, ARow);
  return cell != nullptr ? cell->GetObject() : nullptr;
}

void TTabrix::SetObjects(int ACol, int ARow, TObject* Value) {
  if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount()) RaiseIndexOutOfRange();
  // Clearing an object never creates a cell; setting one creates it if needed.
  if (Value != nullptr) {
    GetCells(ACol, ARow)->SetObject(Value);
  } else if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    cell->SetObject(nullptr);
  }
}

TRect TTabrix::CellRect(int ACol, int ARow) const {
  // Merged cells are measured over their whole range.
  TGridRect range{ACol, ARow, ACol, ARow};
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    range = TGridRect{cell->GetStartCol(), cell->GetStartRow(), cell->GetEndCol(), cell->GetEndRow()};
  }
  TRect box = BoxRect(range.Left, range.Top, range.Right, range.Bottom);
  if (IsRectEmpty(box)) return box;
  // A range that starts in the scrolling part never shows under the fixed part.
  if ((box.Top == 0 && FFixedRows >= 1 && range.Top >= FFixedRows) ||
      (box.Left == 0 && GetFixedCols() > 0 && range.Left >= GetFixedCols())) {
    // Returns an empty rect when a range that starts in the scrolling part would show at the fixed
    // edge.
    return TRect{};
  }
  const bool fixedCell = ACol < GetFixedCols() || ARow < FFixedRows;
  const bool horzLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedHorzLine) : FTabrixOptions.Contains(tbxoHorzLine);
  const bool vertLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedVertLine) : FTabrixOptions.Contains(tbxoVertLine);
  // The last row (column) is measured across the whole range: its first cell may be scrolled away.
  const TRect lastRow = BoxRect(range.Left, range.Bottom, range.Right, range.Bottom);
  // A grid line is cut off only when the last row is fully shown across the range.
  if (horzLine && lastRow.Height() == TCustomGrid::GetRowHeights(range.Bottom)) {
    box.Bottom -= RowGridLineWidth(range.Bottom);
  }
  const TRect lastCol = BoxRect(range.Right, range.Top, range.Right, range.Bottom);
  if (vertLine && lastCol.Width() == TCustomGrid::GetColWidths(range.Right)) {
    box.Right -= ColumnGridLineWidth(range.Right);
  }
  return box;
}
