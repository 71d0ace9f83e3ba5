// AND, OR, NOT, IF and the constants TRUE, FALSE and NA.
#include "grid/formula/functions/LogicalFunctions.h"

#include "grid/formula/FunctionArguments.h"
#include "grid/model/TabrixValues.h"

namespace {

// Hands every counted value of AND and OR to Visit, in order, until Visit answers false. Inside
// a reference or range Empty and text do not count; as an argument of its own only Empty is
// left out, so a text there must read as a boolean.
template <typename VisitFn>
void WalkCountedValues(const Variant& Arguments, VisitFn Visit) {
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    const Variant& argument = Arguments.GetElement(i);
    if (!VarIsArray(argument)) {
      if (!VarIsEmpty(argument) && !Visit(argument)) return;
      continue;
    }
    for (const Variant& element : argument.ArrayData().Items) {
      if (VarIsEmpty(element) || VarIsStr(element)) continue;
      if (!Visit(element)) return;
    }
  }
}

}  // namespace

void FunctionAnd(Variant& Arguments, Variant& Result) {
  // Nothing counted leaves #VALUE!.
  Result = ErrorValue(kErrorValue);
  WalkCountedValues(Arguments, [&](const Variant& value) {
    if (VarIsError(value)) {
      Result = value;
      return false;
    }
    const bool truth = value.AsBoolean();
    Result = Variant(truth);
    return truth;
  });
}

void FunctionOr(Variant& Arguments, Variant& Result) {
  bool truth = false;
  Result = Variant(truth);
  WalkCountedValues(Arguments, [&](const Variant& value) {
    if (VarIsError(value)) {
      Result = value;
      return false;
    }
    truth = value.AsBoolean() || truth;
    Result = Variant(truth);
    return true;
  });
}

void FunctionNot(Variant& A, Variant& Result) {
  Variant value;
  DerefArgument(A, value);
  Result = VarIsError(value) ? value : Variant(!value.AsBoolean());
}

void FunctionIf(Variant& Arguments, Variant& Result) {
  // Both branches were evaluated already; IF only selects one.
  Variant condition, ifTrue, ifFalse(false);
  DerefArgument(Arguments.GetElement(1), condition);
  DerefArgument(Arguments.GetElement(2), ifTrue);
  if (VarArrayHighBound(Arguments) == 3) {
    DerefArgument(Arguments.GetElement(3), ifFalse);
    if (VarIsEmpty(ifFalse)) ifFalse = Variant(0);
  }
  if (VarIsError(condition)) {
    Result = condition;
  } else {
    Result = condition.AsBoolean() ? ifTrue : ifFalse;
  }
}

void FunctionTrue(Variant& Result) { Result = Variant(true); }

void FunctionFalse(Variant& Result) { Result = Variant(false); }

void FunctionNa(Variant& Result) { Result = ErrorValue(kErrorNA); }
