// Trigonometric and hyperbolic functions, their inverses, DEGREES and RADIANS.
#include <cmath>

#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/MathConstants.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/model/TabrixValues.h"

namespace {

// The sine and cosine of numbers this large have no meaningful digits left; they give 0.
constexpr long double kNoPeriodLeft = 9223372036854775808.0L;  // 2^63
constexpr int kDegreesPerHalfTurn = 180;

Variant NumError() { return ErrorValue(kErrorNum); }

}  // namespace

void FunctionAcos(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    if (x < -1 || x > 1) return NumError();
    const long double e = x;
    return ExtendedResult(std::atan2(std::sqrt(1 - e * e), e));
  });
}

void FunctionAcosh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    if (x < 1) return NumError();
    return ExtendedResult(std::acosh(static_cast<long double>(x)));
  });
}

void FunctionAsin(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    if (x < -1 || x > 1) return NumError();
    const long double e = x;
    return ExtendedResult(std::atan2(e, std::sqrt(1 - e * e)));
  });
}

void FunctionAsinh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::asinh(static_cast<long double>(x))); });
}

void FunctionAtan(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::atan2(static_cast<long double>(x), 1)); });
}

void FunctionAtan2(Variant& X, Variant& Y, Variant& Result) {
  WithNumbers(X, Y, Result, [](double x, double y) {
    if (x == 0 && y == 0) return ErrorValue(kErrorDiv0);
    // A zero height counts as +0, so that the angle stays within (-pi, pi].
    const long double height = y == 0 ? 0.0L : y;
    return ExtendedResult(std::atan2(height, static_cast<long double>(x)));
  });
}

void FunctionAtanh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    if (x <= -1 || x >= 1) return NumError();
    return ExtendedResult(std::atanh(static_cast<long double>(x)));
  });
}

void FunctionCos(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double e = x;
    return ExtendedResult(std::fabs(e) >= kNoPeriodLeft ? 0.0L : std::cos(e));
  });
}

void FunctionSin(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double e = x;
    return ExtendedResult(std::fabs(e) >= kNoPeriodLeft ? 0.0L : std::sin(e));
  });
}

void FunctionTan(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::tan(static_cast<long double>(x))); });
}

// The hyperbolic functions come from the C library, which keeps every digit near 0 where the
// formulas through exponentials cancel; beyond the extended range they overflow as a result does.
void FunctionCosh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::cosh(static_cast<long double>(x))); });
}

void FunctionSinh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::sinh(static_cast<long double>(x))); });
}

void FunctionTanh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(std::tanh(static_cast<long double>(x))); });
}

void FunctionDegrees(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(x * (kDegreesPerHalfTurn / kPi)); });
}

void FunctionRadians(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(x * (kPi / kDegreesPerHalfTurn)); });
}
