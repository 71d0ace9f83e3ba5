#pragma once
// SUM's running total, and SUM of one range whose cells are offered one at a time as they are
// read, without gathering them first.
#include <cstdint>
#include <exception>
#include <limits>

#include "platform/system/FloatChecks.h"
#include "platform/system/Variant.h"
#include "platform/system/VariantOps.h"

// Whether a value inside a range or reference takes part in an aggregate: Empty, text and
// booleans do not.
inline bool TakenFromRange(const Variant& Value) {
  return !VarIsEmpty(Value) && !VarIsStr(Value) && VarType(Value) != varBoolean;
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

// SUM of a single range argument, given its cells' values one at a time in the range's order:
// what FunctionSum makes of them. The first error value met is the result. A failure to add is
// raised by GetResult, once the caller has read every cell, as it would be had the range been
// read first and summed after.
class TRangeSum {
 public:
  void Take(const Variant& Value) {
    if (FDone || !TakenFromRange(Value)) return;
    if (VarIsError(Value)) {
      FError = Value;
      FDone = true;
      return;
    }
    try {
      FSum(Value);
    } catch (...) {
      FFailure = std::current_exception();
      FDone = true;
    }
  }
  void GetResult(Variant& Result) const {
    if (FFailure) std::rethrow_exception(FFailure);
    Result = FDone ? FError : FSum.Total();
  }

 private:
  TRunningSum FSum;
  Variant FError;  // the error value that ended the sum
  std::exception_ptr FFailure;
  bool FDone = false;
};
