#pragma once
// The argument helpers every function routine shares. A cell reference reaches a routine as a
// one-dimensional Variant array of cell values (a range row by row, each row left to right).
// None of them raises: a failure is stored in the result as a spreadsheet error value and
// answered with false.
#include "platform/system/Variant.h"

// A one-cell reference gives that cell's value, a range of several cells #VALUE!, anything
// else itself.
void DerefArgument(const Variant& Argument, Variant& Value);
// The dereferenced argument as a double in the user's locale: an error value is passed on,
// a boolean counts 1 or 0, Empty 0, text must read as a number (else #VALUE!).
bool NumericArgument(const Variant& Argument, Variant& Result);
// As NumericArgument, but a boolean is #VALUE!; the double is not rounded.
bool IntegerArgument(const Variant& Argument, Variant& Result);
