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

// X / S in whole steps of S, both as whole numbers of the smaller unit of the two.
struct TSteps {
  std::string Quotient;
  std::string Remainder;
  std::string Step;
};

TSteps StepsOf(const TExactDecimal& X, const TExactDecimal& S) {
  const int64_t unit = std::min(X.Exponent, S.Exponent);
  std::string step = WholeUnits(S, unit);
  TDigitDivision division = DivideDigits(WholeUnits(X, unit), step);
  return {std::move(division.Quotient), std::move(division.Remainder), std::move(step)};
}

}  // namespace

Variant RoundAtDecimals(double X, int32_t Digits, TRoundingDirection Direction) {
  const int64_t place = -int64_t{Digits};
  if (DecimalOf(X).Exponent >= place) return Variant(X);
  return Variant(NearestDouble(RoundedAtPlace(WrittenDecimalOf(X), place, Direction)));
}

Variant RoundToMultiple(double X, double S, TRoundingDirection Direction) {
  if (StepsOf(DecimalOf(X), DecimalOf(S)).Remainder.empty()) return Variant(X);
  const TExactDecimal s = WrittenDecimalOf(S);
  TSteps steps = StepsOf(WrittenDecimalOf(X), s);
  const bool halfOrMore = CompareDigits(MultiplyDigits(steps.Remainder, "2"), steps.Step) >= 0;
  const bool away = Direction == rdAwayFromZero || (Direction == rdHalfAwayFromZero && halfOrMore);
  if (!steps.Remainder.empty() && away) IncrementDigits(steps.Quotient);
  return Variant(NearestDouble(TExactDecimal{s.Negative, MultiplyDigits(s.Digits, steps.Quotient), s.Exponent}));
}

Variant TruncatedQuotient(double A, double B) {
  const TExactDecimal a = DecimalOf(A);
  const TExactDecimal b = DecimalOf(B);
  return Variant(NearestDouble(TExactDecimal{a.Negative != b.Negative, StepsOf(a, b).Quotient, 0}));
}
