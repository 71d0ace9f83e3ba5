// Cell references in formulas: ranges as arrays of cell values, referenced formula cells
// evaluated first (by the work list, or at once outside it), and references into other grids of
// the same form.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/formula/CalculationRun.h"
#include "grid/formula/EvaluationNesting.h"
#include "grid/formula/FormulaText.h"
#include "grid/formula/FormulaWorkList.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/formula/functions/RunningSum.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {

// A range written backwards holds the cells between its corners, as spreadsheets read it, so
// that rewriting it with its corners in order never changes its value.
void OrderCorners(int& FirstCol, int& FirstRow, int& LastCol, int& LastRow) {
  if (FirstCol > LastCol) std::swap(FirstCol, LastCol);
  if (FirstRow > LastRow) std::swap(FirstRow, LastRow);
}

}  // namespace

TFormulaSheet* TTabrixExpression::GridOfReference(const WideString& Name) {
  const size_t bang = Name.find(u'!');
  if (bang == WideString::npos) return FGrid;
  TFormulaSheet* grid = FGrid->OtherSheet(WideToAnsi(Name.substr(0, bang)));
  if (!grid) RaiseExpressionError(eeInvalidGrid);
  return grid;
}

void TTabrixExpression::PushRange(const WideString& FirstName, const WideString& SecondName) {
  TFormulaSheet* grid = GridOfReference(FirstName);
  if (!IsA1Name(FirstName) || !IsA1Name(SecondName)) RaiseExpressionError(eeInvalidRange);
  int firstCol = 0;
  int firstRow = 0;
  int lastCol = 0;
  int lastRow = 0;
  // A name beyond anything a grid can hold lies outside this grid as well.
  if (!ParseA1Name(FirstName, firstCol, firstRow) || !ParseA1Name(SecondName, lastCol, lastRow)) {
    RaiseExpressionError(eeInvalidCellReference);
  }
  PushArea(grid, firstCol, firstRow, lastCol, lastRow);
}

void TTabrixExpression::PushRange(const TScannedToken& First, const TScannedToken* Second) {
  // Names of this grid that read as positions pass every check of the names.
  if (First.Resolved && Second != nullptr && Second->Resolved) {
    return PushArea(FGrid, ReferenceCol(First), ReferenceRow(First), ReferenceCol(*Second), ReferenceRow(*Second));
  }
  PushRange(ReferenceName(First), Second != nullptr ? ReferenceName(*Second) : WideString());
}

WideString TTabrixExpression::ReferenceName(const TScannedToken& Token) const {
  if (!Token.Shifts || (FColShift == 0 && FRowShift == 0)) return FScanned->TextOf(Token);
  // A plain reference's text is its column's letters and its row number, nothing else.
  return JoinCellReference(TCellReferenceParts{false, false, ReferenceCol(Token), ReferenceRow(Token)});
}

// Read for every cell of every range: kept where the range reading inlines it.
inline const Variant& TTabrixExpression::ValueInside(const TTabrixDualCollection& Cells, int ACol, int ARow,
                                                     bool& Marked) {
  TTabrixStoredCell* cell = FCellCursor.CellAt(Cells, ACol, ARow);
  if (!cell) return Unassigned;
  // A cell without an attribute record holds a plain value: no formula, no marks.
  if (!cell->GetProperties() && cell != FCell) return cell->GetValue();
  Marked = true;
  return MarkedCellValue(cell);
}

inline const Variant& TTabrixExpression::CellValue(TFormulaSheet* Grid, int ACol, int ARow) {
  if (ACol >= Grid->SheetColCount() || ARow >= Grid->SheetRowCount()) {
    RaiseExpressionError(eeInvalidCellReference);
  }
  bool marked = false;
  return ValueInside(*Grid->SheetCells(), ACol, ARow, marked);
}

void TTabrixExpression::PushArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow) {
  std::vector<Variant> items;
  ReadArea(Grid, FirstCol, FirstRow, LastCol, LastRow, items);
  PushOperand(VarArrayOf(1, std::move(items)));
}

template <class TVisit>
void TTabrixExpression::VisitArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow,
                                  TVisit Visit) {
  const int offset = Grid->SheetHeadings() - 1;
  const TTabrixDualCollection* cells = Grid->SheetCells();
  if (cells->GetSortByID2() ? FirstRow == LastRow : FirstCol == LastCol) {
    VisitAlongStoreLine(Grid, FirstCol + offset, FirstRow + offset, LastCol + offset, LastRow + offset, Visit);
    return;
  }
  int colCount = Grid->SheetColCount();
  int rowCount = Grid->SheetRowCount();
  for (int row = FirstRow + offset; row <= LastRow + offset; ++row) {
    for (int col = FirstCol + offset; col <= LastCol + offset; ++col) {
      if (col >= colCount || row >= rowCount) RaiseExpressionError(eeInvalidCellReference);
      bool marked = false;
      Visit(ValueInside(*cells, col, row, marked));
      if (marked) {
        // The formulas evaluated for that cell may have changed the grid's size, or a handler
        // may have given it new stores.
        cells = Grid->SheetCells();
        colCount = Grid->SheetColCount();
        rowCount = Grid->SheetRowCount();
      }
    }
  }
}

template <class TVisit>
void TTabrixExpression::VisitAlongStoreLine(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow,
                                            TVisit Visit) {
  const bool byRow = Grid->SheetCells()->GetSortByID2();
  const int line = byRow ? FirstRow : FirstCol;
  const int last = byRow ? LastCol : LastRow;
  // The first place along the line not read yet.
  int next = byRow ? FirstCol : FirstRow;
  while (next <= last) {
    const int lineCount = byRow ? Grid->SheetRowCount() : Grid->SheetColCount();
    const int placeCount = byRow ? Grid->SheetColCount() : Grid->SheetRowCount();
    if (line >= lineCount || next >= placeCount) RaiseExpressionError(eeInvalidCellReference);
    const int end = std::min(last, placeCount - 1);
    TTabrixStoredCell* marked = nullptr;
    FCellCursor.VisitAlongLine(*Grid->SheetCells(), line, next, end, [&](TTabrixDualCollectionItem* Item) {
      auto* cell = static_cast<TTabrixStoredCell*>(Item);
      const int place = byRow ? cell->GetID() : cell->GetID2();
      for (; next < place; ++next) Visit(Unassigned);
      ++next;
      // A cell without an attribute record holds a plain value: no formula, no marks.
      if (!cell->GetProperties() && cell != FCell) {
        Visit(cell->GetValue());
        return true;
      }
      marked = cell;
      return false;
    });
    if (marked != nullptr) {
      // Its formulas may change the grid's size or give it new stores: the walk starts afresh
      // after it.
      Visit(MarkedCellValue(marked));
      continue;
    }
    for (; next <= end; ++next) Visit(Unassigned);
  }
}

void TTabrixExpression::ReadArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow,
                                 std::vector<Variant>& Values) {
  OrderCorners(FirstCol, FirstRow, LastCol, LastRow);
  const int offset = Grid->SheetHeadings() - 1;
  // Room for an area inside the grid only: one reaching beyond it fails at its first cell outside.
  const bool inside = LastCol + offset < Grid->SheetColCount() && LastRow + offset < Grid->SheetRowCount();
  if (inside) {
    Values.reserve(Values.size() +
                   static_cast<size_t>(LastRow - FirstRow + 1) * static_cast<size_t>(LastCol - FirstCol + 1));
  }
  VisitArea(Grid, FirstCol, FirstRow, LastCol, LastRow, [&Values](const Variant& Value) { Values.push_back(Value); });
}

void TTabrixExpression::SumArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow,
                                TRangeSum& Sum) {
  OrderCorners(FirstCol, FirstRow, LastCol, LastRow);
  VisitArea(Grid, FirstCol, FirstRow, LastCol, LastRow, [&Sum](const Variant& Value) { Sum.Take(Value); });
}

const Variant& TTabrixExpression::ReferencedValue(TFormulaSheet* Grid, int ACol, int ARow) {
  const int offset = Grid->SheetHeadings() - 1;
  return CellValue(Grid, ACol + offset, ARow + offset);
}

const Variant& TTabrixExpression::MarkedCellValue(TTabrixStoredCell* Cell) {
  TFormulaNeeds* needs = TFormulaNeeds::Current();
  const bool evaluatedForThis = needs != nullptr && needs->WasEvaluatedFor(Cell);
  const bool hasFormula = !Cell->ReadFFormula().empty();
  // Marks left by an earlier run describe an old value: such a cell is evaluated afresh.
  const bool marksCount = !hasFormula || evaluatedForThis || WasEvaluatedInThisRun(Cell);
  if (marksCount && Cell->ReadFError()) {
    // A cell that failed while evaluated for this formula passes its own message on.
    if (evaluatedForThis) RaiseExpressionErrorText(VarToStr(Cell->GetValue()));
    RaiseExpressionError(eeReferenceToError);
  }
  if (Cell == FCell) RaiseExpressionError(eeCyclicReference);
  if (!hasFormula || evaluatedForThis || (marksCount && Cell->ReadFCalculated())) return Cell->GetValue();
  // A cell still being evaluated further up the chain closes a cycle that missed the origin.
  if (IsCellInEvaluation(Cell)) RaiseExpressionError(eeCyclicReference);
  if (needs != nullptr) {
    // The work list evaluates the cell first and then tries this formula again.
    needs->Need(Cell);
    return Unassigned;
  }
  const TFreedCellsWatch watch;
  EvaluateWithNeeds(SheetOf(*Cell), Cell, FCell != nullptr ? FCell : Cell);
  // A handler called on the way freed cells: the one read here may be gone.
  if (watch.AnyFreed()) RaiseExpressionError(eeInvalidCellReference);
  if (Cell->ReadFError()) RaiseExpressionErrorText(VarToStr(Cell->GetValue()));
  return Cell->GetValue();
}
