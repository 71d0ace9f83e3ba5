#pragma once
// Number formats between the sheet's language and the grid's. The grid writes minutes as "n"
// (its "m" after an hour only), quotes its literal text and knows no fractions, conditions or
// sections for texts; the sheet writes minutes as "m" after an hour or before seconds.
#include "platform/system/SysTypes.h"

// A sheet's number format in the grid's language. A fill (*x) becomes FillBlanks blanks, or
// stays "*x" when FillBlanks is negative. Exact is false when a part has no equal in the grid
// (a fraction, a condition, a month's first letter, "?" placeholders, a percent sign that is not
// last): the result then only comes near, and a caller keeps it only where it shows what the
// sheet shows.
WideString ExcelFormatToGrid(const WideString& Format, int FillBlanks, bool& Exact);
// True when the sheet's format shows a calendar date (a day, month or year): only such a format
// counts the 29 February 1900 that never was.
bool ExcelFormatShowsDate(const WideString& Format);
// The grid's format in the sheet's language: minutes as "m", the class library's locale patterns
// (short date, long time, ...) spelled out, literal text quoted.
WideString GridFormatToExcel(const WideString& Format);
// True when the grid's format shows a calendar date, not only a time of day or an elapsed time.
bool GridFormatShowsDate(const WideString& Format);
