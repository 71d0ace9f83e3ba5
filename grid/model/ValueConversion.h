#pragma once
// The grid's value helpers: number formats with a percent rule, the variant type change the
// formulas use, and the typing of entered text into a cell value.
#include <string_view>

#include "platform/system/Currency.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

// FormatFloat of the value; a format whose last character is "%" shows the value times 100, and
// thousands separators right after a section's last digit show it divided by 1000 each.
WideString FormatFloatWithPercent(const WideString& Format, double Value);
// The same for a currency amount (its scaled integer times 100).
WideString FormatCurrWithPercent(const WideString& Format, Currency Value);

// The system's variant type change with the user's locale; false when it fails.
bool TryVariantChangeType(Variant& Result, const Variant& Source, int VarType);

// Types entered text. In this order, the first rule that applies decides:
//  1. empty text: Unassigned;
//  2. with ApostropheAllowed, a leading "'" is dropped and the rest stays text;
//  3. text with a line feed stays text;
//  4. when PreferredType is varCurrency or the text holds the currency symbol, a currency value
//     if the text reads as one;
//  5.-6. the text is read as a double and as a date; when the date fails, it is tried again
//     with a long day name (then a short one) and the first comma taken out ("Sunday, January
//     05, 2020");
//  7. a double only: kept when the strict float reading takes the text, or when every
//     thousands separator in it is followed by three digits ("1,234"), else text ("1,23");
//  8. a date only: kept when written with a day name, or when the strict date-and-time reading
//     takes it, or the strict date reading after "-" became the date separator; else text;
//  9. both: the double when the strict float reading takes the text or the text is the double
//     grouped in thousands; else the date when the thousands and date separators are the same;
//     else text;
// 10. neither: a boolean if the text reads as one, else text.
// Text values are wide strings.
void TextToVariant(Variant& Value, const WideString& Text, int PreferredType, bool ApostropheAllowed);
// An 8-bit entry that TextToVariant (no preferred type) types as a plain decimal ("-12",
// "1234.56"), read to the same double without widening it; false for every other entry.
bool ReadPlainDecimalEntry(std::string_view Text, double& Value);
