#pragma once
// What the numeric function families share: reading arguments as numbers, with the first
// failing argument's error value as the result, and storing results that were computed in
// extended precision the way the floating-point unit stores them.
#include "platform/system/Variant.h"

// The argument read with NumericArgument; false when it failed, its error value then in Result.
bool ReadNumber(const Variant& Argument, Variant& Result, double& Value);
// The same with IntegerArgument: a boolean is refused, the number is not rounded.
bool ReadWholeNumber(const Variant& Argument, Variant& Result, double& Value);

// Raises what the unmasked floating-point unit would for an intermediate result: NaN is an
// invalid operation, an infinity an overflow. Gives the value back otherwise.
long double CheckExtended(long double Value);
// Stores an extended result as a double, raising the overflow of a value beyond the double range.
double StoreExtended(long double Value);
// An extended quotient; a zero divisor raises the floating-point division error.
long double DivideExtended(long double Dividend, long double Divisor);

// Result = Compute(x) for one number argument.
template <typename ComputeFn>
void WithNumber(const Variant& A, Variant& Result, ComputeFn Compute) {
  double x;
  if (ReadNumber(A, Result, x)) Result = Compute(x);
}

// Result = Compute(x, y); the first argument is read first and its failure is the result.
template <typename ComputeFn>
void WithNumbers(const Variant& A, const Variant& B, Variant& Result, ComputeFn Compute) {
  double x, y;
  if (ReadNumber(A, Result, x) && ReadNumber(B, Result, y)) Result = Compute(x, y);
}

// An extended result stored as a double Variant.
inline Variant ExtendedResult(long double Value) { return Variant(StoreExtended(Value)); }
