/*
 * Turns a function's raw argument into a usable value: DerefArgument unwraps a one-cell reference,
 * and both NumericArgument and IntegerArgument go through ConvertArgument, which dereferences,
 * passes error values on and converts to double.
 */
#include "grid/formula/FunctionArguments.h"

#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"

void DerefArgument(const Variant& Argument, Variant& Value) {
  if (!VarIsArray(Argument)) {
    Value = Argument;
  } else if (VarArrayHighBound(Argument) == 1) {
    Value = Argument.GetElement(1);
  } else {
    Value = ErrorValue(kErrorValue);
  }
}

namespace {

bool ConvertArgument(const Variant& Argument, Variant& Result, bool BooleanAllowed) {
  Result = Unassigned;
  Variant value;
  DerefArgument(Argument, value);
  if (VarIsError(value)) {
    Result = value;
    return false;
  }
  // Only IntegerArgument bars booleans, so TRUE gives #VALUE! there but 1.0 through
  // NumericArgument.
  if (VarType(value) == varBoolean && !BooleanAllowed) {
    Result = ErrorValue(kErrorValue);
    return false;
  }
  Variant number;
  if (!TryVariantChangeType(number, value, varDouble)) {
    Result = ErrorValue(kErrorValue);
    return false;
  }
  // The system's change makes True -1; the functions count it as 1.
  Result = VarType(value) == varBoolean ? Variant(value.AsBoolean() ? 1.0 : 0.0) : number;
  return true;
}

}  // namespace

bool NumericArgument(const Variant& Argument, Variant& Result) { return ConvertArgument(Argument, Result, true); }

bool IntegerArgument(const Variant& Argument, Variant& Result) { return ConvertArgument(Argument, Result, false); }
