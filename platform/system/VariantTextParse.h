#pragma once
// The lenient reading of text that the system's automation layer applies when a variant changes
// type ("VariantChangeType" with the user's locale). Entered cell text, text operands and text
// arguments of formulas are read this way. The rules, with the separators of FormatSettings:
//
// Number (double and currency): blanks around; a sign before the number or after a currency
// symbol, or the whole amount in parentheses for a negative one; the currency symbol before or
// after the number; digits in which the thousands separator may stand anywhere after the first
// digit and before the decimal separator ("1,23" is 123, "1,234" is 1234); the decimal separator
// with more digits; an exponent "E" or "e" with an optional sign and digits. Letters and other
// characters make it fail. Currency values are rounded to four decimals.
//
// Date: an optional date part followed by an optional time part, at least one of them.
//   - Time: what the strict time reading takes: h:mm[:ss[.zzz]] with an optional AM or PM, or
//     an hour with AM or PM ("22:10", "5 PM"). A time alone is that time on day 0.
//   - Date with a month name (long or short, any case): "Jan 5, 2020", "January 5 2020",
//     "5-Jan-2020", "5 Jan 2020"; with only one number, a day of the current year ("Jan 5") or,
//     when it cannot be a day, the first of the month of that year ("Jan 2020").
//   - Date of numbers only, separated by the date separator or "-" (never by "," or blanks, so
//     "1,234" and "123" are no dates): three numbers in the short-date order (M/d/y), or
//     year-month-day when the first has more than two digits ("2020-01-05"); two numbers are a
//     day of the current year ("1/5").
//   - A year of one or two digits falls in the century window. Weekday names are not taken.
//
// Boolean: "True" or "False" in any case, or a number (True when it is not zero).
#include "platform/system/Currency.h"
#include "platform/system/SysTypes.h"

bool VarTextToDouble(const WideString& Text, double& Value);
bool VarTextToCurrency(const WideString& Text, Currency& Value);
bool VarTextToDate(const WideString& Text, TDateTime& Value);
bool VarTextToBoolean(const WideString& Text, bool& Value);
