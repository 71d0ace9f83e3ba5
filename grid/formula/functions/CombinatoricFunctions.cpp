// Factorials, combinations and multinomials.
#include <cfloat>
#include <cmath>
#include <limits>

#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/VariantOps.h"

namespace {

Variant NumError() { return ErrorValue(kErrorNum); }

Variant Factor(double Value) {
  if (Value <= std::numeric_limits<int>::max()) return Variant(static_cast<int>(Value));
  return Variant(Value);
}

// The product First * (First + Step) * ... up to Last, by the class library's Variant
// multiplication: integers while they fit, then a double, whose overflow raises. Every factor
// is at least 2 after the first, so an overflow ends a long product within about 1100 steps.
Variant ProductOfFactors(double First, double Last, double Step) {
  Variant product(1);
  for (double factor = First; factor <= Last; factor += Step) product = VarMul(product, Factor(factor));
  return product;
}

// n! of the value truncated toward zero; 0! and 1! are 1.
Variant Factorial(double Value) { return ProductOfFactors(2, std::trunc(Value), 1); }

Variant DoubleFactorial(double Value) {
  const double n = std::trunc(Value);
  return ProductOfFactors(std::fmod(n, 2) == 0 ? 2 : 1, n, 2);
}

// The number of combinations, multiplied up in extended precision (exact while the value fits
// 64 bits) rather than through factorials that soon leave every integer width.
long double Combinations(long double N, long double K) {
  const long double smaller = std::fmin(K, N - K);
  long double result = 1;
  // The running value at least doubles each step, so an overflow ends the loop early.
  for (long double i = 1; i <= smaller; ++i) {
    result = result * (N - smaller + i) / i;
    if (result > DBL_MAX) StoreExtended(result);
  }
  return std::round(result);
}

}  // namespace

void FunctionFact(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return x < 0 ? NumError() : Factorial(x); });
}

void FunctionFactDouble(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return x < 0 ? NumError() : DoubleFactorial(x); });
}

void FunctionCombin(Variant& N, Variant& K, Variant& Result) {
  WithNumbers(N, K, Result, [](double n, double k) {
    if (n < 0 || k < 0 || n < k) return NumError();
    return ExtendedResult(Combinations(std::trunc(n), std::trunc(k)));
  });
}

void FunctionMultinomial(Variant& Arguments, Variant& Result) {
  Variant sum(0), product(1);
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    double value;
    if (!ReadWholeNumber(Arguments.GetElement(i), Result, value)) return;
    if (value < 1) {
      Result = NumError();
      return;
    }
    sum = VarAdd(sum, Variant(value));
    product = VarMul(product, Factorial(value));
  }
  Result = VarDiv(Factorial(sum.AsDouble()), product);
}
