// Moving the current cell and the anchor: by program calls, the keyboard and the mouse. Every
// move ends with the selection object matching the base grid's selection rectangle.
#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixClock.h"
#include "grid/core/input/TabrixFocusState.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/ScopeGuards.h"

namespace {

// Program calls may focus data cells and, when the options allow, fixed cells that are not the
// spreadsheet headings.
bool CanFocusByProgram(const TTabrix& G, int ACol, int ARow) {
  const int h = G.GetSpreadsheetHeaders();
  if (ACol < h || ARow < h || ACol >= G.GetColCount() || ARow >= G.GetRowCount()) return false;
  if (ACol < G.GetFixedCols() && !G.GetOptions().Contains(tbxoSelectFixedCols)) return false;
  if (ARow < G.GetFixedRows() && !G.GetOptions().Contains(tbxoSelectFixedRows)) return false;
  return true;
}

}  // namespace

bool TTabrix::FocusCell(int ACol, int ARow) {
  if (ACol == GetCol() && ARow == GetRow()) return true;
  if (!CanFocusByProgram(*this, ACol, ARow) || CheckEditorMode()) return false;
  const bool result = DoFocusCell(ACol, ARow, -1, -1, true, true);
  CheckAlwaysShowEditor();
  return result;
}

bool TTabrix::FocusCellEx(int ACol, int ARow) {
  if (ACol == GetCol() && ARow == GetRow()) return true;
  if (!CanFocusByProgram(*this, ACol, ARow) || CheckEditorMode()) return false;
  const bool result = DoFocusCell(ACol, ARow, -1, -1, true, false);
  CheckAlwaysShowEditor();
  return result;
}

void TTabrix::FocusPastCell(TTabrixCell* Cell) {
  const int startCol = Cell->GetStartCol(), endCol = Cell->GetEndCol();
  const int startRow = Cell->GetStartRow(), endRow = Cell->GetEndRow();
  auto inCell = [&](int ACol, int ARow) {
    return ACol >= startCol && ACol <= endCol && ARow >= startRow && ARow <= endRow;
  };
  // Reading order from the cell's last position on (the current one for a cell out of sight),
  // wrapping at the grid's end, back to it.
  const bool shown = endCol >= 0 && endRow >= 0;
  const TGridCoord last = shown ? TGridCoord{endCol, endRow} : TGridCoord{GetCol(), GetRow()};
  int col = last.X;
  int row = last.Y;
  while (true) {
    if (++col >= GetColCount()) {
      col = 0;
      if (++row >= GetRowCount()) row = 0;
    }
    if (TGridCoord{col, row} == last) break;
    if (!inCell(col, row) && FocusCell(col, row)) return;
  }
  FCurrent = FAnchor = TGridCoord{-1, -1};
  FSelection->Assign(TGridRect{-1, -1, -1, -1});
  Cell->Invalidate();
}

void TTabrix::SetCol(int Value) {
  if (Value == GetCol() || GetRow() < 0 || !CanFocusByProgram(*this, Value, GetRow()) || CheckEditorMode()) return;
  DoFocusCell(Value, GetRow(), -1, -1, true, true);
  CheckAlwaysShowEditor();
}

void TTabrix::SetRow(int Value) {
  if (Value == GetRow() || GetCol() < 0 || !CanFocusByProgram(*this, GetCol(), Value) || CheckEditorMode()) return;
  DoFocusCell(GetCol(), Value, -1, -1, true, true);
  CheckAlwaysShowEditor();
}

// A move by anything but an arrow key starts the current cell's course afresh.
void TTabrix::ForgetArrowCourse() { FFocusState->ArrowCell = TGridCoord{-1, -1}; }

void TTabrix::BeginQuietMove(std::optional<TDrawingHold>& Move) {
  if (OnSelectCell) return;
  if (GetVisible() && FUpdateCount == 0) Update();
  Move.emplace(*this, TDrawingHold::rsQuiet);
}

void TTabrix::RepaintMovedCurrent(const TGridCoord& OldCurrent, const TGridCoord& OldTopLeft) {
  if (!GetVisible() || FUpdateCount != 0) return;
  if (FTopLeft != OldTopLeft) {
    FSkipErase = true;
    Invalidate();
    return;
  }
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  if (FCurrent.X != OldCurrent.X || (!rowSelect && FCurrent.Y != OldCurrent.Y)) {
    InvalidateGridCell(OldCurrent.X, OldCurrent.Y);
    InvalidateGridCell(FCurrent.X, FCurrent.Y);
  }
}

bool TTabrix::DoFocusCell(int ACol, int ARow, int ALeftCol, int ATopRow, bool MoveAnchor, bool Replace) {
  // The target was chosen before the editor closed: the handlers that ran since may have taken
  // its row or column away.
  if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount()) return false;
  if (!CellIsEnabled(ACol, ARow)) return false;
  if (!MoveAnchor && !SelectRange(ACol, ARow)) return false;
  ForgetArrowCourse();
  std::optional<TDrawingHold> quiet;
  BeginQuietMove(quiet);
  const TGridCoord oldTopLeft = FTopLeft;
  const TGridCoord oldCurrent = FCurrent;
  if (ALeftCol != -1) SetLeftCol(ALeftCol);
  if (ATopRow != -1) SetTopRow(ATopRow);
  const bool inFixedCols = ACol < GetFixedCols();
  const bool inFixedRows = ARow < GetFixedRows();
  if (ALeftCol == -1 && ATopRow == -1 && inFixedCols != inFixedRows && GetTopRow() >= 0) {
    // A heading beside the scrolling area: bring the first scrolling row (column) back and the
    // target's own row (column) into view.
    int top = GetTopRow();
    while (top > ARow && top > GetFixedRows()) --top;
    while (ARow > top + GetVisibleRowCount() - 1 && top < GetRowCount() - 1) ++top;
    SetTopRow(top);
    int left = GetLeftCol();
    while (left > ACol && left > GetFixedCols()) --left;
    while (ACol > left + GetVisibleColCount() - 1 && left < GetColCount() - 1) ++left;
    SetLeftCol(left);
  }
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  const bool outsideFixed = !inFixedCols && !inFixedRows;
  const TGridCoord topLeftBeforeMove = FTopLeft;
  std::optional<TScopedValue<TNotifyEvent>> topLeftUnwatched;
  if (rowSelect && outsideFixed) topLeftUnwatched.emplace(OnTopLeftChanged, nullptr);
  TCustomGrid::MoveCurrent(ACol, ARow, MoveAnchor, outsideFixed);
  if (rowSelect && outsideFixed) {
    // Whole rows are selected: the view keeps its columns.
    SetLeftCol(topLeftBeforeMove.X);
    topLeftUnwatched.reset();
    if (FTopLeft.Y != topLeftBeforeMove.Y) TopLeftChanged();
  }
  const bool took = rowSelect ? FCurrent == TGridCoord{GetFixedCols(), ARow} : FCurrent == TGridCoord{ACol, ARow};
  quiet.reset();
  if (!took) return false;
  if (rowSelect && FTabrixOptions.Contains(tbxoSelectFixedCols)) FCurrent.X = GetSpreadsheetHeaders();
  const bool repaint = GetVisible() && FUpdateCount == 0 && FTopLeft == oldTopLeft;
  const TGridRect selection = TCustomGrid::GetSelection();
  // The store lists its merged cells: a move costs the same in a grid of any size.
  if (FUsedCells->GetSpanList().empty()) {
    FSelection->AddGridRect(selection, Replace, repaint);
  } else {
    bool first = true;
    for (int col = selection.Left; col <= selection.Right; ++col) {
      for (int row = selection.Top; row <= selection.Bottom; ++row) {
        FSelection->AddCoord(col, row, repaint, first ? Replace : false);
        first = false;
      }
    }
  }
  RepaintMovedCurrent(oldCurrent, oldTopLeft);
  Click();
  return true;
}

void TTabrix::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show, bool Replace) {
  ForgetArrowCourse();
  Update();
  std::optional<TDrawingHold> quiet;
  BeginQuietMove(quiet);
  const TGridCoord oldTopLeft = FTopLeft;
  const TGridCoord oldCurrent = FCurrent;
  const bool guardTopLeft = Show && FTabrixOptions.Contains(tbxoRowSelect);
  std::optional<TScopedValue<TNotifyEvent>> topLeftUnwatched;
  if (guardTopLeft) topLeftUnwatched.emplace(OnTopLeftChanged, nullptr);
  TCustomGrid::MoveCurrent(ACol, ARow, MoveAnchor, Show);
  if (guardTopLeft) {
    SetLeftCol(oldTopLeft.X);
    topLeftUnwatched.reset();
    if (FTopLeft.Y != oldTopLeft.Y) TopLeftChanged();
  }
  quiet.reset();
  FSelection->AddCoord(GetCol(), GetRow(), FTopLeft == oldTopLeft, Replace);
  RepaintMovedCurrent(oldCurrent, oldTopLeft);
  Click();
}

void TTabrix::MoveAnchor(const TGridCoord& NewAnchor) {
  const bool inFixed = NewAnchor.X < GetFixedCols() || NewAnchor.Y < GetFixedRows();
  if (!FTabrixOptions.Contains(tbxoRangeSelect)) {
    MoveCurrent(NewAnchor.X, NewAnchor.Y, true, !inFixed, true);
    return;
  }
  if (!SelectRange(NewAnchor.X, NewAnchor.Y)) return;
  Update();
  const TGridRect oldRect = TCustomGrid::GetSelection();
  const TGridCoord oldTopLeft = FTopLeft;
  TGridCoord target = NewAnchor;
  if (inFixed) {
    target.X = std::max(target.X, GetFixedCols());
    target.Y = std::max(target.Y, GetFixedRows());
  }
  // The base grid's own step to the right puts the anchor on the target, scrolls it into view
  // and repaints the changed range.
  FAnchor = TGridCoord{target.X - 1, target.Y};
  TDrawingHold quiet(*this, TDrawingHold::rsQuiet);
  TCustomGrid::TimedScroll(TGridScrollDirection{sdRight});
  if (inFixed) {
    FAnchor = NewAnchor;
    if (FTabrixOptions.Contains(tbxoRowSelect)) FAnchor.X = GetColCount() - 1;
  }
  quiet.Resume();
  if (FTabrixOptions.Contains(tbxoRowSelect) && FTabrixOptions.Contains(tbxoSelectFixedCols)) {
    FCurrent.X = GetSpreadsheetHeaders();
  }
  FSelection->ReplaceGridRect(oldRect, TCustomGrid::GetSelection(), FTopLeft == oldTopLeft);
  if (FTopLeft != oldTopLeft) {
    FSkipErase = true;
    Invalidate();
  }
}

void TTabrix::TimedScroll(TGridScrollDirection Direction) {
  if (!HalfSecondPassedSince(FMouseDownTime)) return;
  FMovedUnderMouse = false;
  TGridCoord anchor = FAnchor;
  if (Direction.Contains(sdLeft) && anchor.X > GetFixedCols()) --anchor.X;
  if (Direction.Contains(sdRight) && anchor.X < GetColCount() - 1) ++anchor.X;
  if (Direction.Contains(sdUp) && anchor.Y > GetFixedRows()) --anchor.Y;
  if (Direction.Contains(sdDown) && anchor.Y < GetRowCount() - 1) ++anchor.Y;
  if (anchor != FAnchor) MoveAnchor(anchor);
}

bool TTabrix::SelectCell(int ACol, int ARow) {
  // While a reference is being picked into a formula, the current cell stays where it is.
  if (FPickedCell != nullptr) return false;
  bool canSelect = true;
  if (OnSelectCell) {
    try {
      OnSelectCell(this, ACol, ARow, canSelect);
    } catch (...) {
      // The application's failure never stops the move code.
    }
  }
  if (!canSelect) FGridState = gsNormal;
  return canSelect;
}
