#pragma once
// The system's variant type change with the user's locale and no flags: what automation does
// when a value must take another type. It differs from the class library's own conversions in
// Variant.h: text is read only leniently (VariantTextParse.h), a boolean becomes the text "-1"
// or "0", and nothing is raised: a failed change answers false and leaves Dest unchanged.
//   - Null and error values change to no other type; arrays to none at all.
//   - Empty becomes 0, False, day 0 or the empty text.
//   - Numbers, dates, currency and booleans (True is -1) change into each other; integers round
//     to the nearest, ties to even; a value out of the target's range fails.
//   - Text changes to a number, currency, date or boolean when the lenient reading takes it.
//   - Everything that changes to text gives the text of the class library's conversion.
#include <cstdint>

#include "platform/system/Variant.h"

bool VariantChangeTypeEx(Variant& Dest, const Variant& Source, uint16_t VarType);
