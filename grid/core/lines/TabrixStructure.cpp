// Inserting and deleting rows and columns: the base grid's sizes, the ID-keyed stores, the
// selection and the formulas' references change together.
#include <algorithm>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/ScopeGuards.h"

void TTabrix::ApplyBaseFixedRows() {
  // Keeps at least one row scrolling in the base grid: with 5 fixed rows in a 5-row grid, the base
  // grid gets 4.
  SetBaseFixed(TGridAxis::Row, GetFixedRows() >= GetRowCount() ? GetRowCount() - 1 : GetFixedRows());
}

// DeleteLine calls this before the line's stored cells are removed.
void TTabrix::ForgetCellPointers() {
  FPushedCell = nullptr;
  FHintCell = nullptr;
}

bool TTabrix::InsertRow(int ARow) { return InsertLine(TGridAxis::Row, ARow); }

bool TTabrix::InsertColumn(int ACol) { return InsertLine(TGridAxis::Col, ACol); }

// Visible must name an existing line; the new line takes its place and pushes it one on. Returns
// false, changing nothing but the redraw, when the base grid does not grow.
bool TTabrix::InsertLine(TGridAxis Axis, int Visible) {
  TTabrixLines& lines = Lines(Axis);
  if (Visible < 0 || Visible > lines.GetCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = lines.GetCount();
  SetBaseCount(Axis, oldCount + 1);
  const bool grown = lines.GetCount() == oldCount + 1;
  if (grown) {
    const int absolute = lines.AbsoluteNumber(Visible);
    lines.InsertStored(absolute);
    // The base grid adds its line last; moving it to Visible matches where the stored line went
    // in.
    lines.ShiftBaseLine(lines.GetCount() - 1, Visible);
    lines.InsertInSelection(Visible);
    CheckSelection();
    // A line inserted inside the fixed band is fixed too, so both the absolute and the shown fixed
    // counts grow.
    if (Visible < lines.GetFixedCount()) {
      lines.SetAbsoluteFixedCount(lines.GetAbsoluteFixedCount() + 1);
      SetFixedBand(Axis, lines.GetFixedCount() + 1);
    }
    // The sort stays with the column it sorts by.
    if (Axis == TGridAxis::Col && Visible <= FSortColumn) ++FSortColumn;
    // References to the lines after it follow them one line on.
    lines.ShiftFormulas(1, absolute);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

// Inserts a row before ARow, or after it when After is set, then merges each of the first
// MergeCols columns of ARow with the row below. The view, current cell and anchor are captured
// first and restored when some rows scroll.
bool TTabrix::InsertRowEx(int MergeCols, int ARow, bool After) {
  if (ARow < 0 || ARow > GetRowCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = GetRowCount();
  const bool keepView = GetFixedRows() < oldCount;
  const TGridCoord topLeft = FTopLeft;
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  SetBaseCount(TGridAxis::Row, oldCount + 1);
  const bool grown = GetRowCount() == oldCount + 1;
  if (grown) {
    const int target = ARow + (After ? 1 : 0);
    // A row that scrolls goes after the fixed rows, the hidden ones among them too.
    const int besideRow = RowAbsoluteNumber(ARow) + (After ? 1 : 0);
    // For example, with one shown fixed row and three absolute ones, a row after row 0 gets target
    // 1, which scrolls, so it goes in at absolute 3 or later.
    const int absolute = target < GetFixedRows() ? besideRow : std::max(besideRow, GetAbsoluteFixedRows());
    RowLines().InsertStored(absolute);
    if (target != GetRowCount() - 1) ShiftLine(TGridAxis::Row, GetRowCount() - 1, target);
    if (keepView) {
      ApplyBaseFixedRows();
      FTopLeft = TGridCoord{topLeft.X, std::max(topLeft.Y, TCustomGrid::GetFixedRows())};
      FCurrent = current;
      FAnchor = anchor;
    }
    if (target < GetFixedRows()) {
      RowLines().SetAbsoluteFixedCount(GetAbsoluteFixedRows() + 1);
      SetFixedBand(TGridAxis::Row, GetFixedRows() + 1);
    }
    RowLines().InsertInSelection(target);
    CheckSelection();
    const TTabrixCell* edge = MergeCols > 0 && MergeCols <= GetColCount() ? ReadCell(MergeCols - 1, target) : nullptr;
    // Skipped when the cell at the last merged column already spans rows; FSpreadsheetEnabled
    // stays false only while merging.
    if (MergeCols > 0 && MergeCols <= GetColCount() && (edge == nullptr || edge->GetAddRows() == 0)) {
      const TScopedValue<bool> noFormulas(FSpreadsheetEnabled, false);
      for (int col = 0; col < MergeCols; ++col) MergeVert(col, ARow, ARow + 1, WideString());
    }
    RowLines().ShiftFormulas(1, absolute);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

bool TTabrix::DeleteRow(int ARow) { return DeleteLine(TGridAxis::Row, ARow); }

bool TTabrix::DeleteColumn(int ACol) { return DeleteLine(TGridAxis::Col, ACol); }

bool TTabrix::DeleteLine(TGridAxis Axis, int Visible) {
  TTabrixLines& lines = Lines(Axis);
  const bool column = Axis == TGridAxis::Col;
  // At least one line always stays; the editor check can also refuse.
  if (Visible < 0 || Visible > lines.GetCount() - 1 || lines.GetCount() == 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  if (column) MoveSortColumnOff(Visible);
  // Deleting a fixed line shrinks the fixed counts; when none is left, spreadsheet headers are
  // turned off.
  if (Visible < lines.GetFixedCount()) {
    if (column) {
      DropBaseFixedColumn();
    } else {
      RowLines().SetFixedRowCount(GetFixedRows() - 1);
    }
    lines.SetAbsoluteFixedCount(lines.GetAbsoluteFixedCount() - 1);
    if (lines.GetFixedCount() == 0) SetSpreadsheetHeaders(false);
  } else if (column && Visible == GetFixedCols() && GetFixedCols() == GetColCount() - 1) {
    // The only column to scroll goes: the last fixed one scrolls instead.
    SetFixedCols(GetFixedCols() - 1);
  }
  // Taken before the line is removed, while Visible still maps to it.
  const int absolute = lines.AbsoluteNumber(Visible);
  ForgetCellPointers();
  lines.DeleteStored(absolute);
  DropBaseLine(Axis, Visible);
  if (!column) {
    ApplyBaseFixedRows();
    // The top row shown must not fall inside the fixed band the base grid now has.
    if (FTopLeft.Y < TCustomGrid::GetFixedRows()) FTopLeft.Y = TCustomGrid::GetFixedRows();
  }
  lines.DeleteInSelection(Visible);
  CheckSelection();
  // References to the lines after it follow them one line back.
  lines.ShiftFormulas(-1, absolute);
  Recalculate(nullptr);
  hold.Finish();
  return true;
}
