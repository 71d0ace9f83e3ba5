// Evaluation of one formula cell and recalculation of a whole grid.
#include <memory>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixDualCollection.h"
#include "grid/formula/EvaluationNesting.h"
#include "grid/formula/TabrixExpression.h"
#include "platform/controls/Form.h"
#include "platform/system/Random.h"
#include "platform/system/VariantOps.h"

namespace {

// Two Empty values are the same; otherwise a new type, another error code or an unequal value
// of the same type is a change.
bool ValueChanged(const Variant& Old, const Variant& New) {
  if (VarIsEmpty(Old) && VarIsEmpty(New)) return false;
  if (VarType(Old) != VarType(New)) return true;
  if (VarIsError(Old)) return Old.ErrorCode() != New.ErrorCode();
  try {
    return VarCompareValue(Old, New) != vrEqual;
  } catch (const std::exception&) {
    // Values that cannot be compared (arrays) are taken as changed.
    return true;
  }
}

// Stores the formula's value, or marks the cell failed with the failure's message.
void EvaluateCell(TTabrix* Grid, TTabrixCell* Cell, TTabrixCell* Origin) {
  std::unique_ptr<TTabrixExpression> expression;
  try {
    expression = std::make_unique<TTabrixExpression>(Grid);
  } catch (const std::exception&) {
    return;
  }
  try {
    TCellEvaluationScope inEvaluation(Cell);
    Variant result;
    expression->Evaluate(Cell->ReadFFormula(), Origin, result);
    Cell->ValueField() = result;
    // The value is a result again, not the text of an earlier failure.
    Cell->WriteFError(false);
    Cell->WriteFCalculated(true);
  } catch (const std::exception& e) {
    // The exception's own message, also for one the formula object did not raise itself.
    Cell->WriteFError(true);
    Cell->ValueField() = Variant(AnsiString(e.what()));
  }
}

}  // namespace

bool TTabrix::AnalyzeExpression(TTabrixCell* Cell, TTabrixCell* OnBehalfOf) {
  const Variant old = Cell->GetValue();
  bool doCalculate = true;
  if (OnRecalculateCell) {
    try {
      OnRecalculateCell(this, Cell->GetStartCol(), Cell->GetStartRow(), doCalculate, Cell->ValueField());
    } catch (...) {
      return false;
    }
  }
  if (doCalculate) {
    EvaluateCell(this, Cell, OnBehalfOf ? OnBehalfOf : Cell);
  } else {
    Cell->WriteFCalculated(true);
  }
  const bool changed = ValueChanged(old, Cell->GetValue());
  if (changed && GetUpdateCount() == 0) Cell->ResizeOrInvalidate();
  return changed;
}

bool TTabrix::Recalculate(TTabrix* Asking) {
  if (!FSpreadsheetEnabled) return false;
  Randomize();
  const uint32_t seedBase = RandSeed;
  std::vector<TTabrixCell*> formulaCells;
  for (int i = 0; i < FUsedCells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixCell*>(FUsedCells->GetItem(i));
    if (!cell->GetProperties() || cell->ReadFFormula().empty()) continue;
    // A pass starts from clean flags: an evaluation outside a pass (a formula just set, or an
    // on-demand evaluation from another grid) may have left a cell marked as calculated.
    cell->WriteFError(false);
    cell->WriteFCalculated(false);
    formulaCells.push_back(cell);
  }
  bool changed = false;
  for (size_t i = 0; i < formulaCells.size(); ++i) {
    TTabrixCell* cell = formulaCells[i];
    if (cell->ReadFCalculated()) continue;
    RandSeed = seedBase + static_cast<uint32_t>(i);
    changed = AnalyzeExpression(cell, nullptr) || changed;
  }
  for (TTabrixCell* cell : formulaCells) cell->WriteFCalculated(false);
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
