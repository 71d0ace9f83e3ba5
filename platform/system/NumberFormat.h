#pragma once
// Number to text in the class library's manner, reading the separators and currency layout of
// FormatSettings. Every rounding is done on the decimal digits (see FloatDecimal.h), half away
// from zero. A double is first taken to 15 significant digits, the digits FloatToStr shows, so
// that what the user sees as 2.675 rounds to 2.68.
#include <cstdint>

#include "platform/system/Currency.h"
#include "platform/system/SysTypes.h"

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The pattern language: up to three sections separated by ";" for positive, negative and zero
// values; "0" a digit that is always shown, "#" a digit shown when significant; "." the decimal
// point (shown as the locale's); "," anywhere before the point groups thousands; "E+", "E-",
// "e+", "e-" start an exponent whose minimum digit count is the number of "0" after it; text in
// '...' or "..." and every other character is copied. A value shown by the negative section gets
// no minus sign; a value that rounds to zero is shown by the zero section when there is one. An
// empty format gives FloatToStr. NaN and infinities print as "NAN", "INF", "-INF".
AnsiString FormatFloat(const AnsiString& Format, double Value);
// The same with the exact decimal of a currency amount.
AnsiString FormatCurr(const AnsiString& Format, Currency Value);

// General form with 15 significant digits: fixed notation unless the decimal exponent is above
// 15 or the value is below 0.0001, then "1.5E20", "1E-5".
AnsiString FloatToStr(double Value);
// The most characters FloatToStr gives Value, known without making its text, when they can only be
// digits, a minus sign and a decimal separator of "." or ",": the length itself for a whole number
// of at most fifteen digits and for a decimal of at most six places from 0.0001 to below a billion,
// a bound for other numbers from 1 to below 10^14 (fifteen significant digits, fixed); 0 for every
// other number.
int MostFloatTextLength(double Value);
// ffGeneral: Precision significant digits, exponent form as FloatToStr, Digits the minimum
// exponent digits. ffExponent: "d.dddE+xx" with Precision digits and at least Digits exponent
// digits. ffFixed: Digits decimals ("1234.50"). ffNumber: ffFixed with thousands separators.
// ffCurrency: ffNumber in the currency layout. ffFixed, ffNumber and ffCurrency fall back to the
// general exponent form when the value has more than Precision digits before the point.
AnsiString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
// Plain amount with up to four decimals, no symbol, no grouping.
AnsiString CurrToStr(Currency Value);
// As FloatToStrF with the exact amount (precision does not apply).
AnsiString CurrToStrF(Currency Value, TFloatFormat Format, int Digits);
