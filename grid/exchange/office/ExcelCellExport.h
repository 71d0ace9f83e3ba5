#pragma once
// One grid cell into one Excel cell: its formatting where it differs from its column, then its
// formula or value, number format and comment. The sheet export calls it with both flags for a
// plain cell, and for a merged block's top-left cell with formatting before the merge, its border
// around the merged range, and the value after it; the cell's picture goes on its own. A text
// longer than a workbook cell holds is cut, and the export names such cells to the user.
#include <vector>

#include "grid/model/TabrixCellProperties.h"
#include "platform/classes/Alignment.h"
#include "platform/system/SysTypes.h"

class TTabrix;
class TTabrixCell;
class TTabrixColumn;
class TExcelWorksheet;
class TExcelRange;

// True when the cell's text (its value or its formula's) was longer than a workbook cell holds and
// was cut.
bool ExportCellToExcel(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixColumn* Column, TTabrixCell* Cell, int Row,
                       int Col, bool Formatting, bool Values);
// The cell's picture, if it has one, over the sheet cell (Row, Col) or the merged area there.
void ExportCellPicture(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixCell* Cell, int Row, int Col);
// The message that names the cells (A1 names of the workbook) whose texts were cut.
AnsiString CutTextsMessage(const std::vector<AnsiString>& Cells);
// The cell's outer border around Range: one frame when all sides agree, else side by side.
void ExportCellBorderToExcel(TTabrixCell* Cell, TExcelRange& Range);
// The alignment maps the export and the import share.
int TextLayoutToExcel(TTextLayout Layout);
int HorizontalAlignmentToExcel(TTabrixHorizontalAlignment Alignment);
