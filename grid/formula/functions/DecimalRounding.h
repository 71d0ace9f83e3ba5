#pragma once
// The rounding steps of the rounding functions, in exact decimal arithmetic on the decimals their
// numbers stand for (ExactDecimal.h): 2.675 rounds at two decimals to 2.68 as written, while
// 0.99999999999999989, which no typed decimal of fifteen digits names, truncates to 0. Results
// are the doubles nearest to the exact decimal results.
#include <cstdint>

#include "platform/system/Variant.h"

enum TRoundingDirection { rdHalfAwayFromZero, rdAwayFromZero, rdTowardZero };

// X rounded at Digits decimals (left of the point for negative Digits) in the direction given.
Variant RoundAtDecimals(double X, int32_t Digits, TRoundingDirection Direction);

// X rounded to a multiple of S in the direction given; X itself when it is one already. X and S
// share their sign, and S is not 0.
Variant RoundToMultiple(double X, double S, TRoundingDirection Direction);

// A / B truncated toward zero; B is not 0.
Variant TruncatedQuotient(double A, double B);
