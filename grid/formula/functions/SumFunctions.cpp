// SUM, SUMSQ and PRODUCT fold ranges and single values into one number.
#include "grid/formula/functions/SumFunctions.h"

#include <functional>
#include <vector>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/RunningSum.h"
#include "platform/system/VariantOps.h"

namespace {

// Hands every value of a range or reference that counts to Take: Empty, text and booleans are
// left out. The first error met becomes the result and ends the walk, answered with false.
template <typename TakeFn>
bool TakeRangeValues(const std::vector<Variant>& Values, Variant& Result, TakeFn Take) {
  for (const Variant& element : Values) {
    if (!TakenFromRange(element)) continue;
    if (VarIsError(element)) {
      Result = element;
      return false;
    }
    Take(element);
  }
  return true;
}

// Hands every taken value to Take, in argument order. Inside a reference or range values are
// taken as TakeRangeValues does; a single argument counts as NumericArgument reads it (text as
// its number, TRUE as 1, Empty as 0). The first error met becomes the result and ends the walk,
// answered with false.
template <typename TakeFn>
bool WalkTakenValues(const Variant& Arguments, Variant& Result, TakeFn Take) {
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    const Variant& argument = Arguments.GetElement(i);
    if (VarIsArray(argument)) {
      if (!TakeRangeValues(argument.ArrayData().Items, Result, Take)) return false;
      continue;
    }
    Variant number;
    if (!NumericArgument(argument, number)) {
      Result = number;
      return false;
    }
    Take(number);
  }
  return true;
}

}  // namespace

void FunctionSum(Variant& Arguments, Variant& Result) {
  TRunningSum sum;
  if (WalkTakenValues(Arguments, Result, std::ref(sum))) Result = sum.Total();
}

void FunctionSumSq(Variant& Arguments, Variant& Result) {
  Variant sum(0);
  const bool complete = WalkTakenValues(Arguments, Result, [&](const Variant& value) {
    const long double number = value.AsDouble();
    sum = VarAdd(sum, Variant(StoreExtended(number * number)));
  });
  if (complete) Result = sum;
}

void FunctionProduct(Variant& Arguments, Variant& Result) {
  Variant product;
  const bool complete = WalkTakenValues(
      Arguments, Result, [&](const Variant& value) { product = VarIsEmpty(product) ? value : VarMul(product, value); });
  // Nothing taken gives 0, not the empty product 1.
  if (complete) Result = VarIsEmpty(product) ? Variant(0) : product;
}
