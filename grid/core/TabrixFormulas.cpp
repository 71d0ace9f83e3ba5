// The grid's formula members: the work is the formula engine's, reached through the formula
// services (FormulaServices.h); and the grid as the sheet the engine evaluates (FormulaSheet.h).
#include "grid/core/Tabrix.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "grid/core/lines/TabrixTextLooks.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/FormulaServices.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/Form.h"
#include "platform/system/Exceptions.h"
#include "platform/system/ScopeGuards.h"

void TTabrix::FormulaResultChanged(TTabrixStoredCell& Cell) {
  if (FUpdateCount != 0) return;
  auto& cell = static_cast<TTabrixCell&>(Cell);
  if (FResultDisplayHolds == 0) {
    cell.ResizeOrInvalidate();
  } else if (cell.ShouldRepaint()) {
    FHeldResults.push_back(TPoint{cell.GetStartCol(), cell.GetStartRow()});
  }
}

void TTabrix::ShowHeldResults() {
  if (FResultDisplayHolds > 0 && --FResultDisplayHolds > 0) return;
  std::vector<TPoint> held = std::exchange(FHeldResults, {});
  if (held.empty() || FUpdateCount != 0 || IsLoading()) return;
  const auto byRow = [](const TPoint& A, const TPoint& B) { return A.Y < B.Y; };
  // The results of one column, or of a store kept row by row, are held back in row order already.
  if (!std::is_sorted(held.begin(), held.end(), byRow)) std::stable_sort(held.begin(), held.end(), byRow);
  // A handler may have deleted rows during the pass.
  std::vector<int> rows;
  for (const TPoint& cell : held)
    if (cell.Y < GetRowCount() && (rows.empty() || rows.back() != cell.Y)) rows.push_back(cell.Y);
  // Unless a handler could change the cells' looks between two rows, the plain cells of a column
  // share theirs, as when all rows are fitted.
  TSharedTextLooks looks;
  const bool shareLooks = !OnResizeRow && !OnRowHeightChanged;
  const TScopedValue<TSharedTextLooks*> sharing(FSharedTextLooks, shareLooks ? &looks : FSharedTextLooks);
  const std::vector<bool> resized = CheckedResizeRows(rows);
  // Cells off screen need no repaint, and a row whose height changed repaints itself.
  if (!GetVisible() || !HandleAllocated()) return;
  auto rowResized = resized.begin();
  for (auto row = rows.begin(); row != rows.end(); ++row, ++rowResized) {
    if (*rowResized) continue;
    const auto cells = std::equal_range(held.begin(), held.end(), TPoint{0, *row}, byRow);
    for (auto cell = cells.first; cell != cells.second; ++cell) InvalidateGridCell(cell->X, *row);
  }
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

TTabrixStoredCell* TTabrix::SheetCellByName(const WideString& Name) { return CellByName(Name); }

TFormulaSheet* TTabrix::OtherSheet(const AnsiString& Name) {
  TForm* form = GetParentForm(this);
  TComponent* component = form != nullptr ? form->FindComponent(Name) : nullptr;
  if (component == nullptr) return nullptr;
  auto* grid = dynamic_cast<TTabrix*>(component);
  if (grid == nullptr) throw Exception("Invalid class typecast");
  return grid;
}

void TTabrix::RecalculateCellHandler(const TTabrixStoredCell& Cell, bool& DoCalculate, Variant& Value) {
  const auto& cell = static_cast<const TTabrixCell&>(Cell);
  OnRecalculateCell(this, cell.GetStartCol(), cell.GetStartRow(), DoCalculate, Value);
}

namespace {

// The grids alive. A form holds many components and few grids: telling a grid among them by its
// type would check the type of every component for every value stored.
std::vector<const TComponent*>& LiveGrids() {
  static std::vector<const TComponent*> grids;
  return grids;
}

}  // namespace

void TTabrix::ListAmongLiveGrids(bool Alive) {
  std::vector<const TComponent*>& grids = LiveGrids();
  if (Alive) {
    grids.push_back(this);
  } else {
    grids.erase(std::remove(grids.begin(), grids.end(), this), grids.end());
  }
}

void TTabrix::RecalculateOtherSheets() {
  const std::vector<const TComponent*>& grids = LiveGrids();
  if (grids.size() < 2) return;
  TComponent* form = GetParentForm(this);
  if (form == nullptr) return;
  // In the order of the form's components; a handler may free a grid on the way.
  for (int i = 0; i < form->GetComponentCount(); ++i) {
    TComponent* component = form->GetComponents(i);
    if (component != this && std::find(grids.begin(), grids.end(), component) != grids.end()) {
      static_cast<TTabrix*>(component)->Recalculate(this);
    }
  }
}
