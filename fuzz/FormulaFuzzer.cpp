// Formula text as a user types it into a small spreadsheet: each line of the input becomes the
// formula of the next free cell, beside cells that hold one value of every kind. The grid
// recalculates and shows every cell's text, then keeps its formulas right through an inserted
// and a deleted row and column. A formula that shares the scan of the line before (the same text
// but for where its plain references point) must scan to the same tokens, those references moved.
#include <bit>
#include <cstdint>
#include <stdexcept>

#include "fuzz/support/FormulaInput.h"
#include "fuzz/support/FuzzSupport.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/formula/ScannedFormula.h"
#include "platform/system/TextEncoding.h"

namespace {

void ShowEveryCell(TTabrix& Grid) {
  for (int row = 0; row < Grid.GetRowCount(); ++row) {
    for (int col = 0; col < Grid.GetColCount(); ++col) {
      if (TTabrixCell* cell = Grid.ReadCell(col, row)) Tolerate([&] { cell->GetPlainText(); });
    }
  }
}

bool SameToken(const TScannedFormula& Own, const TScannedToken& A, const TScannedFormula& Shared,
               const TScannedToken& B, int32_t ColShift, int32_t RowShift) {
  const bool sameText = (A.Text < 0) == (B.Text < 0) && (A.Text < 0 || B.Shifts || Own.TextOf(A) == Shared.TextOf(B));
  return A.Kind == B.Kind && A.Resolved == B.Resolved && A.Shifts == B.Shifts && A.Function == B.Function &&
         std::bit_cast<uint64_t>(A.Number) == std::bit_cast<uint64_t>(B.Number) &&
         A.Col == B.Col + (B.Shifts ? ColShift : 0) && A.Row == B.Row + (B.Shifts ? RowShift : 0) && sameText;
}

void CheckSharedScan(const WideString& Before, const WideString& Formula) {
  if (Before.empty() || Formula.empty()) return;
  const auto shared = TScannedFormula::Scan(Before);
  int32_t colShift = 0;
  int32_t rowShift = 0;
  if (!shared->ReadsShifted(Formula, colShift, rowShift)) return;
  const auto own = TScannedFormula::Scan(Formula);
  bool same = own->TokenCount() == shared->TokenCount() && own->GetFailure() == shared->GetFailure();
  for (size_t i = 0; same && i < own->TokenCount(); ++i) {
    same = SameToken(*own, own->Token(i), *shared, shared->Token(i), colShift, rowShift);
  }
  if (!same) throw std::logic_error("a formula shares a scan it does not read as");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TTabrix grid(nullptr);
  PrepareFormulaGrid(grid);
  TFuzzInput input(Data, Size);
  WideString before;
  for (const TGridCoord& place : FormulaCells()) {
    if (input.Empty()) break;
    const WideString formula = AnsiToWide(input.TakeUntil('\n'));
    CheckSharedScan(before, formula);
    before = formula;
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
