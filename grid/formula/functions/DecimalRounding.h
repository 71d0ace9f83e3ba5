#pragma once
// The rounding steps of the rounding functions, in exact decimal arithmetic on the decimals their
// numbers are written as (ExactDecimal.h): 2.675 rounds at two decimals to 2.68, and so does
// 1234.5*1.19 at two decimals to 1469.06, although the product falls a binary unit short of
// 1469.055. A number with nothing to round below the place stays as it is, so that a whole number
// of more than fifteen digits keeps every one. Results are the doubles nearest to the exact
// decimal results.
#include <cstdint>

#include "platform/system/Variant.h"

enum TRoundingDirection { rdHalfAwayFromZero, rdAwayFromZero, rdTowardZero };

// X rounded at Digits decimals (left of the point for negative Digits) in the direction given.
Variant RoundAtDecimals(double X, int32_t Digits, TRoundingDirection Direction);

// X rounded to a multiple of S in the direction given, both as written; X itself when it is one
// already. X and S share their sign, and S is not 0.
Variant RoundToMultiple(double X, double S, TRoundingDirection Direction);

// A / B truncated toward zero, for the decimals A and B stand for; B is not 0.
Variant TruncatedQuotient(double A, double B);
