#pragma once
// Sums, products and the conditional aggregates SUMIF and COUNTIF of formulas.
#include "platform/system/Variant.h"

void FunctionSum(Variant& Arguments, Variant& Result);
void FunctionSumSq(Variant& Arguments, Variant& Result);
void FunctionProduct(Variant& Arguments, Variant& Result);
void FunctionSumIf(Variant& Arguments, Variant& Result);
void FunctionCountIf(Variant& Range, Variant& Criterion, Variant& Result);
