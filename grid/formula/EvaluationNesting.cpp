#include "grid/formula/EvaluationNesting.h"

#include <unordered_set>

#include "grid/formula/TabrixExpression.h"

const char* const kNestingTooDeepMessage = "Formula nested too deeply";

namespace {

// Each level costs a handful of stack frames; the cap keeps the deepest nesting far inside the
// main thread's stack, sanitizers included.
constexpr int kMaximumNesting = 400;

// A long chain of references keeps many cells in evaluation at once: look them up by hashing.
thread_local std::unordered_multiset<const TTabrixCell*> gCellsInEvaluation;
thread_local int gNesting = 0;

}  // namespace

TCellEvaluationScope::TCellEvaluationScope(TTabrixCell* Cell) : FCell(Cell) { gCellsInEvaluation.insert(Cell); }

TCellEvaluationScope::~TCellEvaluationScope() {
  const auto it = gCellsInEvaluation.find(FCell);
  if (it != gCellsInEvaluation.end()) gCellsInEvaluation.erase(it);
}

bool IsCellInEvaluation(const TTabrixCell* Cell) { return gCellsInEvaluation.count(Cell) != 0; }

TNestingLevel::TNestingLevel(TTabrixExpression& Expression) {
  if (gNesting >= kMaximumNesting) Expression.RaiseExpressionErrorText(kNestingTooDeepMessage);
  ++gNesting;
}

TNestingLevel::~TNestingLevel() { --gNesting; }
