// Printing a range into a rectangle of the printer's current sheet: no pages, margins, header or
// footer; scaled by the printer's resolution, shrunk or enlarged to the rectangle on request. The
// caller owns the print job.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/print/PrintCellContents.h"
#include "grid/exchange/print/PrintSupport.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Canvas.h"
#include "platform/printers/Printer.h"

namespace {

// A cell's rectangle on paper, and the part inside its own right and bottom grid lines.
struct TRectCellBounds {
  // The whole area with the right and bottom grid lines it owns; when grid lines are printed,
  // Inner leaves those lines out and takes the contents and outer border.
  TRect Cell;
  TRect Inner;
};

// The part of a cell's merged area inside the printed range, in visible columns and rows.
struct TRangePart {
  // The area's start is raised to the range's first column and row, and its end lowered to the
  // range's last, so an area sticking out on either side is clipped.
  int FirstCol, FirstRow, LastCol, LastRow;
};

// Draws a range into FRect on the printer's canvas for the length of one Run call. Scale fixes the
// factors first, because the walk converts every grid offset with them; then cells are painted,
// and outer borders are painted in a second pass.
class TTabrixRectPrint {
 public:
  // Rect is held by reference, so the caller's rectangle is clamped by Scale and then updated
  // while cells are drawn; FGridLine is the width of the strip left of and above the range that
  // the first cells' outer lines fill.
  TTabrixRectPrint(TTabrix& Grid, TRect& Rect, int FromCol, int FromRow, int ToCol, int ToRow)
      : FGrid(Grid),
        FCanvas(Printer()->GetCanvas()),
        FRect(Rect),
        FFromCol(FromCol),
        FFromRow(FromRow),
        FToCol(ToCol),
        FToRow(ToRow),
        FGridLine(OuterGridLine(Grid)) {}

  // Shrink and Expand are handed to Scale; the two walks need the factors it sets.
  void Run(bool Shrink, bool Expand);

 private:
  void Scale(bool Shrink, bool Expand);
  // Calls Visit for every cell at the first position of its area inside the range, with its
  // origin on paper.
  template <class Visitor>
  void WalkOwnerCells(Visitor Visit);
  TRangePart PartInRange(TTabrixCell* Cell) const;
  TRectCellBounds CalcRectCellBounds(TTabrixCell* Cell, const TPoint& Origin) const;
  // Draws one cell; true when it has an outer border to draw over everything later.
  bool PrintRectCell(TTabrixCell* Cell, const TPoint& Origin, bool FirstRow, bool FirstCol);
  // Draws the right and bottom grid lines inside the cell's rectangle, as the lines of the last
  // column and row its area shows in the range.
  void PrintRectGridLines(TTabrixCell* Cell, const TRect& CellRect);
  void PrintRectLeftLine(const TRect& CellRect, TColor Color);
  void PrintRectTopLine(const TRect& CellRect, TColor Color);
  void PrintRectCornerLine(const TRect& CellRect, TColor Color);

  TTabrix& FGrid;
  TCanvas* FCanvas;
  // The caller's rectangle: clamped to the sheet, then moved out to where the drawn range ends.
  TRect& FRect;
  const int FFromCol, FFromRow, FToCol, FToRow;
  const int FGridLine;
  // Printer pixels per grid pixel; the resolution factors stay as set and the scale factors may
  // grow or shrink from them.
  long double FResolutionX = 1, FResolutionY = 1, FScaleX = 1, FScaleY = 1;
};

// Outer borders reach outside their cell, so a second walk paints them after every cell, keeping
// later neighbours from covering them; the second walk is skipped when no cell had one.
void TTabrixRectPrint::Run(bool Shrink, bool Expand) {
  Scale(Shrink, Expand);
  bool outerBorders = false;
  WalkOwnerCells([&](TTabrixCell* Cell, const TPoint& Origin, int Col, int Row) {
    outerBorders |= PrintRectCell(Cell, Origin, Row == FFromRow, Col == FFromCol);
  });
  if (!outerBorders) return;
  WalkOwnerCells([&](TTabrixCell* Cell, const TPoint& Origin, int, int) {
    FGrid.PrintOuterBorder(FCanvas, CalcRectCellBounds(Cell, Origin).Inner, Cell, FScaleX, FScaleY);
  });
}

// Measures the range in grid pixels, including the outer line strip, and starts from the printer's
// resolution factors, so the printed size matches the screen size unless Expand or Shrink change
// it.
void TTabrixRectPrint::Scale(bool Shrink, bool Expand) {
  long double width = FGridLine;
  for (int c = FFromCol; c <= FToCol; ++c) width += PrintedColWidth(FGrid, c);
  long double height = FGridLine;
  for (int r = FFromRow; r <= FToRow; ++r) height += PrintedRowHeight(FGrid, r);
  const TPrinter& printer = *Printer();
  // An empty, inverted or off-sheet rectangle reaches to the sheet's right or bottom edge; Left
  // and Top are kept.
  if (FRect.Left >= FRect.Right || FRect.Right > printer.GetPageWidth()) FRect.Right = printer.GetPageWidth();
  if (FRect.Top >= FRect.Bottom || FRect.Bottom > printer.GetPageHeight()) FRect.Bottom = printer.GetPageHeight();
  const long double rectWidth = FRect.Width();
  const long double rectHeight = FRect.Height();
  const TPrintResolution resolution = PrinterResolutionFactors(printer);
  FResolutionX = resolution.X;
  FResolutionY = resolution.Y;
  FScaleX = FResolutionX;
  FScaleY = FResolutionY;
  // Both factors change together, so that the aspect stays the printer's.
  if (Expand && width > 0 && height > 0) {
    if (FScaleX * width < rectWidth) {
      FScaleX = rectWidth / width;
      FScaleY = FScaleY * (FScaleX / FResolutionX);
    }
    // Runs after the width step and uses its factor, so when both steps apply the larger factor
    // needed is kept.
    if (FScaleY * height < rectHeight) {
      FScaleX = FScaleX * ((rectHeight / height) / FScaleY);
      FScaleY = rectHeight / height;
    }
  }
  // Example: resolution 4, range 100 by 50, rectangle 600 by 150. Expand gives 6 from the width,
  // and the height needs nothing. Shrink: 6 times 50 is 300, more than 150, so both factors become
  // 3. The range prints 300 by 150 and fits.
  if (Shrink && width > 0 && height > 0) {
    if (rectWidth < FScaleX * width) {
      FScaleY = FScaleY * ((rectWidth / width) / FScaleX);
      FScaleX = rectWidth / width;
    }
    if (rectHeight < FScaleY * height) {
      FScaleX = FScaleX * ((rectHeight / height) / FScaleY);
      FScaleY = rectHeight / height;
    }
  }
}

template <class Visitor>
void TTabrixRectPrint::WalkOwnerCells(Visitor Visit) {
  // Offsets add up in grid pixels and are rounded to paper once per cell, so rounding does not
  // build up across many columns; y starts again for each column.
  int x = FGridLine;
  for (int c = FFromCol; c <= FToCol; ++c) {
    int y = FGridLine;
    for (int r = FFromRow; r <= FToRow; ++r) {
      TTabrixCell* cell = FGrid.GetCells(c, r);
      // A merged area is drawn once, at its first position inside the range.
      const TRangePart part = PartInRange(cell);
      // Example: an area spanning columns 2 to 5, with the range starting at column 3, is visited
      // at column 3 only.
      if (part.FirstCol == c && part.FirstRow == r) {
        Visit(cell, TPoint{FRect.Left + RoundScaled(x * FScaleX), FRect.Top + RoundScaled(y * FScaleY)}, c, r);
      }
      y += PrintedRowHeight(FGrid, r);
    }
    x += PrintedColWidth(FGrid, c);
  }
}

TRangePart TTabrixRectPrint::PartInRange(TTabrixCell* Cell) const {
  return TRangePart{std::max(Cell->GetStartCol(), FFromCol), std::max(Cell->GetStartRow(), FFromRow),
                    std::min(Cell->GetEndCol(), FToCol), std::min(Cell->GetEndRow(), FToRow)};
}

// When grid lines are not printed but shown, each column's and row's line width is removed so
// cells close up. Example: two columns of 50 with 1-pixel lines give 98; with lines printed the
// cell is 100 and Inner is 99.
TRectCellBounds TTabrixRectPrint::CalcRectCellBounds(TTabrixCell* Cell, const TPoint& Origin) const {
  const bool fixed = Cell->GetFixed();
  const bool lines = PrintsGridLines(FGrid);
  const bool vert = ShowsVertLines(FGrid, fixed);
  const bool horz = ShowsHorzLines(FGrid, fixed);
  // A merged area reaching out of the range is cut at the range's edges.
  const TRangePart part = PartInRange(Cell);
  int width = 0;
  for (int c = part.FirstCol; c <= part.LastCol; ++c) {
    width += FGrid.GetColWidths(c) - (!lines && vert ? FGrid.ColumnGridLineWidth(c) : 0);
  }
  int height = 0;
  for (int r = part.FirstRow; r <= part.LastRow; ++r) {
    height += FGrid.GetRowHeights(r) - (!lines && horz ? FGrid.RowGridLineWidth(r) : 0);
  }
  const int innerWidth = width - (lines && vert ? FGrid.ColumnGridLineWidth(part.LastCol) : 0);
  const int innerHeight = height - (lines && horz ? FGrid.RowGridLineWidth(part.LastRow) : 0);
  return TRectCellBounds{
      TRect{Origin.X, Origin.Y, Origin.X + CeilScaled(width * FScaleX), Origin.Y + CeilScaled(height * FScaleY)},
      TRect{Origin.X, Origin.Y, Origin.X + CeilScaled(innerWidth * FScaleX),
            Origin.Y + CeilScaled(innerHeight * FScaleY)}};
}

// FirstRow and FirstCol tell whether the cell lies on the range's top or left edge, where it also
// draws the outer lines.
bool TTabrixRectPrint::PrintRectCell(TTabrixCell* Cell, const TPoint& Origin, bool FirstRow, bool FirstCol) {
  const TRectCellBounds bounds = CalcRectCellBounds(Cell, Origin);
  // The caller learns where the drawn range ends.
  FRect.Right = bounds.Cell.Right;
  FRect.Bottom = bounds.Cell.Bottom;
  // Only the range's first column and row draw lines to their left or top, into the strip the
  // walk's starting offset reserved.
  if (PrintsGridLines(FGrid) && FGridLine > 0) {
    const TColor color = PrintLineColor(FGrid, Cell->GetFixed(), FGrid.GetGridLineColor());
    if (FirstCol) PrintRectLeftLine(bounds.Cell, color);
    if (FirstRow) PrintRectTopLine(bounds.Cell, color);
    if (FirstCol && FirstRow) PrintRectCornerLine(bounds.Cell, color);
  }
  if (PrintsGridLines(FGrid)) PrintRectGridLines(Cell, bounds.Cell);
  // Contents go into Inner, so they stay clear of the right and bottom grid lines just drawn.
  PrintCellContents(FGrid, FCanvas, bounds.Inner, Cell, FScaleX, FScaleY);
  return HasBorderWidth(Cell->ReadFOuterBorder());
}

// The strips lie inside CellRect against its right and bottom edges, with the width and colour the
// grid gives for the area's last column and row in the range.
void TTabrixRectPrint::PrintRectGridLines(TTabrixCell* Cell, const TRect& CellRect) {
  const bool fixed = Cell->GetFixed();
  const TRangePart part = PartInRange(Cell);
  const int endCol = part.LastCol;
  const int endRow = part.LastRow;
  const int colLine = FGrid.ColumnGridLineWidth(endCol);
  if (ShowsVertLines(FGrid, fixed) && colLine > 0) {
    FGrid.FillRectColor(
        FCanvas, TRect{CellRect.Right - RoundScaled(colLine * FScaleX), CellRect.Top, CellRect.Right, CellRect.Bottom},
        PrintLineColor(FGrid, fixed, FGrid.GridLineColorRight(endCol, endRow)));
  }
  const int rowLine = FGrid.RowGridLineWidth(endRow);
  if (ShowsHorzLines(FGrid, fixed) && rowLine > 0) {
    FGrid.FillRectColor(
        FCanvas,
        TRect{CellRect.Left, CellRect.Bottom - RoundScaled(rowLine * FScaleY), CellRect.Right, CellRect.Bottom},
        PrintLineColor(FGrid, fixed, FGrid.GridLineColorBottom(endCol, endRow)));
  }
}

void TTabrixRectPrint::PrintRectLeftLine(const TRect& CellRect, TColor Color) {
  FGrid.FillRectColor(
      FCanvas, TRect{CellRect.Left - RoundScaled(FGridLine * FScaleX), CellRect.Top, CellRect.Left, CellRect.Bottom},
      Color);
}

void TTabrixRectPrint::PrintRectTopLine(const TRect& CellRect, TColor Color) {
  FGrid.FillRectColor(
      FCanvas, TRect{CellRect.Left, CellRect.Top - RoundScaled(FGridLine * FScaleY), CellRect.Right, CellRect.Top},
      Color);
}

// Fills the square above and left of the range's first cell, which neither the left nor the top
// strip covers.
void TTabrixRectPrint::PrintRectCornerLine(const TRect& CellRect, TColor Color) {
  FGrid.FillRectColor(FCanvas,
                      TRect{CellRect.Left - RoundScaled(FGridLine * FScaleX),
                            CellRect.Top - RoundScaled(FGridLine * FScaleY), CellRect.Left, CellRect.Top},
                      Color);
}

}  // namespace

// Prints the grid's default print range.
bool TTabrix::PrintAt(TRect& Rect, bool Shrink, bool Expand) {
  const TPrintRange range = DefaultPrintRange(*this);
  return PrintRangeAt(range.FromCol, range.FromRow, range.ToCol, range.ToRow, Rect, Shrink, Expand);
}

// Nothing is drawn and false is returned for an invalid range or when CheckEditorMode returns
// true; CheckAlwaysShowEditor runs only after an attempted draw.
bool TTabrix::PrintRangeAt(int FromCol, int FromRow, int ToCol, int ToRow, TRect& Rect, bool Shrink, bool Expand) {
  if (!ValidPrintRange(*this, TPrintRange{FromCol, FromRow, ToCol, ToRow}) || CheckEditorMode()) return false;
  const bool drawn = DoPrintAt(Rect, Shrink, Expand, FromCol, FromRow, ToCol, ToRow);
  CheckAlwaysShowEditor();
  return drawn;
}

// Rect may already have been clamped or moved when an exception ends the drawing, since the
// printer holds it by reference.
bool TTabrix::DoPrintAt(TRect& Rect, bool Shrink, bool Expand, int FromCol, int FromRow, int ToCol, int ToRow) {
  try {
    TTabrixRectPrint(*this, Rect, FromCol, FromRow, ToCol, ToRow).Run(Shrink, Expand);
    return true;
  } catch (...) {
    // What was drawn stays on the sheet; the caller learns that the range is incomplete.
    return false;
  }
}
