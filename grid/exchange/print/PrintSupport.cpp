/*
 * Implements the shared print helpers. The resolution factors come from the printer's pixels per
 * inch. Printed sizes drop a column's or row's own grid line when grid lines are not printed. Line
 * visibility and colour follow the grid's options, and the default and valid print ranges are
 * checked against the grid's size.
 */
#include "grid/exchange/print/PrintSupport.h"

#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/printers/Printer.h"

TPrintResolution PrinterResolutionFactors(const TPrinter& Printer) {
  // Example: a printer with twice ScreenPixelsPerInch in both directions gives factors of 2.0 and
  // 2.0.
  return TPrintResolution{static_cast<long double>(Printer.GetPixelsPerInchX()) / ScreenPixelsPerInch,
                          static_cast<long double>(Printer.GetPixelsPerInchY()) / ScreenPixelsPerInch};
}

int PrintedColWidth(const TTabrix& Grid, int Col) {
  const int width = Grid.GetColWidths(Col);
  // Example: a 64-pixel column with a 1-pixel grid line prints 63 pixels wide when grid lines are
  // off, and 64 when they print.
  return PrintsGridLines(Grid) ? width : width - Grid.ColumnGridLineWidth(Col);
}

int PrintedRowHeight(const TTabrix& Grid, int Row) {
  const int height = Grid.GetRowHeights(Row);
  return PrintsGridLines(Grid) ? height : height - Grid.RowGridLineWidth(Row);
}

int OuterGridLine(const TTabrix& Grid) { return PrintsGridLines(Grid) ? Grid.GetGridLineWidth() : 0; }

bool ShowsHorzLines(const TTabrix& Grid, bool Fixed) {
  return Grid.GetOptions().Contains(Fixed ? tbxoFixedHorzLine : tbxoHorzLine);
}

bool ShowsVertLines(const TTabrix& Grid, bool Fixed) {
  return Grid.GetOptions().Contains(Fixed ? tbxoFixedVertLine : tbxoVertLine);
}

TColor PrintLineColor(const TTabrix& Grid, bool Fixed, TColor OrdinaryColor) {
  const TTabrixPrintOptions options = Grid.GetPrintOptions();
  // Fixed and ordinary lines check separate options, and each falls back to black when its option
  // is absent.
  if (Fixed) return options.Contains(poUseFixedGridLineColor) ? Grid.GetFixedGridLineColor() : clBlack;
  return options.Contains(poUseGridLineColor) ? OrdinaryColor : clBlack;
}

bool HasBorderWidth(const TTabrixCellInnerBorder* Border) {
  return Border != nullptr && (Border->GetWidthLeft() > 0 || Border->GetWidthTop() > 0 || Border->GetWidthRight() > 0 ||
                               Border->GetWidthBottom() > 0);
}

TPrintRange DefaultPrintRange(const TTabrix& Grid) {
  // The bool becomes 1 when headers exist but are not to be printed, else 0. Example: headers
  // shown but not printed make the range start at column 1, row 1; the range always ends at the
  // last column and row.
  const int first = Grid.GetSpreadsheetHeaders() != 0 && !Grid.GetPrintOptions().Contains(poPrintSpreadsheetHeaders);
  return TPrintRange{first, first, Grid.GetColCount() - 1, Grid.GetRowCount() - 1};
}

bool ValidPrintRange(const TTabrix& Grid, const TPrintRange& Range) {
  // Every end must lie inside the grid, and neither From may pass its To. A one-cell range is
  // valid, while an empty grid fails every range.
  auto inside = [](int Index, int Count) { return Index >= 0 && Index < Count; };
  return inside(Range.FromCol, Grid.GetColCount()) && inside(Range.ToCol, Grid.GetColCount()) &&
         inside(Range.FromRow, Grid.GetRowCount()) && inside(Range.ToRow, Grid.GetRowCount()) &&
         Range.FromCol <= Range.ToCol && Range.FromRow <= Range.ToRow;
}
