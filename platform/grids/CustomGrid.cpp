/*
 * Implements a grid control over two line sets, columns and rows, each with a fixed count. It also
 * holds three coordinates: the current cell, the selection anchor and the first scrollable cell
 * shown (top-left). The geometry helpers walk the drawn lines, first the fixed ones and then the
 * scrollable ones from a given first line, to map cells to pixels and back. Changes to counts or
 * sizes run ClampCoords, then UpdateScrollRange, then a repaint. Moves of the current cell pass
 * through SelectCell, which can veto them, and through ClampInView, which scrolls with
 * MoveTopLeft. Paint fills what no cell covers, then paints four quadrants and hands each cell to
 * DrawCell.
 */
#include "platform/grids/CustomGrid.h"

#include <algorithm>

#include "platform/controls/DefaultSizes.h"
#include "platform/controls/MouseState.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawEdge.h"
#include "platform/grids/GridScrollBars.h"
#include "platform/system/Exceptions.h"

namespace {

constexpr int kBorderWidth = 2;  // the sunken frame around the grid, on each side
// Both scroll bars run over 0..127, and their positions are scaled onto the scrollable lines.
constexpr int kScrollRangeMax = 127;

}  // namespace

void RaiseIndexOutOfRange() { throw EInvalidGridOperation("Grid index out of range"); }

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  // Each of the three coordinates starts at the first non-fixed cell.
  FCurrent = TGridCoord{GetFixedCols(), GetFixedRows()};
  FAnchor = FCurrent;
  FTopLeft = FCurrent;
  // Clicks make cells current; the grid fires Click itself when a move took.
  FClickEvents = false;
  SetTabStop(true);
  SetBounds(0, 0, kDefaultGridSize.cx, kDefaultGridSize.cy);
}

TCustomGrid::~TCustomGrid() = default;

// ---------------------------------------------------------------- counts and sizes

void TCustomGrid::SetLineCount(TGridAxis Axis, int Value) {
  TGridLines& lines = MutableGridLines(Axis);
  // At least one line is always kept. When the new count does not exceed the fixed count, the
  // fixed count drops to count - 1, leaving one scrollable line: with 3 fixed rows and a new count
  // of 2, one row stays fixed.
  if (Value < 1) Value = 1;
  if (Value == lines.GetCount()) return;
  if (Value <= lines.GetFixedCount()) lines.SetFixedCount(Value - 1);
  const bool columns = Axis == TGridAxis::Col;
  ChangeSize(columns ? Value : GetColCount(), columns ? GetRowCount() : Value);
}

void TCustomGrid::ChangeSize(int NewColCount, int NewRowCount) {
  const int oldCols = GetColCount();
  // The old counts are taken before the change so that SizeChanged can compare them with the new
  // ones.
  const int oldRows = GetRowCount();
  MutableGridLines(TGridAxis::Col).SetCount(NewColCount);
  MutableGridLines(TGridAxis::Row).SetCount(NewRowCount);
  // The coordinates are clamped first so that SizeChanged and the scroll range see valid cells.
  ClampCoords();
  SizeChanged(oldCols, oldRows);
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::ClampCoords() {
  auto clamp = [](TGridCoord& c, int maxX, int maxY, int minX, int minY) {
    // The max keeps the upper bound at or above the lower one, as std::clamp requires, even when a
    // count drops to 1.
    c.X = std::clamp(c.X, minX, std::max(minX, maxX));
    c.Y = std::clamp(c.Y, minY, std::max(minY, maxY));
  };
  // The current cell and the anchor may lie in fixed lines. The top-left is held between the fixed
  // count and CalcMaxTopLeft.
  clamp(FCurrent, GetColCount() - 1, GetRowCount() - 1, 0, 0);
  clamp(FAnchor, GetColCount() - 1, GetRowCount() - 1, 0, 0);
  const TGridCoord maxTopLeft = CalcMaxTopLeft();
  const TGridCoord oldTopLeft = FTopLeft;
  clamp(FTopLeft, maxTopLeft.X, maxTopLeft.Y, GetFixedCols(), GetFixedRows());
  if (FTopLeft != oldTopLeft && !FSuspendTopLeftChanged) TopLeftChanged();
}

void TCustomGrid::SetFixedLineCount(TGridAxis Axis, int Value) {
  TGridLines& lines = MutableGridLines(Axis);
  // Value must lie in 0..count-1, so at least one scrollable line always remains.
  if (Value < 0) RaiseIndexOutOfRange();
  if (Value >= lines.GetCount()) {
    throw EInvalidGridOperation(Axis == TGridAxis::Col ? "Fixed column count must be less than column count"
                                                       : "Fixed row count must be less than row count");
  }
  if (Value == lines.GetFixedCount()) return;
  lines.SetFixedCount(Value);
  auto along = [Axis](TGridCoord& Coord) -> int& { return Axis == TGridAxis::Col ? Coord.X : Coord.Y; };
  // Coordinates that now fall in fixed lines move to the first scrollable one: with 2 fixed
  // columns, a current column of 1 becomes 2.
  for (TGridCoord* coord : {&FCurrent, &FAnchor, &FTopLeft}) along(*coord) = std::max(along(*coord), Value);
  ClampCoords();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetDefaultLineSize(TGridAxis Axis, int Value) {
  // A new default drops every individual size.
  MutableGridLines(Axis).SetDefaultSize(Value);
  LineSizesChanged(Axis);
  InvalidateGrid();
}

void TCustomGrid::SetLineSize(TGridAxis Axis, int Index, int Value) {
  // SetSize reports whether the size really changed, so an unchanged size costs no rescroll.
  if (MutableGridLines(Axis).SetSize(Index, Value)) LineSizesChanged(Axis);
}

void TCustomGrid::LineSizesChanged(TGridAxis Axis) {
  if (Axis == TGridAxis::Col) {
    ColWidthsChanged();
  } else {
    RowHeightsChanged();
  }
}

void TCustomGrid::SetGridLineWidth(int Value) {
  // Each of the two line-width getters returns the width of one grid line, so both axes are
  // remeasured.
  if (Value == FGridLineWidth) return;
  FGridLineWidth = Value;
  ColWidthsChanged();
  RowHeightsChanged();
  InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  InvalidateGrid();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (Value == FFixedColor) return;
  FFixedColor = Value;
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // Bars shown or hidden change the client area and the scroll range, but not the cells.
  UpdateScrollRange();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The frame takes kBorderWidth from each side of the client area.
  UpdateScrollRange();
  InvalidateGrid();
}

TPoint TCustomGrid::ClientAreaOffset() const {
  return FBorderStyle == bsSingle ? TPoint{kBorderWidth, kBorderWidth} : TPoint{};
}

int TCustomGrid::GetClientWidth() const {
  // The client width leaves out the frame on both sides and the vertical bar when it is shown.
  const int bar = FVertBarShown ? ScrollBarExtent() : 0;
  return std::max(0, GetWidth() - (FBorderStyle == bsSingle ? 2 * kBorderWidth : 0) - bar);
}

int TCustomGrid::GetClientHeight() const {
  const int bar = FHorzBarShown ? ScrollBarExtent() : 0;
  return std::max(0, GetHeight() - (FBorderStyle == bsSingle ? 2 * kBorderWidth : 0) - bar);
}

// ---------------------------------------------------------------- geometry

int TCustomGrid::VertLineWidth() const {
  // Either kind of vertical line is enough for the lines to take their width in the geometry.
  return FOptions.Contains(goFixedVertLine) || FOptions.Contains(goVertLine) ? FGridLineWidth : 0;
}

int TCustomGrid::HorzLineWidth() const {
  return FOptions.Contains(goFixedHorzLine) || FOptions.Contains(goHorzLine) ? FGridLineWidth : 0;
}

TCustomGrid::TDrawnLines TCustomGrid::DrawnColumns(int FirstScrollable) const {
  // The columns as drawn: the fixed ones, then the scrollable ones from FirstScrollable, within
  // the client width.
  return TDrawnLines{GetFixedCols(), FirstScrollable, GetColCount(), GetClientWidth(),
                     [this](int i) { return GetColWidths(i); }};
}

TCustomGrid::TDrawnLines TCustomGrid::DrawnRows(int FirstScrollable) const {
  return TDrawnLines{GetFixedRows(), FirstScrollable, GetRowCount(), GetClientHeight(),
                     [this](int i) { return GetRowHeights(i); }};
}

int TCustomGrid::FullyVisibleCount(const TDrawnLines& Lines) {
  // Each line counts with one pixel after it. VisibleCount changes Size so that the whole step is
  // size plus line width. With a fixed size of 20, a scrollable size of 30 and an extent of 100,
  // the lines end at 51 and 82, and the third would end at 113, so 2 lines are counted.
  int64_t pos = 0;
  for (int i = 0; i < Lines.FixedCount; ++i) pos += Lines.Size(i) + 1;
  int count = 0;
  for (int i = Lines.FirstScrollable; i < Lines.Count; ++i) {
    pos += Lines.Size(i);
    if (pos > Lines.Extent) break;
    ++count;
    pos += 1;
  }
  return count;
}

int TCustomGrid::VisibleCount(TDrawnLines Lines, int LineWidth) {
  const int fixed = Lines.FixedCount;
  const int count = Lines.Count;
  // Lines count with their own width, so measure with it.
  Lines.Size = [size = Lines.Size, LineWidth](int i) { return size(i) + LineWidth - 1; };
  // One line counts as visible whenever any scrollable line exists, even when the first does not
  // fit whole.
  return std::max(count > fixed ? 1 : 0, FullyVisibleCount(Lines));
}

int TCustomGrid::GetVisibleColCount() const { return VisibleCount(DrawnColumns(), VertLineWidth()); }

int TCustomGrid::GetVisibleRowCount() const { return VisibleCount(DrawnRows(), HorzLineWidth()); }

bool TCustomGrid::DrawnRange(const TDrawnLines& Lines, int LineWidth, int First, int Last, int& Min, int& Max) {
  // A range that starts in the scrolled-away part begins at the first scrollable cell shown.
  if (First >= Lines.FixedCount && First < Lines.FirstScrollable) {
    if (Last < Lines.FirstScrollable) return false;
    First = Lines.FirstScrollable;
  }
  int64_t pos = 0;
  bool started = false;
  for (int i = 0; i < Lines.Count && pos < Lines.Extent; ++i) {
    // After the fixed lines the walk jumps to the first scrollable line shown.
    if (i == Lines.FixedCount) i = std::max(i, Lines.FirstScrollable);
    if (i >= Lines.Count) break;
    if (i == First) {
      Min = static_cast<int>(pos);  // below the extent
      started = true;
    }
    pos += Lines.Size(i);
    if (started && i >= Last) break;
    pos += LineWidth;
  }
  if (!started) return false;
  Max = static_cast<int>(std::min<int64_t>(pos, Lines.Extent));
  // The range runs from the start of First to the end of Last's cell, without the line after it,
  // and is cut at the extent. With widths of 64, a line width of 1, 1 fixed line, FirstScrollable
  // 3, First 2 and Last 3, First becomes 3, so Min is 65 and Max is 129.
  return Max > Min;
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) const {
  // The corners may come in any order. The rectangle is empty when either axis shows no part of
  // the range.
  if (ARight < ALeft) std::swap(ALeft, ARight);
  if (ABottom < ATop) std::swap(ATop, ABottom);
  TRect r;
  if (!DrawnRange(DrawnColumns(), VertLineWidth(), ALeft, ARight, r.Left, r.Right) ||
      !DrawnRange(DrawnRows(), HorzLineWidth(), ATop, ABottom, r.Top, r.Bottom)) {
    return TRect{};
  }
  return r;
}

int TCustomGrid::DrawnCellAt(const TDrawnLines& Lines, int LineWidth, int Pos) {
  if (Pos < 0) return -1;
  int64_t pos = 0;
  for (int i = 0; i < Lines.Count && pos < Lines.Extent; ++i) {
    if (i == Lines.FixedCount) i = std::max(i, Lines.FirstScrollable);
    if (i >= Lines.Count) break;
    // Each cell owns the grid line after it, so a point on that line maps to the cell before it.
    // The result is -1 past the last drawn line.
    pos += Lines.Size(i) + LineWidth;
    if (Pos < pos) return i;
  }
  return -1;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
  TGridCoord c{DrawnCellAt(DrawnColumns(), VertLineWidth(), X), DrawnCellAt(DrawnRows(), HorzLineWidth(), Y)};
  // A point outside either axis gives {-1, -1}, not half a coordinate.
  if (c.X < 0 || c.Y < 0) return TGridCoord{-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

TGridCoord TCustomGrid::CalcMaxTopLeft() const {
  // Works back from the last line while one more line still fits in the room left by the fixed
  // lines. With room 100 and 31 per line, 3 lines end the view. A last line too wide on its own
  // stays the first.
  auto maxFirst = [](const TDrawnLines& lines, int lineWidth) {
    int64_t fixedExtent = 0;
    for (int i = 0; i < lines.FixedCount; ++i) fixedExtent += lines.Size(i) + lineWidth;
    const int64_t room = lines.Extent - fixedExtent;
    int first = lines.Count - 1;
    while (first > lines.FixedCount) {
      const int64_t need = lines.Size(first - 1) + lineWidth;
      const int64_t used = [&] {
        int64_t u = 0;
        for (int i = first; i < lines.Count; ++i) u += lines.Size(i) + lineWidth;
        return u;
      }();
      if (used + need > room) break;
      --first;
    }
    return std::max(lines.FixedCount, first);
  };
  return TGridCoord{maxFirst(DrawnColumns(), VertLineWidth()), maxFirst(DrawnRows(), HorzLineWidth())};
}

// ---------------------------------------------------------------- current cell and scrolling

TGridRect TCustomGrid::GetSelection() const {
  // The normalized rectangle between the anchor and the current cell.
  TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
              std::max(FAnchor.Y, FCurrent.Y)};
  // Without a current row there is no row to widen: the selection stays empty.
  if (FOptions.Contains(goRowSelect) && r.Top >= 0) {
    r.Left = GetFixedCols();
    r.Right = GetColCount() - 1;
  }
  return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
  const TGridRect old = GetSelection();
  // The anchor takes the bottom-right corner and the current cell the top-left. SelectCell is not
  // asked, and the values are not clamped.
  FAnchor = TGridCoord{Value.Right, Value.Bottom};
  FCurrent = TGridCoord{Value.Left, Value.Top};
  ClampInView(FCurrent);
  InvalidateCellRange(old);
  InvalidateCellRange(GetSelection());
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  bool can = true;
  // The handler vetoes the move by clearing can.
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TCustomGrid::SetCol(int Value) {
  if (Value != FCurrent.X) MoveCurrent(Value, FCurrent.Y, true, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value != FCurrent.Y) MoveCurrent(FCurrent.X, Value, true, true);
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // An index out of range throws before the handler is asked. A veto leaves the selection and the
  // view unchanged.
  if (ACol < 0 || ARow < 0 || ACol >= GetColCount() || ARow >= GetRowCount()) RaiseIndexOutOfRange();
  if (!SelectCell(ACol, ARow)) return;
  // The old selection is taken first so that both the old and the new one are repainted.
  const TGridRect oldSelection = GetSelection();
  FCurrent = TGridCoord{ACol, ARow};
  if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  // Under row select the current column is pinned to the first scrollable column.
  if (FOptions.Contains(goRowSelect)) FCurrent.X = GetFixedCols();
  if (Show) ClampInView(FCurrent);
  InvalidateCellRange(oldSelection);
  InvalidateCellRange(GetSelection());
}

void TCustomGrid::MoveAnchorTo(const TGridCoord& NewAnchor) {
  if (!FOptions.Contains(goRangeSelect)) {
    // Without range select there is no separate anchor: the current cell moves, and SelectCell may
    // veto the move.
    MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
    return;
  }
  const TGridRect oldSelection = GetSelection();
  FAnchor = NewAnchor;
  if (FOptions.Contains(goRowSelect)) FAnchor.X = GetColCount() - 1;
  // The view follows the requested cell, not the widened anchor.
  ClampInView(NewAnchor);
  InvalidateCellRange(oldSelection);
  InvalidateCellRange(GetSelection());
}

void TCustomGrid::TimedScroll(TGridScrollDirection Direction) {
  TGridCoord target = FAnchor;
  // Each direction steps the anchor one cell, but never into fixed lines or past the last line.
  if (Direction.Contains(sdLeft) && target.X > GetFixedCols()) --target.X;
  if (Direction.Contains(sdRight) && target.X < GetColCount() - 1) ++target.X;
  if (Direction.Contains(sdUp) && target.Y > GetFixedRows()) --target.Y;
  if (Direction.Contains(sdDown) && target.Y < GetRowCount() - 1) ++target.Y;
  if (target != FAnchor) MoveAnchorTo(target);
}

void TCustomGrid::ClampInView(const TGridCoord& Coord) {
  // A cell in the fixed corner is always shown.
  if (Coord.X < GetFixedCols() && Coord.Y < GetFixedRows()) return;
  // The new top-left is only worked out here: MoveTopLeft makes the move and reports it.
  TGridCoord target = FTopLeft;
  if (Coord.X >= GetFixedCols()) {
    if (Coord.X < target.X) {
      target.X = Coord.X;
    } else {
      // The top-left advances until the cell lies within the lines visible from it. The second
      // test ends the loop once the cell itself is first.
      while (Coord.X >= target.X + VisibleCount(DrawnColumns(target.X), VertLineWidth()) && target.X < Coord.X) {
        ++target.X;
      }
    }
  }
  if (Coord.Y >= GetFixedRows()) {
    if (Coord.Y < target.Y) {
      target.Y = Coord.Y;
    } else {
      while (Coord.Y >= target.Y + VisibleCount(DrawnRows(target.Y), HorzLineWidth()) && target.Y < Coord.Y) {
        ++target.Y;
      }
    }
  }
  MoveTopLeft(target.X, target.Y);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  const TGridCoord maxTopLeft = CalcMaxTopLeft();
  // Targets outside the scrollable range are clamped here, so callers may pass any value.
  ALeft = std::clamp(ALeft, GetFixedCols(), std::max(GetFixedCols(), maxTopLeft.X));
  ATop = std::clamp(ATop, GetFixedRows(), std::max(GetFixedRows(), maxTopLeft.Y));
  const TGridCoord old = FTopLeft;
  FTopLeft = TGridCoord{ALeft, ATop};
  if (FTopLeft == old) return;
  UpdateScrollRange();
  InvalidateGrid();
  if (!FSuspendTopLeftChanged) TopLeftChanged();
}

void TCustomGrid::ScrollTo(TGridAxis Axis, int Value) {
  TGridCoord topLeft = FTopLeft;
  Along(Axis, topLeft) = Value;
  MoveTopLeft(topLeft.X, topLeft.Y);
}

void TCustomGrid::TopLeftChanged() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::SetScrollInfo(TScrollBarKind Kind, const TScrollInfo& Info) {
  TScrollInfo& info = FScrollInfo[Kind];
  info = Info;
  // Pos is held between Min and Max - (Page - 1): with Min 0, Max 127 and Page 10 it is at most
  // 118.
  info.Pos = std::clamp(info.Pos, info.Min, std::max(info.Min, info.Max - std::max(0, info.Page - 1)));
  SyncScrollBarWidgets();
}

void TCustomGrid::UpdateScrollRange() {
  if (UpdateScrollBarVisibility()) {
    // The client area changed with the bars: the view may now reach further.
    ClampCoords();
    InvalidateGrid();
  }
  // Both bars run over 0..127; positions map onto the scrollable cells.
  const TGridCoord maxTopLeft = CalcMaxTopLeft();
  auto place = [&](TScrollBarKind kind, int first, int fixed, int maxFirst) {
    TScrollInfo info = FScrollInfo[kind];
    info.Min = 0;
    info.Max = kScrollRangeMax;
    const int span = maxFirst - fixed;
    // For example, with 1 fixed line, a last first line of 21 and a first line of 11, the span is
    // 20 and Pos is 10 * 127 / 20 = 63. When everything fits, the span is 0 and Pos is 0.
    info.Pos = span > 0 ? (first - fixed) * kScrollRangeMax / span : 0;
    FScrollInfo[kind] = info;
  };
  place(sbHorizontal, FTopLeft.X, GetFixedCols(), maxTopLeft.X);
  place(sbVertical, FTopLeft.Y, GetFixedRows(), maxTopLeft.Y);
  SyncScrollBarWidgets();
}

void TCustomGrid::HandleScrollMessage(TScrollBarKind Kind, int Code, int Position) {
  const bool horizontal = Kind == sbHorizontal;
  const int first = horizontal ? FTopLeft.X : FTopLeft.Y;
  const int fixed = horizontal ? GetFixedCols() : GetFixedRows();
  const TGridCoord maxTopLeft = CalcMaxTopLeft();
  const int maxFirst = horizontal ? maxTopLeft.X : maxTopLeft.Y;
  // A page scroll moves at least one line.
  const int page = std::max(1, horizontal ? GetVisibleColCount() : GetVisibleRowCount());
  int target = first;
  switch (Code) {
    case SB_LINEUP: target = first - 1; break;
    case SB_LINEDOWN: target = first + 1; break;
    case SB_PAGEUP: target = first - page; break;
    case SB_PAGEDOWN: target = first + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // A dragged thumb scrolls the grid only with goThumbTracking; otherwise the grid moves when
      // the thumb is released.
      if (Code == SB_THUMBTRACK && !FOptions.Contains(goThumbTracking)) return;
      // This is the inverse of the mapping in UpdateScrollRange, rounded to the nearest line:
      // Position 63 with a span of 20 gives (1260 + 63) / 127 = 10, so the first line is 11 again.
      target = fixed + static_cast<int>((static_cast<int64_t>(maxFirst - fixed) * Position + kScrollRangeMax / 2) /
                                        kScrollRangeMax);
      break;
    case SB_TOP: target = fixed; break;
    case SB_BOTTOM: target = maxFirst; break;
    // Other codes leave the view where it is.
    default: return;
  }
  if (horizontal) {
    MoveTopLeft(target, FTopLeft.Y);
  } else {
    MoveTopLeft(FTopLeft.X, target);
  }
}

// ---------------------------------------------------------------- moving columns and rows

namespace {

// The index a line ends at after the line at FromIndex moves to ToIndex. Moving 2 to 5 sends 2 to
// 5 and 3..5 to 2..4. Moving 5 to 2 sends 2..4 to 3..5.
int MovedIndex(int Index, int FromIndex, int ToIndex) {
  if (Index == FromIndex) return ToIndex;
  if (FromIndex < ToIndex && Index > FromIndex && Index <= ToIndex) return Index - 1;
  if (FromIndex > ToIndex && Index >= ToIndex && Index < FromIndex) return Index + 1;
  return Index;
}

}  // namespace

void TCustomGrid::ShiftLine(TGridAxis Axis, int FromIndex, int ToIndex) {
  TGridLines& lines = MutableGridLines(Axis);
  const int count = lines.GetCount();
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= count || ToIndex >= count) RaiseIndexOutOfRange();
  lines.Move(FromIndex, ToIndex);
  // The current cell and the anchor follow their lines; the top-left keeps its index.
  for (TGridCoord* coord : {&FCurrent, &FAnchor}) {
    int& along = Axis == TGridAxis::Col ? coord->X : coord->Y;
    along = MovedIndex(along, FromIndex, ToIndex);
  }
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  // A move onto itself fires no event and causes no repaint.
  if (FromIndex == ToIndex) return;
  ShiftLine(TGridAxis::Col, FromIndex, ToIndex);
  ColumnMoved(FromIndex, ToIndex);
  ColWidthsChanged();
  InvalidateGrid();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  ShiftLine(TGridAxis::Row, FromIndex, ToIndex);
  RowMoved(FromIndex, ToIndex);
  RowHeightsChanged();
  InvalidateGrid();
}

void TCustomGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::RowMoved(int FromIndex, int ToIndex) {
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SizeChanged(int, int) {}

// ---------------------------------------------------------------- painting and messages

void TCustomGrid::InvalidateBaseCell(int ACol, int ARow) { InvalidateCellRange(TGridRect{ACol, ARow, ACol, ARow}); }

void TCustomGrid::InvalidateGrid() { Invalidate(); }

void TCustomGrid::InvalidateCellRange(const TGridRect& R) {
  // Without a window handle there is no window to repaint.
  if (!HandleAllocated()) return;
  TRect box = BoxRect(R.Left, R.Top, R.Right, R.Bottom);
  // The box is widened to cover the grid lines that follow the cells.
  box.Right += VertLineWidth();
  box.Bottom += HorzLineWidth();
  InvalidateRect(box, false);
}

int TCustomGrid::DrawnBoundary(const TDrawnLines& Lines, int LineWidth) const {
  int64_t pos = FixedBoundary(Lines, LineWidth);
  // Starting after the fixed lines, the scrollable lines are added until the extent is passed. The
  // result is cut at the extent.
  for (int i = Lines.FirstScrollable; i < Lines.Count && pos < Lines.Extent; ++i) pos += Lines.Size(i) + LineWidth;
  return static_cast<int>(std::min<int64_t>(pos, Lines.Extent));
}

void TCustomGrid::Paint() {
  TCanvas* canvas = GetCanvas();
  // What no cell covers shows the grid's colour: after a scroll the background is not erased.
  // Filled first, as the cells may clip parts of the window away for the rest of the pass.
  const int right = DrawnBoundary(DrawnColumns(), VertLineWidth());
  const int bottom = DrawnBoundary(DrawnRows(), HorzLineWidth());
  canvas->GetBrush()->SetColor(GetColor());
  // The right strip stops at the bottom boundary and the bottom strip spans the whole width, so
  // the two never overlap.
  if (right < GetClientWidth()) canvas->FillRect(Rect(right, 0, GetClientWidth(), bottom));
  if (bottom < GetClientHeight()) canvas->FillRect(Rect(0, bottom, GetClientWidth(), GetClientHeight()));
  const TGridRect selection = GetSelection();
  const bool focused = const_cast<TCustomGrid*>(this)->Focused();
  auto paintCells = [&](int firstCol, int lastCol, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow && row < GetRowCount(); ++row) {
      for (int col = firstCol; col <= lastCol && col < GetColCount(); ++col) {
        const TRect r = CellRect(col, row);
        // Cells that are scrolled away or beyond the client area give an empty rectangle and are
        // skipped.
        if (IsRectEmpty(r)) continue;
        TGridDrawState state;
        const bool fixed = col < GetFixedCols() || row < GetFixedRows();
        if (fixed) {
          state.Include(gdFixed);
        } else {
          const bool current = col == FCurrent.X && row == FCurrent.Y;
          if (current && focused) state.Include(gdFocused);
          const bool inSelection =
              col >= selection.Left && col <= selection.Right && row >= selection.Top && row <= selection.Bottom;
          // The current cell shows as selected only with goDrawFocusSelected or goRowSelect.
          if (inSelection && (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect))) {
            state.Include(gdSelected);
          }
        }
        if (FDefaultDrawing) {
          canvas->GetBrush()->SetColor(fixed ? FFixedColor : GetColor());
          // The background is filled before DrawCell, so DrawCell may draw on top of it.
          canvas->FillRect(r);
        }
        DrawCell(col, row, r, state);
      }
    }
  };
  // These bounds include one more line, to catch a partly shown cell; the loops stop at the
  // counts.
  const int lastCol = FTopLeft.X + GetVisibleColCount();
  const int lastRow = FTopLeft.Y + GetVisibleRowCount();
  // The fixed corner is painted first, then the fixed rows over the scrolled columns, then the
  // fixed columns over the scrolled rows, and last the body. Without fixed lines, the ranges that
  // end at -1 paint nothing.
  paintCells(0, GetFixedCols() - 1, 0, GetFixedRows() - 1);
  paintCells(FTopLeft.X, lastCol, 0, GetFixedRows() - 1);
  paintCells(0, GetFixedCols() - 1, FTopLeft.Y, lastRow);
  paintCells(FTopLeft.X, lastCol, FTopLeft.Y, lastRow);
  // The XOR lines are drawn after every cell, over them.
  PaintXorLines();
}

void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::PaintFrame() {
  // Only the single border style has a frame.
  if (FBorderStyle != bsSingle || !GetCanvas()->HandleAllocated()) return;
  TRect frame = Rect(0, 0, GetWidth(), GetHeight());
  DrawEdge(GetCanvas(), frame, EDGE_SUNKEN, BF_RECT);
}

void TCustomGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL:
      // The low word of WParam carries the scroll code and the high word the thumb position.
      HandleScrollMessage(sbHorizontal, static_cast<int>(Message.WParam & 0xFFFF),
                          static_cast<int>((Message.WParam >> 16) & 0xFFFF));
      break;
    case WM_VSCROLL:
      HandleScrollMessage(sbVertical, static_cast<int>(Message.WParam & 0xFFFF),
                          static_cast<int>((Message.WParam >> 16) & 0xFFFF));
      break;
    case WM_NCPAINT: PaintFrame(); break;
    case WM_TIMER: TimerScroll(); break;
    case WM_SETCURSOR:
      // Split cursors only while a border is dragged; the grid's own hit test adds the rest.
      SetWindowCursor(this, FGridState == gsColSizing ? crHSplit : FGridState == gsRowSizing ? crVSplit : crDefault);
      break;
    case WM_SIZE:
      // The base class handles the message first, so the new size is in place before the
      // coordinates are clamped.
      TCustomControl::WndProc(Message);
      ClampCoords();
      UpdateScrollRange();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(Message);
      // The current cell looks different in a focused grid.
      InvalidateCellRange(GetSelection());
      break;
    default: TCustomControl::WndProc(Message); break;
  }
}
