#pragma once
// The rounding and integer functions of formulas. ROUND also serves the number-to-text
// functions, which round before they format.
#include "platform/system/Variant.h"

void FunctionCeiling(Variant& X, Variant& Significance, Variant& Result);
void FunctionFloor(Variant& X, Variant& Significance, Variant& Result);
void FunctionMRound(Variant& X, Variant& Multiple, Variant& Result);
void FunctionEven(Variant& A, Variant& Result);
void FunctionOdd(Variant& A, Variant& Result);
void FunctionInt(Variant& A, Variant& Result);
void FunctionMod(Variant& X, Variant& Divisor, Variant& Result);
void FunctionQuotient(Variant& A, Variant& B, Variant& Result);
// X rounded to Digits decimals (left of the point when negative), halves away from zero.
void FunctionRound(Variant& X, Variant& Digits, Variant& Result);
void FunctionRoundDown(Variant& X, Variant& Digits, Variant& Result);
void FunctionRoundUp(Variant& X, Variant& Digits, Variant& Result);
void FunctionTrunc(Variant& Arguments, Variant& Result);
