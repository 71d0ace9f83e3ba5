/*
 * Implements CHOOSE, LOOKUP and COUNTBLANK, each writing its answer into Result. CHOOSE and LOOKUP
 * first resolve their value arguments with DerefArgument and pass error values through. LOOKUP
 * folds texts to upper case on both sides and orders entries with CompareFunctionValues. It scans
 * the whole range rather than relying on sorted order, and reads ResultRange at the same index as
 * the matching entry.
 */
#include "grid/formula/functions/LookupFunctions.h"

#include <cmath>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ValueComparison.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/Exceptions.h"

namespace {

// Texts are looked up in their upper-case form, so that letter case does not matter.
Variant CaseFolded(const Variant& Value) {
  return VarIsStr(Value) ? Variant(UpperCaseWide(VarToWideStr(Value))) : Value;
}

}  // namespace

void FunctionChoose(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  Variant index;
  DerefArgument(Arguments.GetElement(1), index);
  if (VarIsError(index)) {
    Result = index;
    return;
  }
  // Element 1 is the index, so there are HighBound - 1 values; CHOOSE(2.9, "a", "b", "c") has
  // HighBound 4, position 2, and reads element 3, "b". A NaN index fails the negated range test
  // and gives #VALUE!.
  const double position = std::trunc(index.AsDouble());
  if (!(position >= 1 && position <= VarArrayHighBound(Arguments) - 1)) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  DerefArgument(Arguments.GetElement(static_cast<int>(position) + 1), Result);
}

void FunctionLookup(Variant& Value, Variant& LookupRange, Variant& ResultRange, Variant& Result) {
  Result = Unassigned;
  Variant sought;
  DerefArgument(Value, sought);
  sought = CaseFolded(sought);
  Variant best;
  int bestPosition = -1;
  for (int i = VarArrayLowBound(LookupRange); i <= VarArrayHighBound(LookupRange); ++i) {
    const Variant& element = LookupRange.GetElement(i);
    if (VarIsEmpty(element)) continue;
    const Variant entry = CaseFolded(element);
    bool equal = false;
    try {
      const TVariantRelationship relation = CompareFunctionValues(entry, sought);
      equal = relation == vrEqual;
      // best holds the largest entry seen that is below the sought value, and the strict test
      // keeps the first of equal entries.
      if (relation == vrLessThan && (VarIsEmpty(best) || CompareFunctionValues(best, entry) == vrLessThan)) {
        best = entry;
        bestPosition = i;
      }
    } catch (const Exception&) {
      // An entry that cannot be compared with the value (a text against a number) is passed over.
      continue;
    }
    // The match is acted on outside the try, so only comparisons can be caught and skipped.
    if (equal) {
      const Variant& found = ResultRange.GetElement(i);
      // A blank cell in the result range at the matched position reads as 0.
      Result = VarIsEmpty(found) ? Variant(0) : found;
      return;
    }
  }
  // The fallback returns the result element as it stands, so a blank one stays Empty here.
  Result = bestPosition < 0 ? ErrorValue(kErrorNA) : ResultRange.GetElement(bestPosition);
}

void FunctionCountBlank(Variant& Range, Variant& Result) {
  int count = 0;
  for (int i = VarArrayLowBound(Range); i <= VarArrayHighBound(Range); ++i) {
    const Variant& element = Range.GetElement(i);
    // A text of length zero counts as blank like an Empty cell.
    if (VarIsEmpty(element) || (VarIsStr(element) && VarToWideStr(element).empty())) ++count;
  }
  Result = Variant(count);
}
