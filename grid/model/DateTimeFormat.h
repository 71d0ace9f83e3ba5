#pragma once
// Date and time formats as the grid shows them (and a formula's TEXT writes them): the class library's date-time
// patterns, and beyond them the parts race times need: elapsed hours, minutes or seconds in brackets ("[h]:nn:ss" shows
// 27:03:04 for a day and three hours) and fractions of a second after the seconds
// ("nn:ss.0" shows 25:31.4).
#include "platform/system/SysTypes.h"

// True for a format made only of date and time parts, separators and quoted text: such a format
// shows a number as the date-time it stands for.
bool IsDateTimeFormat(const WideString& Format);
// The value under the format. Without brackets or fractions this is the class library's
// FormatDateTime; with them, the value is first rounded to the last unit shown (an elapsed time)
// or cut there (a time of day).
WideString FormatDateTimeWithElapsed(const WideString& Format, TDateTime Value);
