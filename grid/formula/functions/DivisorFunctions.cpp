// GCD and LCM. Both are defined by a search over whole candidates with the floating division
// as the test ("has no fractional part"); here Euclid's algorithm finds the answers instead of
// trying every candidate up to 2147483647, which could take minutes. For LCM a fractional
// argument counts by the decimal digits it shows, so near-multiples that only the rounding of
// the division would make whole no longer pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/LogicalFunctions.h"
#include "grid/formula/functions/ValueComparison.h"
#include "platform/system/FloatChecks.h"

namespace {

// Below this magnitude a whole double divided by a whole candidate is exact enough that "no
// fractional part" means "divides"; at or above it every double is whole.
constexpr double kExactWhole = 9007199254740992.0;  // 2^53
constexpr int64_t kLargestCandidate = std::numeric_limits<int32_t>::max();
// A number shows 15 significant digits: one before the point, these after it.
constexpr int kShownDecimals = std::numeric_limits<double>::digits10 - 1;

std::vector<Variant> DereferencedArguments(const Variant& Arguments) {
  std::vector<Variant> values;
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    Variant value;
    DerefArgument(Arguments.GetElement(i), value);
    values.push_back(value);
  }
  return values;
}

std::vector<double> NumbersOf(const std::vector<Variant>& Values) {
  std::vector<double> numbers;
  for (const Variant& value : Values) numbers.push_back(value.AsDouble());
  return numbers;
}

bool IsWhole(double Value) { return std::trunc(Value) == Value; }

// The division test, with the class library's floating division (a zero divisor raises).
bool QuotientIsWhole(double Dividend, double Divisor) { return IsWhole(CheckedDivide(Dividend, Divisor)); }

// The smallest whole number that the argument divides without a fractional part, counted
// from the decimal digits the number shows (15 significant ones): 1.5 divides 3, 0.1 divides
// 1. Whole numbers beyond the exact range divide no whole candidate in range but 0: false.
bool MultipleUnit(double Number, int64_t& Unit) {
  const double magnitude = std::fabs(Number);
  if (magnitude >= kExactWhole) return false;
  if (IsWhole(magnitude)) {
    Unit = static_cast<int64_t>(magnitude);
    return true;
  }
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.*e", kShownDecimals, magnitude);
  if (length <= 0 || length >= static_cast<int>(sizeof digits)) return false;
  int64_t mantissa = 0;
  int decimals = kShownDecimals;
  const char* c = digits;
  for (; *c != 'e'; ++c) {
    if (*c != '.') mantissa = mantissa * 10 + (*c - '0');
  }
  decimals -= std::atoi(c + 1);
  while (mantissa % 10 == 0) {
    mantissa /= 10;
    --decimals;
  }
  // mantissa / 10^decimals in lowest terms: the unit is what is left of the numerator.
  for (int i = 0; i < decimals && mantissa % 2 == 0; ++i) mantissa /= 2;
  for (int i = 0; i < decimals && mantissa % 5 == 0; ++i) mantissa /= 5;
  Unit = mantissa;
  return true;
}

// Step becomes the least common multiple of Step and Unit; false when that leaves the range of
// the 32-bit candidates (beyond it only 0 would remain).
bool GrowCommonMultiple(int64_t& Step, int64_t Unit) {
  const int64_t factor = Unit / std::gcd(Step, Unit);
  if (Step > (int64_t{1} << 32) / factor) return false;
  Step *= factor;
  return true;
}

std::vector<int64_t> DivisorsLargestFirst(int64_t Value) {
  std::vector<int64_t> divisors;
  for (int64_t d = 1; d * d <= Value; ++d) {
    if (Value % d != 0) continue;
    divisors.push_back(d);
    if (d * d != Value) divisors.push_back(Value / d);
  }
  std::sort(divisors.rbegin(), divisors.rend());
  return divisors;
}

}  // namespace

void FunctionGcd(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  const std::vector<Variant> values = DereferencedArguments(Arguments);
  const Variant zero(0);
  const Variant* smallest = nullptr;
  for (const Variant& value : values) {
    if (CompareFunctionValues(value, zero) == vrEqual) continue;
    if (!smallest || CompareFunctionValues(value, *smallest) == vrLessThan) smallest = &value;
  }
  const int64_t limit = smallest ? smallest->AsInteger() : 0;
  if (limit < 1) return;
  const std::vector<double> numbers = NumbersOf(values);
  int64_t common = limit;
  for (double number : numbers) {
    if (std::fabs(number) >= kExactWhole) continue;
    // A fraction is divisible by no whole number.
    if (!IsWhole(number)) return;
    common = std::gcd(common, static_cast<int64_t>(std::fabs(number)));
  }
  for (int64_t divisor : DivisorsLargestFirst(common)) {
    const bool dividesAll = std::all_of(numbers.begin(), numbers.end(), [&](double number) {
      return QuotientIsWhole(number, static_cast<double>(divisor));
    });
    if (dividesAll) {
      Result = Variant(static_cast<int>(divisor));
      return;
    }
  }
}

void FunctionLcm(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  const std::vector<Variant> values = DereferencedArguments(Arguments);
  const Variant* largest = &values.front();
  for (const Variant& value : values) {
    if (CompareFunctionValues(value, *largest) == vrGreaterThan) largest = &value;
  }
  const int64_t lowest = largest->AsInteger();
  const std::vector<double> numbers = NumbersOf(values);
  // Candidates are tested argument by argument, so a zero argument raises the division error
  // for the first candidate that passes every argument before it; arguments after it never
  // decide anything.
  int64_t step = 1;
  bool onlyZero = false;
  bool zeroMet = false;
  for (double number : numbers) {
    if (number == 0) {
      zeroMet = true;
      break;
    }
    int64_t unit;
    if (!MultipleUnit(number, unit) || !GrowCommonMultiple(step, unit)) onlyZero = true;
  }
  int64_t candidate = lowest / step * step;
  if (candidate < lowest) candidate += step;
  if (onlyZero) {
    if (lowest > 0) return;
    candidate = 0;
  }
  if (candidate > kLargestCandidate) return;
  // The candidate passes every argument before the zero and then divides by it.
  if (zeroMet) CheckedDivide(static_cast<double>(candidate), 0);
  Result = Variant(static_cast<int>(candidate));
}
