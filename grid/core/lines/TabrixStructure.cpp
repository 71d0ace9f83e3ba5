// Inserting and deleting rows and columns: the base grid's sizes, the ID-keyed stores, the
// selection and the formulas' references change together.
#include <algorithm>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/ScopeGuards.h"

void TTabrix::ApplyBaseFixedRows() {
  SetBaseFixed(TTabrixAxis::Row, FFixedRows >= GetRowCount() ? GetRowCount() - 1 : FFixedRows);
}

void TTabrix::ForgetCellPointers() {
  FPushedCell = nullptr;
  FHintCell = nullptr;
}

bool TTabrix::InsertRow(int ARow) { return InsertLine(TTabrixAxis::Row, ARow); }

bool TTabrix::InsertColumn(int ACol) { return InsertLine(TTabrixAxis::Col, ACol); }

bool TTabrix::InsertLine(TTabrixAxis Axis, int Visible) {
  if (Visible < 0 || Visible > LineCount(*this, Axis) - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = LineCount(*this, Axis);
  SetBaseCount(Axis, oldCount + 1);
  const bool grown = LineCount(*this, Axis) == oldCount + 1;
  if (grown) {
    const int absolute = AbsoluteLineNumber(*this, Axis, Visible);
    InsertStoredLine(*this, Axis, absolute);
    ShiftLine(Axis, LineCount(*this, Axis) - 1, Visible);
    InsertLineInSelection(*this, Axis, Visible);
    CheckSelection();
    if (Visible < FixedLineCount(*this, Axis)) {
      ++AbsoluteFixedLines(Axis);
      SetFixedBand(Axis, FixedLineCount(*this, Axis) + 1);
    }
    // The sort stays with the column it sorts by.
    if (Axis == TTabrixAxis::Col && Visible <= FSortColumn) ++FSortColumn;
    // References to the lines after it follow them one line on.
    ShiftFormulasAcross(*this, Axis, 1, absolute);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

bool TTabrix::InsertRowEx(int MergeCols, int ARow, bool After) {
  if (ARow < 0 || ARow > GetRowCount() - 1 || CheckEditorMode()) return false;
  TDrawingHold hold(*this);
  const int oldCount = GetRowCount();
  const bool keepView = FFixedRows < oldCount;
  const TGridCoord topLeft = FTopLeft;
  const TGridCoord current = FCurrent;
  const TGridCoord anchor = FAnchor;
  SetBaseCount(TTabrixAxis::Row, oldCount + 1);
  const bool grown = GetRowCount() == oldCount + 1;
  if (grown) {
    const int target = ARow + (After ? 1 : 0);
    const int absolute = RowAbsoluteNumber(ARow) + (After ? 1 : 0);
    InsertStoredLine(*this, TTabrixAxis::Row, absolute);
    if (target != GetRowCount() - 1) ShiftRow(GetRowCount() - 1, target);
    if (keepView) {
      ApplyBaseFixedRows();
      FTopLeft = TGridCoord{topLeft.X, std::max(topLeft.Y, TCustomGrid::GetFixedRows())};
      FCurrent = current;
      FAnchor = anchor;
    }
    if (target < FFixedRows) {
      ++FAbsoluteFixedRows;
      SetFixedBand(TTabrixAxis::Row, FFixedRows + 1);
    }
    InsertLineInSelection(*this, TTabrixAxis::Row, target);
    CheckSelection();
    const TTabrixCell* edge = MergeCols > 0 && MergeCols <= GetColCount() ? ReadCell(MergeCols - 1, target) : nullptr;
    if (MergeCols > 0 && MergeCols <= GetColCount() && (edge == nullptr || edge->GetAddRows() == 0)) {
      const TScopedValue<bool> noFormulas(FSpreadsheetEnabled, false);
      for (int col = 0; col < MergeCols; ++col) MergeVert(col, ARow, ARow + 1, WideString());
    }
    ShiftFormulasAcross(*this, TTabrixAxis::Row, 1, absolute);
    Recalculate(nullptr);
  }
  hold.Finish();
  return grown;
}

bool TTabrix::DeleteRow(int ARow) { return DeleteLine(TTabrixAxis::Row, ARow); }

bool TTabrix::DeleteColumn(int ACol) { return DeleteLine(TTabrixAxis::Col, ACol); }

bool TTabrix::DeleteLine(TTabrixAxis Axis, int Visible) {
  const bool column = Axis == TTabrixAxis::Col;
  if (Visible < 0 || Visible > LineCount(*this, Axis) - 1 || LineCount(*this, Axis) == 1 || CheckEditorMode())
    return false;
  TDrawingHold hold(*this);
  if (column) MoveSortColumnOff(Visible);
  if (Visible < FixedLineCount(*this, Axis)) {
    if (column) {
      DropBaseFixedColumn();
    } else {
      --FFixedRows;
    }
    --AbsoluteFixedLines(Axis);
    if (FixedLineCount(*this, Axis) == 0) SetSpreadsheetHeaders(false);
  } else if (column && Visible == GetFixedCols() && GetFixedCols() == GetColCount() - 1) {
    // The only column to scroll goes: the last fixed one scrolls instead.
    SetFixedCols(GetFixedCols() - 1);
  }
  const int absolute = AbsoluteLineNumber(*this, Axis, Visible);
  ForgetCellPointers();
  DeleteStoredLine(*this, Axis, absolute);
  DropBaseLine(Axis, Visible);
  if (!column) {
    ApplyBaseFixedRows();
    if (FTopLeft.Y < TCustomGrid::GetFixedRows()) FTopLeft.Y = TCustomGrid::GetFixedRows();
  }
  DeleteLineInSelection(*this, Axis, Visible);
  CheckSelection();
  // References to the lines after it follow them one line back.
  ShiftFormulasAcross(*this, Axis, -1, absolute);
  Recalculate(nullptr);
  hold.Finish();
  return true;
}
