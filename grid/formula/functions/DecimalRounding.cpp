#include "grid/formula/functions/DecimalRounding.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "grid/formula/functions/ArgumentNumbers.h"

namespace {

// The significant digits of a number as the user types it.
constexpr int kTypedDigits = 15;
// Room for a sign, the digits, the point and an exponent of up to four digits.
constexpr size_t kTextRoom = 32;

bool IsWhole(long double Value) { return std::trunc(Value) == Value; }

// The value rounded to the typed digits in decimal, read back as the nearest Number; false when
// that lies outside Number's range.
template <typename Number>
bool AtTypedDigits(long double Value, Number& Result) {
  std::array<char, kTextRoom> text{};
  const std::to_chars_result written =
      std::to_chars(text.data(), text.data() + text.size(), Value, std::chars_format::scientific, kTypedDigits - 1);
  return std::from_chars(text.data(), written.ptr, Result).ec == std::errc();
}

}  // namespace

long double RoundScaled(long double Scaled, TRoundingDirection Direction) {
  long double typed = Scaled;
  if (!IsWhole(Scaled) && !AtTypedDigits(Scaled, typed)) typed = Scaled;
  switch (Direction) {
    case rdHalfAwayFromZero: return std::round(typed);
    case rdAwayFromZero: {
      const long double whole = std::trunc(typed);
      if (whole == typed) return whole;
      return typed >= 0 ? whole + 1 : whole - 1;
    }
    case rdTowardZero: break;
  }
  return std::trunc(typed);
}

Variant DecimalResult(long double Value) {
  double typed = 0;
  // Beyond the double range only whole values occur; a value too small for a double becomes 0,
  // as the floating-point unit makes it.
  if (IsWhole(Value) || !AtTypedDigits(Value, typed)) return ExtendedResult(Value);
  return Variant(typed);
}
