#pragma once
// Exact decimal arithmetic for the rounding functions. A number reaches them as a double, which
// holds a typed decimal such as 2.675 only approximately. So a double is taken for the decimal it
// stands for: the decimal of at most fifteen significant digits that reads back as that very
// double, when there is one (every number a user types), and otherwise the double's own binary
// value, written out in full. Since that decimal names the same double, taking it never changes a
// number's whole part; everything after it is exact, so no rounding of a scaled value or of a
// quotient can make a value that is not whole look whole. Results go back to the nearest double.
#include <cstdint>
#include <string>

struct TExactDecimal {
  bool Negative = false;
  // The decimal digits of a whole number, most significant first, without leading zeros; empty
  // for zero.
  std::string Digits;
  // The value is Digits times ten to this power.
  int64_t Exponent = 0;
};

// The decimal the double stands for, its digits ending in one that is not 0; the double must be
// finite.
TExactDecimal DecimalOf(double Value);
// The decimal the double is written as: its fifteen significant digits, the last one rounded, as
// a spreadsheet shows it. A sum or a product that misses a decimal by a unit in the last binary
// place is written as that decimal (1234.5*1.19 as 1469.055); the double must be finite.
TExactDecimal WrittenDecimalOf(double Value);

// The double nearest to the decimal; one too large for a double raises the floating-point
// overflow, one too small to hold is 0.
double NearestDouble(const TExactDecimal& Value);

// Whole numbers as digit strings (without leading zeros, empty for zero).
// Negative, zero or positive as A is below, equal to or above B.
int CompareDigits(const std::string& A, const std::string& B);
// A + 1.
void IncrementDigits(std::string& A);
std::string MultiplyDigits(const std::string& A, const std::string& B);

// Dividend / Divisor (not zero) as whole quotient and remainder.
struct TDigitDivision {
  std::string Quotient;
  std::string Remainder;
};
TDigitDivision DivideDigits(const std::string& Dividend, const std::string& Divisor);
