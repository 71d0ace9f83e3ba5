// Where the mouse is: the cell under a point, the column or row border that may be dragged, and
// the feedback lines of sizing and moving.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Canvas.h"

namespace {

// Borders can be caught from 3 pixels before them to 4 pixels after them.
constexpr int kBorderCatchBefore = 3;
constexpr int kBorderCatchAfter = 4;

// Walks the fixed cells from 0, then the scrolling cells from First onwards (cells scrolled off
// between the fixed ones and First take no room), summing sizes until Pos falls inside one; -1 for
// a negative Pos or one past the last cell. Example: one fixed cell of 20, First 5, sizes 20, Pos
// 30 gives cell 5.
template <class SizeOf>
int CellOnAxis(int Pos, int Fixed, int First, int Count, SizeOf Size) {
  if (Pos < 0) return -1;
  int end = 0;
  for (int i = 0; i < Fixed && i < Count; ++i) {
    end += Size(i);
    if (Pos < end) return i;
  }
  for (int i = std::max(First, Fixed); i < Count; ++i) {
    end += Size(i);
    if (Pos < end) return i;
  }
  return -1;
}

// The border under Pos, walking the fixed cells and the scrolling ones from First; -1 for none.
template <class SizeOf>
int BorderOnAxis(int Pos, int Fixed, int First, int Count, int Limit, SizeOf Size, int& BorderPos) {
  int line = 0;
  int last = -1;
  for (int i = 0; i < Count; ++i) {
    // Cells scrolled out of view add no width, so the running line stays in client coordinates.
    if (i >= Fixed && i < First) continue;
    line += Size(i);
    // A border beyond the client extent cannot be caught.
    if (line > Limit) break;
    last = i;
    // The first border whose catch range holds Pos wins. Example: fixed cell of 64, First 3, cell
    // 3 of 64, Pos 130: the border at 128 catches 125 to 132, so 3 is returned with BorderPos 128.
    if (Pos >= line - kBorderCatchBefore && Pos <= line + kBorderCatchAfter) {
      BorderPos = line;
      return i;
    }
  }
  // The cells end exactly at the limit: the end border is caught from inside only.
  if (last == Count - 1 && line == Limit && Pos >= Limit - kBorderCatchBefore && Pos <= Limit) {
    BorderPos = Limit;
    return Count - 1;
  }
  return -1;
}

}  // namespace

// Each axis is resolved on its own, so a point can hit a column and no row; -1 marks a miss on
// that axis.
TGridCoord TTabrix::CalcCoordFromPoint(int X, int Y) const {
  auto width = [this](int c) { return TCustomGrid::GetColWidths(c); };
  auto height = [this](int r) { return TCustomGrid::GetRowHeights(r); };
  return TGridCoord{CellOnAxis(X, GetFixedCols(), GetLeftCol(), GetColCount(), width),
                    CellOnAxis(Y, TCustomGrid::GetFixedRows(), TCustomGrid::GetTopRow(), GetRowCount(), height)};
}

// True only when the point hits a cell on both axes.
bool TTabrix::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord c = CalcCoordFromPoint(X, Y);
  ACol = c.X;
  ARow = c.Y;
  return c.X != -1 && c.Y != -1;
}

// Column borders are caught only above the first scrolling row, and row borders only left of the
// first scrolling column. Columns are tested first, so a point near both kinds of border gets
// column sizing.
void TTabrix::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs) const {
  State = gsNormal;
  Index = -1;
  auto width = [this](int c) { return TCustomGrid::GetColWidths(c); };
  auto height = [this](int r) { return TCustomGrid::GetRowHeights(r); };
  const int baseFixedRows = TCustomGrid::GetFixedRows();
  int border = 0;
  if (FOptions.Contains(goColSizing)) {
    const int scrollingTop = GetTopRow() >= 0 ? GetY(TCustomGrid::GetTopRow()) : GetClientHeight();
    if (Y < scrollingTop) {
      const int index = BorderOnAxis(X, GetFixedCols(), GetLeftCol(), GetColCount(), GetClientWidth(), width, border);
      if (index >= 0) {
        State = gsColSizing;
        Index = index;
      }
    }
  }
  if (State == gsNormal && FOptions.Contains(goRowSizing)) {
    if (X < GetX(GetLeftCol())) {
      const int index =
          BorderOnAxis(Y, baseFixedRows, TCustomGrid::GetTopRow(), GetRowCount(), GetClientHeight(), height, border);
      if (index >= 0) {
        State = gsRowSizing;
        Index = index;
      }
    }
  }
  if (State == gsNormal) return;
  const bool columns = State == gsColSizing;
  // A column or row without its own object counts as resizable.
  const bool resizable = columns ? (ReadColumn(Index) == nullptr || ReadColumn(Index)->GetResizable())
                                 : (ReadRow(Index) == nullptr || ReadRow(Index)->GetResizable());
  // A border inside a merged cell is not a border the user sees.
  const TGridCoord under = CalcCoordFromPoint(X, Y);
  const TTabrixCell* cell = under.X >= 0 && under.Y >= 0 ? ReadCell(under.X, under.Y) : nullptr;
  // Example: a cell merged over columns 2 to 4 blocks the borders after 2 and 3, but not the one
  // after 4, its own edge.
  const bool crossesBorder = cell != nullptr && cell->GetMerged() &&
                             (columns ? cell->GetStartCol() <= Index && cell->GetEndCol() > Index
                                      : cell->GetStartRow() <= Index && cell->GetEndRow() > Index);
  if (!resizable || crossesBorder) {
    State = gsNormal;
    Index = -1;
    return;
  }
  SizingPos = border;
  // The pointer's distance from the border. Example: border 128, X 130 gives -2.
  SizingOfs = border - (columns ? X : Y);
}

bool TTabrix::Sizing(int X, int Y) const {
  // During any sizing or moving under way the point is not tested again.
  if (FGridState != gsNormal) return true;
  TGridState state;
  int index = 0, pos = 0, ofs = 0;
  CalcSizingState(X, Y, state, index, pos, ofs);
  return state != gsNormal;
}

void TTabrix::DrawSizingLine() {
  const TColor color = GetCanvas()->GetPen()->GetColor();
  if (FGridState == gsColSizing) {
    XorLine(TPoint{FSizingPos, 0}, TPoint{FSizingPos, GetClientHeight()}, 1, psDot, color);
  } else if (FGridState == gsRowSizing) {
    XorLine(TPoint{0, FSizingPos}, TPoint{GetClientWidth(), FSizingPos}, 1, psDot, color);
  }
}

void TTabrix::DrawMove() {
  constexpr int kMoveLineWidth = 5;
  const TColor color = GetCanvas()->GetPen()->GetColor();
  // Moving forward, the line marks the far edge of the target; moving back, its near edge.
  // Example: column 2 dropped on column 5 draws at the right edge of column 5.
  const bool after = FMovePos > FMoveIndex;
  if (FGridState == gsColMoving) {
    const int x = GetX(FMovePos) + (after ? TCustomGrid::GetColWidths(FMovePos) : 0);
    XorLine(TPoint{x, 0}, TPoint{x, GetClientHeight()}, kMoveLineWidth, psSolid, color);
  } else if (FGridState == gsRowMoving) {
    const int y = GetY(FMovePos) + (after ? TCustomGrid::GetRowHeights(FMovePos) : 0);
    XorLine(TPoint{0, y}, TPoint{GetClientWidth(), y}, kMoveLineWidth, psSolid, color);
  }
}
