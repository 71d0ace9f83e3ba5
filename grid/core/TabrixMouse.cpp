// The press of a mouse button over the grid: formula picking, focus, button and check-box cells,
// double clicks on borders and headings, sizing, heading selection, sort clicks, making cells
// current and selecting, and the start of column and row moves.
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixClock.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixInplaceEdit.h"
#include "grid/core/TabrixSelection.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Canvas.h"

namespace {

// Pen colour for the move marker when the grid lines are black.
constexpr TColor kMoveLineSilver = 0xC0C0C0;

// An exact match: any extra key or button held makes it false, unlike Contains.
bool IsExactly(TShiftState Shift, TShiftState Wanted) { return Shift == Wanted; }

}  // namespace

// Fixed cells take the focus only when their option is set and they lie past the spreadsheet
// headings. For example, with headers 1 and tbxoSelectFixedCols, fixed column 0 refuses and fixed
// column 1 accepts. Disabled cells refuse.
bool TTabrix::CanFocusByMouse(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0) return false;
  const int h = GetSpreadsheetHeaders();
  if (ACol < GetFixedCols() && !(FTabrixOptions.Contains(tbxoSelectFixedCols) && ACol >= h)) return false;
  if (ARow < FFixedRows && !(FTabrixOptions.Contains(tbxoSelectFixedRows) && ARow >= h)) return false;
  return CellIsEnabled(ACol, ARow);
}

bool TTabrix::IsSortHeading(int ACol, int ARow) const {
  // The spreadsheet heading column never sorts: it is not a column SortColumn can name.
  if (ACol < GetSpreadsheetHeaders() || ARow < 0 || FFixedRows == 0) return false;
  // A cell spanning several rows counts by its end row, so it sorts only if it reaches the last
  // fixed row.
  const TTabrixCell* cell = ReadCell(ACol, ARow);
  return (cell != nullptr ? cell->GetEndRow() : ARow) == FFixedRows - 1;
}

// FMoveIndex and FMovePos are set before the drag handler is asked, so they hold the pressed line
// even when the drag is refused.
void TTabrix::StartColumnOrRowMove(bool Columns, int Index) {
  FMoveIndex = Index;
  FMovePos = Index;
  if (!(Columns ? ColumnStartDrag(Index) : RowStartDrag(Index))) return;
  // A marker drawn in black would not show on black grid lines.
  GetCanvas()->GetPen()->SetColor(ColorToRGB(FGridLineColor) == clBlack ? kMoveLineSilver : FGridLineColor);
  FGridState = Columns ? gsColMoving : gsRowMoving;
  FMouseDownTime = TickTimeNow();
  StartGridTimer();
}

// A double click on a column border autosizes that column. On a row border it fits the row, and
// RowResized is raised only if the height changed.
bool TTabrix::FitBorderUnderMouse(int X, int Y) {
  TGridState state;
  int index = 0, pos = 0, ofs = 0;
  CalcSizingState(X, Y, state, index, pos, ofs);
  if (state == gsColSizing) {
    DoAutoSizeColumn(index, true);
    return true;
  }
  if (state != gsRowSizing) return false;
  const int oldHeight = GetRowHeights(index);
  DoResizeRow(index, true, true);
  const int newHeight = GetRowHeights(index);
  if (newHeight != oldHeight) RowResized(index, oldHeight, newHeight);
  return true;
}

// Works only while click sorting is off. Clicking the sorted column flips the direction. It then
// repaints just the heading when there are no data rows, or sorts when the column allows it.
// Another column becomes the sort column and is sorted ascending, unless SetSortColumn leaves it
// unchanged.
void TTabrix::DoubleClickSort(int ACol, int ARow) {
  if (!FSortOnDblClick || FSortOnClick || !IsSortHeading(ACol, ARow)) return;
  if (ACol == FSortColumn) {
    SetSortDescending(!FSortDescending);
    const TTabrixColumn* column = ReadColumn(ACol);
    if (GetRowCount() == FFixedRows) {
      RepaintSortHeading(ACol);
    } else if (column == nullptr || column->GetSortable()) {
      Sort();
    }
    return;
  }
  SetSortColumn(ACol);
  if (FSortColumn != ACol) return;
  SetSortDescending(false);
  if (GetRowCount() > FFixedRows) Sort();
}

// A button cell, or a check box with editing on, is pressable. Shift or Ctrl turns the press into
// a selection, and read-only cells are not pressed.
bool TTabrix::IsPressableCell(int ACol, int ARow, TShiftState Shift) const {
  if (ACol < 0 || ARow < 0) return false;
  if (!CellIsButton(ACol, ARow) && !(CellIsCheckBox(ACol, ARow) && FTabrixOptions.Contains(tbxoEditing))) return false;
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) return false;
  return !CellIsReadOnly(ACol, ARow);
}

// The cell's own setting wins. Without a cell, the column's read-only setting applies only to rows
// past the fixed ones.
bool TTabrix::CellIsReadOnly(int ACol, int ARow) const {
  if (const TTabrixCell* cell = ReadCell(ACol, ARow)) return cell->GetReadOnly();
  const TTabrixColumn* column = ReadColumn(ACol);
  return column != nullptr && ARow >= FFixedRows && column->GetReadOnly();
}

// Remembers the cell and marks its button pushed; the callers repaint it.
void TTabrix::PushCell(int ACol, int ARow) {
  FPushedCell = GetCells(ACol, ARow);
  FPushedCell->WriteFButtonPushed(true);
}

// While a formula is typed, a plain left click on a data cell inserts that cell's A1 name at the
// caret instead of leaving the editor. Custom edit controls and text that does not start with '='
// are left alone.
bool TTabrix::PickReference(int ACol, int ARow, TShiftState Shift) {
  const int h = GetSpreadsheetHeaders();
  if (!FSpreadsheetEnabled || !FSpreadsheetOptions.Contains(soMouseBuildUpFormula) || !IsExactly(Shift, {ssLeft}) ||
      ACol < h || ARow < h || FCustomEditControl != nullptr || FInplaceEdit == nullptr) {
    return false;
  }
  const WideString text = FInplaceEdit->GetText();
  if (text.empty() || text[0] != u'=') return false;
  FMouseDownTime = TickTimeNow();
  FPickedCell = GetCells(ACol, ARow);
  FInplaceEdit->SetSelText(FPickedCell->GetA1Name());
  // The editor stays open on the formula while the press is treated as a range selection.
  FEditorOpen = false;
  return true;
}

// A click on a row heading (column 0) selects columns 1 to the last, and a column heading selects
// rows 1 to the last. Ctrl uses SetSelectionEx, and Shift extends from the selection's top or left
// edge. For example, top 3 and a Shift click on row 7 selects rows 3 to 7.
void TTabrix::SelectHeadingStrip(int ACol, int ARow, TShiftState Shift) {
  const bool ctrl = IsExactly(Shift, {ssCtrl, ssLeft});
  const bool shift = IsExactly(Shift, {ssShift, ssLeft});
  if (ACol == 0) {
    const int last = GetColCount() - 1;
    if (ctrl) {
      SetSelectionEx(1, ARow, last, ARow);
    } else if (shift) {
      const int top = FSelection->GetTop();
      SetSelection(1, std::min(top, ARow), last, std::max(top, ARow));
    } else {
      SetSelection(1, ARow, last, ARow);
    }
    return;
  }
  const int last = GetRowCount() - 1;
  if (ctrl) {
    SetSelectionEx(ACol, 1, ACol, last);
  } else if (shift) {
    const int left = FSelection->GetLeft();
    SetSelection(std::min(left, ACol), 1, std::max(left, ACol), last);
  } else {
    SetSelection(ACol, 1, ACol, last);
  }
}

// The steps run in order. The user's handler runs first, then an open editor may take or end the
// press, then the focus is taken. The press stops there if the grid did not become the active
// control.
void TTabrix::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FHitTest = TGridCoord{X, Y};
  FLastMousePos = TPoint{X, Y};
  FireMouseButton(OnMouseDown, Button, Shift, X, Y);
  const bool designing = IsDesigning();
  TGridCoord cell{-1, -1};
  // At design time no cell is hit, so col and row stay -1 and only the border sizing below can
  // react.
  if (!designing) cell = MouseCoord(X, Y);
  if (FEditorOpen) {
    if (PickReference(cell.X, cell.Y, Shift)) return;
    if (CheckEditorMode()) return;
  }
  if (!designing) {
    if (CanFocus() || GetParentForm(this) == nullptr) DoSetFocus();
    if (!IsActiveControl()) return;
    // A coordinate now out of range after focusing is hit-tested again.
    if (cell.X >= GetColCount() || cell.Y >= GetRowCount()) cell = MouseCoord(X, Y);
  }
  const int col = cell.X;
  const int row = cell.Y;
  // A double click on a pressable cell only pushes it. Elsewhere it fires DblClick, then either
  // fits a border or sorts.
  if (Button == mbLeft && Shift.Contains(ssDouble) && !designing) {
    if (IsPressableCell(col, row, Shift)) {
      if (CellIsEnabled(col, row)) {
        PushCell(col, row);
        InvalidateGridCell(col, row);
      }
      return;
    }
    DblClick();
    if (!FitBorderUnderMouse(X, Y)) DoubleClickSort(col, row);
    return;
  }
  if (Button != mbLeft) return;
  TGridState sizingState;
  // The sizing index, position and offset are stored in the fields that the drag which follows
  // uses.
  CalcSizingState(X, Y, sizingState, FSizingIndex, FSizingPos, FSizingOfs);
  if (sizingState != gsNormal) {
    FGridState = sizingState;
    GetCanvas()->GetPen()->SetColor(clBlack);
    DrawSizingLine();
    return;
  }
  if (designing) return;
  // With heading-click select, a click on column 0 or row 0 past the other direction's fixed lines
  // selects the whole strip.
  if (FSpreadsheetOptions.Contains(soColRowHeadingClickSelect) && col >= 0 && row >= 0) {
    const bool rowHeading = col == 0 && row >= FFixedRows && GetFixedCols() > 0;
    const bool columnHeading = row == 0 && col >= GetFixedCols() && FFixedRows > 0;
    if (rowHeading || columnHeading) {
      SelectHeadingStrip(col, row, Shift);
      return;
    }
  }
  // Stores -1 for the sorted column and otherwise the column plus one; column 3 stores 4.
  if (FSortOnClick && IsSortHeading(col, row)) FSortClickColumn = col == FSortColumn ? -1 : col + 1;
  // Only data cells are scrolled into view.
  const bool show = col >= GetFixedCols() && row >= FFixedRows;
  if (IsPressableCell(col, row, Shift) && CellIsEnabled(col, row)) {
    PushCell(col, row);
    // A pushed cell also becomes current when it can take the focus and is not current already;
    // otherwise it is just repainted.
    if (CanFocusByMouse(col, row) && !(col == GetCol() && row == GetRow())) {
      MoveCurrent(col, row, true, show, true);
    } else {
      InvalidateGridCell(col, row);
    }
    return;
  }
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  // A cell that cannot take the focus may start a move instead. A row moves from a fixed column,
  // or from any column under row select; a column moves from the fixed rows.
  if (!CanFocusByMouse(col, row)) {
    if (FTabrixOptions.Contains(tbxoRowMoving) && col >= 0 && (col < GetFixedCols() || rowSelect) &&
        row >= FFixedRows) {
      StartColumnOrRowMove(false, row);
    } else if (FTabrixOptions.Contains(tbxoColMoving) && row >= 0 && row <= FFixedRows - 1 && col >= GetFixedCols()) {
      StartColumnOrRowMove(true, col);
    }
    return;
  }
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool multiSelect = FTabrixOptions.Contains(tbxoMultiSelect);
  // A Ctrl click on a selected cell deselects it, except for the current cell, or the current row
  // under row select.
  if (multiSelect && ctrl && FSelection->IsCoordSelected(col, row)) {
    const bool current = rowSelect ? row == GetRow() : col == GetCol() && row == GetRow();
    if (!current) FSelection->RemoveCoord(col, row, true, true);
    return;
  }
  // A plain click on the current cell opens the editor when editing is on and the cell is editable
  // and not a check box.
  const bool plainClickOnCurrent = FTabrixOptions.Contains(tbxoEditing) && !Shift.Contains(ssShift) && !ctrl &&
                                   col == GetCol() && row == GetRow() && !CellIsReadOnly(col, row) &&
                                   !CellIsCheckBox(col, row);
  if (plainClickOnCurrent && !FEnteredByMouse) {
    SetEditorMode(true);
    return;
  }
  // The click that gave the grid the focus does not open the editor; the next one does.
  FEnteredByMouse = false;
  // Range select makes the held button a timed drag selection.
  const bool rangeSelect = FTabrixOptions.Contains(tbxoRangeSelect);
  if (rangeSelect) {
    FGridState = gsSelecting;
    FMouseDownTime = TickTimeNow();
    StartGridTimer();
  }
  // Shift moves only the anchor. Otherwise the clicked cell becomes current, with the last
  // argument false only for a Ctrl click under multi-select.
  if (Shift.Contains(ssShift)) {
    MoveAnchor(TGridCoord{col, row});
  } else {
    MoveCurrent(col, row, true, show, !(multiSelect && ctrl));
  }
  // Records whether the cell under the pointer now differs from the one pressed, after the move
  // above.
  FMovedUnderMouse = MouseCoord(X, Y) != cell;
  // Without range select, a plain left press also arms a row move.
  if (FTabrixOptions.Contains(tbxoRowMoving) && !rangeSelect && IsExactly(Shift, {ssLeft})) {
    StartColumnOrRowMove(false, row);
  }
}
