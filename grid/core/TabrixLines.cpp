// Columns and rows alike: where each direction keeps its counts, numbers, sizes and settings
// items, so that the operations on the grid's structure are written once over the axis.
#include "grid/core/TabrixLines.h"

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/core/TabrixRow.h"
#include "grid/core/TabrixSelection.h"
#include "platform/system/ScopeGuards.h"

namespace {

// These casts are unchecked: the caller's Axis must match the item's real class.
const TTabrixColumn* AsColumn(const TTabrixCollectionItem* Line) { return static_cast<const TTabrixColumn*>(Line); }
const TTabrixRow* AsRow(const TTabrixCollectionItem* Line) { return static_cast<const TTabrixRow*>(Line); }

// Calls the column form or the row form of a member that the base grid, a store or the selection
// has once for each direction.
template <class Target, class Member, class... Args>
void CallAlong(Target& Object, TTabrixAxis Axis, Member ColumnForm, Member RowForm, Args... Values) {
  (Object.*(Axis == TTabrixAxis::Col ? ColumnForm : RowForm))(Values...);
}

}  // namespace

// ---------------------------------------------------------------- the settings items

TLineSizeLimits LineSizeLimits(const TTabrixCollectionItem* Line, TTabrixAxis Axis) {
  // For a column, Min and Max come from the width fields; for a row, from the height fields.
  if (Axis == TTabrixAxis::Col) return TLineSizeLimits{AsColumn(Line)->GetMinWidth(), AsColumn(Line)->GetMaxWidth()};
  return TLineSizeLimits{AsRow(Line)->GetMinHeight(), AsRow(Line)->GetMaxHeight()};
}

int KeptLineSize(const TTabrixCollectionItem* Line, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? AsColumn(Line)->GetKeptWidth() : AsRow(Line)->GetKeptHeight();
}

// A column keeps its width in 16 bits, so Size is cut to uint16_t for a column and passed whole
// for a row. Keep it within 0..kLargestLineSize.
void KeepLineSize(TTabrixCollectionItem* Line, TTabrixAxis Axis, int Size) {
  if (Axis == TTabrixAxis::Col) {
    static_cast<TTabrixColumn*>(Line)->SetKeptWidth(static_cast<uint16_t>(Size));
  } else {
    static_cast<TTabrixRow*>(Line)->SetKeptHeight(Size);
  }
}

int LineGridLineWidth(const TTabrixCollectionItem* Line, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? AsColumn(Line)->GetGridLineWidth() : AsRow(Line)->GetGridLineWidth();
}

// InFixedBand picks the colour for where a column's line crosses the fixed rows, or a row's line
// crosses the fixed columns.
TColor LineGridLineColor(const TTabrixCollectionItem* Line, TTabrixAxis Axis, bool InFixedBand) {
  if (Axis == TTabrixAxis::Col) {
    return InFixedBand ? AsColumn(Line)->GetFixedRowsGridLineColor() : AsColumn(Line)->GetGridLineColor();
  }
  return InFixedBand ? AsRow(Line)->GetFixedColumnsGridLineColor() : AsRow(Line)->GetGridLineColor();
}

// ---------------------------------------------------------------- the grid's facts by direction

TTabrixCollection* TTabrix::LineStore(TTabrixAxis Axis) const {
  // Each store holds settings items only for the lines that have them, keyed by absolute number.
  return Axis == TTabrixAxis::Col ? FUsedColumns.get() : FUsedRows.get();
}

int TTabrix::LineCount(TTabrixAxis Axis) const { return Axis == TTabrixAxis::Col ? GetColCount() : GetRowCount(); }

// Columns read GetFixedCols and rows read FFixedRows; BaseFixedLineCount reads the base grid's
// counts instead.
int TTabrix::FixedLineCount(TTabrixAxis Axis) const { return Axis == TTabrixAxis::Col ? GetFixedCols() : FFixedRows; }

int TTabrix::BaseFixedLineCount(TTabrixAxis Axis) const {
  return Axis == TTabrixAxis::Col ? TCustomGrid::GetFixedCols() : TCustomGrid::GetFixedRows();
}

// Returns a reference, so one expression can update whichever counter the axis names.
int& TTabrix::AbsoluteFixedLines(TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? FAbsoluteFixedCols : FAbsoluteFixedRows;
}

// Maps a visible number through the line store to the absolute number that items and cells are
// keyed by.
int TTabrix::AbsoluteLineNumber(TTabrixAxis Axis, int Visible) const {
  return LineStore(Axis)->VisibleToAbsolute(Visible);
}

int& TTabrix::Along(TGridCoord& Coord, TTabrixAxis Axis) { return Axis == TTabrixAxis::Col ? Coord.X : Coord.Y; }

int TTabrix::Along(const TGridCoord& Coord, TTabrixAxis Axis) { return Axis == TTabrixAxis::Col ? Coord.X : Coord.Y; }

// Looks the item up without creating one; nullptr means the line has no item of its own.
TTabrixCollectionItem* TTabrix::ReadAbsoluteLine(TTabrixAxis Axis, int Absolute) const {
  int index;
  TTabrixCollectionItem* item;
  return LineStore(Axis)->FindItemID(Absolute, index, item) ? item : nullptr;
}

// On a miss, adds the item at the index that FindItemID reported.
TTabrixCollectionItem* TTabrix::GetAbsoluteLine(TTabrixAxis Axis, int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  if (LineStore(Axis)->FindItemID(Absolute, index, item)) return item;
  return LineStore(Axis)->Add(Absolute, index);
}

// Raises on an out-of-range visible number before any item is created.
TTabrixCollectionItem* TTabrix::GetLine(TTabrixAxis Axis, int Visible) {
  CheckLineIndex(Axis, Visible);
  return GetAbsoluteLine(Axis, AbsoluteLineNumber(Axis, Visible));
}

void TTabrix::CheckLineIndex(TTabrixAxis Axis, int Visible) const {
  if (Visible < 0 || Visible >= LineCount(Axis)) RaiseIndexOutOfRange();
}

int TTabrix::DefaultLineSize(TTabrixAxis Axis) const {
  return Axis == TTabrixAxis::Col ? GetDefaultColWidth() : GetDefaultRowHeight();
}

bool TTabrix::HasOwnLineSizes(TTabrixAxis Axis) const {
  return Axis == TTabrixAxis::Col ? HasColWidthArray() : HasRowHeightArray();
}

// Out-of-range values are dropped silently rather than raised.
void TTabrix::ScrollLineTo(TTabrixAxis Axis, int Value) {
  // Only a scrolling line can come first in the view.
  if (Value < FixedLineCount(Axis) || Value >= LineCount(Axis)) return;
  if (Axis == TTabrixAxis::Col) {
    TCustomGrid::SetLeftCol(Value);
  } else {
    TCustomGrid::SetTopRow(Value);
  }
}

int TTabrix::BaseLineSize(TTabrixAxis Axis, int Visible) const {
  return Axis == TTabrixAxis::Col ? TCustomGrid::GetColWidths(Visible) : TCustomGrid::GetRowHeights(Visible);
}

// CallAlong picks the base grid's column or row setter and calls it on this grid with Visible and
// Size.
void TTabrix::SetBaseLineSize(TTabrixAxis Axis, int Visible, int Size) {
  CallAlong(*this, Axis, &TCustomGrid::SetColWidths, &TCustomGrid::SetRowHeights, Visible, Size);
}

void TTabrix::ShiftLine(TTabrixAxis Axis, int From, int To) {
  CallAlong(*this, Axis, &TTabrix::ShiftColumn, &TTabrix::ShiftRow, From, To);
}

// FSuspendTopLeftChanged is raised for the duration of the base grid's count change.
void TTabrix::SetBaseCount(TTabrixAxis Axis, int Value) {
  const TFlagScope suspended(FSuspendTopLeftChanged);
  if (Axis == TTabrixAxis::Col) {
    TCustomGrid::SetColCount(Value);
  } else {
    TCustomGrid::SetRowCount(Value);
  }
}

// The current cell and the anchor are saved before the base setter runs and put back after it, so
// the fixed count changes without moving them.
void TTabrix::SetBaseFixed(TTabrixAxis Axis, int Value) {
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  // For example, with 1 fixed line and the view at 1, setting 2 fixed lines moves the view to 2. A
  // view at 5 stays, because it is neither at the old fixed count nor below the new one.
  const int oldFixed = BaseFixedLineCount(Axis);
  const int oldTopLeft = Along(FTopLeft, Axis);
  if (Axis == TTabrixAxis::Col) {
    TCustomGrid::SetFixedCols(Value);
  } else {
    TCustomGrid::SetFixedRows(Value);
  }
  FCurrent = current;
  FAnchor = anchor;
  // A view that started at the first scrollable column (row) keeps starting there.
  if (oldTopLeft == oldFixed || oldTopLeft < Value) Along(FTopLeft, Axis) = Value;
}

// ---------------------------------------------------------------- the selection follows

void TTabrix::InsertLineInSelection(TTabrixAxis Axis, int Visible) {
  // The selection object follows line changes only in multi-select mode.
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  CallAlong(*FSelection, Axis, &TTabrixSelection::InsertColumn, &TTabrixSelection::InsertRow, Visible);
}

void TTabrix::DeleteLineInSelection(TTabrixAxis Axis, int Visible) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  CallAlong(*FSelection, Axis, &TTabrixSelection::DeleteColumn, &TTabrixSelection::DeleteRow, Visible);
}

void TTabrix::MoveLineInSelection(TTabrixAxis Axis, int From, int To) {
  if (!FTabrixOptions.Contains(tbxoMultiSelect)) return;
  CallAlong(*FSelection, Axis, &TTabrixSelection::MoveColumn, &TTabrixSelection::MoveRow, From, To);
}

// ---------------------------------------------------------------- formulas follow

void TTabrix::ShiftFormulasAcross(TTabrixAxis Axis, int Delta, int Absolute) {
  const int first = Absolute + 1 - GetSpreadsheetHeaders();
  if (Axis == TTabrixAxis::Col) {
    ShiftFormulas(Delta, 0, 1, first, true);
  } else {
    ShiftFormulas(0, Delta, first, 1, true);
  }
}

// ---------------------------------------------------------------- both stores at once

void TTabrix::InsertStoredLine(TTabrixAxis Axis, int Absolute) {
  // The line store and the cell store's matching key shift together, so items and cells stay keyed
  // to the same lines.
  LineStore(Axis)->InsertID(Absolute);
  CallAlong(*FUsedCells, Axis, &TTabrixDualCollection::InsertID1, &TTabrixDualCollection::InsertID2, Absolute);
}

void TTabrix::DeleteStoredLine(TTabrixAxis Axis, int Absolute) {
  LineStore(Axis)->DeleteID(Absolute);
  CallAlong(*FUsedCells, Axis, &TTabrixDualCollection::DeleteID1, &TTabrixDualCollection::DeleteID2, Absolute);
}

// Drops every line from Absolute upward, in the line store and in the cell store's matching key.
void TTabrix::DeleteStoredLinesFrom(TTabrixAxis Axis, int Absolute) {
  LineStore(Axis)->DeleteIDUp(Absolute);
  CallAlong(*FUsedCells, Axis, &TTabrixDualCollection::DeleteID1Up, &TTabrixDualCollection::DeleteID2Up, Absolute);
}

// The cell store also receives the last absolute column and row numbers.
void TTabrix::MoveStoredLine(TTabrixAxis Axis, int From, int To) {
  LineStore(Axis)->MoveID(From, To);
  CallAlong(*FUsedCells, Axis, &TTabrixDualCollection::MoveID1, &TTabrixDualCollection::MoveID2, From, To,
            GetAbsoluteColCount() - 1, GetAbsoluteRowCount() - 1);
}
