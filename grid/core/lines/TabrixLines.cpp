// Columns and rows alike: where each direction keeps its facts, so that the operations on the
// grid's structure are written once over the axis. The members here need the grid's own fields;
// everything else goes through its public members.
#include "grid/core/lines/TabrixLines.h"

#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCollection.h"
#include "grid/core/store/TabrixDualCollection.h"
#include "platform/system/ScopeGuards.h"

namespace {

const TTabrixColumn* AsColumn(const TTabrixCollectionItem* Line) { return static_cast<const TTabrixColumn*>(Line); }
const TTabrixRow* AsRow(const TTabrixCollectionItem* Line) { return static_cast<const TTabrixRow*>(Line); }

// Calls the column form or the row form of a member that the base grid, a store or the selection
// has once for each direction.
template <class Target, class Member, class... Args>
void CallAlong(Target& Object, TTabrixAxis Axis, Member ColumnForm, Member RowForm, Args... Values) {
  (Object.*(Axis == TTabrixAxis::Col ? ColumnForm : RowForm))(Values...);
}

// Sum of the sizes of lines First..Last-1 (empty when Last <= First).
int SumLineSizes(const TTabrix& Grid, TTabrixAxis Axis, int First, int Last) {
  int total = 0;
  for (int i = First; i < Last; ++i) total += BaseLineSize(Grid, Axis, i);
  return total;
}

}  // namespace

// ---------------------------------------------------------------- the settings items

TLineSizeLimits LineSizeLimits(const TTabrixCollectionItem* Line, TTabrixAxis Axis) {
  if (Axis == TTabrixAxis::Col) return TLineSizeLimits{AsColumn(Line)->GetMinWidth(), AsColumn(Line)->GetMaxWidth()};
  return TLineSizeLimits{AsRow(Line)->GetMinHeight(), AsRow(Line)->GetMaxHeight()};
}

int KeptLineSize(const TTabrixCollectionItem* Line, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? AsColumn(Line)->GetKeptWidth() : AsRow(Line)->GetKeptHeight();
}

void KeepLineSize(TTabrixCollectionItem* Line, TTabrixAxis Axis, int Size) {
  if (Axis == TTabrixAxis::Col) {
    static_cast<TTabrixColumn*>(Line)->SetKeptWidth(static_cast<uint16_t>(Size));
  } else {
    static_cast<TTabrixRow*>(Line)->SetKeptHeight(Size);
  }
}

// ---------------------------------------------------------------- the grid by direction

TTabrixAxis Across(TTabrixAxis Axis) { return Axis == TTabrixAxis::Col ? TTabrixAxis::Row : TTabrixAxis::Col; }

int& Along(TGridCoord& Coord, TTabrixAxis Axis) { return Axis == TTabrixAxis::Col ? Coord.X : Coord.Y; }

int Along(const TGridCoord& Coord, TTabrixAxis Axis) { return Axis == TTabrixAxis::Col ? Coord.X : Coord.Y; }

TTabrixCollection* LineStore(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.GetUsedColumns() : Grid.GetUsedRows();
}

int LineCount(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.GetColCount() : Grid.GetRowCount();
}

int FixedLineCount(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.GetFixedCols() : Grid.GetFixedRows();
}

int BaseFixedLineCount(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.TCustomGrid::GetFixedCols() : Grid.TCustomGrid::GetFixedRows();
}

int AbsoluteLineNumber(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  return LineStore(Grid, Axis)->VisibleToAbsolute(Visible);
}

void CheckLineIndex(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  if (Visible < 0 || Visible >= LineCount(Grid, Axis)) RaiseIndexOutOfRange();
}

TTabrixCollectionItem* ReadAbsoluteLine(const TTabrix& Grid, TTabrixAxis Axis, int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  return LineStore(Grid, Axis)->FindItemID(Absolute, index, item) ? item : nullptr;
}

TTabrixCollectionItem* ReadLine(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  return ReadAbsoluteLine(Grid, Axis, AbsoluteLineNumber(Grid, Axis, Visible));
}

TTabrixCollectionItem* GetAbsoluteLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute) {
  int index;
  TTabrixCollectionItem* item;
  TTabrixCollection* store = LineStore(Grid, Axis);
  if (store->FindItemID(Absolute, index, item)) return item;
  return store->Add(Absolute, index);
}

TTabrixCollectionItem* GetLine(TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  CheckLineIndex(Grid, Axis, Visible);
  return GetAbsoluteLine(Grid, Axis, AbsoluteLineNumber(Grid, Axis, Visible));
}

// ---------------------------------------------------------------- sizes and grid lines

int DefaultLineSize(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.GetDefaultColWidth() : Grid.GetDefaultRowHeight();
}

bool HasOwnLineSizes(const TTabrix& Grid, TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? Grid.HasColWidthArray() : Grid.HasRowHeightArray();
}

int BaseLineSize(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  return Axis == TTabrixAxis::Col ? Grid.TCustomGrid::GetColWidths(Visible) : Grid.TCustomGrid::GetRowHeights(Visible);
}

void SetBaseLineSize(TTabrix& Grid, TTabrixAxis Axis, int Visible, int Size) {
  CallAlong<TCustomGrid>(Grid, Axis, &TCustomGrid::SetColWidths, &TCustomGrid::SetRowHeights, Visible, Size);
}

int GetLineSize(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  CheckLineIndex(Grid, Axis, Visible);
  return BaseLineSize(Grid, Axis, Visible);
}

int TotalLineSize(const TTabrix& Grid, TTabrixAxis Axis) {
  if (!HasOwnLineSizes(Grid, Axis)) return LineCount(Grid, Axis) * DefaultLineSize(Grid, Axis);
  return SumLineSizes(Grid, Axis, 0, LineCount(Grid, Axis));
}

int LinePosition(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  const int fixed = BaseFixedLineCount(Grid, Axis);
  const int first = Axis == TTabrixAxis::Col ? Grid.TCustomGrid::GetLeftCol() : Grid.TCustomGrid::GetTopRow();
  if (Visible < fixed) return SumLineSizes(Grid, Axis, 0, Visible);
  return SumLineSizes(Grid, Axis, 0, fixed) + SumLineSizes(Grid, Axis, first, Visible) -
         SumLineSizes(Grid, Axis, Visible, first);
}

void ScrollLineTo(TTabrix& Grid, TTabrixAxis Axis, int Value) {
  // Only a scrolling line can come first in the view.
  if (Value < FixedLineCount(Grid, Axis) || Value >= LineCount(Grid, Axis)) return;
  CallAlong<TCustomGrid>(Grid, Axis, &TCustomGrid::SetLeftCol, &TCustomGrid::SetTopRow, Value);
}

int LineGridLineWidthAt(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  if (Visible == -1) return Grid.GetGridLineWidth();
  const TTabrixCollectionItem* line = ReadLine(Grid, Axis, Visible);
  if (line == nullptr) return Grid.GetGridLineWidth();
  return Axis == TTabrixAxis::Col ? AsColumn(line)->GetGridLineWidth() : AsRow(line)->GetGridLineWidth();
}

TColor LineGridLineColorAt(const TTabrix& Grid, TTabrixAxis Axis, TGridCoord Cell) {
  if (const TTabrixCollectionItem* line = ReadLine(Grid, Axis, Along(Cell, Axis))) {
    const TTabrixAxis across = Across(Axis);
    const bool inFixedBand = Along(Cell, across) < FixedLineCount(Grid, across);
    if (Axis == TTabrixAxis::Col) {
      return inFixedBand ? AsColumn(line)->GetFixedRowsGridLineColor() : AsColumn(line)->GetGridLineColor();
    }
    return inFixedBand ? AsRow(line)->GetFixedColumnsGridLineColor() : AsRow(line)->GetGridLineColor();
  }
  const bool normal = Cell.X >= Grid.GetFixedCols() && Cell.Y >= Grid.GetFixedRows();
  return normal ? Grid.GetGridLineColor() : Grid.GetFixedGridLineColor();
}

bool LineIsEmpty(const TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  const int absolute = AbsoluteLineNumber(Grid, Axis, Visible);
  const TTabrixDualCollection& cells = *Grid.GetUsedCells();
  for (int i = 0; i < cells.GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(cells.GetItem(i));
    const int key = Axis == TTabrixAxis::Col ? cell->GetID() : cell->GetID2();
    if (key == absolute && !cell->IsEmpty()) return false;
  }
  return true;
}

// ---------------------------------------------------------------- what follows a line

void InsertLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  if (!Grid.GetOptions().Contains(tbxoMultiSelect)) return;
  CallAlong(*Grid.GetSelectionObject(), Axis, &TTabrixSelection::InsertColumn, &TTabrixSelection::InsertRow, Visible);
}

void DeleteLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int Visible) {
  if (!Grid.GetOptions().Contains(tbxoMultiSelect)) return;
  CallAlong(*Grid.GetSelectionObject(), Axis, &TTabrixSelection::DeleteColumn, &TTabrixSelection::DeleteRow, Visible);
}

void MoveLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int From, int To) {
  if (!Grid.GetOptions().Contains(tbxoMultiSelect)) return;
  CallAlong(*Grid.GetSelectionObject(), Axis, &TTabrixSelection::MoveColumn, &TTabrixSelection::MoveRow, From, To);
}

void ShiftFormulasAcross(TTabrix& Grid, TTabrixAxis Axis, int Delta, int Absolute) {
  const int first = Absolute + 1 - Grid.GetSpreadsheetHeaders();
  if (Axis == TTabrixAxis::Col) {
    Grid.ShiftFormulas(Delta, 0, 1, first, true);
  } else {
    Grid.ShiftFormulas(0, Delta, first, 1, true);
  }
}

void InsertStoredLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute) {
  LineStore(Grid, Axis)->InsertID(Absolute);
  CallAlong(*Grid.GetUsedCells(), Axis, &TTabrixDualCollection::InsertID1, &TTabrixDualCollection::InsertID2, Absolute);
}

void DeleteStoredLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute) {
  LineStore(Grid, Axis)->DeleteID(Absolute);
  CallAlong(*Grid.GetUsedCells(), Axis, &TTabrixDualCollection::DeleteID1, &TTabrixDualCollection::DeleteID2, Absolute);
}

void DeleteStoredLinesFrom(TTabrix& Grid, TTabrixAxis Axis, int Absolute) {
  LineStore(Grid, Axis)->DeleteIDUp(Absolute);
  CallAlong(*Grid.GetUsedCells(), Axis, &TTabrixDualCollection::DeleteID1Up, &TTabrixDualCollection::DeleteID2Up,
            Absolute);
}

void MoveStoredLine(TTabrix& Grid, TTabrixAxis Axis, int From, int To) {
  LineStore(Grid, Axis)->MoveID(From, To);
  CallAlong(*Grid.GetUsedCells(), Axis, &TTabrixDualCollection::MoveID1, &TTabrixDualCollection::MoveID2, From, To,
            Grid.GetAbsoluteColCount() - 1, Grid.GetAbsoluteRowCount() - 1);
}

// ---------------------------------------------------------------- the grid's own fields by direction

int& TTabrix::AbsoluteFixedLines(TTabrixAxis Axis) {
  return Axis == TTabrixAxis::Col ? FAbsoluteFixedCols : FAbsoluteFixedRows;
}

void TTabrix::ShiftLine(TTabrixAxis Axis, int From, int To) {
  CallAlong(*this, Axis, &TTabrix::ShiftColumn, &TTabrix::ShiftRow, From, To);
}

void TTabrix::SetBaseCount(TTabrixAxis Axis, int Value) {
  const TScopedValue<bool> suspended(FSuspendTopLeftChanged, true);
  if (Axis == TTabrixAxis::Col) {
    TCustomGrid::SetColCount(Value);
  } else {
    TCustomGrid::SetRowCount(Value);
  }
}

void TTabrix::SetBaseFixed(TTabrixAxis Axis, int Value) {
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  const int oldFixed = BaseFixedLineCount(*this, Axis);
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
