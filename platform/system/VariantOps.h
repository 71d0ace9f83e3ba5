#pragma once
// Arithmetic and comparison of Variants with the class library's rules, as the formula engine
// and sorting use them.
//
// Arithmetic (+, -, *, /, div, mod, negation):
//   - Null in either operand gives Null; an array raises EVariantInvalidOpError
//     "Invalid variant operation"; an error value raises the cast error.
//   - "+" of two texts (or a text and Empty) joins them.
//   - Otherwise Empty counts as 0, a boolean as -1 or 0, text as the number it reads as
//     (failure: "Could not convert variant of type (String) into type (Double)").
//   - Integers give integers (Integer while the result fits 32 bits and no operand is Int64,
//     else Int64, else Double on 64-bit overflow); a floating operand gives Double; currency
//     with integers or currency gives Currency; a date plus or minus a number gives a Date, the
//     difference of two dates a Double.
//   - "/" always divides as doubles: x/0 raises EZeroDivide, 0/0 EInvalidOp. Floating results
//     are checked as in FloatChecks.h.
//   - div and mod work on the operands rounded to integers; mod takes the dividend's sign;
//     a zero divisor raises EDivByZero "Division by zero".
// Comparison:
//   - Numbers, dates, currency and booleans (True is -1) compare by value; NaN is unequal to
//     everything.
//   - Two texts compare case-sensitively by character code ("B" < "a").
//   - A text against a number converts the text to a number (failure raises the cast error);
//     against a boolean, to a boolean.
//   - Empty equals Empty and compares as the other operand's zero ("" for text).
//   - Null equals only Null and is neither less nor greater than anything.
//   - Two error values are equal when their codes are; an error value and anything else are
//     unequal. An array raises EVariantInvalidOpError.
#include "platform/system/Variant.h"

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

TVariantRelationship VarCompareValue(const Variant& A, const Variant& B);

Variant VarAdd(const Variant& A, const Variant& B);
Variant VarSub(const Variant& A, const Variant& B);
Variant VarMul(const Variant& A, const Variant& B);
Variant VarDiv(const Variant& A, const Variant& B);
Variant VarIntDiv(const Variant& A, const Variant& B);
Variant VarMod(const Variant& A, const Variant& B);
Variant VarNeg(const Variant& A);
// Both operands as text joined (Empty is ""); Null in either gives Null. The result is 8-bit
// text when one operand is 8-bit text and neither is wide text, else wide text.
Variant VarConcat(const Variant& A, const Variant& B);

inline Variant operator+(const Variant& A, const Variant& B) { return VarAdd(A, B); }
inline Variant operator-(const Variant& A, const Variant& B) { return VarSub(A, B); }
inline Variant operator*(const Variant& A, const Variant& B) { return VarMul(A, B); }
inline Variant operator/(const Variant& A, const Variant& B) { return VarDiv(A, B); }
inline Variant operator-(const Variant& A) { return VarNeg(A); }

bool operator==(const Variant& A, const Variant& B);
bool operator!=(const Variant& A, const Variant& B);
bool operator<(const Variant& A, const Variant& B);
bool operator<=(const Variant& A, const Variant& B);
bool operator>(const Variant& A, const Variant& B);
bool operator>=(const Variant& A, const Variant& B);
