// Counts, fixed counts, widths and heights, visible versus absolute numbering, hiding and
// showing columns and rows, and cell access.
#include <algorithm>
#include <utility>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/ScopeGuards.h"

namespace {

// Cells made in the store's order, as a file loads, lie past its last cell: such a cell is not
// there yet and belongs at the end, known without a bisection through the whole store.
bool PastLastCell(const TTabrixDualCollection& Cells, int ACol, int ARow) {
  // An empty store puts every cell at its end.
  const TTabrixDualCollectionItem* last = Cells.LastItem();
  if (last == nullptr) return true;
  // Compares in the store's order: row first when sorted by ID2, else column first. Sorted by
  // column with the last cell at (3, 7), cells (3, 8) and (4, 0) lie past it and (3, 6) does not.
  if (Cells.GetSortByID2()) return std::pair(ARow, ACol) > std::pair(last->GetID2(), last->GetID());
  return std::pair(ACol, ARow) > std::pair(last->GetID(), last->GetID2());
}

}  // namespace

// ---------------------------------------------------------------- numbering

// The counts are read from the base grid directly: cell access asks for them on every cell.
int TTabrix::GetAbsoluteColCount() const { return GetColCount() + GetHiddenColCount(); }
int TTabrix::GetAbsoluteRowCount() const { return GetRowCount() + GetHiddenRowCount(); }
int TTabrix::GetHiddenColCount() const { return ColumnLines().GetHiddenCount(); }
int TTabrix::GetHiddenRowCount() const { return RowLines().GetHiddenCount(); }
int TTabrix::ColumnAbsoluteNumber(int Visible) const { return ColumnLines().AbsoluteNumber(Visible); }
int TTabrix::RowAbsoluteNumber(int Visible) const { return RowLines().AbsoluteNumber(Visible); }
int TTabrix::ColumnVisibleNumber(int Absolute) const { return ColumnLines().VisibleNumber(Absolute); }
int TTabrix::RowVisibleNumber(int Absolute) const { return RowLines().VisibleNumber(Absolute); }

// With every row fixed no scrolling row exists, so there is no top row (-1) and no visible
// scrolling rows.
int TTabrix::GetTopRow() const { return GetFixedRows() >= GetRowCount() ? -1 : TCustomGrid::GetTopRow(); }

int TTabrix::GetVisibleRowCount() const {
  return GetFixedRows() >= GetRowCount() ? 0 : TCustomGrid::GetVisibleRowCount();
}

// ---------------------------------------------------------------- column and row objects

TTabrixColumn* TTabrix::ReadAbsoluteColumn(int Absolute) const {
  return static_cast<TTabrixColumn*>(ColumnLines().ReadAbsoluteLine(Absolute));
}

TTabrixRow* TTabrix::ReadAbsoluteRow(int Absolute) const {
  return static_cast<TTabrixRow*>(RowLines().ReadAbsoluteLine(Absolute));
}

TTabrixColumn* TTabrix::ReadColumn(int Visible) const {
  return static_cast<TTabrixColumn*>(ColumnLines().ReadLine(Visible));
}

TTabrixRow* TTabrix::ReadRow(int Visible) const { return static_cast<TTabrixRow*>(RowLines().ReadLine(Visible)); }

// The Read functions return null for a line without settings; the Get functions add the item when
// it is missing.
TTabrixColumn* TTabrix::GetAbsoluteCols(int Absolute) {
  return static_cast<TTabrixColumn*>(ColumnLines().GetAbsoluteLine(Absolute));
}

TTabrixRow* TTabrix::GetAbsoluteRows(int Absolute) {
  return static_cast<TTabrixRow*>(RowLines().GetAbsoluteLine(Absolute));
}

TTabrixColumn* TTabrix::GetCols(int Visible) { return static_cast<TTabrixColumn*>(ColumnLines().GetLine(Visible)); }

TTabrixRow* TTabrix::GetRows(int Visible) { return static_cast<TTabrixRow*>(RowLines().GetLine(Visible)); }

TTabrixColumn* TTabrix::GetHiddenCols(int Index) const {
  return static_cast<TTabrixColumn*>(ColumnLines().GetHiddenLine(Index));
}

TTabrixRow* TTabrix::GetHiddenRows(int Index) const {
  return static_cast<TTabrixRow*>(RowLines().GetHiddenLine(Index));
}

// ---------------------------------------------------------------- grid lines, widths and heights

int TTabrix::ColumnGridLineWidth(int Visible) const { return ColumnLines().GridLineWidthAt(Visible); }

int TTabrix::RowGridLineWidth(int Visible) const { return RowLines().GridLineWidthAt(Visible); }

TColor TTabrix::GridLineColorRight(int ACol, int ARow) const {
  return ColumnLines().GridLineColorAt(TGridCoord{ACol, ARow});
}

TColor TTabrix::GridLineColorBottom(int ACol, int ARow) const {
  return RowLines().GridLineColorAt(TGridCoord{ACol, ARow});
}

int TTabrix::GetColWidths(int Visible) const { return ColumnLines().GetSize(Visible); }

int TTabrix::GetRowHeights(int Visible) const { return RowLines().GetSize(Visible); }

void TTabrix::SetColWidths(int Visible, uint16_t Value) { SetLineSize(TGridAxis::Col, Visible, Value); }

void TTabrix::SetRowHeights(int Visible, int Value) { SetLineSize(TGridAxis::Row, Visible, Value); }

namespace {

// Whether every line has Size, line From having it. The search runs outward from From and stops at
// the nearest line of another size: as lines come back to the default one by one, in any order, each
// search costs at most the shorter of the two runs of default lines it joins, and all of them
// together time that grows as n log n.
bool AllLinesAtSize(const TTabrixLines& Lines, int From, int Size) {
  const int count = Lines.GetCount();
  // Steps run until both sides are used up, checking the left side before the right at each
  // distance.
  for (int step = 1; From - step >= 0 || From + step < count; ++step) {
    if (From - step >= 0 && Lines.BaseSize(From - step) != Size) return false;
    if (From + step < count && Lines.BaseSize(From + step) != Size) return false;
  }
  return true;
}

}  // namespace

void TTabrix::SetLineSize(TGridAxis Axis, int Visible, int Value) {
  TTabrixLines& lines = Lines(Axis);
  lines.CheckIndex(Visible);
  // Negative sizes become 0. Then the line's minimum applies and, when set, its maximum, which
  // wins if the two cross: Value 10 with minimum 20 gives 20, and minimum 50 with maximum 30 gives
  // 30.
  int size = std::max(0, Value);
  if (const TTabrixLine* line = lines.ReadLine(Visible)) {
    size = std::max(size, static_cast<int>(line->GetMinSize()));
    if (line->GetMaxSize() != 0) size = std::min(size, static_cast<int>(line->GetMaxSize()));
  }
  const int old = lines.BaseSize(Visible);
  // An unchanged size reports nothing.
  if (size == old) return;
  lines.SetBaseSize(Visible, size);
  // Only a change to the default size can leave every line at it; the search then starts from this
  // line, which already has that size.
  if (size == lines.GetDefaultSize()) {
    const bool allDefault = AllLinesAtSize(lines, Visible, size);
    // Every line at the new size: it becomes the default, without repainting (refitting) on the way.
    if (allDefault && Axis == TGridAxis::Col) {
      // Columns hold drawing silently; rows set FRefittingRows for the call, and TScopedValue puts
      // it back.
      const TDrawingHold noRepaint(*this, TDrawingHold::rsSilent);
      TCustomGrid::SetDefaultColWidth(size);
    } else if (allDefault) {
      const TScopedValue<bool> refitting(FRefittingRows, true);
      TCustomGrid::SetDefaultRowHeight(size);
    }
  }
  // Reported for every real change, after the default is settled.
  lines.ReportSizeChanged(Visible, old, size);
}

void TTabrix::SetDefaultRowHeight(uint16_t Value) {
  // While loading, the value is taken as it comes and no row is adjusted.
  if (IsLoading()) {
    TCustomGrid::SetDefaultRowHeight(Value);
    return;
  }
  if (Value == GetDefaultRowHeight()) return;
  if (!HasRowHeightArray()) {
    // Every row follows the default; setting it lays the rows out again.
    TCustomGrid::SetDefaultRowHeight(Value);
    Invalidate();
    return;
  }
  std::vector<int> heights(GetRowCount());
  // Heights are read from the base grid before the default changes, so each row's current height
  // is kept for the comparison.
  for (int r = 0; r < GetRowCount(); ++r) heights[r] = TCustomGrid::GetRowHeights(r);
  TGridLines& rows = MutableGridLines(TGridAxis::Row);
  rows.SetDefaultSizeKeepingSizes(Value);
  bool changed = false;
  for (int r = 0; r < GetRowCount(); ++r) {
    // Shorter rows grow to the new default; taller rows shrink to it only when empty. With a
    // default of 20, a row of 15 becomes 20, an empty row of 30 becomes 20, and a row of 30
    // holding text keeps 30.
    if (heights[r] < Value || (heights[r] > Value && RowIsEmpty(r))) {
      heights[r] = Value;
      changed = true;
    }
  }
  // If no row changed, there is no notification and no repaint.
  if (!changed) return;
  // Sizes go straight to the base grid's lines, so no per-row size event fires; a single
  // RowHeightsChanged follows.
  for (int r = 0; r < GetRowCount(); ++r) rows.SetSize(r, heights[r]);
  RowHeightsChanged();
  Invalidate();
}

// ---------------------------------------------------------------- base grid counts

void TTabrix::SetBaseCount(TGridAxis Axis, int Value) {
  // FSuspendTopLeftChanged is set only for the base grid's count change and is restored on return.
  const TScopedValue<bool> suspended(FSuspendTopLeftChanged, true);
  Lines(Axis).SetBaseCount(Value);
}

void TTabrix::SetBaseFixed(TGridAxis Axis, int Value) {
  TTabrixLines& lines = Lines(Axis);
  // The current cell and the anchor are saved and put back around the base grid's change.
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  const int oldFixed = lines.GetBaseFixedCount();
  // For the top-left rule below: old fixed 1 and top-left 1 with new fixed 3 give top-left 3,
  // while top-left 5 with new fixed 2 stays 5.
  const int oldTopLeft = lines.Along(FTopLeft);
  lines.SetBaseFixedCount(Value);
  FCurrent = current;
  FAnchor = anchor;
  // A view that started at the first scrollable column (row) keeps starting there.
  if (oldTopLeft == oldFixed || oldTopLeft < Value) lines.Along(FTopLeft) = Value;
}

void TTabrix::SetColCount(int Value) {
  // Outside loading, the count stays between 1 and MaxLineCount.
  if (!IsLoading()) Value = std::clamp(Value, 1, MaxLineCount);
  if (Value == GetColCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  const int oldCount = GetColCount();
  // Taken before the count shrinks, while the numbering still holds: the absolute number of the
  // first column that goes.
  const int firstGone = ColumnAbsoluteNumber(Value);
  // Fixed columns fall to one below the new count, since a column must stay to scroll: 3 fixed
  // with Value 2 leaves 1.
  if (Value <= GetFixedCols()) {
    ColumnLines().FixFirstLines(Value - 1);
    SetBaseFixed(TGridAxis::Col, Value - 1);
  }
  SetBaseCount(TGridAxis::Col, Value);
  // Settings and cells of every column from the first one gone onward are dropped, including
  // hidden ones past it.
  if (Value < oldCount && !IsLoading()) ColumnLines().DeleteStoredFrom(firstGone);
  if (IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SetRowCount(int Value) {
  if (!IsLoading()) Value = std::clamp(Value, 1, MaxLineCount);
  if (Value == GetRowCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  const int oldFixedRows = GetFixedRows();
  const int oldAbsoluteFixedRows = GetAbsoluteFixedRows();
  const int oldCount = GetRowCount();
  const int firstGone = RowAbsoluteNumber(Value);
  // Rows may all be fixed, so the fixed count falls to Value itself.
  if (GetFixedRows() > Value) {
    RowLines().FixFirstLines(Value);
    RowLines().SetFixedRowCount(Value);
  }
  SetBaseCount(TGridAxis::Row, Value);
  // If the base grid's count did not change, the fixed counts lowered above are put back.
  if (GetRowCount() != oldCount) {
    if (Value < oldCount && !IsLoading()) RowLines().DeleteStoredFrom(firstGone);
    // Brings the base grid's fixed count in step with the rows'.
    SetFixedBand(TGridAxis::Row, GetFixedRows());
    // The top-left row may not lie inside the base grid's fixed rows.
    if (FTopLeft.Y < TCustomGrid::GetFixedRows()) FTopLeft.Y = TCustomGrid::GetFixedRows();
    if (IsLoading()) {
      Initialize();
    } else {
      CheckSelection();
    }
  } else {
    RowLines().SetFixedRowCount(oldFixedRows);
    RowLines().SetAbsoluteFixedCount(oldAbsoluteFixedRows);
  }
  hold.Finish();
}

void TTabrix::SetFixedCols(int Value) { SetFixedLineCount(TGridAxis::Col, Value); }

void TTabrix::SetFixedRows(int Value) { SetFixedLineCount(TGridAxis::Row, Value); }

void TTabrix::SetFixedLineCount(TGridAxis Axis, int Value) {
  TTabrixLines& lines = Lines(Axis);
  // Clamped to the most lines that may be fixed, unless loading.
  if (!IsLoading()) Value = std::clamp(Value, 0, lines.GetMostFixedCount());
  if (Value == lines.GetFixedCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  // Merges are cut first so that none crosses the new fixed boundary.
  lines.CutMergesAt(Value);
  // With no fixed lines, the spreadsheet headers are turned off.
  if (Value == 0) SetSpreadsheetHeaders(false);
  lines.FixFirstLines(Value);
  SetFixedBand(Axis, Value);
  if (IsDesigning() || IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SetFixedBand(TGridAxis Axis, int Fixed) {
  if (Axis == TGridAxis::Col) {
    SetBaseFixed(Axis, Fixed);
    return;
  }
  RowLines().SetFixedRowCount(Fixed);
  // When every row is fixed the base grid gets one fewer, keeping a row to scroll: 4 rows all
  // fixed store 4 in the rows and 3 in the base grid.
  SetBaseFixed(Axis, Fixed == GetRowCount() ? Fixed - 1 : Fixed);
}

// ---------------------------------------------------------------- hiding, showing, deleting

void TTabrix::MoveSortColumnOff(int Visible) {
  // A column counts as taken when SetSortColumn left FSortColumn on it.
  auto tryColumn = [this](int c) {
    SetSortColumn(c);
    return FSortColumn == c;
  };
  // Only when the sort column is the one hidden: the columns to the right are tried first, then
  // those to the left down to the header columns.
  if (FSortColumn == Visible) {
    bool moved = false;
    for (int c = Visible + 1; c < GetColCount() && !moved; ++c) moved = tryColumn(c);
    for (int c = Visible - 1; c >= GetSpreadsheetHeaders() && !moved; --c) moved = tryColumn(c);
  }
}

void TTabrix::DropBaseLine(TGridAxis Axis, int Visible) {
  TTabrixLines& lines = Lines(Axis);
  const bool wasCurrent = lines.Along(FCurrent) == Visible;
  const bool wasAnchor = lines.Along(FAnchor) == Visible;
  // The line is moved to the end and the count is cut by one, so the line that goes is the last. A
  // current cell or anchor that sat on it stays at the same visible number.
  lines.ShiftBaseLine(Visible, lines.GetCount() - 1);
  if (wasCurrent) lines.Along(FCurrent) = Visible;
  if (wasAnchor) lines.Along(FAnchor) = Visible;
  SetBaseCount(Axis, lines.GetCount() - 1);
  // The columns after it move one place on; the sort keeps its column.
  if (Axis == TGridAxis::Col && FSortColumn > Visible) --FSortColumn;
}

void TTabrix::DropBaseFixedColumn() {
  const int fixed = GetFixedCols() - 1;
  SetBaseFixed(TGridAxis::Col, fixed);
  // With no fixed column left, the view starts at column 0.
  if (fixed == 0) FTopLeft.X = 0;
}

bool TTabrix::HideColumn(int Visible) { return HideLine(TGridAxis::Col, Visible); }

bool TTabrix::HideRow(int Visible) { return HideLine(TGridAxis::Row, Visible); }

bool TTabrix::HideLine(TGridAxis Axis, int Visible) {
  TTabrixLines& lines = Lines(Axis);
  const bool column = Axis == TGridAxis::Col;
  if (Visible < 0 || Visible >= lines.GetCount()) return false;
  // A grid keeps one row, and a column to scroll.
  const bool lastLeft =
      column ? Visible == GetColCount() - 1 && GetColCount() == GetFixedCols() + 1 : GetRowCount() == 1;
  if (lastLeft || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  if (column) MoveSortColumnOff(Visible);
  TTabrixLine* line = lines.GetLine(Visible);
  // The size is kept before hiding, for ShowHiddenLine to put back.
  line->SetKeptSize(lines.BaseSize(Visible));
  line->Hide();
  // Hiding a fixed line lowers the fixed count by one; for rows, the base grid's count is lowered
  // only while it is above 0.
  if (Visible < lines.GetFixedCount()) {
    if (column) {
      DropBaseFixedColumn();
    } else {
      RowLines().SetFixedRowCount(GetFixedRows() - 1);
      if (TCustomGrid::GetFixedRows() > 0) SetBaseFixed(Axis, TCustomGrid::GetFixedRows() - 1);
    }
    if (lines.GetFixedCount() == 0) ClearSpreadsheetHeadersFlag();
  }
  DropBaseLine(Axis, Visible);
  lines.DeleteInSelection(Visible);
  CheckSelection();
  hold.Resume();
  lines.ReportHidden(line);
  CheckAlwaysShowEditor();
  return true;
}

int TTabrix::ShowHiddenColumn(int Index) { return ShowHiddenLine(TGridAxis::Col, Index); }

int TTabrix::ShowHiddenRow(int Index) { return ShowHiddenLine(TGridAxis::Row, Index); }

int TTabrix::ShowHiddenLine(TGridAxis Axis, int Index) {
  TTabrixLines& lines = Lines(Axis);
  // A bad index or an active editor gives -1.
  if (Index < 0 || Index >= lines.GetHiddenCount() || CheckEditorMode()) return -1;
  // Only rows can all be fixed.
  const bool allFixed = lines.GetFixedCount() == lines.GetCount();
  // The base grid gets a new last line, which receives the kept size and is then moved to the
  // line's visible place.
  SetBaseCount(Axis, lines.GetCount() + 1);
  TTabrixLine* line = lines.GetHiddenLine(Index);
  line->Unhide();
  const int visible = line->GetVisibleIndex();
  const int last = lines.GetCount() - 1;
  lines.SetBaseSize(last, line->GetKeptSize());
  lines.ShiftBaseLine(last, visible);
  // A line whose absolute number lies inside the absolute fixed band comes back fixed. Otherwise,
  // when every row was fixed, the base grid's fixed count grows by one and the view starts after
  // it.
  if (line->GetID() < lines.GetAbsoluteFixedCount()) {
    SetFixedBand(Axis, lines.GetFixedCount() + 1);
  } else if (allFixed) {
    SetBaseFixed(Axis, lines.GetBaseFixedCount() + 1);
    lines.Along(FTopLeft) = lines.GetBaseFixedCount();
  }
  lines.InsertInSelection(visible);
  CheckSelection();
  Invalidate();
  return visible;
}

// ---------------------------------------------------------------- cells

TTabrixCell* TTabrix::ReadAbsoluteCell(int ACol, int ARow, int& Index) const {
  TTabrixDualCollectionItem* item = nullptr;
  // A cell past the last one gets Index at the end without a search. Either way, a merged cell
  // covering the position may still answer.
  if (PastLastCell(*FUsedCells, ACol, ARow)) {
    Index = FUsedCells->GetCount();
  } else if (FUsedCells->FindItemID(ACol, ARow, item, Index)) {
    return static_cast<TTabrixCell*>(item);
  }
  // Index keeps the position where Add would put the cell.
  return static_cast<TTabrixCell*>(FUsedCells->SpanningItemAt(ACol, ARow));
}

TTabrixCell* TTabrix::ReadAbsoluteCell(int ACol, int ARow) const {
  int index;
  return ReadAbsoluteCell(ACol, ARow, index);
}

TTabrixCell* TTabrix::ReadCell(int ACol, int ARow) const {
  return ReadAbsoluteCell(ColumnAbsoluteNumber(ACol), RowAbsoluteNumber(ARow));
}

TTabrixCell* TTabrix::GetCells(int ACol, int ARow) {
  // When a merged cell covers the position, that cell is returned instead of a new one.
  if (ACol < 0 || ACol >= GetColCount() || ARow < 0 || ARow >= GetRowCount()) RaiseIndexOutOfRange();
  const int col = ColumnAbsoluteNumber(ACol);
  const int row = RowAbsoluteNumber(ARow);
  int index;
  if (TTabrixCell* cell = ReadAbsoluteCell(col, row, index)) return cell;
  return static_cast<TTabrixCell*>(FUsedCells->Add(col, row, index));
}

TTabrixCell* TTabrix::GetAbsoluteCells(int ACol, int ARow) {
  // Uses absolute numbers, so hidden lines are in range.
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
  // Clearing an object never adds a cell.
  if (Value != nullptr) {
    GetCells(ACol, ARow)->SetObject(Value);
  } else if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    cell->SetObject(nullptr);
  }
}

TRect TTabrix::CellRect(int ACol, int ARow) const {
  TGridRect range{ACol, ARow, ACol, ARow};
  // A merged cell measures from its start to its end.
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    range = TGridRect{cell->GetStartCol(), cell->GetStartRow(), cell->GetEndCol(), cell->GetEndRow()};
  }
  TRect box = BoxRect(range.Left, range.Top, range.Right, range.Bottom);
  // An empty box is returned unchanged.
  if (IsRectEmpty(box)) return box;
  // A range that starts in the scrolling part never shows under the fixed part.
  if ((box.Top == 0 && GetFixedRows() >= 1 && range.Top >= GetFixedRows()) ||
      (box.Left == 0 && GetFixedCols() > 0 && range.Left >= GetFixedCols())) {
    return TRect{};
  }
  // Fixed cells use the fixed grid-line options.
  const bool fixedCell = ACol < GetFixedCols() || ARow < GetFixedRows();
  const bool horzLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedHorzLine) : FTabrixOptions.Contains(tbxoHorzLine);
  const bool vertLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedVertLine) : FTabrixOptions.Contains(tbxoVertLine);
  // The last row (column) is measured across the whole range: its first cell may be scrolled away.
  const TRect lastRow = BoxRect(range.Left, range.Bottom, range.Right, range.Bottom);
  // The grid line is taken off only when the row shows at its full height: a 20-pixel row whose
  // box ends at 100, with a 1-pixel line, ends at 99.
  if (horzLine && lastRow.Height() == TCustomGrid::GetRowHeights(range.Bottom)) {
    box.Bottom -= RowGridLineWidth(range.Bottom);
  }
  const TRect lastCol = BoxRect(range.Right, range.Top, range.Right, range.Bottom);
  if (vertLine && lastCol.Width() == TCustomGrid::GetColWidths(range.Right)) {
    box.Right -= ColumnGridLineWidth(range.Right);
  }
  return box;
}
