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
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/SysTypes.h"

// The column and row (from 0) a picture's anchor starts in; -1 where the library's is right.
struct TXlsxPictureAnchor {
  int Col = -1, Row = -1;
};

// A cell (row and column from 0, as the library counts them) to be put right: its number gets
// its exact text, or its error value becomes an error cell.
struct TXlsxCellFix {
  // The longest shortest text of a double ("-2.2250738585072014e-308") fits with room to spare.
  static constexpr size_t kNumberChars = 32;
  int Row = 0, Col = 0;
  // The number's exact text, held in the fix so that the many a sheet may need cost no memory of
  // their own; none for an error value.
  std::array<char, kNumberChars> Number{};
  uint8_t NumberLength = 0;
  bool ErrorConstant = false;  // an error value typed or loaded, not a formula's result
  std::string_view NumberText() const { return {Number.data(), NumberLength}; }
};

struct TXlsxSheetFixes {
  std::vector<TXlsxCellFix> Cells;                   // in the order the sheet holds them: by row, then column
  std::map<int, double> RowHeights;                  // row from 1 -> its height in points
  std::map<int, TXlsxPictureAnchor> PictureAnchors;  // picture (from 0, in the order written) -> its anchor
  bool CellsEmpty() const { return Cells.empty() && RowHeights.empty(); }
  bool Empty() const { return CellsEmpty() && PictureAnchors.empty(); }
};

// Puts in Fix the shortest text that reads back as Value, when the library's 16 digits do not;
// false when they do.
bool XlsxExactNumberText(double Value, TXlsxCellFix& Fix);

// The fixes of each sheet (from 1, in the workbook's order) are made in the workbook at Path;
// failures name the file FileName it becomes. Gives the names of the parts it wrote again, which
// it found whole.
std::set<std::string> FixXlsxSheets(const AnsiString& Path, const AnsiString& FileName,
                                    const std::map<int, TXlsxSheetFixes>& Sheets);
