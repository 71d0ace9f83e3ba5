#pragma once
// What the file library writes otherwise than the sheet holds, put right in the workbook once the
// library has closed it:
// - error values: the library writes no error cells, so the writer writes each as a formula with
//   the error's text as its result; it becomes an error cell (a constant loses the formula that
//   named it), as spreadsheet programs write them, so that they read the error back and not a text;
// - numbers: the library writes 16 significant digits, and a number that needs 17 to read back as
//   the same double gets its shortest exact text;
// - row heights: the library leaves out a height equal to its own default of 15 points, which a
//   sheet of another default height would then show at that one.
#include <map>
#include <string>

#include "platform/system/SysTypes.h"

struct TXlsxSheetFixes {
  std::map<std::string, bool> ErrorCells;          // "B3" -> an error value typed or loaded, not a formula's result
  std::map<std::string, std::string> NumberTexts;  // "B3" -> the number's exact text
  std::map<int, double> RowHeights;                // row from 1 -> its height in points
  bool Empty() const { return ErrorCells.empty() && NumberTexts.empty() && RowHeights.empty(); }
};

// The shortest text that reads back as the same double, when the library's 16 digits do not;
// empty when they do.
std::string XlsxExactNumberText(double Value);

// The fixes of each sheet (from 1, in the workbook's order) are made in the workbook at Path;
// failures name the file FileName it becomes.
void FixXlsxSheets(const AnsiString& Path, const AnsiString& FileName, const std::map<int, TXlsxSheetFixes>& Sheets);
