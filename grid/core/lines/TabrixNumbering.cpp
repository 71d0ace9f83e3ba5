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
#include "grid/core/store/TabrixCollection.h"
#include "grid/core/store/TabrixDualCollection.h"
#include "platform/system/ScopeGuards.h"

namespace {

constexpr int kMaxCount = 0x7FFFFFD;

// Cells made in the store's order, as a file loads, lie past its last cell: such a cell is not
// there yet and belongs at the end, known without a bisection through the whole store.
bool PastLastCell(const TTabrixDualCollection& Cells, int ACol, int ARow) {
  const int count = Cells.GetCount();
  if (count == 0) return true;
  const TTabrixDualCollectionItem* last = Cells.GetItem(count - 1);
  if (Cells.GetSortByID2()) return std::pair(ARow, ACol) > std::pair(last->GetID2(), last->GetID());
  return std::pair(ACol, ARow) > std::pair(last->GetID(), last->GetID2());
}

}  // namespace

// ---------------------------------------------------------------- numbering

int TTabrix::GetAbsoluteColCount() const { return GetColCount() + GetHiddenColCount(); }
int TTabrix::GetAbsoluteRowCount() const { return GetRowCount() + GetHiddenRowCount(); }
int TTabrix::GetHiddenColCount() const { return FUsedColumns->GetHiddenCount(); }
int TTabrix::GetHiddenRowCount() const { return FUsedRows->GetHiddenCount(); }
int TTabrix::ColumnAbsoluteNumber(int Visible) const { return FUsedColumns->VisibleToAbsolute(Visible); }
int TTabrix::RowAbsoluteNumber(int Visible) const { return FUsedRows->VisibleToAbsolute(Visible); }
int TTabrix::ColumnVisibleNumber(int Absolute) const { return FUsedColumns->AbsoluteToVisible(Absolute); }
int TTabrix::RowVisibleNumber(int Absolute) const { return FUsedRows->AbsoluteToVisible(Absolute); }

int TTabrix::GetTopRow() const { return FFixedRows >= GetRowCount() ? -1 : TCustomGrid::GetTopRow(); }

int TTabrix::GetVisibleRowCount() const { return FFixedRows >= GetRowCount() ? 0 : TCustomGrid::GetVisibleRowCount(); }

// ---------------------------------------------------------------- column and row objects

TTabrixColumn* TTabrix::ReadAbsoluteColumn(int Absolute) const {
  return static_cast<TTabrixColumn*>(ReadAbsoluteLine(*this, TTabrixAxis::Col, Absolute));
}

TTabrixRow* TTabrix::ReadAbsoluteRow(int Absolute) const {
  return static_cast<TTabrixRow*>(ReadAbsoluteLine(*this, TTabrixAxis::Row, Absolute));
}

TTabrixColumn* TTabrix::ReadColumn(int Visible) const { return ReadAbsoluteColumn(ColumnAbsoluteNumber(Visible)); }

TTabrixRow* TTabrix::ReadRow(int Visible) const { return ReadAbsoluteRow(RowAbsoluteNumber(Visible)); }

TTabrixColumn* TTabrix::GetAbsoluteCols(int Absolute) {
  return static_cast<TTabrixColumn*>(GetAbsoluteLine(*this, TTabrixAxis::Col, Absolute));
}

TTabrixRow* TTabrix::GetAbsoluteRows(int Absolute) {
  return static_cast<TTabrixRow*>(GetAbsoluteLine(*this, TTabrixAxis::Row, Absolute));
}

TTabrixColumn* TTabrix::GetCols(int Visible) {
  return static_cast<TTabrixColumn*>(GetLine(*this, TTabrixAxis::Col, Visible));
}

TTabrixRow* TTabrix::GetRows(int Visible) {
  return static_cast<TTabrixRow*>(GetLine(*this, TTabrixAxis::Row, Visible));
}

TTabrixColumn* TTabrix::GetHiddenCols(int Index) const {
  return static_cast<TTabrixColumn*>(FUsedColumns->GetHiddenItems(Index));
}

TTabrixRow* TTabrix::GetHiddenRows(int Index) const {
  return static_cast<TTabrixRow*>(FUsedRows->GetHiddenItems(Index));
}

// ---------------------------------------------------------------- grid lines, widths and heights

int TTabrix::ColumnGridLineWidth(int Visible) const { return LineGridLineWidthAt(*this, TTabrixAxis::Col, Visible); }

int TTabrix::RowGridLineWidth(int Visible) const { return LineGridLineWidthAt(*this, TTabrixAxis::Row, Visible); }

TColor TTabrix::GridLineColorRight(int ACol, int ARow) const {
  return LineGridLineColorAt(*this, TTabrixAxis::Col, TGridCoord{ACol, ARow});
}

TColor TTabrix::GridLineColorBottom(int ACol, int ARow) const {
  return LineGridLineColorAt(*this, TTabrixAxis::Row, TGridCoord{ACol, ARow});
}

int TTabrix::GetColWidths(int Visible) const { return GetLineSize(*this, TTabrixAxis::Col, Visible); }

int TTabrix::GetRowHeights(int Visible) const { return GetLineSize(*this, TTabrixAxis::Row, Visible); }

void TTabrix::SetColWidths(int Visible, uint16_t Value) { SetLineSize(TTabrixAxis::Col, Visible, Value); }

void TTabrix::SetRowHeights(int Visible, int Value) { SetLineSize(TTabrixAxis::Row, Visible, Value); }

void TTabrix::SetLineSize(TTabrixAxis Axis, int Visible, int Value) {
  CheckLineIndex(*this, Axis, Visible);
  int size = std::max(0, Value);
  if (const TTabrixCollectionItem* line = ReadLine(*this, Axis, Visible)) {
    const TLineSizeLimits limits = LineSizeLimits(line, Axis);
    size = std::max(size, limits.Min);
    if (limits.Max != 0) size = std::min(size, limits.Max);
  }
  const int old = BaseLineSize(*this, Axis, Visible);
  if (size == old) return;
  SetBaseLineSize(*this, Axis, Visible, size);
  const bool column = Axis == TTabrixAxis::Col;
  if (size == DefaultLineSize(*this, Axis)) {
    bool allDefault = true;
    for (int i = 0; i < LineCount(*this, Axis) && allDefault; ++i) allDefault = BaseLineSize(*this, Axis, i) == size;
    // Every line at the new size: it becomes the default, without repainting (refitting) on the way.
    if (allDefault && column) {
      const TDrawingHold noRepaint(*this, TDrawingHold::rsSilent);
      TCustomGrid::SetDefaultColWidth(size);
    } else if (allDefault) {
      const TScopedValue<bool> refitting(FRefittingRows, true);
      TCustomGrid::SetDefaultRowHeight(size);
    }
  }
  if (column) {
    ColumnWidthChanged(Visible, old, size);
  } else {
    RowHeightChanged(Visible, old, size);
  }
}

void TTabrix::SetDefaultRowHeight(uint16_t Value) {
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
  for (int r = 0; r < GetRowCount(); ++r) heights[r] = TCustomGrid::GetRowHeights(r);
  FDefaultRowHeight = Value;  // stored without dropping the individual heights
  bool changed = false;
  for (int r = 0; r < GetRowCount(); ++r) {
    if (heights[r] < Value || (heights[r] > Value && RowIsEmpty(r))) {
      heights[r] = Value;
      changed = true;
    }
  }
  if (!changed) return;
  for (int r = 0; r < GetRowCount(); ++r) FRowHeights[r] = heights[r];
  RowHeightsChanged();
  Invalidate();
}

// ---------------------------------------------------------------- base grid counts

void TTabrix::SetColCount(int Value) {
  if (!IsLoading()) Value = std::clamp(Value, 1, kMaxCount);
  if (Value == GetColCount() || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  const int oldCount = GetColCount();
  const int firstGone = ColumnAbsoluteNumber(Value);
  if (Value <= GetFixedCols()) {
    // The fixed columns that go away are no longer counted among the fixed ones.
    FAbsoluteFixedCols -= GetFixedCols() - (Value - 1);
    SetBaseFixed(TTabrixAxis::Col, Value - 1);
  }
  SetBaseCount(TTabrixAxis::Col, Value);
  if (Value < oldCount && !IsLoading()) DeleteStoredLinesFrom(*this, TTabrixAxis::Col, firstGone);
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
  const int oldFixedRows = FFixedRows;
  const int oldAbsoluteFixedRows = FAbsoluteFixedRows;
  const int oldCount = GetRowCount();
  const int firstGone = RowAbsoluteNumber(Value);
  if (FFixedRows > Value) {
    FAbsoluteFixedRows -= FFixedRows - Value;
    FFixedRows = Value;
  }
  SetBaseCount(TTabrixAxis::Row, Value);
  if (GetRowCount() != oldCount) {
    if (Value < oldCount && !IsLoading()) DeleteStoredLinesFrom(*this, TTabrixAxis::Row, firstGone);
    SetFixedBand(TTabrixAxis::Row, FFixedRows);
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

void TTabrix::CutSpansAtFixedLine(TTabrixAxis Axis, int Count) {
  const bool column = Axis == TTabrixAxis::Col;
  for (TTabrixDualCollectionItem* item : std::vector(FUsedCells->GetSpanList())) {
    auto* cell = static_cast<TTabrixCell*>(item);
    const int start = column ? cell->GetStartCol() : cell->GetStartRow();
    if (start < 0 || start >= Count) continue;
    auto span = [cell, column] { return column ? cell->GetSpan1() : cell->GetSpan2(); };
    auto end = [cell, column] { return column ? cell->GetEndCol() : cell->GetEndRow(); };
    while (span() > 0 && end() >= Count) {
      const auto shorter = static_cast<uint16_t>(span() - 1);
      if (column) {
        cell->SetSpanID1(shorter);
      } else {
        cell->SetSpanID2(shorter);
      }
    }
  }
}

void TTabrix::SetFixedCols(int Value) { SetFixedLineCount(TTabrixAxis::Col, Value); }

void TTabrix::SetFixedRows(int Value) { SetFixedLineCount(TTabrixAxis::Row, Value); }

void TTabrix::SetFixedLineCount(TTabrixAxis Axis, int Value) {
  // Every row may be fixed; a column always stays to scroll.
  const int most = Axis == TTabrixAxis::Col ? GetColCount() - 1 : GetRowCount();
  if (!IsLoading()) Value = std::clamp(Value, 0, most);
  if (Value == FixedLineCount(*this, Axis) || CheckEditorMode()) return;
  TDrawingHold hold(*this);
  CutSpansAtFixedLine(Axis, Value);
  if (Value == 0) SetSpreadsheetHeaders(false);
  AbsoluteFixedLines(Axis) += Value - FixedLineCount(*this, Axis);
  SetFixedBand(Axis, Value);
  if (IsDesigning() || IsLoading()) {
    Initialize();
  } else {
    CheckSelection();
  }
  hold.Finish();
}

void TTabrix::SetFixedBand(TTabrixAxis Axis, int Fixed) {
  if (Axis == TTabrixAxis::Col) {
    SetBaseFixed(Axis, Fixed);
    return;
  }
  FFixedRows = Fixed;
  SetBaseFixed(Axis, Fixed == GetRowCount() ? Fixed - 1 : Fixed);
}

// ---------------------------------------------------------------- hiding, showing, deleting

void TTabrix::MoveSortColumnOff(int Visible) {
  const int last = GetColCount() - 1;
  const int first = GetSpreadsheetHeaders();
  auto tryColumn = [this](int c) {
    SetSortColumn(c);
    return FSortColumn == c;
  };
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

void TTabrix::DropBaseLine(TTabrixAxis Axis, int Visible) {
  const bool wasCurrent = Along(FCurrent, Axis) == Visible;
  const bool wasAnchor = Along(FAnchor, Axis) == Visible;
  ShiftLine(Axis, Visible, LineCount(*this, Axis) - 1);
  if (wasCurrent) Along(FCurrent, Axis) = Visible;
  if (wasAnchor) Along(FAnchor, Axis) = Visible;
  SetBaseCount(Axis, LineCount(*this, Axis) - 1);
}

void TTabrix::DropBaseFixedColumn() {
  const int fixed = GetFixedCols() - 1;
  SetBaseFixed(TTabrixAxis::Col, fixed);
  if (fixed == 0) FTopLeft.X = 0;
}

bool TTabrix::HideColumn(int Visible) { return HideLine(TTabrixAxis::Col, Visible); }

bool TTabrix::HideRow(int Visible) { return HideLine(TTabrixAxis::Row, Visible); }

bool TTabrix::HideLine(TTabrixAxis Axis, int Visible) {
  const bool column = Axis == TTabrixAxis::Col;
  if (Visible < 0 || Visible >= LineCount(*this, Axis)) return false;
  // A grid keeps one row, and a column to scroll.
  const bool lastLeft =
      column ? Visible == GetColCount() - 1 && GetColCount() == GetFixedCols() + 1 : GetRowCount() == 1;
  if (lastLeft || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  if (column) MoveSortColumnOff(Visible);
  TTabrixCollectionItem* line = GetLine(*this, Axis, Visible);
  KeepLineSize(line, Axis, BaseLineSize(*this, Axis, Visible));
  line->Hide();
  if (Visible < FixedLineCount(*this, Axis)) {
    if (column) {
      DropBaseFixedColumn();
    } else {
      --FFixedRows;
      if (TCustomGrid::GetFixedRows() > 0) SetBaseFixed(Axis, TCustomGrid::GetFixedRows() - 1);
    }
    if (FixedLineCount(*this, Axis) == 0) ClearSpreadsheetHeadersFlag();
  }
  DropBaseLine(Axis, Visible);
  DeleteLineInSelection(*this, Axis, Visible);
  CheckSelection();
  hold.Resume();
  if (column) {
    ColumnHidden(static_cast<TTabrixColumn*>(line));
  } else {
    RowHidden(static_cast<TTabrixRow*>(line));
  }
  CheckAlwaysShowEditor();
  return true;
}

int TTabrix::ShowHiddenColumn(int Index) { return ShowHiddenLine(TTabrixAxis::Col, Index); }

int TTabrix::ShowHiddenRow(int Index) { return ShowHiddenLine(TTabrixAxis::Row, Index); }

int TTabrix::ShowHiddenLine(TTabrixAxis Axis, int Index) {
  if (Index < 0 || Index >= LineStore(*this, Axis)->GetHiddenCount() || CheckEditorMode()) return -1;
  // Only rows can all be fixed.
  const bool allFixed = FixedLineCount(*this, Axis) == LineCount(*this, Axis);
  SetBaseCount(Axis, LineCount(*this, Axis) + 1);
  TTabrixCollectionItem* line = LineStore(*this, Axis)->GetHiddenItems(Index);
  line->Unhide();
  const int visible = line->GetVisibleIndex();
  const int last = LineCount(*this, Axis) - 1;
  SetBaseLineSize(*this, Axis, last, KeptLineSize(line, Axis));
  ShiftLine(Axis, last, visible);
  if (line->GetID() < AbsoluteFixedLines(Axis)) {
    SetFixedBand(Axis, FixedLineCount(*this, Axis) + 1);
  } else if (allFixed) {
    SetBaseFixed(Axis, BaseFixedLineCount(*this, Axis) + 1);
    Along(FTopLeft, Axis) = BaseFixedLineCount(*this, Axis);
  }
  InsertLineInSelection(*this, Axis, visible);
  CheckSelection();
  Invalidate();
  return visible;
}

// ---------------------------------------------------------------- cells

TTabrixCell* TTabrix::ReadAbsoluteCell(int ACol, int ARow, int& Index) const {
  TTabrixDualCollectionItem* item = nullptr;
  if (PastLastCell(*FUsedCells, ACol, ARow)) {
    Index = FUsedCells->GetCount();
  } else if (FUsedCells->FindItemID(ACol, ARow, item, Index)) {
    return static_cast<TTabrixCell*>(item);
  }
  for (TTabrixDualCollectionItem* spanning : FUsedCells->GetSpanList()) {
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
  if (TTabrixCell* cell = ReadAbsoluteCell(col, row, index)) return cell;
  return static_cast<TTabrixCell*>(FUsedCells->Add(col, row, index));
}

TTabrixCell* TTabrix::GetAbsoluteCells(int ACol, int ARow) {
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
  if (Value != nullptr) {
    GetCells(ACol, ARow)->SetObject(Value);
  } else if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    cell->SetObject(nullptr);
  }
}

TRect TTabrix::CellRect(int ACol, int ARow) const {
  TGridRect range{ACol, ARow, ACol, ARow};
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) {
    range = TGridRect{cell->GetStartCol(), cell->GetStartRow(), cell->GetEndCol(), cell->GetEndRow()};
  }
  TRect box = BoxRect(range.Left, range.Top, range.Right, range.Bottom);
  if (IsRectEmpty(box)) return box;
  // A range that starts in the scrolling part never shows under the fixed part.
  if ((box.Top == 0 && FFixedRows >= 1 && range.Top >= FFixedRows) ||
      (box.Left == 0 && GetFixedCols() > 0 && range.Left >= GetFixedCols())) {
    return TRect{};
  }
  const bool fixedCell = ACol < GetFixedCols() || ARow < FFixedRows;
  const bool horzLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedHorzLine) : FTabrixOptions.Contains(tbxoHorzLine);
  const bool vertLine = fixedCell ? FTabrixOptions.Contains(tbxoFixedVertLine) : FTabrixOptions.Contains(tbxoVertLine);
  // The last row (column) is measured across the whole range: its first cell may be scrolled away.
  const TRect lastRow = BoxRect(range.Left, range.Bottom, range.Right, range.Bottom);
  if (horzLine && lastRow.Height() == TCustomGrid::GetRowHeights(range.Bottom)) {
    box.Bottom -= RowGridLineWidth(range.Bottom);
  }
  const TRect lastCol = BoxRect(range.Right, range.Top, range.Right, range.Bottom);
  if (vertLine && lastCol.Width() == TCustomGrid::GetColWidths(range.Right)) {
    box.Right -= ColumnGridLineWidth(range.Right);
  }
  return box;
}
