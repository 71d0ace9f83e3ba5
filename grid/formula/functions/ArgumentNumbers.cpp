/*
 * Reads formula arguments as doubles, leaving a failing argument's error value in Result. It also
 * passes non-finite extended-precision values and zero divisors to the double checks so that they
 * raise.
 */
#include "grid/formula/functions/ArgumentNumbers.h"

#include <cmath>

#include "grid/formula/FunctionArguments.h"
#include "platform/system/FloatChecks.h"

namespace {

// Value is written only when the read succeeded; on failure Value is left untouched and Result
// keeps the error value.
bool TakeNumber(bool Read, Variant& Result, double& Value) {
  if (Read) Value = Result.AsDouble();
  return Read;
}

}  // namespace

bool ReadNumber(const Variant& Argument, Variant& Result, double& Value) {
  return TakeNumber(NumericArgument(Argument, Result), Result, Value);
}

bool ReadWholeNumber(const Variant& Argument, Variant& Result, double& Value) {
  return TakeNumber(IntegerArgument(Argument, Result), Result, Value);
}

long double CheckExtended(long double Value) {
  // An infinity here always comes from finite operands: arguments are never infinite.
  if (!std::isfinite(Value)) CheckResult(static_cast<double>(Value));
  return Value;
}

double StoreExtended(long double Value) { return CheckResult(static_cast<double>(CheckExtended(Value))); }

long double DivideExtended(long double Dividend, long double Divisor) {
  // The zero divisor goes to CheckedDivide before the division, so its error is raised instead of
  // CheckExtended's error for an infinite or NaN quotient.
  if (Divisor == 0) CheckedDivide(static_cast<double>(Dividend), 0);
  return CheckExtended(Dividend / Divisor);
}
