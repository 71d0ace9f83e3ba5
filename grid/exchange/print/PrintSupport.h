#pragma once
// Small rules that every kind of printing shares: rounding of scaled lengths, the resolution
// factors, printed column widths and row heights, which grid lines a cell shows and in what
// colour a line prints.
#include <cmath>

#include "grid/core/Tabrix.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Geometry.h"

class TPrinter;
class TTabrixCellInnerBorder;

// To the nearest integer; halves go to the even neighbour.
inline int RoundScaled(long double Value) { return static_cast<int>(std::nearbyintl(Value)); }
inline int FloorScaled(long double Value) { return static_cast<int>(std::floor(Value)); }
inline int CeilScaled(long double Value) { return static_cast<int>(std::ceil(Value)); }

// Printer pixels per grid (screen) pixel, horizontally and vertically.
struct TPrintResolution {
  long double X;
  long double Y;
};
TPrintResolution PrinterResolutionFactors(const TPrinter& Printer);

inline bool PrintsGridLines(const TTabrix& Grid) { return Grid.GetPrintOptions().Contains(poPrintGridLines); }

// Widths and heights as printed: without printed grid lines a column or row loses its line.
int PrintedColWidth(const TTabrix& Grid, int Col);
int PrintedRowHeight(const TTabrix& Grid, int Row);
// The outer grid line around a printout: the grid's line width when lines print, else 0.
int OuterGridLine(const TTabrix& Grid);

// Whether the grid draws its horizontal (vertical) lines for a fixed or an ordinary cell.
bool ShowsHorzLines(const TTabrix& Grid, bool Fixed);
bool ShowsVertLines(const TTabrix& Grid, bool Fixed);

// The colour a grid line prints in: fixed cells' lines in the fixed line colour, ordinary ones in
// their own colour, each only when the print options ask for it, else black.
TColor PrintLineColor(const TTabrix& Grid, bool Fixed, TColor OrdinaryColor);

// A border counts when any of its sides has a width.
bool HasBorderWidth(const TTabrixCellInnerBorder* Border);

// A range of visible columns and rows, both ends included.
struct TPrintRange {
  int FromCol, FromRow, ToCol, ToRow;
};
// Everything after the spreadsheet headings, unless the headings are to be printed too.
TPrintRange DefaultPrintRange(const TTabrix& Grid);
// Inside the grid, and not inverted.
bool ValidPrintRange(const TTabrix& Grid, const TPrintRange& Range);
