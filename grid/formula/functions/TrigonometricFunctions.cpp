// Trigonometric and hyperbolic functions, their inverses, DEGREES and RADIANS.
#include <cmath>

#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/MathConstants.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/model/TabrixValues.h"

namespace {

constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
// Beyond this magnitude the inverse hyperbolic functions use ln 2 + ln x, where x² would lose
// everything.
constexpr long double kLargeArgument = 1e10L;
// The sine and cosine of numbers this large have no meaningful digits left; they give 0.
constexpr long double kNoPeriodLeft = 9223372036854775808.0L;  // 2^63
// TANH is ±1 beyond this; below it e^(2x) stays within the extended range.
constexpr long double kTanhSaturation = 5678.22249441322L;
// HalfExp(x) * HalfExp(-x): the one half-exponential gives the other as this over it.
constexpr long double kHalfExpProduct = 0.25L;
constexpr int kDegreesPerHalfTurn = 180;

Variant NumError() { return ErrorValue(kErrorNum); }

long double SignOf(long double X) { return X < 0 ? -1 : 1; }

// e^x / 2, the half-exponential the hyperbolic functions are built from.
long double HalfExp(long double X) { return CheckExtended(std::exp(X)) / 2; }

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
    const long double e = x;
    if (x == 1) return Variant(0.0);
    if (e > kLargeArgument) return ExtendedResult(kLn2 + std::log(e));
    return ExtendedResult(std::log(e + std::sqrt((e - 1) * (e + 1))));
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
  WithNumber(A, Result, [](double x) {
    if (x == 0) return Variant(0.0);
    const long double a = std::fabs(static_cast<long double>(x));
    const long double magnitude =
        a > kLargeArgument ? kLn2 + std::log(a) : std::log1p(a + a * a / (1 + std::sqrt(1 + a * a)));
    return ExtendedResult(SignOf(x) * magnitude);
  });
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
    if (x == 0) return Variant(0.0);
    const long double a = std::fabs(static_cast<long double>(x));
    return ExtendedResult(SignOf(x) * std::log1p(2 * a / (1 - a)) / 2);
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

void FunctionCosh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double h = HalfExp(x);
    return ExtendedResult(h + DivideExtended(kHalfExpProduct, h));
  });
}

void FunctionSinh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    const long double h = HalfExp(x);
    return ExtendedResult(h - DivideExtended(kHalfExpProduct, h));
  });
}

void FunctionTanh(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) {
    if (x > kTanhSaturation) return Variant(1.0);
    if (x < -kTanhSaturation) return Variant(-1.0);
    const long double e2 = std::exp(2 * static_cast<long double>(x));
    return ExtendedResult((e2 - 1) / (e2 + 1));
  });
}

void FunctionDegrees(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(x * (kDegreesPerHalfTurn / kPi)); });
}

void FunctionRadians(Variant& A, Variant& Result) {
  WithNumber(A, Result, [](double x) { return ExtendedResult(x * (kPi / kDegreesPerHalfTurn)); });
}
