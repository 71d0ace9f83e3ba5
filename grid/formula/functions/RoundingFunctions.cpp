/*
 * Implements the rounding and integer functions on numbers read through WithNumber and
 * WithNumbers, whose lambdas return a Variant value or error value. CEILING, FLOOR and MROUND
 * round to a multiple through RoundToMultiple. ROUND, ROUNDDOWN, ROUNDUP and TRUNC round at a
 * number of decimals through RoundAtDecimals. EVEN and ODD work in extended precision and return
 * integer Variants when the result fits 32 bits.
 */
#include "grid/formula/functions/RoundingFunctions.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/DecimalRounding.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/FloatChecks.h"

namespace {

// A whole number as the integer Variant of EVEN and ODD; one beyond 32 bits stays a double.
Variant WholeResult(long double Value) {
  // 2147483647 is kept as an int, while 2147483648 becomes a double.
  if (Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int>(Value));
  return Variant(static_cast<double>(Value));
}

// fmod keeps the sign of the dividend, so fmod(-3, 2) is -1 and negative odd numbers still test as
// odd.
bool IsOdd(long double Whole) { return std::fmod(Whole, 2) != 0; }

// Zero counts as positive, so a zero paired with a negative value differs in sign.
bool SignsDiffer(double A, double B) { return (A >= 0) != (B >= 0); }

// Rounds X at the given decimals in the direction given; the digits count is rounded to a 32-bit
// integer (ties to even) by the class library's conversion.
void RoundAtDigits(const Variant& X, const Variant& Digits, Variant& Result, TRoundingDirection Direction) {
  // A digits count of 2.5 becomes 2, and 3.5 becomes 4.
  WithNumbers(X, Digits, Result,
              [&](double x, double digits) { return RoundAtDecimals(x, Variant(digits).AsInteger(), Direction); });
}

}  // namespace

void FunctionCeiling(Variant& X, Variant& Significance, Variant& Result) {
  WithNumbers(X, Significance, Result, [](double x, double s) {
    // The sign test comes before the zero test, so CEILING(-1, 0) gives #NUM!, whereas FLOOR tests
    // zero first and gives #DIV/0!.
    if (SignsDiffer(x, s)) return ErrorValue(kErrorNum);
    if (s == 0) return Variant(0);
    return RoundToMultiple(x, s, rdAwayFromZero);
  });
}

void FunctionFloor(Variant& X, Variant& Significance, Variant& Result) {
  WithNumbers(X, Significance, Result, [](double x, double s) {
    if (s == 0) return ErrorValue(kErrorDiv0);
    if (SignsDiffer(x, s)) return ErrorValue(kErrorNum);
    return RoundToMultiple(x, s, rdTowardZero);
  });
}

void FunctionMRound(Variant& X, Variant& Multiple, Variant& Result) {
  WithNumbers(X, Multiple, Result, [](double x, double m) {
    if (SignsDiffer(x, m)) return ErrorValue(kErrorNum);
    if (m == 0) return Variant(0);
    return RoundToMultiple(x, m, rdHalfAwayFromZero);
  });
}

void FunctionEven(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double n = std::trunc(static_cast<long double>(x));
    if (!IsOdd(n)) return WholeResult(n);
    // The step is away from zero, so EVEN(3) is 4 and EVEN(-3) is -4.
    return WholeResult(x > 0 ? n + 1 : n - 1);
  });
}

void FunctionOdd(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double e = x;
    // The value is rounded away from zero: 2.5 gives 3 and -2.5 gives -3.
    const long double c = e >= 0 ? std::ceil(e) : -std::ceil(-e);
    if (IsOdd(c)) return WholeResult(c);
    // An even value steps away from zero, and zero counts as positive, so ODD(0) is 1 and ODD(-2)
    // is -3.
    return WholeResult(c >= 0 ? c + 1 : c - 1);
  });
}

void FunctionInt(Variant& A, Variant& Result) {
  // floor rounds negatives down, so INT(-1.5) is -2.
  WithNumber(A, Result, [](double x) { return Variant(std::floor(x)); });
}

void FunctionMod(Variant& X, Variant& Divisor, Variant& Result) {
  WithNumbers(X, Divisor, Result, [](double x, double s) {
    if (s == 0) return ErrorValue(kErrorDiv0);
    // Flooring the quotient gives the result the sign of the divisor: MOD(-7, 3) floors -2.33 to
    // -3, and -7 - 3 × -3 is 2.
    const double whole = std::floor(CheckedDivide(x, s));
    return Variant(CheckedSubtract(x, CheckedMultiply(s, whole)));
  });
}

void FunctionQuotient(Variant& A, Variant& B, Variant& Result) {
  double a, b;
  // When either read fails, Result already holds its error value.
  if (!ReadWholeNumber(A, Result, a) || !ReadWholeNumber(B, Result, b)) return;
  Result = b == 0 ? ErrorValue(kErrorDiv0) : TruncatedQuotient(a, b);
}

void FunctionRound(Variant& X, Variant& Digits, Variant& Result) {
  RoundAtDigits(X, Digits, Result, rdHalfAwayFromZero);
}

void FunctionRoundDown(Variant& X, Variant& Digits, Variant& Result) { RoundAtDigits(X, Digits, Result, rdTowardZero); }

void FunctionRoundUp(Variant& X, Variant& Digits, Variant& Result) { RoundAtDigits(X, Digits, Result, rdAwayFromZero); }

void FunctionTrunc(Variant& Arguments, Variant& Result) {
  // The digits argument is optional, so with only one argument TRUNC cuts at 0 decimals.
  const Variant digits = VarArrayHighBound(Arguments) == 2 ? Arguments.GetElement(2) : Variant(0.0);
  RoundAtDigits(Arguments.GetElement(1), digits, Result, rdTowardZero);
}
