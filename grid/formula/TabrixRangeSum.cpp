// SUM of one range of the formula's own grid, the commonest aggregate: its cells are read as the
// range argument would read them, and summed as SUM sums them while they are read, without making
// the range's array or the argument list.
#include <variant>

#include "grid/formula/EvaluationNesting.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/formula/functions/RunningSum.h"
#include "grid/formula/functions/SumFunctions.h"

namespace {

// The range's two names, the colon, the closing parenthesis and the token after the call.
constexpr int kTokensOfTheCall = 5;

bool IsSum(const TTabrixFunction& Function) {
  const auto* routine = std::get_if<TFunctionHandlerList>(&Function.Handler);
  return routine != nullptr && routine->Routine == &FunctionSum;
}

}  // namespace

bool TTabrixExpression::TrySumOfOneRange(const TTabrixFunction& Function) {
  // The call's tokens after its name: ( first : last ), both names positions in this grid, the
  // first no function name (which would be called instead).
  if (!FBuiltInFunctions || FToken != tokenLeftPar || !IsSum(Function) || FTokenIndex + 3 >= FScanned->TokenCount()) {
    return false;
  }
  const TScannedToken& first = FScanned->Token(FTokenIndex);
  const TScannedToken& colon = FScanned->Token(FTokenIndex + 1);
  const TScannedToken& last = FScanned->Token(FTokenIndex + 2);
  const TScannedToken& close = FScanned->Token(FTokenIndex + 3);
  if (first.Kind != tokenIdent || !first.Resolved || first.Function >= 0 || colon.Kind != tokenColon ||
      last.Kind != tokenIdent || !last.Resolved || close.Kind != tokenRightPar) {
    return false;
  }
  TRangeSum sum;
  {
    // The levels the argument's expression would pass through on its way to the range.
    const TNestingLevel expression(*this);
    const TNestingLevel power(*this);
    SumArea(FGrid, ReferenceCol(first), ReferenceRow(first), ReferenceCol(last), ReferenceRow(last), sum);
  }
  for (int i = 0; i < kTokensOfTheCall; ++i) NextToken();
  Variant result;
  Guarded([&] { sum.GetResult(result); });
  PushOperand(std::move(result));
  return true;
}
