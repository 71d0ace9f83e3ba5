// Painting cell borders. An inner border lies inside the cell's client rect. An outer border lies
// on the grid lines around the cell and reaches into its neighbours; each cell paints its own at
// the right and bottom and repaints the parts of its neighbours' ones that lie over it, so that
// whichever cell is painted last, every border shows whole.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixDrawing.h"

// Sides stop short of the corners, so no pixel is filled twice, and each part uses its own
// effective colour. Content shrinks only by sides whose rect is non-empty: if the top and bottom
// widths together reach the cell's height, the left and right sides are empty and Content keeps
// those edges.
void TTabrix::DrawInnerBorder(const TTabrixCellInnerBorder& Border, const TRect& ClientRect, TRect& Content) {
  TCanvas* canvas = GetCanvas();
  const int L = ClientRect.Left, T = ClientRect.Top, R = ClientRect.Right, B = ClientRect.Bottom;
  const int wL = Border.GetWidthLeft(), wT = Border.GetWidthTop();
  const int wR = Border.GetWidthRight(), wB = Border.GetWidthBottom();
  const TRect left{L, T + wT, L + wL, B - wB};
  const TRect top{L + wL, T, R - wR, T + wT};
  const TRect right{R - wR, T + wT, R, B - wB};
  const TRect bottom{L + wL, B - wB, R - wR, B};
  FillBar(canvas, left, Border.EffectiveColorLeft());
  FillBar(canvas, top, Border.EffectiveColorTop());
  FillBar(canvas, right, Border.EffectiveColorRight());
  FillBar(canvas, bottom, Border.EffectiveColorBottom());
  FillBar(canvas, TRect{L, T, L + wL, T + wT}, Border.EffectiveColorTopLeft());
  FillBar(canvas, TRect{R - wR, T, R, T + wT}, Border.EffectiveColorTopRight());
  FillBar(canvas, TRect{L, B - wB, L + wL, B}, Border.EffectiveColorBottomLeft());
  FillBar(canvas, TRect{R - wR, B - wB, R, B}, Border.EffectiveColorBottomRight());
  if (!IsRectEmpty(left)) Content.Left += wL;
  if (!IsRectEmpty(top)) Content.Top += wT;
  if (!IsRectEmpty(right)) Content.Right -= wR;
  if (!IsRectEmpty(bottom)) Content.Bottom -= wB;
}

// Paints the right and bottom strips and their shared corner just outside ClientRect. The left and
// top parts come from DrawNeighbourOuterBorders, run by the cells to the left and above.
void TTabrix::DrawOwnOuterBorder(TTabrixCell* Cell, const TRect& ClientRect) {
  const TTabrixCellOuterBorder* border = Cell != nullptr ? Cell->ReadFOuterBorder() : nullptr;
  // A null Cell has no border, so Cell is non-null below.
  if (border == nullptr) return;
  TCanvas* canvas = GetCanvas();
  const int L = ClientRect.Left, T = ClientRect.Top, R = ClientRect.Right, B = ClientRect.Bottom;
  const int wL = border->GetWidthLeft(), wT = border->GetWidthTop();
  const int wR = border->GetWidthRight(), wB = border->GetWidthBottom();
  const TRect right{R, T, R + wR, B};
  const TRect bottom{L, B, R, B + wB};
  const TRect corner{R, B, R + wR, B + wB};
  FillBar(canvas, right, border->EffectiveColorRight());
  FillBar(canvas, bottom, border->EffectiveColorBottom());
  FillBar(canvas, corner, border->EffectiveColorBottomRight());
  // At the grid's last column or row no neighbour repaints these parts: keep them from being
  // painted over by the cells that follow.
  const bool lastCol = Cell->GetEndCol() == GetColCount() - 1;
  const bool lastRow = Cell->GetEndRow() == GetRowCount() - 1;
  if (lastCol) DoExcludeClipRect(right.Left, right.Top, right.Right, right.Bottom);
  if (lastRow) DoExcludeClipRect(bottom.Left, bottom.Top, bottom.Right, bottom.Bottom);
  if (lastCol || lastRow) DoExcludeClipRect(corner.Left, corner.Top, corner.Right, corner.Bottom);
  // The last row also draws and protects the bottom-left corner, and the last column the top-right
  // one.
  if (lastRow) {
    const TRect bottomLeft{L - wL, B, L, B + wB};
    FillBar(canvas, bottomLeft, border->EffectiveColorBottomLeft());
    DoExcludeClipRect(bottomLeft.Left, bottomLeft.Top, bottomLeft.Right, bottomLeft.Bottom);
  }
  if (lastCol) {
    const TRect topRight{R, T - wT, R + wR, T};
    FillBar(canvas, topRight, border->EffectiveColorTopRight());
    DoExcludeClipRect(topRight.Left, topRight.Top, topRight.Right, topRight.Bottom);
  }
}

// Walks the area from StartCol to EndCol and StartRow to EndRow plus one cell on each side,
// clamped to the grid. It repaints each other cell's outer border, once for every coordinate it
// meets.
void TTabrix::DrawNeighbourOuterBorders(TTabrixCell* Cell, int ARow, int StartCol, int EndCol, int StartRow,
                                        int EndRow) {
  TCanvas* canvas = GetCanvas();
  const int leftCol = GetLeftCol();
  const int topRow = TCustomGrid::GetTopRow();
  const bool inFixedRow = ARow < FFixedRows;
  for (int col = std::max(StartCol - 1, 0); col <= std::min(EndCol + 1, GetColCount() - 1); ++col) {
    for (int row = std::max(StartRow - 1, 0); row <= std::min(EndRow + 1, GetRowCount() - 1); ++row) {
      TTabrixCell* neighbour = ReadCell(col, row);
      if (neighbour == nullptr || neighbour == Cell) continue;
      const TTabrixCellOuterBorder* border = neighbour->ReadFOuterBorder();
      if (border == nullptr) continue;
      const int wL = border->GetWidthLeft(), wT = border->GetWidthTop();
      const int wR = border->GetWidthRight(), wB = border->GetWidthBottom();
      // Skips borders whose widths are all zero.
      if (wL == 0 && wT == 0 && wR == 0 && wB == 0) continue;
      const int nStartCol = neighbour->GetStartCol();
      const int nStartRow = neighbour->GetStartRow();
      // A scrolled-away cell's border must not show over the fixed rows.
      if (inFixedRow && nStartRow >= FFixedRows && neighbour->GetEndRow() < topRow) continue;
      const TRect r = CellClientRect(neighbour, col, row);
      const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
      // A neighbour starting at the left column gets no left side or left corners; one starting at
      // the top row gets no top side or top corners.
      const bool firstCol = nStartCol == leftCol;
      const bool firstRow = nStartRow == topRow;
      if (!firstCol) FillBar(canvas, TRect{L - wL, T, L, B}, border->EffectiveColorLeft());
      if (!firstRow) FillBar(canvas, TRect{L, T - wT, R, T}, border->EffectiveColorTop());
      // The right side, the bottom side and the bottom-right corner are always drawn.
      FillBar(canvas, TRect{R, T, R + wR, B}, border->EffectiveColorRight());
      FillBar(canvas, TRect{L, B, R, B + wB}, border->EffectiveColorBottom());
      if (!firstRow && !firstCol) FillBar(canvas, TRect{L - wL, T - wT, L, T}, border->EffectiveColorTopLeft());
      if (!firstRow) FillBar(canvas, TRect{R, T - wT, R + wR, T}, border->EffectiveColorTopRight());
      if (!firstCol) FillBar(canvas, TRect{L - wL, B, L, B + wB}, border->EffectiveColorBottomLeft());
      FillBar(canvas, TRect{R, B, R + wR, B + wB}, border->EffectiveColorBottomRight());
    }
  }
}
