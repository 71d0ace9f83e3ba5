// Columns and rows alike: each direction's facts, read and changed through the base grid's lines,
// the settings store and the cell store along the direction; the events are the direction's own.
#include "grid/core/lines/TabrixLines.h"

#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCollection.h"
#include "grid/model/TabrixDualCollection.h"

// The store starts out null. Every method that reads or changes hidden lines or the numbering goes
// through FStore, so MakeStore has to run before any of them.
TTabrixLines::TTabrixLines(TTabrix& Grid, TGridAxis Axis) : FGrid(Grid), FAxis(Axis) {}

TTabrixLines::~TTabrixLines() = default;

TGridAxis TTabrixLines::GetAxis() const { return FAxis; }

// Returns a reference into Coord, so callers can write the coordinate along the direction, as
// SetBaseFixed does with FTopLeft and ShiftFormulas with its two coordinates.
int& TTabrixLines::Along(TGridCoord& Coord) const { return ::Along(FAxis, Coord); }

int TTabrixLines::Along(const TGridCoord& Coord) const { return ::Along(FAxis, Coord); }

// ---------------------------------------------------------------- counts

const TGridLines& TTabrixLines::BaseLines() const { return FGrid.GridLines(GetAxis()); }

int TTabrixLines::GetCount() const { return BaseLines().GetCount(); }

// Rows answer from FFixedRows, which can be one more than the base grid's fixed count: with 5 rows
// all fixed, SetFixedBand stores 5 here and gives the base grid 4.
int TTabrixLines::GetFixedCount() const { return IsColumns() ? GetBaseFixedCount() : FFixedRows; }

int TTabrixLines::GetBaseFixedCount() const { return BaseLines().GetFixedCount(); }

// With 10 columns at most 9 may be fixed; with 10 rows all 10 may. SetFixedLineCount clamps to
// this.
int TTabrixLines::GetMostFixedCount() const { return IsColumns() ? GetCount() - 1 : GetCount(); }

void TTabrixLines::CheckIndex(int Visible) const {
  if (Visible < 0 || Visible >= GetCount()) RaiseIndexOutOfRange();
}

// ---------------------------------------------------------------- the settings store

void TTabrixLines::MakeStore() {
  // The factory picked by the axis decides whether the store's items are TTabrixColumn or
  // TTabrixRow, and the grid's static_casts on the returned lines rely on that.
  FStore = std::make_unique<TTabrixCollection>(
      &FGrid, &FGrid, (FAxis == TGridAxis::Col ? TTabrixColumn::Factory : TTabrixRow::Factory)());
}

void TTabrixLines::FreeStore() { FStore.reset(); }

int TTabrixLines::GetHiddenCount() const { return FStore->GetHiddenCount(); }

int TTabrixLines::AbsoluteNumber(int Visible) const { return FStore->VisibleToAbsolute(Visible); }

int TTabrixLines::VisibleNumber(int Absolute) const { return FStore->AbsoluteToVisible(Absolute); }

void TTabrixLines::FixFirstLines(int Visible) {
  FAbsoluteFixedCount = Visible <= 0 ? 0 : AbsoluteNumber(Visible - 1) + 1;
}

TTabrixLine* TTabrixLines::GetHiddenLine(int Index) const {
  return static_cast<TTabrixLine*>(FStore->GetHiddenItems(Index));
}

// Read-only: a line without a settings item gives null and nothing is added. The position that
// FindItemID reports is ignored.
TTabrixLine* TTabrixLines::ReadAbsoluteLine(int Absolute) const {
  int index;
  TTabrixCollectionItem* item;
  return FStore->FindItemID(Absolute, index, item) ? static_cast<TTabrixLine*>(item) : nullptr;
}

TTabrixLine* TTabrixLines::ReadLine(int Visible) const { return ReadAbsoluteLine(AbsoluteNumber(Visible)); }

TTabrixLine* TTabrixLines::GetAbsoluteLine(int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  // A missing item is added at the position the failed search reported, keyed by the absolute
  // number, so asking for a line's settings here can grow the store.
  if (!FStore->FindItemID(Absolute, index, item)) item = FStore->Add(Absolute, index);
  return static_cast<TTabrixLine*>(item);
}

TTabrixLine* TTabrixLines::GetLine(int Visible) {
  // Unlike ReadLine, a visible number outside the grid raises before any item is made.
  CheckIndex(Visible);
  return GetAbsoluteLine(AbsoluteNumber(Visible));
}

// ---------------------------------------------------------------- sizes and grid lines

int TTabrixLines::GetDefaultSize() const { return BaseLines().GetDefaultSize(); }

bool TTabrixLines::HasOwnSizes() const { return BaseLines().HasOwnSizes(); }

int TTabrixLines::BaseSize(int Visible) const { return BaseLines().GetSize(Visible); }

// Calls the base grid's setter directly, bypassing TTabrix::SetLineSize: no size limits, no
// default-size check and no size-changed event. ShowHiddenLine uses it to put back a kept size.
void TTabrixLines::SetBaseSize(int Visible, int Size) { FGrid.TCustomGrid::SetLineSize(GetAxis(), Visible, Size); }

int TTabrixLines::GetSize(int Visible) const {
  CheckIndex(Visible);
  return BaseSize(Visible);
}

// Goes through the grid's SetLineSize, which checks the index, clamps to the line's limits and
// reports the change.
void TTabrixLines::SetSize(int Visible, int Size) { FGrid.SetLineSize(GetAxis(), Visible, Size); }

int TTabrixLines::SumSizes(int First, int Last) const {
  int total = 0;
  for (int i = First; i < Last; ++i) total += BaseSize(i);
  return total;
}

int TTabrixLines::GetTotalSize() const {
  // With no own sizes the product saves the walk: 100 lines at 24 give 2400.
  if (!HasOwnSizes()) return GetCount() * GetDefaultSize();
  return SumSizes(0, GetCount());
}

int TTabrixLines::GetFirstInView() const { return FGrid.TCustomGrid::FirstInView(FAxis); }

int TTabrixLines::Position(int Visible) const {
  const int fixed = GetBaseFixedCount();
  const int first = GetFirstInView();
  if (Visible < fixed) return SumSizes(0, Visible);
  return SumSizes(0, fixed) + SumSizes(first, Visible) - SumSizes(Visible, first);
}

// The lower bound is the grid's fixed count, so rows that are all fixed never scroll.
void TTabrixLines::ScrollTo(int Value) {
  // Only a scrolling line can come first in the view.
  if (Value < GetFixedCount() || Value >= GetCount()) return;
  FGrid.TCustomGrid::ScrollTo(FAxis, Value);
}

int TTabrixLines::GridLineWidthAt(int Visible) const {
  // Visible -1 and lines without a settings item take the grid's width; a line's own width is
  // resolved by its GetGridLineWidth.
  if (Visible == -1) return FGrid.GetGridLineWidth();
  const TTabrixLine* line = ReadLine(Visible);
  return line == nullptr ? FGrid.GetGridLineWidth() : line->GetGridLineWidth();
}

TColor TTabrixLines::GridLineColorAt(TGridCoord Cell) const {
  if (const TTabrixLine* line = ReadLine(Along(Cell))) {
    const TTabrixLines& across = FGrid.Lines(Across(GetAxis()));
    // The band is decided across the direction: for a column's line at cell (3, 0) with one fixed
    // row, row 0 is in the band, so the column's fixed-band colour is used.
    const bool inFixedBand = across.Along(Cell) < across.GetFixedCount();
    return inFixedBand ? line->GetFixedBandGridLineColor() : line->GetGridLineColor();
  }
  // Without a settings item the grid's colours apply, the fixed one when either coordinate lies in
  // the fixed part.
  const bool normal = Cell.X >= FGrid.GetFixedCols() && Cell.Y >= FGrid.GetFixedRows();
  return normal ? FGrid.GetGridLineColor() : FGrid.GetFixedGridLineColor();
}

bool TTabrixLines::IsEmpty(int Visible) const {
  // Walks every used cell, so the cost grows with the cell store. A cell counts only when its own
  // key along the direction is the line's absolute number and the cell is not empty.
  const int absolute = AbsoluteNumber(Visible);
  const TTabrixDualCollection& cells = *FGrid.GetUsedCells();
  for (int i = 0; i < cells.GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(cells.GetItem(i));
    if (TTabrixDualCollection::KeyOf(cell, GetAxis()) == absolute && !cell->IsEmpty()) return false;
  }
  return true;
}

// ---------------------------------------------------------------- hiding and showing

bool TTabrixLines::Hide(int Visible) { return FGrid.HideLine(GetAxis(), Visible); }

int TTabrixLines::ShowHidden(int Index) { return FGrid.ShowHiddenLine(GetAxis(), Index); }

// ---------------------------------------------------------------- the base grid's lines

void TTabrixLines::SetBaseCount(int Value) { FGrid.TCustomGrid::SetLineCount(GetAxis(), Value); }

void TTabrixLines::SetBaseFixedCount(int Value) { FGrid.TCustomGrid::SetFixedLineCount(GetAxis(), Value); }

void TTabrixLines::ShiftBaseLine(int From, int To) { FGrid.ShiftLine(GetAxis(), From, To); }

// ---------------------------------------------------------------- what follows a line

void TTabrixLines::InsertInSelection(int Visible) { FGrid.LineInsertedInSelection(GetAxis(), Visible); }

void TTabrixLines::DeleteInSelection(int Visible) { FGrid.LineDeletedInSelection(GetAxis(), Visible); }

void TTabrixLines::MoveInSelection(int From, int To) { FGrid.LineMovedInSelection(GetAxis(), From, To); }

void TTabrixLines::ShiftFormulas(int Delta, int Absolute) {
  // Delta and the first shifted line are set along the direction; the other coordinates stay 0 and
  // 1. For columns with Absolute 4 and GetSpreadsheetHeaders() giving 1, first.X is 4 + 1 - 1 = 4.
  TGridCoord delta{0, 0};
  TGridCoord first{1, 1};
  Along(delta) = Delta;
  Along(first) = Absolute + 1 - FGrid.GetSpreadsheetHeaders();
  // The grid takes the first row before the first column.
  FGrid.ShiftFormulas(delta.X, delta.Y, first.Y, first.X, true);
}

void TTabrixLines::InsertStored(int Absolute) {
  // Both stores change by the same absolute number, so a line's settings and its cells keep
  // matching keys.
  FStore->InsertID(Absolute);
  FGrid.GetUsedCells()->InsertKey(GetAxis(), Absolute);
}

void TTabrixLines::DeleteStored(int Absolute) {
  FStore->DeleteID(Absolute);
  FGrid.GetUsedCells()->DeleteKey(GetAxis(), Absolute);
}

void TTabrixLines::DeleteStoredFrom(int Absolute) {
  // Removes the line at Absolute and every one after it, hidden ones included. SetColCount and
  // SetRowCount use this when the count shrinks.
  FStore->DeleteIDUp(Absolute);
  FGrid.GetUsedCells()->DeleteKeyUp(GetAxis(), Absolute);
}

void TTabrixLines::MoveStored(int From, int To) {
  FStore->MoveID(From, To);
  // MoveKey also gets the last absolute column and row: with 10 visible and 2 hidden columns, the
  // column is 11.
  FGrid.GetUsedCells()->MoveKey(GetAxis(), From, To, FGrid.GetAbsoluteColCount() - 1, FGrid.GetAbsoluteRowCount() - 1);
}

void TTabrixLines::CutMergesAt(int Count) {
  const TGridAxis axis = GetAxis();
  TTabrixDualCollection* store = FGrid.GetUsedCells();
  // Walks a copy of the span list, so the walk does not depend on the list while spans shrink.
  for (TTabrixDualCollectionItem* item : std::vector(store->GetSpanList())) {
    auto* cell = static_cast<TTabrixCell*>(item);
    const int start = cell->FirstVisibleOf(axis, false);
    // Only merges whose first visible line lies inside the first Count lines are cut.
    if (start < 0 || start >= Count) continue;
    // Shrinks one line at a time while FirstVisibleOf(axis, true) is at or past Count, stopping at
    // span 0 at the latest.
    while (TTabrixDualCollection::SpanOf(cell, axis) > 0 && cell->FirstVisibleOf(axis, true) >= Count) {
      store->GrowOrShrinkSpan(cell, axis, static_cast<uint16_t>(TTabrixDualCollection::SpanOf(cell, axis) - 1));
    }
  }
}

// ---------------------------------------------------------------- the grid's events

bool TTabrixLines::IsColumns() const { return FAxis == TGridAxis::Col; }

void TTabrixLines::ReportSizeChanged(int Index, int OldSize, int NewSize) {
  IsColumns() ? FGrid.ColumnWidthChanged(Index, OldSize, NewSize) : FGrid.RowHeightChanged(Index, OldSize, NewSize);
}

void TTabrixLines::ReportResized(int Index, int OldSize, int NewSize) {
  IsColumns() ? FGrid.ColumnResized(Index, OldSize, NewSize) : FGrid.RowResized(Index, OldSize, NewSize);
}

void TTabrixLines::ReportMoved(int From, int To) {
  IsColumns() ? FGrid.ColumnMoved(From, To) : FGrid.RowMoved(From, To);
}

void TTabrixLines::ReportHidden(TTabrixLine* Line) {
  IsColumns() ? FGrid.ColumnHidden(static_cast<TTabrixColumn*>(Line)) : FGrid.RowHidden(static_cast<TTabrixRow*>(Line));
}

bool TTabrixLines::AskStartDrag(int Index) {
  return IsColumns() ? FGrid.ColumnStartDrag(Index) : FGrid.RowStartDrag(Index);
}

bool TTabrixLines::AskDragDrop(int From, int To) {
  return IsColumns() ? FGrid.ColumnDragDrop(From, To) : FGrid.RowDragDrop(From, To);
}

TGridState TTabrixLines::GetMovingState() const { return IsColumns() ? gsColMoving : gsRowMoving; }
