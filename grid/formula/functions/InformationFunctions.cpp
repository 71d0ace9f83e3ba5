// The IS family and N: what kind of value an argument holds.
#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/DateTimeFunctions.h"
#include "grid/formula/functions/LogicalFunctions.h"
#include "grid/model/TabrixValues.h"

namespace {

// The argument is dereferenced first; the test's answer is turned into a boolean Variant, whatever
// type it returns.
template <typename TestFn>
void TestArgument(const Variant& A, Variant& Result, TestFn Test) {
  Variant value;
  DerefArgument(A, value);
  Result = Variant(static_cast<bool>(Test(value)));
}

bool IsErrorCode(const Variant& Value, uint32_t Code) {
  uint32_t actual;
  return VarIsError(Value, actual) && actual == Code;
}

}  // namespace

void FunctionIsBlank(Variant& A, Variant& Result) { TestArgument(A, Result, VarIsEmpty); }

// Every error except #N/A.
void FunctionIsErr(Variant& A, Variant& Result) {
  TestArgument(A, Result, [](const Variant& v) { return VarIsError(v) && !IsErrorCode(v, kErrorNA); });
}

void FunctionIsError(Variant& A, Variant& Result) {
  TestArgument(A, Result, [](const Variant& v) { return VarIsError(v); });
}

void FunctionIsLogical(Variant& A, Variant& Result) {
  TestArgument(A, Result, [](const Variant& v) { return VarType(v) == varBoolean; });
}

void FunctionIsNa(Variant& A, Variant& Result) {
  TestArgument(A, Result, [](const Variant& v) { return IsErrorCode(v, kErrorNA); });
}

// True for anything but a string, Empty and errors included.
void FunctionIsNonText(Variant& A, Variant& Result) {
  TestArgument(A, Result, [](const Variant& v) { return !VarIsStr(v); });
}

void FunctionIsNumber(Variant& A, Variant& Result) {
  // Dates and booleans are not numbers here.
  TestArgument(A, Result, [](const Variant& v) {
    switch (VarType(v)) {
      case varShortInt:
      case varByte:
      case varSmallint:
      case varWord:
      case varInteger:
      case varLongWord:
      case varInt64:
      case varSingle:
      case varDouble:
      case varCurrency: return true;
      default: return false;
    }
  });
}

void FunctionIsText(Variant& A, Variant& Result) { TestArgument(A, Result, VarIsStr); }

void FunctionN(Variant& A, Variant& Result) {
  // A range gives its first cell rather than #VALUE!.
  const Variant value = VarIsArray(A) ? A.GetElement(VarArrayLowBound(A)) : A;
  switch (VarType(value)) {
    // A currency value becomes a plain double.
    case varCurrency: Result = Variant(value.AsDouble()); break;
    case varDate: {
      Variant date = value;
      FunctionDateValue(date, Result);
      break;
    }
    // TRUE is 1 here, unlike the system conversion that LOG uses, where it is -1.
    case varBoolean: Result = Variant(value.AsBoolean() ? 1 : 0); break;
    // Text becomes 0; any other value, errors included, passes through unchanged.
    default: Result = VarIsStr(value) ? Variant(0) : value; break;
  }
}
