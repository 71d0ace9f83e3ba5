#include "grid/formula/EvaluationNesting.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "grid/formula/TabrixExpression.h"

const char* const kNestingTooDeepMessage = "Formula nested too deeply";

namespace {

// The cells in evaluation, innermost last. A long chain of references keeps many of them in
// evaluation at once, so they are looked up by hashing; the hash takes them in only when asked,
// since most formulas read no formula cell that is still to be evaluated.
thread_local std::vector<const TTabrixStoredCell*> gCellsInEvaluation;
thread_local std::unordered_multiset<const TTabrixStoredCell*> gHashedCells;
// The cells in evaluation from the first one on that the hash holds.
thread_local size_t gHashedCount = 0;

}  // namespace

TCellEvaluationScope::TCellEvaluationScope(TTabrixStoredCell* Cell) : FCell(Cell) {
  gCellsInEvaluation.push_back(Cell);
}

TCellEvaluationScope::~TCellEvaluationScope() {
  if (!gCellsInEvaluation.empty() && gCellsInEvaluation.back() == FCell && gCellsInEvaluation.size() > gHashedCount) {
    gCellsInEvaluation.pop_back();
    return;
  }
  // The innermost one, unless scopes end out of order while an exception unwinds.
  const auto last = std::find(gCellsInEvaluation.rbegin(), gCellsInEvaluation.rend(), FCell);
  if (last == gCellsInEvaluation.rend()) return;
  const auto position = std::prev(last.base());
  if (static_cast<size_t>(position - gCellsInEvaluation.begin()) < gHashedCount) {
    gHashedCells.erase(gHashedCells.find(FCell));
    --gHashedCount;
  }
  gCellsInEvaluation.erase(position);
}

bool IsCellInEvaluation(const TTabrixStoredCell* Cell) {
  for (; gHashedCount < gCellsInEvaluation.size(); ++gHashedCount) {
    gHashedCells.insert(gCellsInEvaluation[gHashedCount]);
  }
  return gHashedCells.count(Cell) != 0;
}

void RaiseNestingTooDeep(TTabrixExpression& Expression) { Expression.RaiseExpressionErrorText(kNestingTooDeepMessage); }
