// Painting cell borders. An inner border lies inside the cell's client rect. An outer border lies
// on the grid lines around the cell and reaches into its neighbours; each cell paints its own at
// the right and bottom and repaints the parts of its neighbours' ones that lie over it, so that
// whichever cell is painted last, every border shows whole.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixDrawing.h"
#include "grid/model/TabrixCellBorder.h"

// Each side bar stops short of the corners, and the four corner squares are filled separately with
// their own colours. For a 100 by 20 rect with only wL = 2, the left bar is {0,0,2,20} and the top
// bar {2,0,100,0} has no area.
void TTabrix::DrawInnerBorder(const TTabrixCellInnerBorder& Border, const TRect& ClientRect, TRect& Content) {
  TCanvas* canvas = GetCanvas();
  const int l = ClientRect.Left, t = ClientRect.Top, r = ClientRect.Right, b = ClientRect.Bottom;
  const int wL = Border.GetWidthLeft(), wT = Border.GetWidthTop();
  const int wR = Border.GetWidthRight(), wB = Border.GetWidthBottom();
  const TRect left{l, t + wT, l + wL, b - wB};
  const TRect top{l + wL, t, r - wR, t + wT};
  const TRect right{r - wR, t + wT, r, b - wB};
  const TRect bottom{l + wL, b - wB, r - wR, b};
  FillBar(canvas, left, Border.EffectiveColorLeft());
  FillBar(canvas, top, Border.EffectiveColorTop());
  FillBar(canvas, right, Border.EffectiveColorRight());
  FillBar(canvas, bottom, Border.EffectiveColorBottom());
  FillBar(canvas, TRect{l, t, l + wL, t + wT}, Border.EffectiveColorTopLeft());
  FillBar(canvas, TRect{r - wR, t, r, t + wT}, Border.EffectiveColorTopRight());
  FillBar(canvas, TRect{l, b - wB, l + wL, b}, Border.EffectiveColorBottomLeft());
  FillBar(canvas, TRect{r - wR, b - wB, r, b}, Border.EffectiveColorBottomRight());
  // A side moves Content inward only if its bar has area. With wT = wB = 10 in a 20-pixel-high
  // rect, the left bar's height is zero, so Content.Left stays put even when wL is non-zero.
  if (!IsRectEmpty(left)) Content.Left += wL;
  if (!IsRectEmpty(top)) Content.Top += wT;
  if (!IsRectEmpty(right)) Content.Right -= wR;
  if (!IsRectEmpty(bottom)) Content.Bottom -= wB;
}

// Paints only the parts that lie outside ClientRect: the right bar, the bottom bar and the
// bottom-right square, each starting at the rect's right or bottom edge. Nothing is painted for a
// null cell or a cell without an outer border.
void TTabrix::DrawOwnOuterBorder(TTabrixCell* Cell, const TRect& ClientRect) {
  const TTabrixCellOuterBorder* border = Cell != nullptr ? Cell->ReadFOuterBorder() : nullptr;
  if (border == nullptr) return;
  TCanvas* canvas = GetCanvas();
  const int l = ClientRect.Left, t = ClientRect.Top, r = ClientRect.Right, b = ClientRect.Bottom;
  const int wL = border->GetWidthLeft(), wT = border->GetWidthTop();
  const int wR = border->GetWidthRight(), wB = border->GetWidthBottom();
  const TRect right{r, t, r + wR, b};
  const TRect bottom{l, b, r, b + wB};
  const TRect corner{r, b, r + wR, b + wB};
  FillBar(canvas, right, border->EffectiveColorRight());
  FillBar(canvas, bottom, border->EffectiveColorBottom());
  FillBar(canvas, corner, border->EffectiveColorBottomRight());
  // At the grid's last column or row no neighbour repaints these parts: keep them from being
  // painted over by the cells that follow.
  const bool lastCol = Cell->GetEndCol() == GetColCount() - 1;
  const bool lastRow = Cell->GetEndRow() == GetRowCount() - 1;
  // Each exclusion comes after the fill it protects, so the cell's own paint lands and only later
  // painting is clipped. A part with zero width excludes nothing, because DoExcludeClipRect skips
  // it.
  if (lastCol) DoExcludeClipRect(right.Left, right.Top, right.Right, right.Bottom);
  if (lastRow) DoExcludeClipRect(bottom.Left, bottom.Top, bottom.Right, bottom.Bottom);
  if (lastCol || lastRow) DoExcludeClipRect(corner.Left, corner.Top, corner.Right, corner.Bottom);
  // In the last row, the bottom-left square lies under the column to the left. No later neighbour
  // pass repaints it there, so it is filled and protected here.
  if (lastRow) {
    const TRect bottomLeft{l - wL, b, l, b + wB};
    FillBar(canvas, bottomLeft, border->EffectiveColorBottomLeft());
    DoExcludeClipRect(bottomLeft.Left, bottomLeft.Top, bottomLeft.Right, bottomLeft.Bottom);
  }
  if (lastCol) {
    const TRect topRight{r, t - wT, r + wR, t};
    FillBar(canvas, topRight, border->EffectiveColorTopRight());
    DoExcludeClipRect(topRight.Left, topRight.Top, topRight.Right, topRight.Bottom);
  }
}

// Visits every coordinate from one column and row before the span to one after, clamped to the
// grid. For each other cell with a non-zero outer border, it repaints all of that cell's sides and
// corners. A merged neighbour can be met at several coordinates, but each visit paints the same
// rect, because CellClientRect spans the whole cell.
void TTabrix::DrawNeighbourOuterBorders(TTabrixCell* Cell, int ARow, int StartCol, int EndCol, int StartRow,
                                        int EndRow) {
  TCanvas* canvas = GetCanvas();
  const int leftCol = GetLeftCol();
  const int topRow = TCustomGrid::GetTopRow();
  // Tells the pass that the cell being painted sits in a fixed row.
  const bool inFixedRow = ARow < GetFixedRows();
  // For example, StartCol = 0, EndCol = 2 and ColCount = 3 give columns 0 to 2: the lower bound
  // stops at 0 and the upper bound at ColCount - 1.
  for (int col = std::max(StartCol - 1, 0); col <= std::min(EndCol + 1, GetColCount() - 1); ++col) {
    for (int row = std::max(StartRow - 1, 0); row <= std::min(EndRow + 1, GetRowCount() - 1); ++row) {
      TTabrixCell* neighbour = ReadCell(col, row);
      if (neighbour == nullptr || neighbour == Cell) continue;
      const TTabrixCellOuterBorder* border = neighbour->ReadFOuterBorder();
      if (border == nullptr) continue;
      const int wL = border->GetWidthLeft(), wT = border->GetWidthTop();
      const int wR = border->GetWidthRight(), wB = border->GetWidthBottom();
      if (wL == 0 && wT == 0 && wR == 0 && wB == 0) continue;
      const int nStartCol = neighbour->GetStartCol();
      const int nStartRow = neighbour->GetStartRow();
      // A scrolled-away cell's border must not show over the fixed rows.
      if (inFixedRow && nStartRow >= GetFixedRows() && neighbour->GetEndRow() < topRow) continue;
      const TRect rect = CellClientRect(neighbour, col, row);
      const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
      // A neighbour that starts at the left column skips its left bar and the left-hand corners.
      // One that starts at the top row skips its top bar and the top corners.
      const bool firstCol = nStartCol == leftCol;
      const bool firstRow = nStartRow == topRow;
      if (!firstCol) FillBar(canvas, TRect{l - wL, t, l, b}, border->EffectiveColorLeft());
      if (!firstRow) FillBar(canvas, TRect{l, t - wT, r, t}, border->EffectiveColorTop());
      FillBar(canvas, TRect{r, t, r + wR, b}, border->EffectiveColorRight());
      FillBar(canvas, TRect{l, b, r, b + wB}, border->EffectiveColorBottom());
      if (!firstRow && !firstCol) FillBar(canvas, TRect{l - wL, t - wT, l, t}, border->EffectiveColorTopLeft());
      if (!firstRow) FillBar(canvas, TRect{r, t - wT, r + wR, t}, border->EffectiveColorTopRight());
      if (!firstCol) FillBar(canvas, TRect{l - wL, b, l, b + wB}, border->EffectiveColorBottomLeft());
      FillBar(canvas, TRect{r, b, r + wR, b + wB}, border->EffectiveColorBottomRight());
    }
  }
}
