// The press of a mouse button over the grid: formula picking, focus, button and check-box cells,
// double clicks on borders and headings, sizing, heading selection, sort clicks, making cells
// current and selecting, and the start of column and row moves.
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixClock.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Canvas.h"

namespace {

constexpr TColor kMoveLineSilver = 0xC0C0C0;

bool IsExactly(TShiftState Shift, TShiftState Wanted) { return Shift == Wanted; }

// Whether a press may make this cell current.
bool CanFocusByMouse(const TTabrix& Grid, int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  const int h = Grid.GetSpreadsheetHeaders();
  const TTabrixOptions options = Grid.GetOptions();
  if (ACol < Grid.GetFixedCols() && !(options.Contains(tbxoSelectFixedCols) && ACol >= h)) return false;
  if (ARow < Grid.GetFixedRows() && !(options.Contains(tbxoSelectFixedRows) && ARow >= h)) return false;
  return Grid.CellIsEnabled(ACol, ARow);
}

// Whether the merged span of the cell ends in the last fixed row: a heading that sorts.
bool IsSortHeading(const TTabrix& Grid, int ACol, int ARow) {
  const int fixedRows = Grid.GetFixedRows();
  // The spreadsheet heading column never sorts: it is not a column SortColumn can name.
  if (ACol < Grid.GetSpreadsheetHeaders() || ARow < 0 || fixedRows == 0) return false;
  const TTabrixCell* cell = Grid.ReadCell(ACol, ARow);
  return (cell != nullptr ? cell->GetEndRow() : ARow) == fixedRows - 1;
}

// Doubled click on a border: fit the column or row; false when no border is there.
bool FitBorderUnderMouse(TTabrix& Grid, int X, int Y) {
  TGridState state;
  int index = 0, pos = 0, ofs = 0;
  Grid.CalcSizingState(X, Y, state, index, pos, ofs);
  if (state == gsColSizing) {
    Grid.DoAutoSizeColumn(index, true);
    return true;
  }
  if (state != gsRowSizing) return false;
  const int oldHeight = Grid.GetRowHeights(index);
  Grid.DoResizeRow(index, true, true);
  const int newHeight = Grid.GetRowHeights(index);
  if (newHeight != oldHeight) Grid.RowResized(index, oldHeight, newHeight);
  return true;
}

void DoubleClickSort(TTabrix& Grid, int ACol, int ARow) {
  if (!Grid.GetSortOnDblClick() || Grid.GetSortOnClick() || !IsSortHeading(Grid, ACol, ARow)) return;
  if (ACol == Grid.GetSortColumn()) {
    Grid.SetSortDescending(!Grid.GetSortDescending());
    const TTabrixColumn* column = Grid.ReadColumn(ACol);
    if (Grid.GetRowCount() == Grid.GetFixedRows()) {
      Grid.RepaintSortHeading(ACol);
    } else if (column == nullptr || column->GetSortable()) {
      Grid.Sort();
    }
    return;
  }
  Grid.SetSortColumn(ACol);
  if (Grid.GetSortColumn() != ACol) return;
  Grid.SetSortDescending(false);
  if (Grid.GetRowCount() > Grid.GetFixedRows()) Grid.Sort();
}

bool CellIsReadOnly(const TTabrix& Grid, int ACol, int ARow) {
  if (const TTabrixCell* cell = Grid.ReadCell(ACol, ARow)) return cell->GetReadOnly();
  const TTabrixColumn* column = Grid.ReadColumn(ACol);
  return column != nullptr && ARow >= Grid.GetFixedRows() && column->GetReadOnly();
}

// A button cell, or a check box while editing is allowed, that a plain press pushes.
bool IsPressableCell(const TTabrix& Grid, int ACol, int ARow, TShiftState Shift) {
  if (ACol < 0 || ARow < 0) return false;
  const bool checkBox = Grid.CellIsCheckBox(ACol, ARow) && Grid.GetOptions().Contains(tbxoEditing);
  if (!Grid.CellIsButton(ACol, ARow) && !checkBox) return false;
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl)) return false;
  return !CellIsReadOnly(Grid, ACol, ARow);
}

// A press on a row or column heading selects that whole row or column.
void SelectHeadingStrip(TTabrix& Grid, int ACol, int ARow, TShiftState Shift) {
  const bool ctrl = IsExactly(Shift, {ssCtrl, ssLeft});
  const bool shift = IsExactly(Shift, {ssShift, ssLeft});
  const TTabrixSelection& selection = *Grid.GetSelectionObject();
  if (ACol == 0) {
    const int last = Grid.GetColCount() - 1;
    if (ctrl) {
      Grid.SetSelectionEx(1, ARow, last, ARow);
    } else if (shift) {
      const int top = selection.GetTop();
      Grid.SetSelection(1, std::min(top, ARow), last, std::max(top, ARow));
    } else {
      Grid.SetSelection(1, ARow, last, ARow);
    }
    return;
  }
  const int last = Grid.GetRowCount() - 1;
  if (ctrl) {
    Grid.SetSelectionEx(ACol, 1, ACol, last);
  } else if (shift) {
    const int left = selection.GetLeft();
    Grid.SetSelection(std::min(left, ACol), 1, std::max(left, ACol), last);
  } else {
    Grid.SetSelection(ACol, 1, ACol, last);
  }
}

}  // namespace

void TTabrix::StartLineMove(TGridAxis Axis, int Index) {
  FMoveIndex = Index;
  FMovePos = Index;
  if (!Lines(Axis).AskStartDrag(Index)) return;
  GetCanvas()->GetPen()->SetColor(ColorToRGB(FGridLineColor) == clBlack ? kMoveLineSilver : FGridLineColor);
  FGridState = Lines(Axis).GetMovingState();
  FMouseDownTime = TickTimeNow();
  StartGridTimer();
}

void TTabrix::PushCell(int ACol, int ARow) {
  FPushedCell = GetCells(ACol, ARow);
  FPushedCell->WriteFButtonPushed(true);
}

bool TTabrix::PickReference(int ACol, int ARow, TShiftState Shift) {
  const int h = GetSpreadsheetHeaders();
  if (!FSpreadsheetEnabled || !FSpreadsheetOptions.Contains(soMouseBuildUpFormula) || !IsExactly(Shift, {ssLeft}) ||
      ACol < h || ARow < h || FEditing->CustomEditControl != nullptr || FInplaceEdit == nullptr) {
    return false;
  }
  const WideString text = FInplaceEdit->GetText();
  if (text.empty() || text[0] != u'=') return false;
  FMouseDownTime = TickTimeNow();
  FPickedCell = GetCells(ACol, ARow);
  FInplaceEdit->SetSelText(FPickedCell->GetA1Name());
  // The editor stays open on the formula while the press is treated as a range selection.
  FEditing->Open = false;
  return true;
}

// What a press landed on, found before anything is done about it.
struct TTabrix::TMousePress {
  // In the order a press is tried against them.
  enum TTarget {
    ptNothing,         // not the left button, a disabled button cell, a cell that cannot be current
    ptDoubleOnButton,  // a double click on a button or check-box cell
    ptDoubleClick,     // any other double click: fits a border or sorts by a heading
    ptBorder,          // a column or row border to drag
    ptHeadingStrip,    // a spreadsheet heading that selects its whole row or column
    ptButton,          // a button or check-box cell to push
    ptRowHandle,       // a cell that cannot be current but starts moving its row
    ptColumnHandle,    // the same for its column
    ptSelectedCell,    // a selected cell clicked with Ctrl: it leaves the selection
    ptCurrentCell,     // a plain click on the current cell: the editor opens
    ptCell,            // any other cell: it becomes current or extends the range
  };
  TShiftState Shift;
  int X = 0;
  int Y = 0;
  TGridCoord Cell{-1, -1};
  TTarget Target = ptNothing;
  // A click on a sorting heading: the release may sort.
  bool OnSortHeading = false;
  // The border under a press on ptBorder.
  TGridState Sizing = gsNormal;
  int SizingIndex = 0;
  int SizingPos = 0;
  int SizingOfs = 0;
};

void TTabrix::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FHitTest = TGridCoord{X, Y};
  FLastMousePos = TPoint{X, Y};
  FireMouseButton(OnMouseDown, Button, Shift, X, Y);
  TMousePress press{Shift, X, Y};
  if (!TakePressFocus(press)) return;
  FindPressTarget(press, Button);
  ActOnPress(press);
}

bool TTabrix::TakePressFocus(TMousePress& Press) {
  const bool designing = IsDesigning();
  if (!designing) Press.Cell = MouseCoord(Press.X, Press.Y);
  if (FEditing->Open) {
    if (PickReference(Press.Cell.X, Press.Cell.Y, Press.Shift)) return false;
    if (CheckEditorMode() || FocusSentElsewhere()) return false;
  }
  if (designing) return true;
  if (CanFocus() || GetParentForm(this) == nullptr) DoSetFocus();
  if (!IsActiveControl()) return false;
  // Taking the focus may have changed the grid under the pointer.
  if (Press.Cell.X >= GetColCount() || Press.Cell.Y >= GetRowCount()) Press.Cell = MouseCoord(Press.X, Press.Y);
  return true;
}

void TTabrix::FindPressTarget(TMousePress& Press, TMouseButton Button) const {
  using enum TMousePress::TTarget;
  const int col = Press.Cell.X;
  const int row = Press.Cell.Y;
  const TShiftState shift = Press.Shift;
  const bool designing = IsDesigning();
  if (Button == mbLeft && shift.Contains(ssDouble) && !designing) {
    if (!IsPressableCell(*this, col, row, shift)) {
      Press.Target = ptDoubleClick;
    } else if (CellIsEnabled(col, row)) {
      Press.Target = ptDoubleOnButton;
    }
    return;
  }
  if (Button != mbLeft) return;
  CalcSizingState(Press.X, Press.Y, Press.Sizing, Press.SizingIndex, Press.SizingPos, Press.SizingOfs);
  if (Press.Sizing != gsNormal) {
    Press.Target = ptBorder;
    return;
  }
  if (designing) return;
  if (FSpreadsheetOptions.Contains(soColRowHeadingClickSelect) && col >= 0 && row >= 0) {
    const bool rowHeading = col == 0 && row >= GetFixedRows() && GetFixedCols() > 0;
    const bool columnHeading = row == 0 && col >= GetFixedCols() && GetFixedRows() > 0;
    if (rowHeading || columnHeading) {
      Press.Target = ptHeadingStrip;
      return;
    }
  }
  FindCellTarget(Press);
}

void TTabrix::FindCellTarget(TMousePress& Press) const {
  using enum TMousePress::TTarget;
  const int col = Press.Cell.X;
  const int row = Press.Cell.Y;
  const TShiftState shift = Press.Shift;
  Press.OnSortHeading = FSortOnClick && IsSortHeading(*this, col, row);
  if (IsPressableCell(*this, col, row, shift) && CellIsEnabled(col, row)) {
    Press.Target = ptButton;
    return;
  }
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  if (!CanFocusByMouse(*this, col, row)) {
    if (FTabrixOptions.Contains(tbxoRowMoving) && col >= 0 && (col < GetFixedCols() || rowSelect) &&
        row >= GetFixedRows()) {
      Press.Target = ptRowHandle;
    } else if (FTabrixOptions.Contains(tbxoColMoving) && row >= 0 && row <= GetFixedRows() - 1 &&
               col >= GetFixedCols()) {
      Press.Target = ptColumnHandle;
    }
    return;
  }
  const bool ctrl = shift.Contains(ssCtrl);
  if (FTabrixOptions.Contains(tbxoMultiSelect) && ctrl && FSelection->IsCoordSelected(col, row)) {
    const bool current = rowSelect ? row == GetRow() : col == GetCol() && row == GetRow();
    if (!current) Press.Target = ptSelectedCell;
    return;
  }
  const bool plainClickOnCurrent = FTabrixOptions.Contains(tbxoEditing) && !shift.Contains(ssShift) && !ctrl &&
                                   col == GetCol() && row == GetRow() && !CellIsReadOnly(*this, col, row) &&
                                   !CellIsCheckBox(col, row);
  // The click that gave the grid the focus does not open the editor; the next one does.
  Press.Target = plainClickOnCurrent && !FEnteredByMouse ? ptCurrentCell : ptCell;
}

void TTabrix::ActOnPress(const TMousePress& Press) {
  using enum TMousePress::TTarget;
  const int col = Press.Cell.X;
  const int row = Press.Cell.Y;
  // Only this press's release may sort: a record left from an earlier press is dropped.
  FSortClickColumn = 0;
  if (Press.OnSortHeading) FSortClickColumn = col == FSortColumn ? -1 : col + 1;
  switch (Press.Target) {
    case ptNothing: break;
    case ptDoubleOnButton:
      PushCell(col, row);
      InvalidateGridCell(col, row);
      break;
    case ptDoubleClick:
      DblClick();
      if (!FitBorderUnderMouse(*this, Press.X, Press.Y)) DoubleClickSort(*this, col, row);
      break;
    case ptBorder:
      FSizingIndex = Press.SizingIndex;
      FSizingPos = Press.SizingPos;
      FSizingOfs = Press.SizingOfs;
      FGridState = Press.Sizing;
      GetCanvas()->GetPen()->SetColor(clBlack);
      DrawSizingLine();
      break;
    case ptHeadingStrip: SelectHeadingStrip(*this, col, row, Press.Shift); break;
    case ptButton:
      PushCell(col, row);
      if (CanFocusByMouse(*this, col, row) && !(col == GetCol() && row == GetRow())) {
        MoveCurrent(col, row, true, col >= GetFixedCols() && row >= GetFixedRows(), true);
      } else {
        InvalidateGridCell(col, row);
      }
      break;
    case ptRowHandle: StartLineMove(TGridAxis::Row, row); break;
    case ptColumnHandle: StartLineMove(TGridAxis::Col, col); break;
    case ptSelectedCell: FSelection->RemoveCoord(col, row, true, true); break;
    case ptCurrentCell: SetEditorMode(true); break;
    case ptCell: SelectPressedCell(Press); break;
  }
}

void TTabrix::SelectPressedCell(const TMousePress& Press) {
  const int col = Press.Cell.X;
  const int row = Press.Cell.Y;
  FEnteredByMouse = false;
  const bool rangeSelect = FTabrixOptions.Contains(tbxoRangeSelect);
  if (rangeSelect) {
    FGridState = gsSelecting;
    FMouseDownTime = TickTimeNow();
    StartGridTimer();
  }
  if (Press.Shift.Contains(ssShift)) {
    MoveAnchor(TGridCoord{col, row});
  } else {
    const bool addToSelection = FTabrixOptions.Contains(tbxoMultiSelect) && Press.Shift.Contains(ssCtrl);
    MoveCurrent(col, row, true, col >= GetFixedCols() && row >= GetFixedRows(), !addToSelection);
  }
  FMovedUnderMouse = MouseCoord(Press.X, Press.Y) != Press.Cell;
  if (FTabrixOptions.Contains(tbxoRowMoving) && !rangeSelect && IsExactly(Press.Shift, {ssLeft})) {
    StartLineMove(TGridAxis::Row, row);
  }
}
