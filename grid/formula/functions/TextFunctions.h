#pragma once
// The text functions of formulas. Texts are wide; lengths and positions count UTF-16 units
// from 1. An argument that fails to read gives its error value as the result, and the
// arguments after it are not read.
#include <cstdint>

#include "platform/system/Variant.h"

// The text of a boolean in formulas, wherever one becomes text.
const char* BooleanText(bool Value);
// The text a formula makes of a value (the & operator): a boolean is TRUE or FALSE, anything
// else its wide text by the Variant conversion.
WideString FormulaValueText(const Variant& Value);

// The argument as text: a one-cell reference gives its cell's value; an error value (also the
// #VALUE! of a range of several cells) is copied to Value and answered with false; a boolean is
// the 8-bit text "TRUE" or "FALSE"; anything else its wide text by the Variant conversion
// (Empty is the empty text).
bool TextArgument(const Variant& Argument, Variant& Value);

// A count or position truncated toward zero. Values beyond the reach of any text are held at a
// bound that behaves the same, so that no conversion overflows.
int64_t TruncatedCount(double Value);

void FunctionChar(Variant& Number, Variant& Result);
void FunctionClean(Variant& Text, Variant& Result);
void FunctionCode(Variant& Text, Variant& Result);
void FunctionConcatenate(Variant& Arguments, Variant& Result);
void FunctionExact(Variant& Text1, Variant& Text2, Variant& Result);
void FunctionFind(Variant& Arguments, Variant& Result);
void FunctionLeft(Variant& Arguments, Variant& Result);
void FunctionRight(Variant& Arguments, Variant& Result);
void FunctionLen(Variant& Text, Variant& Result);
void FunctionLower(Variant& Text, Variant& Result);
void FunctionUpper(Variant& Text, Variant& Result);
void FunctionMid(Variant& Text, Variant& Start, Variant& Count, Variant& Result);
void FunctionProper(Variant& Text, Variant& Result);
void FunctionReplace(Variant& OldText, Variant& Start, Variant& Count, Variant& NewText, Variant& Result);
void FunctionRept(Variant& Text, Variant& Count, Variant& Result);
void FunctionSubstitute(Variant& Arguments, Variant& Result);
void FunctionT(Variant& Value, Variant& Result);
void FunctionTrim(Variant& Text, Variant& Result);
