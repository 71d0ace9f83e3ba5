/*
 * Converts doubles to and from exact decimals by writing them in scientific notation with
 * std::to_chars, parsing that text into digits and a power of ten, and handing decimal text back
 * to std::from_chars, which picks the nearest double. DecimalOf tries fifteen significant digits
 * and falls back to the full binary expansion when those do not read back as the same double,
 * while WrittenDecimalOf always keeps the fifteen-digit form. The remaining functions do
 * whole-number arithmetic on digit strings without leading zeros; DivideDigits is long division
 * built on CompareDigits and SubtractDigits. No state is shared between calls.
 */
#include "grid/formula/functions/ExactDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/system/FloatChecks.h"

namespace {

// The significant digits of a number as the user types it.
constexpr int kTypedDigits = 15;
// The most significant digits the binary value of a double runs to (a denormal's).
constexpr int kAllDigits = 767;
// Room for a sign, the digits, the point and an exponent.
constexpr size_t kTextRoom = kAllDigits + 16;
// Beyond these powers of ten a decimal lies outside the doubles whatever its digits.
constexpr int64_t kAboveDoubles = 310;
constexpr int64_t kBelowDoubles = -330;

using TScientificText = std::array<char, kTextRoom>;

// The value with Digits significant digits, as "d.ddde-n"; the end of the text.
char* WriteScientific(TScientificText& Text, double Value, int Digits) {
  // Precision Digits - 1 counts the digits after the point, so the mantissa has Digits significant
  // digits in all.
  return std::to_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::scientific, Digits - 1).ptr;
}

// Parses the text from WriteScientific. For "2.67500000000000e+00" the digits are
// "267500000000000" with 14 after the point, giving exponent -14; dropping the 11 trailing zeros
// leaves Digits "2675", Exponent -3. Zero comes back with empty Digits.
TExactDecimal ReadScientific(std::string_view Text) {
  TExactDecimal result;
  size_t i = 0;
  if (i < Text.size() && Text[i] == '-') {
    result.Negative = true;
    ++i;
  }
  // -1 until the point is seen; after it, counts every digit, skipped leading zeros included,
  // since each still shifts the value by a place.
  int64_t fractionDigits = -1;
  for (; i < Text.size() && Text[i] != 'e'; ++i) {
    if (Text[i] == '.') {
      fractionDigits = 0;
      continue;
    }
    if (!result.Digits.empty() || Text[i] != '0') result.Digits += Text[i];
    if (fractionDigits >= 0) ++fractionDigits;
  }
  int exponent = 0;
  // std::from_chars does not accept a leading '+', so it is stepped over.
  if (i + 1 < Text.size()) {
    const size_t start = Text[i + 1] == '+' ? i + 2 : i + 1;
    std::from_chars(Text.data() + start, Text.data() + Text.size(), exponent);
  }
  result.Exponent = exponent - std::max<int64_t>(fractionDigits, 0);
  // Trailing zeros move into the exponent, so Digits always ends in a digit that is not 0.
  while (!result.Digits.empty() && result.Digits.back() == '0') {
    result.Digits.pop_back();
    ++result.Exponent;
  }
  return result;
}

// A string of zeros is erased entirely and so becomes the empty string for zero.
void StripLeadingZeros(std::string& A) {
  const size_t first = A.find_first_not_of('0');
  A.erase(0, first == std::string::npos ? A.size() : first);
}

// A - B, where A is at least B.
void SubtractDigits(std::string& A, const std::string& B) {
  // Right to left with a borrow; because A is at least B, no borrow remains after the last digit.
  int borrow = 0;
  for (size_t i = 0; i < A.size(); ++i) {
    const size_t a = A.size() - 1 - i;
    int digit = A[a] - '0' - borrow - (i < B.size() ? B[B.size() - 1 - i] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    A[a] = static_cast<char>('0' + digit + borrow * 10);
  }
  StripLeadingZeros(A);
}

}  // namespace

TExactDecimal WrittenDecimalOf(double Value) {
  TScientificText text{};
  const char* end = WriteScientific(text, Value, kTypedDigits);
  return ReadScientific(std::string_view(text.data(), static_cast<size_t>(end - text.data())));
}

TExactDecimal DecimalOf(double Value) {
  TScientificText text{};
  char* end = WriteScientific(text, Value, kTypedDigits);
  double typed = 0;
  // A fifteen-digit text that fails to parse or reads back as another double (0.1 + 0.2 does) is
  // replaced by the full 767-digit text, which is the double's exact binary value.
  if (std::from_chars(text.data(), end, typed).ec != std::errc() || typed != Value) {
    end = WriteScientific(text, Value, kAllDigits);
  }
  return ReadScientific(std::string_view(text.data(), static_cast<size_t>(end - text.data())));
}

double NearestDouble(const TExactDecimal& Value) {
  if (Value.Digits.empty()) return 0;
  // The number of digits left of the point: Digits "2675" with Exponent -3 gives 1, and the value
  // lies in [10^(m-1), 10^m).
  const int64_t magnitude = static_cast<int64_t>(Value.Digits.size()) + Value.Exponent;
  if (magnitude > kAboveDoubles) return CheckResult(std::numeric_limits<double>::infinity());
  if (magnitude < kBelowDoubles) return 0;
  // "2675e-3" for that example; from_chars rounds it to the nearest double.
  const std::string text = (Value.Negative ? "-" : "") + Value.Digits + "e" + std::to_string(Value.Exponent);
  double result = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), result).ec == std::errc()) return result;
  // Out of range: too large, or too small even for a denormal.
  return magnitude > 0 ? CheckResult(std::numeric_limits<double>::infinity()) : 0;
}

// Without leading zeros the longer string is the larger number; at equal length character order is
// numeric order. Empty, for zero, is below everything.
int CompareDigits(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
  return A.compare(B);
}

// The carry ripples over trailing nines: "999" becomes "000" and then "1000"; the empty string
// becomes "1".
void IncrementDigits(std::string& A) {
  for (size_t i = A.size(); i-- > 0;) {
    if (A[i] != '9') {
      ++A[i];
      return;
    }
    A[i] = '0';
  }
  A.insert(A.begin(), '1');
}

// Schoolbook multiplication. Products of A[i] and B[j] go to slot i + j + 1, leaving slot 0 for
// the final carry: "12" times "5" fills the slots 0, 5, 10, carries to "060" and is stripped to
// "60".
std::string MultiplyDigits(const std::string& A, const std::string& B) {
  if (A.empty() || B.empty()) return {};
  std::vector<int> sums(A.size() + B.size(), 0);
  for (size_t i = 0; i < A.size(); ++i) {
    for (size_t j = 0; j < B.size(); ++j) sums[i + j + 1] += (A[i] - '0') * (B[j] - '0');
  }
  std::string product(sums.size(), '0');
  int carry = 0;
  for (size_t k = sums.size(); k-- > 0;) {
    const int total = sums[k] + carry;
    product[k] = static_cast<char>('0' + total % 10);
    carry = total / 10;
  }
  StripLeadingZeros(product);
  return product;
}

// Long division that brings down one digit at a time and subtracts the divisor until the remainder
// is below it, at most nine times per digit. For 17 / 5 the first digit gives no quotient digit,
// and "17" then loses 5 three times: Quotient "3", Remainder "2".
TDigitDivision DivideDigits(const std::string& Dividend, const std::string& Divisor) {
  TDigitDivision result;
  for (const char digit : Dividend) {
    if (!result.Remainder.empty() || digit != '0') result.Remainder += digit;
    char next = '0';
    while (CompareDigits(result.Remainder, Divisor) >= 0) {
      SubtractDigits(result.Remainder, Divisor);
      ++next;
    }
    if (!result.Quotient.empty() || next != '0') result.Quotient += next;
  }
  return result;
}
