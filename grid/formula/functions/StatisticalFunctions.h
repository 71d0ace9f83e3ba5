#pragma once
// The statistical functions of formulas. The list functions walk their arguments in order,
// each range element by element; what they take of each entry depends on its kind and on
// whether it stands in a range or alone. The first error value met in the data is the result,
// except for COUNT, COUNTA, LARGE and SMALL, which never stop on one.
#include "platform/system/Variant.h"

void FunctionAverage(Variant& Arguments, Variant& Result);
void FunctionCount(Variant& Arguments, Variant& Result);
void FunctionCountA(Variant& Arguments, Variant& Result);
void FunctionMax(Variant& Arguments, Variant& Result);
void FunctionMin(Variant& Arguments, Variant& Result);
void FunctionMedian(Variant& Arguments, Variant& Result);
void FunctionStDev(Variant& Arguments, Variant& Result);
void FunctionStDevP(Variant& Arguments, Variant& Result);
void FunctionVar(Variant& Arguments, Variant& Result);
void FunctionVarP(Variant& Arguments, Variant& Result);
// The first argument must be a range (else the array access raises); k is one value.
void FunctionLarge(Variant& Range, Variant& K, Variant& Result);
void FunctionSmall(Variant& Range, Variant& K, Variant& Result);
// Both arguments must be ranges; pairs with a blank, text or boolean side are left out.
void FunctionSlope(Variant& KnownY, Variant& KnownX, Variant& Result);
void FunctionIntercept(Variant& KnownY, Variant& KnownX, Variant& Result);
void FunctionCovar(Variant& Range1, Variant& Range2, Variant& Result);
void FunctionCorrel(Variant& Range1, Variant& Range2, Variant& Result);
