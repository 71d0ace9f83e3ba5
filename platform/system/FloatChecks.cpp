/*
 * Each operation computes with the quiet hardware result and then throws what a trapping unit
 * would. Cases whose result alone cannot tell, such as ln(0) giving -inf, are checked before the
 * operation.
 */
#include "platform/system/FloatChecks.h"

#include <cmath>

#include "platform/system/Exceptions.h"

namespace {

[[noreturn]] void RaiseInvalidOp() { throw EInvalidOp("Invalid floating point operation"); }
[[noreturn]] void RaiseZeroDivide() { throw EZeroDivide("Floating point division by zero"); }

// Logarithms share the rules: negative or NaN is invalid, zero divides by zero.
void CheckLogArgument(double X) {
  if (std::isnan(X) || X < 0) RaiseInvalidOp();
  if (X == 0) RaiseZeroDivide();
}

}  // namespace

double CheckResult(double Result, double A, double B) {
  if (std::isnan(Result)) RaiseInvalidOp();
  // An infinite operand passes, as in inf + 1; only finite operands turning infinite, as in 1e308
  // * 10, overflow.
  if (std::isinf(Result) && std::isfinite(A) && std::isfinite(B)) throw EOverflow("Floating point overflow");
  return Result;
}

double CheckedAdd(double A, double B) { return CheckResult(A + B, A, B); }
double CheckedSubtract(double A, double B) { return CheckResult(A - B, A, B); }
double CheckedMultiply(double A, double B) { return CheckResult(A * B, A, B); }

double CheckedDivide(double A, double B) {
  if (B == 0) {
    // 0/0 and NaN/0 are invalid; 5/0 and -5/0 divide by zero.
    if (A == 0 || std::isnan(A)) RaiseInvalidOp();
    RaiseZeroDivide();
  }
  return CheckResult(A / B, A, B);
}

// sqrt(-1) is NaN and invalid; sqrt(inf) passes.
double CheckedSqrt(double X) { return CheckResult(std::sqrt(X), X); }

double CheckedLn(double X) {
  CheckLogArgument(X);
  return std::log(X);
}

double CheckedLog10(double X) {
  CheckLogArgument(X);
  return std::log10(X);
}

double CheckedExp(double X) { return CheckResult(std::exp(X), X); }

double CheckedPower(double Base, double Exponent) {
  // NaN is tested first, so Power(NaN, 0) raises instead of giving 1.
  if (std::isnan(Base) || std::isnan(Exponent)) RaiseInvalidOp();
  if (Exponent == 0) return 1;
  if (Base == 0) {
    if (Exponent > 0) return 0;
    RaiseZeroDivide();
  }
  // pow gives NaN here, as in (-8)^0.5.
  if (Base < 0 && std::trunc(Exponent) != Exponent) RaiseInvalidOp();
  return CheckResult(std::pow(Base, Exponent), Base, Exponent);
}
