#pragma once
// Finish times as the report reads and writes them: "h:mm:ss" or "mm:ss" text and whole seconds.
#include <cstdint>

#include "platform/system/SysTypes.h"

// Seconds of "h:mm:ss" or "mm:ss". Each part is read as the class library's strict integer text;
// an empty part (a text without ":" has an empty minutes part), a blank after the digits, a
// decimal point or a letter raises EConvertError. Parts are not range-checked ("75:80" is 4580),
// and the result is computed in 64 bits, so a large hour part cannot overflow.
int64_t TimeToSeconds(const AnsiString& Text);

// "hh:mm:ss" of a number of seconds; each part below 10 gets one leading "0", hours are not
// limited to two digits.
AnsiString SecondsToTime(int64_t Seconds);
