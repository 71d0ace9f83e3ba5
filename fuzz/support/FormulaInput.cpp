/*
 * Builds the grid the formula harness types into. PrepareFormulaGrid sizes it one column and one
 * row past the data, so data starts at (1, 1), and puts one value of each listed kind into row 1.
 * FormulaCells lists columns 1 to 7 of rows 2 to 6, row by row, 35 cells in all.
 */
#include "fuzz/support/FormulaInput.h"

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"

namespace {
constexpr int kDataColumns = 7;
constexpr int kDataRows = 6;
}  // namespace

void PrepareFormulaGrid(TTabrix& Grid) {
  Grid.SetColCount(kDataColumns + 1);
  Grid.SetRowCount(kDataRows + 1);
  Grid.SetSpreadsheetHeaders(true);
  Grid.SetSpreadsheetEnabled(true);
  const Variant values[kDataColumns] = {
      Variant(3.5),  Variant(WideString(u"Kestrel")),       Variant::FromDateTime(45000.25),
      Variant(true), Variant(Currency::FromScaled(123456)), Variant::FromError(kErrorNA),
      Variant(-7)};
  for (int col = 0; col < kDataColumns; ++col) Grid.GetCells(col + 1, 1)->SetValue(values[col]);
}

std::vector<TGridCoord> FormulaCells() {
  std::vector<TGridCoord> cells;
  // Row 1 is left out: it holds the values the formulas refer to.
  for (int row = 2; row <= kDataRows; ++row) {
    for (int col = 1; col <= kDataColumns; ++col) cells.push_back(TGridCoord{col, row});
  }
  return cells;
}
