#pragma once
// Columns and rows alike: where each direction keeps its counts, numbers, sizes, settings items
// and grid lines, read and changed through the grid's public members, so that code over columns
// and rows is written once and takes the direction. A line is a column or a row.
#include <cstdint>

#include "grid/core/lines/TabrixAxis.h"
#include "platform/graphics/Colors.h"
#include "platform/grids/CustomGrid.h"

class TTabrix;
class TTabrixCollection;
class TTabrixCollectionItem;

// The widths and heights the grid stores fit in 16 bits.
constexpr int kLargestLineSize = 0xFFFF;
// The own grid line width of a column or row that stands for the grid's.
constexpr uint8_t kGridsGridLineWidth = 255;

// ---- the settings item of a line (a column's width is a row's height)
// The line's smallest and largest size; Max 0 sets no limit.
struct TLineSizeLimits {
  int Min;
  int Max;
};
TLineSizeLimits LineSizeLimits(const TTabrixCollectionItem* Line, TTabrixAxis Axis);
// The size a hidden line shows with again.
int KeptLineSize(const TTabrixCollectionItem* Line, TTabrixAxis Axis);
void KeepLineSize(TTabrixCollectionItem* Line, TTabrixAxis Axis, int Size);

// ---- the grid by direction
TTabrixAxis Across(TTabrixAxis Axis);
int& Along(TGridCoord& Coord, TTabrixAxis Axis);
int Along(const TGridCoord& Coord, TTabrixAxis Axis);
TTabrixCollection* LineStore(const TTabrix& Grid, TTabrixAxis Axis);
int LineCount(const TTabrix& Grid, TTabrixAxis Axis);
// The grid's fixed count; every row may be fixed, while the base grid keeps one row scrolling.
int FixedLineCount(const TTabrix& Grid, TTabrixAxis Axis);
int BaseFixedLineCount(const TTabrix& Grid, TTabrixAxis Axis);
int AbsoluteLineNumber(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
// Raises EInvalidGridOperation for a visible number outside the grid.
void CheckLineIndex(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
// The settings item of a line: null when it has none, or made when missing.
TTabrixCollectionItem* ReadAbsoluteLine(const TTabrix& Grid, TTabrixAxis Axis, int Absolute);
TTabrixCollectionItem* ReadLine(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
TTabrixCollectionItem* GetAbsoluteLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute);
TTabrixCollectionItem* GetLine(TTabrix& Grid, TTabrixAxis Axis, int Visible);

// ---- sizes and grid lines
int DefaultLineSize(const TTabrix& Grid, TTabrixAxis Axis);
// False while every line of the direction has the default size.
bool HasOwnLineSizes(const TTabrix& Grid, TTabrixAxis Axis);
// The base grid's size of a visible line, without an index check; GetLineSize checks.
int BaseLineSize(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
void SetBaseLineSize(TTabrix& Grid, TTabrixAxis Axis, int Visible, int Size);
int GetLineSize(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
int TotalLineSize(const TTabrix& Grid, TTabrixAxis Axis);
// The left (top) edge in pixels; scrolled-away lines are negative.
int LinePosition(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
// Ignored unless Value is a scrolling line.
void ScrollLineTo(TTabrix& Grid, TTabrixAxis Axis, int Value);
int LineGridLineWidthAt(const TTabrix& Grid, TTabrixAxis Axis, int Visible);
// The grid line at the right (bottom) of the cell, drawn by its column (row).
TColor LineGridLineColorAt(const TTabrix& Grid, TTabrixAxis Axis, TGridCoord Cell);
bool LineIsEmpty(const TTabrix& Grid, TTabrixAxis Axis, int Visible);

// ---- what follows a line inserted, deleted or moved
// The multiple selection.
void InsertLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int Visible);
void DeleteLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int Visible);
void MoveLineInSelection(TTabrix& Grid, TTabrixAxis Axis, int From, int To);
// References to the lines after the absolute one follow them by Delta lines.
void ShiftFormulasAcross(TTabrix& Grid, TTabrixAxis Axis, int Delta, int Absolute);
// The settings store and the cell store together: a gap opens, a line or every line from one on
// goes, a line moves.
void InsertStoredLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute);
void DeleteStoredLine(TTabrix& Grid, TTabrixAxis Axis, int Absolute);
void DeleteStoredLinesFrom(TTabrix& Grid, TTabrixAxis Axis, int Absolute);
void MoveStoredLine(TTabrix& Grid, TTabrixAxis Axis, int From, int To);
