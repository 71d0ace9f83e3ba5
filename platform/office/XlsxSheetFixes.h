#pragma once
// What the file library writes otherwise than the sheet holds, put right in the workbook once the
// library has closed it:
// - error values: the library writes no error cells, so the writer writes each as a formula with
//   the error's text as its result; it becomes an error cell (a constant loses the formula that
//   named it), as spreadsheet programs write them, so that they read the error back and not a text;
// - numbers: the library writes 16 significant digits, and a number that needs 17 to read back as
//   the same double gets its shortest exact text;
// - row heights: the library leaves out a height equal to its own default of 15 points, which a
//   sheet of another default height would then show at that one;
// - picture anchors: the library starts an anchor in the first column (row) from the picture's
//   cell that takes room, so a picture at the edge of a hidden column (row) would belong to the
//   next one; it is anchored back at its cell.
#include <map>
#include <string>

#include "platform/system/SysTypes.h"

// The column and row (from 0) a picture's anchor starts in; -1 where the library's is right.
struct TXlsxPictureAnchor {
  int Col = -1, Row = -1;
};

struct TXlsxSheetFixes {
  std::map<std::string, bool> ErrorCells;            // "B3" -> an error value typed or loaded, not a formula's result
  std::map<std::string, std::string> NumberTexts;    // "B3" -> the number's exact text
  std::map<int, double> RowHeights;                  // row from 1 -> its height in points
  std::map<int, TXlsxPictureAnchor> PictureAnchors;  // picture (from 0, in the order written) -> its anchor
  bool CellsEmpty() const { return ErrorCells.empty() && NumberTexts.empty() && RowHeights.empty(); }
  bool Empty() const { return CellsEmpty() && PictureAnchors.empty(); }
};

// The shortest text that reads back as the same double, when the library's 16 digits do not;
// empty when they do.
std::string XlsxExactNumberText(double Value);

// The fixes of each sheet (from 1, in the workbook's order) are made in the workbook at Path;
// failures name the file FileName it becomes.
void FixXlsxSheets(const AnsiString& Path, const AnsiString& FileName, const std::map<int, TXlsxSheetFixes>& Sheets);
