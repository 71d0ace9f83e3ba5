#pragma once
// One table of an OpenDocument spreadsheet into a sheet: its cells with values, formulas, formats
// and comments, merged areas, column widths, row heights and hidden columns and rows. Runs of
// repeated rows and columns (number-rows-repeated, number-columns-repeated) are expanded only
// where they hold something, so that the million empty rows a program writes after the last
// cell cost nothing; what they hold counts against the workbook's budget.
#include <pugixml.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/office/ExcelSheet.h"
#include "platform/office/OdsStyles.h"

class TZipFile;

// What the tables of one workbook may hold together; a file beyond it is refused.
struct TOdsBudget {
  long long Cells = xl::MaxWalkedPositions;
  long long TextBytes = 64LL * 1024 * 1024;
  // Cells with a format and nothing else: beyond these, such cells are left out.
  long long StyledBlanks = 65536;
  long long MergedAreas = 65536;
};

class TOdsTableReader {
 public:
  TOdsTableReader(const TZipFile& AZip, TOdsStyles& AStyles, TOdsBudget& ABudget, TExcelSheetData& AData)
      : FZip(AZip), FStyles(AStyles), FBudget(ABudget), FData(AData) {}
  void Read(const pugi::xml_node& Table);

 private:
  struct TColumnRun {
    int First, Count;
    double Width;
    bool Hidden;
    std::string_view DefaultStyle;
  };
  struct TRowRun {
    int First, Count;
    TOdsRowSize Size;
    bool Hidden;
  };
  // One cell element, as it repeats over Rows rows and Cols columns from (Row, Col).
  struct TPlace {
    int Row, Rows, Col, Cols;
  };

  void ReadColumns(const pugi::xml_node& Parent, int Depth);
  void ReadRows(const pugi::xml_node& Parent, int Depth);
  void ReadRow(const pugi::xml_node& Row);
  void ReadCell(const pugi::xml_node& Cell, const TPlace& Place, std::string_view RowStyle);
  bool Content(const pugi::xml_node& Cell, TExcelCell& Result);
  void PlaceContent(const TExcelCell& Content, const TPlace& Place, std::string_view Style);
  void PlaceStyledBlanks(const TPlace& Place, std::string_view Style);
  void Merge(const pugi::xml_node& Cell, const TPlace& Place);
  std::string_view ColumnStyle(int Col) const;
  void Spend(long long& Left, long long Amount, const char* What) const;
  void RowSizes();
  void ColumnSizes();

  const TZipFile& FZip;
  TOdsStyles& FStyles;
  TOdsBudget& FBudget;
  TExcelSheetData& FData;
  std::vector<TColumnRun> FColumns;
  std::vector<TRowRun> FRows;
  // Runs of empty cells with a format, placed once the used range is known.
  std::vector<std::pair<TPlace, std::string_view>> FStyledBlanks;
  int FNextCol = 1;
  int FNextRow = 1;
  // The last row and column that hold a cell or a merged area.
  int FLastRow = 0;
  int FLastCol = 0;
};
