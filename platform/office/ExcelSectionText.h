#pragma once
// One section of a spreadsheet number format applied to a number, as the sheet shows it.
#include "platform/office/ExcelNumberFormat.h"

// A number under a section of digits, fractions or an exponent; with Signed a negative value
// gets a minus sign in front (a section chosen for negative values shows it only if it writes one).
WideString SheetNumberText(const TSheetFormatSection& Section, double Value, bool Signed);
// A date serial under a section of date, time or elapsed-time parts. Times of day and dates are
// cut to the smallest unit shown; elapsed times are rounded to it.
WideString SheetDateText(const TSheetFormatSection& Section, double Serial, bool Signed);
