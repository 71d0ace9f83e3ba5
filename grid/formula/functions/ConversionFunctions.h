#pragma once
// The functions of formulas that turn numbers into formatted text and text into numbers. The
// formatted texts follow the locale's separators, so a formula shows a number as a cell with
// the same format does. Their results are 8-bit text; VALUE gives a double.
#include "platform/system/Variant.h"

// The argument as a boolean: a one-cell reference gives its cell's value; an error value is
// copied to Value and answered with false; a number is TRUE when not 0, text must name a
// boolean or a number, else Value is #VALUE! and the answer false.
bool BooleanArgument(const Variant& Argument, Variant& Value);

// number, [decimals = 2]: "$1,234.57", negatives in parentheses.
void FunctionDollar(Variant& Arguments, Variant& Result);
// number, [decimals = 0]: the yen sign, then "1,235"; negatives keep their minus sign.
void FunctionYen(Variant& Arguments, Variant& Result);
// number, [decimals = 2], [no grouping = FALSE].
void FunctionFixed(Variant& Arguments, Variant& Result);
// value, format: number, currency or date formatting by what the value's text reads as.
void FunctionText(Variant& Value, Variant& Format, Variant& Result);
void FunctionValue(Variant& Value, Variant& Result);
