#pragma once
// Floating-point operations that raise what the class library's unmasked floating-point unit
// would, since this platform's unit never traps:
//   EInvalidOp "Invalid floating point operation"   a NaN result or operand (sqrt(-1), 0/0,
//                                                    ln(-1), inf - inf)
//   EZeroDivide "Floating point division by zero"    x/0 with x not 0, ln(0), 0 raised to a
//                                                    negative power
//   EOverflow "Floating point overflow"              finite operands giving an infinity
// Underflow stays masked: a result too small to hold is 0 or a denormal.

// Raises for a NaN result, or an infinite one from finite operands (by default the result
// counts as coming from finite ones).
double CheckResult(double Result, double A = 0, double B = 0);
double CheckedAdd(double A, double B);
double CheckedSubtract(double A, double B);
double CheckedMultiply(double A, double B);
double CheckedDivide(double A, double B);
double CheckedSqrt(double X);
double CheckedLn(double X);
double CheckedLog10(double X);
double CheckedExp(double X);
// Power(Base, 0) is 1 and Power(0, positive) 0; a negative base needs a whole exponent.
double CheckedPower(double Base, double Exponent);
