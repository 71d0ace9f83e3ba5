// Inserting and deleting rows and columns: the base grid's sizes, the ID-keyed stores, the
// selection and the formulas' references change together.
#include <algorithm>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/core/TabrixSelection.h"
#include "platform/system/ScopeGuards.h"

// The base grid gets FFixedRows, capped at the row count less one so that at least one row stays
// unfixed; with 3 rows and FFixedRows 3 it gets 2.
void TTabrix::ApplyBaseFixedRows() { SetBaseFixedRows(FFixedRows >= GetRowCount() ? GetRowCount() - 1 : FFixedRows); }

// DeleteRow calls this before the stores drop a row's cells, so the pushed and hint cell pointers
// are cleared first.
void TTabrix::ForgetCellPointers() {
  FPushedCell = nullptr;
  FHintCell = nullptr;
}

// The base grid appends a row at the end, and ShiftRow then moves it to ARow, pushing ARow and the
// rows below down. Returns false when the index is out of range, when CheckEditorMode refuses, or
// when the base grid did not grow.
bool TTabrix::InsertRow(int ARow) {
  if (ARow < 0 || ARow > GetRowCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = GetRowCount();
  SetBaseRowCount(oldCount + 1);
  // The count is checked because the base grid may not take the new size; in that case nothing
  // else changes.
  const bool grown = GetRowCount() == oldCount + 1;
  if (grown) {
    const int absolute = RowAbsoluteNumber(ARow);
    FUsedRows->InsertID(absolute);
    FUsedCells->InsertID2(absolute);
    ShiftRow(GetRowCount() - 1, ARow);
    if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->InsertRow(ARow);
    CheckSelection();
    // A row inserted inside the fixed band widens that band by one.
    if (ARow < FFixedRows) {
      ++FFixedRows;
      ++FAbsoluteFixedRows;
      ApplyBaseFixedRows();
    }
    // References to the rows below follow them one row down.
    ShiftFormulas(0, 1, absolute + 1 - GetSpreadsheetHeaders(), 1, true);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

// Like InsertRow, but the new row goes before or after ARow. When some rows scroll, the view,
// current cell and anchor are kept. The first MergeCols columns of the new row can also be merged
// with the row it sits next to.
bool TTabrix::InsertRowEx(int MergeCols, int ARow, bool After) {
  if (ARow < 0 || ARow > GetRowCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = GetRowCount();
  // The view is restored only when at least one row scrolls.
  const bool keepView = FFixedRows < oldCount;
  const TGridCoord topLeft = FTopLeft;
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  SetBaseRowCount(oldCount + 1);
  const bool grown = GetRowCount() == oldCount + 1;
  if (grown) {
    const int target = ARow + (After ? 1 : 0);
    const int absolute = RowAbsoluteNumber(ARow) + (After ? 1 : 0);
    FUsedRows->InsertID(absolute);
    FUsedCells->InsertID2(absolute);
    if (target != GetRowCount() - 1) ShiftRow(GetRowCount() - 1, target);
    if (keepView) {
      ApplyBaseFixedRows();
      // The old top row is kept, but never inside the base grid's fixed band.
      FTopLeft = TGridCoord{topLeft.X, std::max(topLeft.Y, TCustomGrid::GetFixedRows())};
      FCurrent = current;
      FAnchor = anchor;
    }
    if (target < FFixedRows) {
      ++FFixedRows;
      ++FAbsoluteFixedRows;
      ApplyBaseFixedRows();
    }
    if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->InsertRow(target);
    CheckSelection();
    // Merging is skipped when MergeCols is out of range or the target cell of the last column
    // already spans extra rows.
    const TTabrixCell* edge = MergeCols > 0 && MergeCols <= GetColCount() ? ReadCell(MergeCols - 1, target) : nullptr;
    if (MergeCols > 0 && MergeCols <= GetColCount() && (edge == nullptr || edge->GetAddRows() == 0)) {
      // FSpreadsheetEnabled is held false while merging, so formulas are evaluated once, by the
      // Recalculate that follows.
      const TScopedValue<bool> noFormulas(FSpreadsheetEnabled, false);
      for (int col = 0; col < MergeCols; ++col) MergeVert(col, ARow, ARow + 1, WideString());
    }
    ShiftFormulas(0, 1, absolute + 1 - GetSpreadsheetHeaders(), 1, true);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

// Takes the same steps as InsertRow for a column; here the fixed count is read back from the base
// grid.
bool TTabrix::InsertColumn(int ACol) {
  if (ACol < 0 || ACol > GetColCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = GetColCount();
  SetBaseColCount(oldCount + 1);
  const bool grown = GetColCount() == oldCount + 1;
  if (grown) {
    const int absolute = ColumnAbsoluteNumber(ACol);
    FUsedColumns->InsertID(absolute);
    FUsedCells->InsertID1(absolute);
    ShiftColumn(GetColCount() - 1, ACol);
    if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->InsertColumn(ACol);
    CheckSelection();
    if (ACol < GetFixedCols()) {
      ++FAbsoluteFixedCols;
      SetBaseFixedCols(GetFixedCols() + 1);
    }
    // The sort stays with the column it sorts by.
    if (ACol <= FSortColumn) ++FSortColumn;
    // The first column to shift is absolute + 1, less one when headings are shown. For example,
    // inserting at absolute column 5 shifts references from 5 on with headings and from 6 on
    // without them.
    ShiftFormulas(1, 0, 1, absolute + 1 - GetSpreadsheetHeaders(), true);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

// Refuses to delete the only remaining row. Removing a fixed row shrinks the band, and when no
// fixed row is left the spreadsheet headings are switched off.
bool TTabrix::DeleteRow(int ARow) {
  if (ARow < 0 || ARow > GetRowCount() - 1 || GetRowCount() == 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  if (ARow < FFixedRows) {
    --FFixedRows;
    --FAbsoluteFixedRows;
    if (FFixedRows == 0) SwitchSpreadsheetHeadersOff();
  }
  const int absolute = RowAbsoluteNumber(ARow);
  ForgetCellPointers();
  FUsedRows->DeleteID(absolute);
  FUsedCells->DeleteID2(absolute);
  DropBaseRow(ARow);
  ApplyBaseFixedRows();
  // Once fixed rows shrink or rows vanish, the top visible row must still be a scrolling row.
  if (FTopLeft.Y < TCustomGrid::GetFixedRows()) FTopLeft.Y = TCustomGrid::GetFixedRows();
  if (FTabrixOptions.Contains(tbxoMultiSelect)) FSelection->DeleteRow(ARow);
  CheckSelection();
  // References to the rows below follow them one row up.
  ShiftFormulas(0, -1, absolute + 1 - GetSpreadsheetHeaders(), 1, true);
  Recalculate(nullptr);
  hold.Finish();
  return true;
}
