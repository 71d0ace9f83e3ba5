#pragma once
// The one rounding step of the rounding functions. The number they round to a whole one (x
// scaled by a power of ten, or x divided by a multiple) is formed in binary, where a typed
// decimal is seldom exact: 2.675 * 100 comes out as 267.4999..., 0.3 / 0.1 as 2.9999.... So a
// scaled number that is not whole is first taken to the fifteen significant digits a typed
// number has, where it is 267.5 and 3 again, and only then rounded. Results are stored the
// same way, so that 268 / 100 is the double nearest to 2.68.
#include "platform/system/Variant.h"

enum TRoundingDirection { rdHalfAwayFromZero, rdAwayFromZero, rdTowardZero };

// The scaled number rounded to a whole number in the direction given.
long double RoundScaled(long double Scaled, TRoundingDirection Direction);

// A result as a double Variant: a whole value as it is, any other at fifteen significant digits.
Variant DecimalResult(long double Value);
