// Mouse moves and the release of the button: hints, pushed cells, extending a range, and what a
// drag ends in (a new size, a moved column or row, a click on a button, check box or heading).
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixClock.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/lines/TabrixLine.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/controls/Application.h"

namespace {

bool SpanHolds(const TTabrixCell* Cell, const TGridCoord& C) {
  return C.X >= Cell->GetStartCol() && C.X <= Cell->GetEndCol() && C.Y >= Cell->GetStartRow() &&
         C.Y <= Cell->GetEndRow();
}

}  // namespace

void TTabrix::MouseMove(TShiftState Shift, int X, int Y) {
  FHitTest = TGridCoord{X, Y};
  FLastMousePos = TPoint{X, Y};
  if (IsDesigning()) {
    TCustomGrid::MouseMove(Shift, X, Y);
    return;
  }
  const TGridCoord under = MouseCoord(X, Y);
  const bool overCell = under.X >= 0 && under.Y >= 0;
  if (GetShowHint() && FGridState == gsNormal) {
    TTabrixCell* hintCell = overCell ? ReadCell(under.X, under.Y) : nullptr;
    // Another cell has another hint: the pause starts again.
    if (hintCell != FHintCell && Application != nullptr) Application->CancelHint();
    FHintCell = hintCell;
  }
  if (FPushedCell != nullptr && (!overCell || !SpanHolds(FPushedCell, under))) {
    TTabrixCell* cell = FPushedCell;
    FPushedCell = nullptr;
    cell->WriteFButtonPushed(false);
    InvalidateGridCell(cell->GetStartCol(), cell->GetStartRow());
  }
  const bool moving = FGridState == gsColMoving || FGridState == gsRowMoving;
  if (FGridState != gsSelecting) {
    // A move shows only after the button has been held a while; until then the pointer is free.
    if (!(moving && FMouseDownTime != 0)) TrackMouse(X, Y);
  } else if (!FMovedUnderMouse && overCell) {
    const int h = GetSpreadsheetHeaders();
    const bool fixedColRefused =
        under.X < GetFixedCols() && (!FTabrixOptions.Contains(tbxoSelectFixedCols) || under.X < h);
    const bool fixedRowRefused =
        under.Y < GetFixedRows() && (!FTabrixOptions.Contains(tbxoSelectFixedRows) || under.Y < h);
    const bool differs = FTabrixOptions.Contains(tbxoRowSelect) ? under.Y != FAnchor.Y : under != FAnchor;
    // Cells beyond the fully shown ones are reached by timed scrolling.
    const bool inView = under.X < GetLeftCol() + GetVisibleColCount() && under.Y < GetTopRow() + GetVisibleRowCount();
    if (!fixedColRefused && !fixedRowRefused && differs && inView) MoveAnchor(under);
  }
  if (OnMouseMove) {
    try {
      OnMouseMove(this, Shift, X, Y);
    } catch (...) {
      // The application's handler never breaks the drag.
    }
  }
}

void TTabrix::ReleasePushedCell() {
  TTabrixCell* cell = FPushedCell;
  FPushedCell = nullptr;
  cell->WriteFButtonPushed(false);
  const int col = cell->GetStartCol();
  const int row = cell->GetStartRow();
  if (CellIsButton(col, row)) {
    InvalidateGridCell(col, row);
    ButtonClicked(col, row);
  } else {
    cell->SetCheckBoxChecked(!cell->GetCheckBoxChecked());
  }
}

void TTabrix::SortClickAction() {
  const int click = FSortClickColumn;
  FSortClickColumn = 0;
  if (click == 0) return;
  if (click == -1) {
    SetSortDescending(!FSortDescending);
    if (GetRowCount() == GetFixedRows()) {
      RepaintSortHeading(FSortColumn);
    } else {
      Sort();
    }
    return;
  }
  const int col = click - 1;
  if (col >= GetColCount()) return;
  SetSortColumn(col);
  if (FSortColumn != col) return;
  SetSortDescending(false);
  if (GetRowCount() > GetFixedRows()) Sort();
}

void TTabrix::FinishSizing(TGridAxis Axis) {
  TTabrixLines& lines = Lines(Axis);
  DrawSizingLine();
  const int index = FSizingIndex;
  const int fixed = lines.GetBaseFixedCount();
  const int first = lines.Along(FTopLeft);
  int before = 0;
  for (int i = 0; i < index; ++i) {
    if (i < fixed || i >= first) before += lines.BaseSize(i);
  }
  int size = FSizingPos - before;
  if (const TTabrixLine* line = lines.ReadLine(index)) {
    if (line->GetMaxSize() != 0) size = std::min(size, static_cast<int>(line->GetMaxSize()));
    size = std::max(size, static_cast<int>(line->GetMinSize()));
  }
  // A border dragged past the start of its cell leaves the cell closed, not negative.
  size = std::clamp(size, 0, kLargestLineSize);
  const int old = lines.BaseSize(index);
  FGridState = gsNormal;
  if (size == old) return;
  SetLineSize(Axis, index, size);
  lines.ReportResized(index, old, size);
}

void TTabrix::FinishMove(TGridAxis Axis) {
  StopGridTimer();
  if (FMouseDownTime == 0) DrawMove();
  if (FMoveIndex == FMovePos) {
    // A click on a column heading sorts by the column.
    if (Axis == TGridAxis::Col) SortClickAction();
    return;
  }
  // A heading dragged elsewhere is no sort click.
  FSortClickColumn = 0;
  if (Lines(Axis).AskDragDrop(FMoveIndex, FMovePos)) MoveLine(Axis, FMoveIndex, FMovePos);
}

void TTabrix::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FHitTest = TGridCoord{X, Y};
  if (FPickedCell != nullptr) {
    FEditing->Open = true;
    const TGridCoord under = MouseCoord(X, Y);
    if (HalfSecondPassedSince(FMouseDownTime) && under.X >= 0 && under.Y >= 0 &&
        ReadCell(under.X, under.Y) != FPickedCell && FInplaceEdit != nullptr) {
      FInplaceEdit->SetSelText(u":" + GetCells(under.X, under.Y)->GetA1Name());
    }
    FPickedCell = nullptr;
  }
  switch (FGridState) {
    case gsNormal:
      if (FPushedCell != nullptr) ReleasePushedCell();
      SortClickAction();
      break;
    case gsSelecting:
      // A heading pressed to select it is no sort click.
      FSortClickColumn = 0;
      FGridState = gsNormal;
      StopGridTimer();
      break;
    case gsRowSizing: FinishSizing(TGridAxis::Row); break;
    case gsColSizing: FinishSizing(TGridAxis::Col); break;
    case gsRowMoving: FinishMove(TGridAxis::Row); break;
    case gsColMoving: FinishMove(TGridAxis::Col); break;
  }
  FGridState = gsNormal;
  FireMouseButton(OnMouseUp, Button, Shift, X, Y);
  const bool scrolledAway = GetCol() >= GetFixedCols() && GetCol() < GetLeftCol();
  if (!scrolledAway) CheckAlwaysShowEditor();
}
