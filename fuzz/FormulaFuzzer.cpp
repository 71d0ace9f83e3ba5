// Formula text as a user types it into a small spreadsheet: each line of the input becomes the
// formula of the next free cell, beside cells that hold one value of every kind. The grid
// recalculates and shows every cell's text, then keeps its formulas right through an inserted
// and a deleted row and column.
#include "fuzz/support/FormulaInput.h"
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/TextEncoding.h"

namespace {

void ShowEveryCell(TTabrix& Grid) {
  for (int row = 0; row < Grid.GetRowCount(); ++row) {
    for (int col = 0; col < Grid.GetColCount(); ++col) {
      if (TTabrixCell* cell = Grid.ReadCell(col, row)) Tolerate([&] { cell->GetPlainText(); });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TTabrix grid(nullptr);
  PrepareFormulaGrid(grid);
  TFuzzInput input(Data, Size);
  for (const TGridCoord& place : FormulaCells()) {
    if (input.Empty()) break;
    const WideString formula = AnsiToWide(input.TakeUntil('\n'));
    Tolerate([&] { grid.GetCells(place.X, place.Y)->SetFormula(formula); });
  }
  Tolerate([&] { grid.Recalculate(nullptr); });
  ShowEveryCell(grid);
  Tolerate([&] { grid.InsertRow(2); });
  Tolerate([&] { grid.InsertColumn(2); });
  Tolerate([&] { grid.Recalculate(nullptr); });
  ShowEveryCell(grid);
  Tolerate([&] { grid.DeleteRow(3); });
  Tolerate([&] { grid.DeleteColumn(3); });
  Tolerate([&] { grid.Recalculate(nullptr); });
  ShowEveryCell(grid);
  return 0;
}
