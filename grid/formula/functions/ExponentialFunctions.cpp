// Exponentials, logarithms, powers and roots, PI, and the absolute value and sign of a number.
#include <cmath>
#include <cstdint>
#include <limits>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/MathConstants.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/FloatChecks.h"

namespace {

// Whole exponents up to this magnitude are multiplied out.
constexpr double kLargestWholeExponent = std::numeric_limits<int32_t>::max();

Variant NumError() { return ErrorValue(kErrorNum); }

// LOG converts with the system's type change, where TRUE is -1.
bool SystemDouble(const Variant& Value, double& Number) {
  Variant converted;
  if (!TryVariantChangeType(converted, Value, varDouble)) return false;
  Number = converted.AsDouble();
  return true;
}

// x raised to a whole exponent by square-and-multiply over the exponent's bits.
long double WholePower(long double Base, uint32_t Exponent) {
  long double result = 1;
  while (Exponent != 0) {
    if (Exponent & 1u) result = CheckExtended(result * Base);
    Exponent >>= 1;
    // The base is not squared after the last bit, so a square the result never uses cannot
    // overflow on its own.
    if (Exponent != 0) Base = CheckExtended(Base * Base);
  }
  return result;
}

}  // namespace

void FunctionExp(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::exp(static_cast<long double>(x))); });
}

void FunctionLn(Variant& A, Variant& Result) {
  WithNumber(A, Result,
             [](double x) { return x <= 0 ? NumError() : ExtendedResult(std::log(static_cast<long double>(x))); });
}

void FunctionLog10(Variant& A, Variant& Result) {
  WithNumber(A, Result,
             [](double x) { return x <= 0 ? NumError() : ExtendedResult(std::log10(static_cast<long double>(x))); });
}

void FunctionLog(Variant& Arguments, Variant& Result) {
  Variant number;
  DerefArgument(Arguments.GetElement(1), number);
  // An error in the number passes through unchanged; a value with no double conversion gives
  // #VALUE!.
  if (VarIsError(number)) {
    Result = number;
    return;
  }
  double value;
  if (!SystemDouble(number, value)) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  if (value <= 0) {
    Result = NumError();
    return;
  }
  double base = 10;
  // The base is read only when a second argument is present; otherwise it stays 10.
  if (VarArrayHighBound(Arguments) == 2) {
    Variant baseValue;
    DerefArgument(Arguments.GetElement(2), baseValue);
    if (VarIsError(baseValue)) {
      Result = baseValue;
      return;
    }
    if (!SystemDouble(baseValue, base)) {
      Result = ErrorValue(kErrorValue);
      return;
    }
    // TRUE converts to -1, which would give #NUM!; it is taken as 1 instead and so gives #DIV/0!.
    // FALSE converts to 0 and gives #NUM!.
    if (VarType(baseValue) == varBoolean && baseValue.AsBoolean()) base = 1;
  }
  if (base <= 0) {
    Result = NumError();
  } else if (base == 1) {
    Result = ErrorValue(kErrorDiv0);
  } else {
    // The change of base is done in long double through base-2 logarithms.
    Result = ExtendedResult(std::log2(static_cast<long double>(value)) / std::log2(static_cast<long double>(base)));
  }
}

void FunctionPower(Variant& X, Variant& Y, Variant& Result) {
  // Nothing is tested beforehand: 0 to a negative power and a negative base with a fractional
  // exponent raise the floating-point errors.
  WithNumbers(X, Y, Result, [](double x, double y) {
    // Checked first, so 0 to the power 0 is 1.
    if (y == 0) return Variant(1.0);
    // Zero to any positive power, fractional ones included, is 0 without taking a logarithm of 0.
    if (x == 0 && y > 0) return Variant(0.0);
    // A whole exponent up to the largest int32 fits the uint32 that WholePower takes; a negative
    // one takes the reciprocal, so 2 to the power -3 is 1 / 8.
    if (std::trunc(y) == y && std::fabs(y) <= kLargestWholeExponent) {
      const long double power = WholePower(x, static_cast<uint32_t>(std::fabs(y)));
      return ExtendedResult(y < 0 ? DivideExtended(1, power) : power);
    }
    // CheckedLn raises for a base that has no logarithm.
    const long double logarithm = x > 0 ? std::log(static_cast<long double>(x)) : CheckedLn(x);
    // A fractional or very large exponent goes through exp(y * ln x).
    return ExtendedResult(std::exp(y * logarithm));
  });
}

void FunctionSqrt(Variant& A, Variant& Result) {
  WithNumber(A, Result,
             [](double x) { return x < 0 ? NumError() : ExtendedResult(std::sqrt(static_cast<long double>(x))); });
}

void FunctionSqrtPi(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return x < 0 ? NumError() : ExtendedResult(std::sqrt(x * kPi)); });
}

void FunctionPi(Variant& Result) { Result = ExtendedResult(kPi); }

void FunctionAbs(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return Variant(std::fabs(x)); });
}

void FunctionSign(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return Variant(x > 0 ? 1 : (x == 0 ? 0 : -1)); });
}
