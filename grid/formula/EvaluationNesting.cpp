#include "grid/formula/EvaluationNesting.h"

#include <algorithm>
#include <vector>

#include "grid/formula/TabrixExpression.h"

const char* const kNestingTooDeepMessage = "Formula nested too deeply";

namespace {

// Each level costs a handful of stack frames (more for a referenced cell evaluated on demand);
// the cap keeps the deepest nesting far inside the main thread's stack, sanitizers included.
constexpr int kMaximumNesting = 400;

thread_local std::vector<const TTabrixCell*> gCellsInEvaluation;
thread_local int gNesting = 0;

}  // namespace

TCellEvaluationScope::TCellEvaluationScope(TTabrixCell* Cell) : FCell(Cell) { gCellsInEvaluation.push_back(Cell); }

TCellEvaluationScope::~TCellEvaluationScope() {
  const auto it = std::find(gCellsInEvaluation.rbegin(), gCellsInEvaluation.rend(), FCell);
  if (it != gCellsInEvaluation.rend()) gCellsInEvaluation.erase(std::next(it).base());
}

bool IsCellInEvaluation(const TTabrixCell* Cell) {
  return std::find(gCellsInEvaluation.begin(), gCellsInEvaluation.end(), Cell) != gCellsInEvaluation.end();
}

TNestingLevel::TNestingLevel(TTabrixExpression& Expression) {
  if (gNesting >= kMaximumNesting) Expression.RaiseExpressionErrorText(kNestingTooDeepMessage);
  ++gNesting;
}

TNestingLevel::~TNestingLevel() { --gNesting; }
