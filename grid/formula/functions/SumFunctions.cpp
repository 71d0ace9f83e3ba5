// SUM, SUMSQ and PRODUCT fold ranges and single values into one number.
#include "grid/formula/functions/SumFunctions.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ArgumentNumbers.h"
#include "platform/system/FloatChecks.h"
#include "platform/system/VariantOps.h"

namespace {

// Hands every value of a range or reference that counts to Take: Empty, text and booleans are
// left out. The first error met becomes the result and ends the walk, answered with false.
template <typename TakeFn>
bool TakeRangeValues(const std::vector<Variant>& Values, Variant& Result, TakeFn Take) {
  for (const Variant& element : Values) {
    if (VarIsEmpty(element) || VarIsStr(element) || VarType(element) == varBoolean) continue;
    if (VarIsError(element)) {
      Result = element;
      return false;
    }
    Take(element);
  }
  return true;
}

// Hands every taken value to Take, in argument order. Inside a reference or range values are
// taken as TakeRangeValues does; a single argument counts as NumericArgument reads it (text as
// its number, TRUE as 1, Empty as 0). The first error met becomes the result and ends the walk,
// answered with false.
template <typename TakeFn>
bool WalkTakenValues(const Variant& Arguments, Variant& Result, TakeFn Take) {
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    const Variant& argument = Arguments.GetElement(i);
    if (VarIsArray(argument)) {
      if (!TakeRangeValues(argument.ArrayData().Items, Result, Take)) return false;
      continue;
    }
    Variant number;
    if (!NumericArgument(argument, number)) {
      Result = number;
      return false;
    }
    Take(number);
  }
  return true;
}

// The running total of SUM, from the integer 0, as VarAdd makes it. Sums of 32-bit integers and
// doubles, nearly every sum, are kept in a machine number by VarAdd's rules for them: integers
// add up exactly while the total fits 32 bits, and a double makes the total a checked double.
class TRunningSum {
 public:
  void operator()(const Variant& Value) {
    const uint16_t type = Value.Type();
    if (FKind == TKind::Whole && type == varInteger) {
      const int64_t sum = FWhole + Value.RawInteger();
      if (sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max()) {
        FWhole = sum;
        return;
      }
    } else if (FKind != TKind::Other && (type == varInteger || type == varDouble)) {
      const double total = FKind == TKind::Whole ? static_cast<double>(FWhole) : FFraction;
      FFraction = CheckedAdd(total, type == varInteger ? static_cast<double>(Value.RawInteger()) : Value.RawDouble());
      FKind = TKind::Fraction;
      return;
    }
    FTotal = VarAdd(Total(), Value);
    FKind = TKind::Other;
  }
  Variant Total() const {
    switch (FKind) {
      case TKind::Whole: return Variant(static_cast<int>(FWhole));
      case TKind::Fraction: return Variant(FFraction);
      case TKind::Other: break;
    }
    return FTotal;
  }

 private:
  enum class TKind { Whole, Fraction, Other };
  TKind FKind = TKind::Whole;
  int64_t FWhole = 0;
  double FFraction = 0;
  Variant FTotal;  // once neither
};

}  // namespace

void FunctionSum(Variant& Arguments, Variant& Result) {
  TRunningSum sum;
  if (WalkTakenValues(Arguments, Result, std::ref(sum))) Result = sum.Total();
}

void SumOfRangeValues(const std::vector<Variant>& Values, Variant& Result) {
  TRunningSum sum;
  if (TakeRangeValues(Values, Result, std::ref(sum))) Result = sum.Total();
}

void FunctionSumSq(Variant& Arguments, Variant& Result) {
  Variant sum(0);
  const bool complete = WalkTakenValues(Arguments, Result, [&](const Variant& value) {
    const long double number = value.AsDouble();
    sum = VarAdd(sum, Variant(StoreExtended(number * number)));
  });
  if (complete) Result = sum;
}

void FunctionProduct(Variant& Arguments, Variant& Result) {
  Variant product;
  const bool complete = WalkTakenValues(
      Arguments, Result, [&](const Variant& value) { product = VarIsEmpty(product) ? value : VarMul(product, value); });
  // Nothing taken gives 0, not the empty product 1.
  if (complete) Result = VarIsEmpty(product) ? Variant(0) : product;
}
