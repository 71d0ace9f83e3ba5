// Evaluation of one formula cell and recalculation of a whole grid.
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixDualCollection.h"
#include "grid/formula/CalculationRun.h"
#include "grid/formula/CellFetching.h"
#include "grid/formula/FormulaWorkList.h"
#include "platform/controls/Form.h"
#include "platform/system/Random.h"

bool TTabrix::AnalyzeExpression(TTabrixCell* Cell, TTabrixCell* OnBehalfOf) {
  return EvaluateWithNeeds(this, Cell, OnBehalfOf ? OnBehalfOf : Cell);
}

bool TTabrix::Recalculate(TTabrix* Asking) {
  if (!FSpreadsheetEnabled) return false;
  // The passes this one passes on to join its run; at its end no cell of any grid stays marked.
  const TCalculationRun run(TCalculationRun::maCleared);
  Randomize();
  const uint32_t seedBase = RandSeed;
  std::vector<TTabrixCell*> usedCells(static_cast<size_t>(FUsedCells->GetCount()));
  for (size_t i = 0; i < usedCells.size(); ++i) {
    usedCells[i] = static_cast<TTabrixCell*>(FUsedCells->GetItem(static_cast<int>(i)));
  }
  std::vector<TTabrixCell*> formulaCells;
  VisitCellsFetchingAhead(usedCells, [&](size_t i) {
    TTabrixCell* cell = usedCells[i];
    if (!cell->GetProperties() || cell->ReadFFormula().empty()) return;
    // A pass starts from clean flags: an evaluation outside a pass (a formula just set, or an
    // on-demand evaluation from another grid) may have left a cell marked as calculated.
    ClearFailed(cell);
    ClearCalculated(cell);
    formulaCells.push_back(cell);
  });
  bool changed = false;
  VisitCellsFetchingAhead(formulaCells, [&](size_t i) {
    TTabrixCell* cell = formulaCells[i];
    if (cell->ReadFCalculated()) return;
    RandSeed = seedBase + static_cast<uint32_t>(i);
    changed = AnalyzeExpression(cell, nullptr) || changed;
  });
  ClearPassMarks(this, formulaCells);
  if (changed) Recalculated();
  // Formulas of the other grids on the form may refer to this one.
  if (!Asking) {
    if (TComponent* form = GetParentForm(this)) {
      for (int i = 0; i < form->GetComponentCount(); ++i) {
        auto* other = dynamic_cast<TTabrix*>(form->GetComponents(i));
        if (other && other != this) other->Recalculate(this);
      }
    }
  }
  return changed;
}
