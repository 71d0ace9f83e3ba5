// Shifting the A1 references of formulas by a column and a row delta.
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixClipboardCell.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaText.h"

namespace {

WideString ShiftReference(const WideString& Identifier, int ColDelta, int RowDelta, int FirstRow, int FirstCol,
                          bool KeepAbsolute) {
  TCellReferenceParts parts;
  if (!IsOwnCellReference(Identifier) || !SplitCellReference(Identifier, parts)) return Identifier;
  if (parts.Col >= FirstCol && !(parts.AbsoluteCol && KeepAbsolute)) parts.Col += ColDelta;
  if (parts.Row >= FirstRow && !(parts.AbsoluteRow && KeepAbsolute)) parts.Row += RowDelta;
  return JoinCellReference(parts);
}

}  // namespace

void ShiftFormulaReferences(const WideString& Formula, int ColDelta, int RowDelta, WideString& Result, int FirstRow,
                            int FirstCol, bool KeepAbsolute) {
  // References into other grids never move, and a formula holding one is left whole.
  if (HasReferenceToOtherGrid(Formula)) {
    Result = Formula;
    return;
  }
  Result = RewriteIdentifiers(Formula, [&](const WideString& Identifier) {
    return ShiftReference(Identifier, ColDelta, RowDelta, FirstRow, FirstCol, KeepAbsolute);
  });
}

void AdjustClipboardFormula(const TTabrixClipboardCell* Clip, const TTabrixCell* Target, WideString& Result) {
  ShiftFormulaReferences(Clip->GetFormula(), Target->GetAbsoluteCol() - Clip->GetAbsoluteCol(),
                         Target->GetAbsoluteRow() - Clip->GetAbsoluteRow(), Result, 1, 1, true);
}

void TTabrix::ShiftFormulas(int ColDelta, int RowDelta, int FirstRow, int FirstCol, bool KeepAbsolute) {
  for (int i = 0; i < FUsedCells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
    const WideString formula = cell->ReadFFormula();
    if (formula.empty()) continue;
    WideString shifted;
    ShiftFormulaReferences(formula, ColDelta, RowDelta, shifted, FirstRow, FirstCol, KeepAbsolute);
    cell->WriteFFormula(shifted);
  }
}

void TTabrix::ClearSpreadsheetHeadersFlag() {
  if (!FSpreadsheetHeaders) return;
  FSpreadsheetHeaders = false;
  // The former heading row and column now count: every A1 number grows by one.
  ShiftFormulas(1, 1, 1, 1, false);
}
