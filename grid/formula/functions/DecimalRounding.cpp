#include "grid/formula/functions/DecimalRounding.h"

#include <algorithm>
#include <string>
#include <utility>

#include "grid/formula/functions/ExactDecimal.h"

namespace {

// The decimal rounded to a multiple of ten to the power Place in the direction given.
TExactDecimal RoundedAtPlace(TExactDecimal X, int64_t Place, TRoundingDirection Direction) {
  if (X.Exponent >= Place) return X;
  // The digits below the place; they end in one that is not 0, so they are not 0 for any X but 0.
  const auto size = static_cast<int64_t>(X.Digits.size());
  const int64_t below = Place - X.Exponent;
  const char firstBelow = below <= size ? X.Digits[static_cast<size_t>(size - below)] : '0';
  const bool awayFromZero =
      Direction == rdAwayFromZero ? !X.Digits.empty() : Direction == rdHalfAwayFromZero && firstBelow >= '5';
  X.Digits.resize(static_cast<size_t>(std::max<int64_t>(size - below, 0)));
  if (awayFromZero) IncrementDigits(X.Digits);
  X.Exponent = Place;
  return X;
}

// The decimal as a whole number of units of ten to the power Unit, which is at most its exponent.
std::string WholeUnits(const TExactDecimal& X, int64_t Unit) {
  if (X.Digits.empty()) return {};
  return X.Digits + std::string(static_cast<size_t>(X.Exponent - Unit), '0');
}

}  // namespace

Variant RoundAtDecimals(double X, int32_t Digits, TRoundingDirection Direction) {
  return Variant(NearestDouble(RoundedAtPlace(DecimalOf(X), -int64_t{Digits}, Direction)));
}

Variant RoundToMultiple(double X, double S, TRoundingDirection Direction) {
  const TExactDecimal x = DecimalOf(X);
  const TExactDecimal s = DecimalOf(S);
  const int64_t unit = std::min(x.Exponent, s.Exponent);
  const std::string step = WholeUnits(s, unit);
  TDigitDivision steps = DivideDigits(WholeUnits(x, unit), step);
  if (steps.Remainder.empty()) return Variant(X);
  const bool halfOrMore = CompareDigits(MultiplyDigits(steps.Remainder, "2"), step) >= 0;
  if (Direction == rdAwayFromZero || (Direction == rdHalfAwayFromZero && halfOrMore)) IncrementDigits(steps.Quotient);
  return Variant(NearestDouble(TExactDecimal{s.Negative, MultiplyDigits(s.Digits, steps.Quotient), s.Exponent}));
}

Variant TruncatedQuotient(double A, double B) {
  const TExactDecimal a = DecimalOf(A);
  const TExactDecimal b = DecimalOf(B);
  const int64_t unit = std::min(a.Exponent, b.Exponent);
  std::string whole = DivideDigits(WholeUnits(a, unit), WholeUnits(b, unit)).Quotient;
  return Variant(NearestDouble(TExactDecimal{a.Negative != b.Negative, std::move(whole), 0}));
}
