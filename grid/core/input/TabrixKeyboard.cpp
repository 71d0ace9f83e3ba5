// Keys on the grid itself: moving the current cell and the range anchor (over merged cells and
// past disabled ones), paging, the Tab walk, pressing buttons and check boxes, opening and
// closing the editor, and clearing the selection.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixFocusState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/KeyCodes.h"
#include "platform/controls/PostMessage.h"

// The working copy of the current cell and the anchor that the key handlers change. FinishKeyMove
// compares it with FCurrent and FAnchor to tell what moved. FirstRow and FirstCol are the lowest
// positions keys may reach.
struct TTabrix::TKeyMove {
  TGridCoord Current;
  TGridCoord Anchor;
  int FirstRow = 0;
  int FirstCol = 0;
  // Where an arrow took the current cell before it landed on a merged area's own cell.
  TGridCoord Along{-1, -1};
};

namespace {

// Bounds are inclusive. Equality tells whether two positions lie in the same merged area.
struct TSpan {
  int StartCol, EndCol, StartRow, EndRow;
  bool operator==(const TSpan&) const = default;
};

// The merged area that covers a position; the position itself where none does.
TSpan SpanAt(const TTabrix& Grid, const TGridCoord& P) {
  auto spanOf = [](const TTabrixCell* Cell) {
    return TSpan{Cell->GetStartCol(), Cell->GetEndCol(), Cell->GetStartRow(), Cell->GetEndRow()};
  };
  if (const TTabrixCell* cell = Grid.ReadCell(P.X, P.Y)) {
    // A merged cell with a negative StartCol is treated as a single position.
    return cell->GetMerged() && cell->GetStartCol() >= 0 ? spanOf(cell) : TSpan{P.X, P.X, P.Y, P.Y};
  }
  // Inside a merged area no cell object sits at the position: find the one that reaches over it.
  const TTabrixDualCollection* cells = Grid.GetUsedCells();
  // Linear scan over the used cells, so its cost grows with their number.
  for (int i = 0; i < cells->GetCount(); ++i) {
    const auto* cell = static_cast<const TTabrixCell*>(cells->GetItem(i));
    if (!cell->GetMerged() || cell->GetStartCol() < 0) continue;
    const TSpan span = spanOf(cell);
    if (span.StartCol <= P.X && P.X <= span.EndCol && span.StartRow <= P.Y && P.Y <= span.EndRow) return span;
  }
  return TSpan{P.X, P.X, P.Y, P.Y};
}

// One less than the visible count, so a page keeps one line of overlap, but never less than 1. For
// example, 10 visible rows give 9 and 1 visible row gives 1.
int PageStep(int VisibleCount) { return VisibleCount < 2 ? 1 : VisibleCount - 1; }

// Steps from a span edge towards a bound, passing disabled cells.
int WalkToEnabled(const TTabrix& Grid, int From, int Bound, int Step, TGridAxis Axis, int Other) {
  // Other is placed on the cross axis, and i aliases the coordinate along Axis. The walk stops at
  // Bound even if that cell is disabled. For example, From 5, Bound 9, Step 1, with 5 and 6
  // disabled, gives 7.
  TGridCoord cell;
  Along(Across(Axis), cell) = Other;
  int& i = Along(Axis, cell);
  i = From;
  while (i != Bound && !Grid.CellIsEnabled(cell.X, cell.Y)) i += Step;
  return i;
}

// One arrow step of a point: the range's anchor and a selected row move by whole spans, the
// current cell on to the next enabled cell.
struct TArrowStep {
  const TTabrix& Grid;
  TGridCoord& P;
  TSpan Span;  // the merged area the point stands in
  int FirstCol, FirstRow, LastCol, LastRow;
  bool Anchor, RowSelect;
};

// Up (Step -1) or Down (Step 1). False when Down stands at the last row and has nowhere to go.
bool StepVertically(TArrowStep& S, int Step) {
  const bool down = Step > 0;
  const int edge = down ? S.Span.EndRow : S.Span.StartRow;
  const int bound = down ? S.LastRow : S.FirstRow;
  const bool atBound = down ? edge >= bound : edge <= bound;
  // Down at the last row fails except when whole rows are selected and the current cell moves. Up
  // at the first row returns true without moving.
  if (down && atBound && !(S.RowSelect && !S.Anchor)) return false;
  if (S.Anchor || S.RowSelect) {
    if (!atBound) S.P.Y = edge + Step;
    // With whole rows selected, the anchor's column snaps to the left column of the view.
    if (S.Anchor && S.RowSelect) S.P.X = S.Grid.GetLeftCol();
  } else if (!atBound) {
    S.P.Y = WalkToEnabled(S.Grid, edge + Step, bound, Step, TGridAxis::Row, S.P.X);
  }
  return true;
}

// Left (Step -1) or Right (Step 1); with whole rows selected they move a row.
void StepAcross(TArrowStep& S, int Step) {
  const bool right = Step > 0;
  // With whole rows selected, Left and Right step from the span's row edges, like Up and Down.
  if (S.RowSelect) {
    const int edge = right ? S.Span.EndRow : S.Span.StartRow;
    if (right ? edge < S.LastRow : edge > S.FirstRow) S.P.Y = edge + Step;
    return;
  }
  const int edge = right ? S.Span.EndCol : S.Span.StartCol;
  const int bound = right ? S.LastCol : S.FirstCol;
  if (right ? edge >= bound : edge <= bound) return;
  // The anchor steps just past the span's edge. The current cell also passes disabled cells.
  S.P.X = S.Anchor ? edge + Step : WalkToEnabled(S.Grid, edge + Step, bound, Step, TGridAxis::Col, S.P.Y);
}

}  // namespace

void TTabrix::KeyDown(uint16_t& Key, TShiftState Shift) {
  // At design time the base grid handles every key.
  if (IsDesigning()) {
    TCustomGrid::KeyDown(Key, Shift);
    return;
  }
  // OnKeyDown runs first. A zeroed Key, a lone modifier, no current row or a held Alt ends the
  // handling there.
  FireKeyDown(Key, Shift);
  if (Key == 0 || Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU || GetRow() == -1 || Shift.Contains(ssAlt)) {
    return;
  }
  const bool ctrl = Shift.Contains(ssCtrl);
  if (Key == VK_ESCAPE && !Shift.Contains(ssShift) && !ctrl && FEditing->Open) {
    // Cancelled is raised only for the duration of the close, so the code that runs during the
    // close can tell a cancel from a normal close. CheckAlwaysShowEditor may then reopen the
    // editor.
    FEditing->Cancelled = true;
    SetEditorMode(false);
    FEditing->Cancelled = false;
    CheckAlwaysShowEditor();
    return;
  }
  // Space only marks the cell as pushed; KeyUp clicks the button or toggles the check box.
  if (Key == VK_SPACE && (CellIsButton(GetCol(), GetRow()) ||
                          (CellIsCheckBox(GetCol(), GetRow()) && FTabrixOptions.Contains(tbxoEditing) &&
                           !GetCells(GetCol(), GetRow())->GetReadOnly()))) {
    PushCellFromKeyboard();
    return;
  }
  if (Key == VK_RETURN) {
    if (CellIsButton(GetCol(), GetRow())) {
      PushCellFromKeyboard();
      return;
    }
    // Excel navigation turns Enter into Down and Shift+Enter into Up; Shift is removed so the
    // current cell moves, not the anchor. Otherwise, Enter-through turns a plain Enter into Tab.
    const bool excel = FSpreadsheetOptions.Contains(soExcelStyleNavigation);
    const TShiftState modifiers = Shift * TShiftState{ssShift, ssAlt, ssCtrl};
    if (excel && modifiers == TShiftState{}) {
      Key = VK_DOWN;
    } else if (excel && modifiers == TShiftState{ssShift}) {
      Key = VK_UP;
      Shift.Exclude(ssShift);
    } else if (FTabrixOptions.Contains(tbxoEnterThrough) && !Shift.Contains(ssShift) && !ctrl) {
      Key = VK_TAB;
    }
  }
  // Fixed rows and columns become reachable when their select options are set; only the
  // spreadsheet headings then stay out of reach.
  TKeyMove move{FCurrent, FAnchor,
                FTabrixOptions.Contains(tbxoSelectFixedRows) ? GetSpreadsheetHeaders() : GetFixedRows(),
                FTabrixOptions.Contains(tbxoSelectFixedCols) ? GetSpreadsheetHeaders() : GetFixedCols()};
  if (ctrl) {
    MoveWithCtrl(move, Key, Shift);
  } else {
    MoveWithoutCtrl(move, Key, Shift);
  }
  FinishKeyMove(move, Key, Shift);
}

void TTabrix::PushCellFromKeyboard() {
  TTabrixCell* cell = GetCells(GetCol(), GetRow());
  if (cell->ReadFButtonPushed()) return;
  cell->WriteFButtonPushed(true);
  InvalidateGridCell(GetCol(), GetRow());
}

void TTabrix::CloseEditorAtLastRow() {
  SetEditorMode(false);
  CheckAlwaysShowEditor();
}

void TTabrix::MoveByArrow(TKeyMove& Move, uint16_t Key, bool Anchor) {
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  TGridCoord& p = Anchor ? Move.Anchor : Move.Current;
  const bool alongCurrent = !Anchor && !rowSelect;
  const TGridCoord along = FFocusState->ArrowAlong;
  // When the current cell is still the merged cell that arrows reached last, the step starts from
  // the position they came along. Example: an area spans columns 2–4 and rows 3–5, and Right from
  // (1,4) lands on (2,3) with Along (2,4). The next Right goes to (5,4), not (5,3).
  if (alongCurrent && FFocusState->ArrowCell == FCurrent && SpanAt(*this, FCurrent) == SpanAt(*this, along)) p = along;
  TArrowStep step{.Grid = *this,
                  .P = p,
                  .Span = SpanAt(*this, p),
                  .FirstCol = Move.FirstCol,
                  .FirstRow = Move.FirstRow,
                  .LastCol = GetColCount() - 1,
                  .LastRow = GetRowCount() - 1,
                  .Anchor = Anchor,
                  .RowSelect = rowSelect};
  switch (Key) {
    case VK_UP: StepVertically(step, -1); break;
    case VK_DOWN:
      // Down with no row left closes the editor.
      if (!StepVertically(step, 1)) CloseEditorAtLastRow();
      break;
    case VK_LEFT: StepAcross(step, -1); break;
    case VK_RIGHT: StepAcross(step, 1); break;
    default: break;
  }
  // A step into a merged area lands on the area's own cell, never on a position it hides.
  if (alongCurrent) {
    // Along is recorded before snapping; FinishKeyMove stores it only after a successful move.
    Move.Along = p;
    const TSpan landed = SpanAt(*this, p);
    p = TGridCoord{landed.StartCol, landed.StartRow};
  }
}

void TTabrix::MoveWithoutCtrl(TKeyMove& Move, uint16_t Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift);
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  // Shift moves the anchor, so the range grows.
  TGridCoord& p = shift ? Move.Anchor : Move.Current;
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: MoveByArrow(Move, Key, shift); break;
    case VK_PRIOR:
    case VK_NEXT: {
      const int step = PageStep(GetVisibleRowCount()) * (Key == VK_PRIOR ? -1 : 1);
      // Example: FirstRow 1 with 20 visible rows; PgDn from row 5 goes to 24, clamped to the last
      // row.
      p.Y = std::clamp(p.Y + step, Move.FirstRow, std::max(Move.FirstRow, GetRowCount() - 1));
      break;
    }
    case VK_HOME:
      // With whole rows selected, Home and End move between rows.
      if (rowSelect) {
        p.Y = Move.FirstRow;
      } else {
        p.X = Move.FirstCol;
      }
      break;
    case VK_END:
      if (rowSelect) {
        p.Y = GetRowCount() - 1;
      } else {
        p.X = GetColCount() - 1;
      }
      break;
    // Tab always moves the current cell, even with Shift, which only reverses the direction.
    case VK_TAB: Move.Current = TabTarget(!shift, Move); break;
    case VK_INSERT:
      if (shift && FTabrixOptions.Contains(tbxoPaste)) PasteFromClipboard();
      break;
    case VK_DELETE:
      if (!shift && FTabrixOptions.Contains(tbxoEditing) && FTabrixOptions.Contains(tbxoClearCellOnDel)) {
        FSelection->ClearOnDel();
      } else if (shift && FTabrixOptions.Contains(tbxoCut)) {
        FSelection->CutToClipboard();
      }
      break;
    case VK_F2:
      if (!shift) SetEditorMode(true);
      break;
    default: break;
  }
}

void TTabrix::MoveWithCtrl(TKeyMove& Move, uint16_t& Key, TShiftState Shift) {
  const bool rowSelect = FTabrixOptions.Contains(tbxoRowSelect);
  const bool onlyCtrl = Shift * TShiftState{ssShift, ssAlt, ssCtrl} == TShiftState{ssCtrl};
  switch (Key) {
    // Ctrl+PgUp and Ctrl+PgDn go to the first and last visible rows. Ctrl+Up and Ctrl+Down further
    // on scroll the view without moving the current cell.
    case VK_PRIOR: Move.Current.Y = GetTopRow(); break;
    case VK_NEXT: Move.Current.Y = std::min(GetRowCount() - 1, GetTopRow() + GetVisibleRowCount() - 1); break;
    case VK_HOME: Move.Current = TGridCoord{Move.FirstCol, Move.FirstRow}; break;
    case VK_END: Move.Current = TGridCoord{GetColCount() - 1, GetRowCount() - 1}; break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!rowSelect) {
        const int step = PageStep(GetVisibleColCount()) * (Key == VK_LEFT ? -1 : 1);
        Move.Current.X = std::clamp(Move.Current.X + step, Move.FirstCol, std::max(Move.FirstCol, GetColCount() - 1));
      }
      break;
    case VK_UP:
      if (GetTopRow() > GetFixedRows()) SetTopRow(GetTopRow() - 1);
      break;
    case VK_DOWN:
      if (GetTopRow() + GetVisibleRowCount() < GetRowCount()) SetTopRow(GetTopRow() + 1);
      break;
    case 'A':
      if (onlyCtrl && (FTabrixOptions.Contains(tbxoRangeSelect) || FTabrixOptions.Contains(tbxoMultiSelect))) {
        SelectAll();
        Move.Current = FCurrent;
        Move.Anchor = FAnchor;
      }
      break;
    case VK_INSERT:
    case 'C':
      if (onlyCtrl && FTabrixOptions.Contains(tbxoCopy)) FSelection->CopyToClipboard();
      break;
    case 'V':
      if (onlyCtrl && FTabrixOptions.Contains(tbxoPaste)) PasteFromClipboard();
      break;
    case 'X':
      if (onlyCtrl && FTabrixOptions.Contains(tbxoCut)) {
        FSelection->CutToClipboard();
        Move.Current = FCurrent;
        Move.Anchor = FAnchor;
      }
      break;
    default: break;
  }
}

// Walks in reading order, span by span, until it reaches a column with a tab stop that holds an
// enabled cell. At the grid's end the walk wraps with Tab-through, or otherwise leaves the grid.
// It returns start when the walk comes round to it.
TGridCoord TTabrix::TabTarget(bool Forward, const TKeyMove& Move) {
  const TGridCoord start = FCurrent;
  const bool skipMerged = FTabOptions.Contains(toSkipMergedRows);
  const bool through = FTabrixOptions.Contains(tbxoTabThrough);
  const int lastCol = GetColCount() - 1;
  const int lastRow = GetRowCount() - 1;
  TGridCoord p = start;
  // Every position is visited at most once before the walk comes round again.
  const long long limit = static_cast<long long>(GetColCount()) * GetRowCount() + 1;
  for (long long step = 0; step < limit; ++step) {
    const TSpan span = SpanAt(*this, p);
    if (Forward) {
      if (span.EndCol < lastCol) {
        p.X = span.EndCol + 1;
      } else if ((skipMerged ? span.EndRow : p.Y) >= lastRow) {
        if (!through) {
          TabOutOfGrid();
          return start;
        }
        p = TGridCoord{Move.FirstCol, Move.FirstRow};
      } else {
        p = TGridCoord{Move.FirstCol, (skipMerged ? span.EndRow : p.Y) + 1};
      }
    } else {
      if (span.StartCol > Move.FirstCol) {
        p.X = span.StartCol - 1;
      } else if ((skipMerged ? span.StartRow : p.Y) <= Move.FirstRow) {
        if (!through) {
          TabOutOfGrid();
          return start;
        }
        p = TGridCoord{lastCol, lastRow};
      } else if (skipMerged) {
        // Going back with merged rows skipped lands on the first row of the area that covers the
        // last column of the row above.
        p = TGridCoord{lastCol, SpanAt(*this, TGridCoord{lastCol, span.StartRow - 1}).StartRow};
      } else {
        p = TGridCoord{lastCol, p.Y - 1};
      }
    }
    if (p == start) return start;
    if (GetTabStops(p.X) && CellIsEnabled(p.X, p.Y)) return p;
  }
  return start;
}

void TTabrix::TabOutOfGrid() {
  if (!FTabOptions.Contains(toTabOutOfGrid)) return;
  SetEditorMode(false);
  // The Tab is posted to the parent only when the editor actually closed. It arrives after this
  // key's handling is finished.
  if (!FEditing->Open && GetParent() != nullptr) PostMessage(GetParent(), WM_KEYDOWN, VK_TAB, 0);
}

void TTabrix::FinishKeyMove(const TKeyMove& Move, uint16_t Key, TShiftState Shift) {
  if (Move.Current == FCurrent) {
    // With the current cell unchanged, only the anchor can move. An editor that refuses to close
    // blocks that move too.
    if (Move.Anchor == FAnchor || CheckEditorMode()) return;
    MoveAnchor(Move.Anchor);
    CheckAlwaysShowEditor();
    return;
  }
  if (CheckEditorMode()) return;
  const bool ctrl = Shift.Contains(ssCtrl);
  const int visibleRows = GetVisibleRowCount();
  const int visibleCols = GetVisibleColCount();
  int leftCol = -1;
  int topRow = -1;
  if (Key == VK_NEXT && !ctrl) {
    // Example: top row 10, 20 visible rows, 100 rows. Since 30 < 80, the new top is 29, keeping
    // one row of overlap. From top row 70, 90 < 80 fails, so the top becomes min(current row, 80).
    topRow = GetTopRow() + visibleRows < GetRowCount() - visibleRows
                 ? GetTopRow() + visibleRows - 1
                 : std::min(Move.Current.Y, GetRowCount() - visibleRows);
  } else if (Key == VK_PRIOR && !ctrl) {
    topRow = std::max(GetTopRow() - (visibleRows - 1), GetFixedRows());
  } else if (Key == VK_RIGHT && ctrl) {
    leftCol = GetLeftCol() + visibleCols < GetColCount() - visibleCols
                  ? GetLeftCol() + visibleCols - 1
                  : std::min(Move.Current.X, GetColCount() - visibleCols);
  } else if (Key == VK_LEFT && ctrl) {
    leftCol = std::max(GetLeftCol() - (visibleCols - 1), GetFixedCols());
  }
  const bool moved =
      DoFocusCell(Move.Current.X, Move.Current.Y, leftCol, topRow, !Shift.Contains(ssShift) || Key == VK_TAB, true);
  if (moved && Move.Along.X >= 0) {
    FFocusState->ArrowCell = FCurrent;
    FFocusState->ArrowAlong = Move.Along;
  }
  CheckAlwaysShowEditor();
}

void TTabrix::KeyUp(uint16_t& Key, TShiftState Shift) {
  TCustomGrid::KeyUp(Key, Shift);
  // Only Space and Enter release a pushed cell.
  if ((Key != VK_SPACE && Key != VK_RETURN) || GetRow() == -1) return;
  TTabrixCell* cell = ReadCell(GetCol(), GetRow());
  if (cell == nullptr || !cell->ReadFButtonPushed()) return;
  cell->WriteFButtonPushed(false);
  if (CellIsButton(GetCol(), GetRow())) {
    InvalidateGridCell(GetCol(), GetRow());
    ButtonClicked(GetCol(), GetRow());
  } else if (CellIsCheckBox(GetCol(), GetRow())) {
    // A pushed check box toggles on release.
    cell->SetCheckBoxChecked(!cell->GetCheckBoxChecked());
  }
}

void TTabrix::KeyPress(char16_t& Key) {
  TCustomGrid::KeyPress(Key);
  if (IsDesigning() || !FEditing->Open || Key == 0 || FEditing->CustomEditControl != nullptr || !OnKeyPressEx) return;
  if (FInplaceEdit == nullptr) return;
  WideString text = FInplaceEdit->GetText();
  int position = FInplaceEdit->GetSelStart();
  OnKeyPressEx(this, Key, GetCol(), GetRow(), text, position);
  // Only what the handler changed is written back to the editor.
  if (text != FInplaceEdit->GetText()) FInplaceEdit->SetText(text);
  if (position != FInplaceEdit->GetSelStart()) FInplaceEdit->SetSelStart(position);
}
