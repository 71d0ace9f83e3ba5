/*
 * Each function writes its value, or an error value, into Result, which is passed by reference
 * with its arguments. LOG and MULTINOMIAL take their whole argument list as one Variant instead of
 * fixed parameters, and PI and RAND take no arguments.
 */
#pragma once
// The mathematical and trigonometric functions of formulas: trigonometric and hyperbolic
// functions, exponentials, logarithms and powers, factorials and combinations, SIGN and the
// random numbers. Intermediate values are computed in extended precision.
#include "platform/system/Variant.h"

void FunctionAbs(Variant& A, Variant& Result);
void FunctionAcos(Variant& A, Variant& Result);
void FunctionAcosh(Variant& A, Variant& Result);
void FunctionAsin(Variant& A, Variant& Result);
void FunctionAsinh(Variant& A, Variant& Result);
void FunctionAtan(Variant& A, Variant& Result);
// X comes before Y.
void FunctionAtan2(Variant& X, Variant& Y, Variant& Result);
void FunctionAtanh(Variant& A, Variant& Result);
void FunctionCos(Variant& A, Variant& Result);
void FunctionCosh(Variant& A, Variant& Result);
void FunctionSin(Variant& A, Variant& Result);
void FunctionSinh(Variant& A, Variant& Result);
void FunctionTan(Variant& A, Variant& Result);
void FunctionTanh(Variant& A, Variant& Result);
void FunctionDegrees(Variant& A, Variant& Result);
void FunctionRadians(Variant& A, Variant& Result);

void FunctionExp(Variant& A, Variant& Result);
void FunctionLn(Variant& A, Variant& Result);
void FunctionLog10(Variant& A, Variant& Result);
void FunctionLog(Variant& Arguments, Variant& Result);
void FunctionPower(Variant& X, Variant& Y, Variant& Result);
void FunctionSqrt(Variant& A, Variant& Result);
void FunctionSqrtPi(Variant& A, Variant& Result);
void FunctionPi(Variant& Result);
void FunctionSign(Variant& A, Variant& Result);

void FunctionFact(Variant& A, Variant& Result);
void FunctionFactDouble(Variant& A, Variant& Result);
void FunctionCombin(Variant& N, Variant& K, Variant& Result);
void FunctionMultinomial(Variant& Arguments, Variant& Result);

void FunctionRand(Variant& Result);
// RANDBETWEEN truncates both bounds and gives #NUM! when Low exceeds High. A draw within 32 bits
// comes back as an integer Variant, and any other draw as a double.
void FunctionRandBetween(Variant& Low, Variant& High, Variant& Result);
