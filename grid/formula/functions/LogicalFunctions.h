#pragma once
// The logical functions (AND, OR, NOT, IF, TRUE, FALSE), the divisor functions GCD and LCM and
// the information functions (the IS family, NA, N), in the function table's calling shapes.
#include "platform/system/Variant.h"

void FunctionGcd(Variant& Arguments, Variant& Result);
void FunctionLcm(Variant& Arguments, Variant& Result);
void FunctionAnd(Variant& Arguments, Variant& Result);
void FunctionOr(Variant& Arguments, Variant& Result);
void FunctionNot(Variant& A, Variant& Result);
void FunctionIf(Variant& Arguments, Variant& Result);
void FunctionTrue(Variant& Result);
void FunctionFalse(Variant& Result);
void FunctionNa(Variant& Result);

void FunctionIsBlank(Variant& A, Variant& Result);
void FunctionIsErr(Variant& A, Variant& Result);
void FunctionIsError(Variant& A, Variant& Result);
void FunctionIsLogical(Variant& A, Variant& Result);
void FunctionIsNa(Variant& A, Variant& Result);
void FunctionIsNonText(Variant& A, Variant& Result);
void FunctionIsNumber(Variant& A, Variant& Result);
void FunctionIsText(Variant& A, Variant& Result);
void FunctionN(Variant& A, Variant& Result);
