// Geometry and small drawings that cell painting and the mouse share: pixel positions of columns
// and rows, a cell's client rectangle, per-cell button, check-box and enabled tests, the edges of
// a simple selection, clip exclusion and the sort and comment indicators.
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixLines.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Canvas.h"

int TTabrix::GetX(int ACol) const { return ColumnLines().Position(ACol); }

int TTabrix::GetY(int ARow) const { return RowLines().Position(ARow); }

// A non-null cell gives its whole span and its own fixed flag. A null cell gives the single
// coordinate, counted as fixed when it lies in the fixed columns or rows. For example, a cell over
// columns 2 and 3 with X(3) = 160, width 60 and a 1-pixel vertical line has Right = 219.
TRect TTabrix::CellClientRect(TTabrixCell* Cell, int ACol, int ARow) const {
  int startCol = ACol, endCol = ACol, startRow = ARow, endRow = ARow;
  bool fixed = ACol < GetFixedCols() || ARow < GetFixedRows();
  if (Cell != nullptr) {
    startCol = Cell->GetStartCol();
    endCol = Cell->GetEndCol();
    startRow = Cell->GetStartRow();
    endRow = Cell->GetEndRow();
    fixed = Cell->GetFixed();
  }
  TRect r{GetX(startCol), GetY(startRow), GetX(endCol) + TCustomGrid::GetColWidths(endCol),
          GetY(endRow) + TCustomGrid::GetRowHeights(endRow)};
  // The grid line belongs to the last column or row of the span, so it is taken off the far edge
  // only, and only when lines of that kind (fixed or normal) are shown.
  if (FTabrixOptions.Contains(fixed ? tbxoFixedVertLine : tbxoVertLine)) r.Right -= ColumnGridLineWidth(endCol);
  if (FTabrixOptions.Contains(fixed ? tbxoFixedHorzLine : tbxoHorzLine)) r.Bottom -= RowGridLineWidth(endRow);
  return r;
}

// The cell's own flag wins. Failing that, the column decides: no column means false, and
// spreadsheet header rows are never buttons. With FixedRows = 2 and one header row, row 0 is false
// and row 1 uses FixedRowsButton.
bool TTabrix::CellIsButton(int ACol, int ARow) const {
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) return cell->GetButton();
  TTabrixColumn* column = ReadColumn(ACol);
  if (column == nullptr) return false;
  if (ARow >= GetFixedRows()) return column->GetButton();
  return ARow >= GetSpreadsheetHeaders() && column->GetFixedRowsButton();
}

// Follows the same precedence as CellIsButton, using the check-box flags.
bool TTabrix::CellIsCheckBox(int ACol, int ARow) const {
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) return cell->GetCheckBox();
  TTabrixColumn* column = ReadColumn(ACol);
  if (column == nullptr) return false;
  if (ARow >= GetFixedRows()) return column->GetCheckBox();
  return ARow >= GetSpreadsheetHeaders() && column->GetFixedRowsCheckBox();
}

// Here the defaults lean the other way from the button test: with no column the coordinate counts
// as enabled, and spreadsheet header rows are enabled whatever the column says.
bool TTabrix::CellIsEnabled(int ACol, int ARow) const {
  if (TTabrixCell* cell = ReadCell(ACol, ARow)) return cell->GetEnabled();
  TTabrixColumn* column = ReadColumn(ACol);
  if (column == nullptr) return true;
  if (ARow >= GetFixedRows()) return column->GetEnabled();
  return ARow < GetSpreadsheetHeaders() || column->GetFixedRowsEnabled();
}

// A hidden selection is still shown while designing or while the grid has focus.
bool TTabrix::VisualizeSelection() { return !FHideSelection || IsDesigning() || Focused(); }

namespace {

// The edges are separate bits, so one cell can report several. A one-cell selection gives all
// four, which is 15.
enum TSelectionEdge { seTop = 1, seBottom = 2, seLeft = 4, seRight = 8 };

// The edges of the one-rectangle selection that a selected cell lies on, as a set of bits.
int SimpleSelectionEdges(const TTabrixSelection& Selection, int ACol, int ARow) {
  // A selection that is not simple, or a cell outside it, yields no edges at all.
  if (!Selection.IsSimple() || !Selection.IsCoordSelected(ACol, ARow)) return 0;
  const TGridRect r = Selection.GetRect();
  return (ARow == r.Top ? seTop : 0) | (ARow == r.Bottom ? seBottom : 0) | (ACol == r.Left ? seLeft : 0) |
         (ACol == r.Right ? seRight : 0);
}

}  // namespace

bool TTabrix::IsSimpleSelectionTop(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & seTop) != 0;
}
bool TTabrix::IsSimpleSelectionBottom(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & seBottom) != 0;
}
bool TTabrix::IsSimpleSelectionLeft(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & seLeft) != 0;
}
bool TTabrix::IsSimpleSelectionRight(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & seRight) != 0;
}
// The corner tests need both bits. A selected cell at r.Left, r.Top gives seTop | seLeft = 5, so
// LeftTop is true.
bool TTabrix::IsSimpleSelectionLeftTop(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & (seLeft | seTop)) == (seLeft | seTop);
}
bool TTabrix::IsSimpleSelectionLeftBottom(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & (seLeft | seBottom)) == (seLeft | seBottom);
}
bool TTabrix::IsSimpleSelectionRightBottom(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & (seRight | seBottom)) == (seRight | seBottom);
}
bool TTabrix::IsSimpleSelectionRightTop(int ACol, int ARow) const {
  return (SimpleSelectionEdges(*FSelection, ACol, ARow) & (seRight | seTop)) == (seRight | seTop);
}

// Only a zero width or a zero height is skipped, so zero-width border parts never reach the
// canvas.
void TTabrix::DoExcludeClipRect(int ALeft, int ATop, int ARight, int ABottom) {
  if (ALeft == ARight || ATop == ABottom) return;
  GetCanvas()->ExcludeClipRect(TRect{ALeft, ATop, ARight, ABottom});
}

// Draws a small triangle near Rect's top-right corner, pointing down when sorting descending and
// up otherwise. Its edges are picked to stand out from the brush colour: on white the light edge
// is silver, and on grey the shadow is black. The fill uses the indicator colour with no outline,
// and only when that colour differs from the background. The pen colour and brush colour are left
// changed afterwards.
void TTabrix::DrawSortIndicator(const TRect& Rect) {
  TCanvas* canvas = GetCanvas();
  const TColor background = ColorToRGB(canvas->GetBrush()->GetColor());
  const TColor light = background == 0xFFFFFF ? 0xC0C0C0 : 0xFFFFFF;
  const TColor shadow = background == 0x808080 ? 0 : 0x808080;
  canvas->GetPen()->SetWidth(1);
  const int t = Rect.Top;
  const int r = Rect.Right;
  auto edge = [canvas](TColor color, TPoint from, TPoint to) {
    canvas->GetPen()->SetColor(color);
    canvas->MoveTo(from.X, from.Y);
    canvas->LineTo(to.X, to.Y);
  };
  std::vector<TPoint> triangle;
  if (FSortDescending) {
    const TPoint p0{r - 4, t + 4}, p1{r - 8, t + 12}, p2{r - 12, t + 4};
    edge(light, p0, p1);
    edge(shadow, p1, p2);
    edge(shadow, p2, p0);
    triangle = {TPoint{r - 5, t + 5}, p1, p2};
  } else {
    const TPoint p0{r - 12, t + 12}, p1{r - 4, t + 12}, p2{r - 8, t + 4};
    edge(light, p0, p1);
    edge(light, p1, p2);
    edge(shadow, p2, p0);
    triangle = {p0, p1, p2};
  }
  if (background != ColorToRGB(FSortIndicatorColor)) {
    canvas->GetPen()->SetStyle(psClear);
    canvas->GetBrush()->SetColor(FSortIndicatorColor);
    canvas->Polygon(triangle);
    canvas->GetPen()->SetStyle(psSolid);
  }
}

// Fills a small red triangle in Rect's top-right corner, with 4-pixel legs. The pen and brush stay
// red afterwards.
void TTabrix::DrawCommentIndicator(const TRect& Rect) {
  TCanvas* canvas = GetCanvas();
  canvas->GetPen()->SetColor(RGB(255, 0, 0));
  canvas->GetBrush()->SetColor(RGB(255, 0, 0));
  canvas->Polygon(
      {TPoint{Rect.Right - 5, Rect.Top}, TPoint{Rect.Right - 1, Rect.Top}, TPoint{Rect.Right - 1, Rect.Top + 4}});
}
