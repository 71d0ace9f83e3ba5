#pragma once
// A number as a decimal digit string, the form in which every number formatter rounds. Rounding
// works on these digits, half away from zero, never on the binary value: 0.125 to two decimals
// is 0.13.
#include <string>

#include "platform/system/Currency.h"

struct TFloatRec {
  // Value = 0.Digits x 10^Exponent: 123.4 is Digits "1234", Exponent 3. Digits has no leading
  // or trailing zeros; empty Digits is zero.
  int Exponent = 0;
  bool Negative = false;
  std::string Digits;

  bool IsZero() const { return Digits.empty(); }
};

// The double to the given number of significant digits (1..17), the nearest decimal to the exact
// binary value. The value must be finite.
TFloatRec FloatToDecimal(double Value, int Significant);
// The exact decimal of a currency amount.
TFloatRec CurrToDecimal(Currency Value);
// Keeps at most Significant digits, rounding half away from zero.
void RoundToSignificant(TFloatRec& Rec, int Significant);
// Keeps at most Decimals digits after the point (a negative count rounds left of it), rounding
// half away from zero. A result of zero is never negative.
void RoundToDecimals(TFloatRec& Rec, int Decimals);
// The digits standing before the point ("" for a value below 1), padded with zeros as needed.
std::string IntegerDigits(const TFloatRec& Rec);
// Count digits after the point, padded with zeros.
std::string FractionDigits(const TFloatRec& Rec, int Count);
