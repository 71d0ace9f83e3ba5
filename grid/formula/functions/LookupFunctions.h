#pragma once
// The formula functions that pick from their arguments or from ranges, and COUNTBLANK.
#include "platform/system/Variant.h"

// index, value 1, .., value n: value number index (truncated toward zero).
void FunctionChoose(Variant& Arguments, Variant& Result);
// lookup value, lookup range, result range: the result at the position of the first entry
// equal to the value (text compared without case), else of the largest entry below it wherever
// it stands; #N/A when no entry is equal or below. Entries that cannot be compared with the
// value are passed over.
void FunctionLookup(Variant& Value, Variant& LookupRange, Variant& ResultRange, Variant& Result);
// The elements of the range that are blank or the empty text.
void FunctionCountBlank(Variant& Range, Variant& Result);
