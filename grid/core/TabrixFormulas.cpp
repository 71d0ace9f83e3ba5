// The grid's formula members: the work is the formula engine's, reached through the formula
// services (FormulaServices.h).
#include "grid/core/FormulaServices.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"

void TTabrix::FormulaResultChanged(TTabrixCell* Cell) {
  if (FUpdateCount == 0) Cell->ResizeOrInvalidate();
}

bool TTabrix::Recalculate(TTabrix* Asking) {
  if (!FSpreadsheetEnabled) return false;
  return FormulaServices().Recalculate(*this, Asking);
}

bool TTabrix::AnalyzeExpression(TTabrixCell* Cell, TTabrixCell* OnBehalfOf) {
  return FormulaServices().Evaluate(*this, Cell, OnBehalfOf ? OnBehalfOf : Cell);
}

void TTabrix::ShiftFormulas(int ColDelta, int RowDelta, int FirstRow, int FirstCol, bool KeepAbsolute) {
  TFormulaServices& services = FormulaServices();
  for (int i = 0; i < FUsedCells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
    const WideString formula = cell->ReadFFormula();
    if (formula.empty()) continue;
    cell->WriteFFormula(services.ShiftReferences(formula, ColDelta, RowDelta, FirstRow, FirstCol, KeepAbsolute));
  }
}

void TTabrix::ClearSpreadsheetHeadersFlag() {
  if (!FSpreadsheetHeaders) return;
  FSpreadsheetHeaders = false;
  // The former heading row and column now count: every A1 number grows by one.
  ShiftFormulas(1, 1, 1, 1, false);
}

TTabrixCell* TTabrix::CellByName(const WideString& Name) {
  int col = 0;
  int row = 0;
  if (!IsA1Name(Name) || !ParseA1Name(Name, col, row)) RaiseIndexOutOfRange();
  const int headers = GetSpreadsheetHeaders();
  return GetAbsoluteCells(col - 1 + headers, row - 1 + headers);
}
