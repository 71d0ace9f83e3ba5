#pragma once
// Multiplies then divides in 64 bits, rounding halves away from zero, as the window system's
// MulDiv does; a zero divisor gives -1.
#include <cstdint>

inline int MulDiv(int Number, int Numerator, int Denominator) {
  if (Denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(Number) * Numerator;
  const int64_t half = (Denominator < 0 ? -Denominator : Denominator) / 2;
  const bool negative = (product < 0) != (Denominator < 0);
  const int64_t magnitude = (product < 0 ? -product : product) + half;
  const int64_t quotient = magnitude / (Denominator < 0 ? -Denominator : Denominator);
  return static_cast<int>(negative ? -quotient : quotient);
}
