#pragma once
// The class library's fixed-point money type: a 64-bit integer counting ten-thousandths.
#include <cstdint>

struct Currency {
  int64_t Scaled = 0;

  static constexpr int64_t Scale = 10000;
  static constexpr Currency FromScaled(int64_t Value) { return Currency{Value}; }
  // Nearest ten-thousandth, ties to even, as the floating-point unit stores it. The caller
  // checks the range (CurrencyFitsDouble).
  static Currency FromDouble(double Value);
  double ToDouble() const { return static_cast<double>(Scaled) / Scale; }

  friend bool operator==(Currency A, Currency B) { return A.Scaled == B.Scaled; }
};

// True when the double lies within the currency range.
bool CurrencyFitsDouble(double Value);
