#pragma once
// The comparison operators of formulas. They are not the platform's Variant comparison: Empty
// (a blank cell) stands for 0, the empty text or FALSE alike, and the kinds sort as in a
// spreadsheet: numbers (dates among them), then texts, then booleans, FALSE before TRUE. Two
// texts compare case-sensitively by character code; two numbers by the platform's Variant
// comparison.
#include "grid/formula/TabrixToken.h"
#include "platform/system/Variant.h"

// Operands are dereferenced and hold no error value; Operator is one of the six comparisons.
bool CompareFormulaOperands(TTabrixToken Operator, const Variant& Left, const Variant& Right);
