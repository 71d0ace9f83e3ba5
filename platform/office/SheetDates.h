#pragma once
// Dates and times as workbook files write them in text.
#include "platform/system/SysTypes.h"

// An ISO date, time or both ("2024-04-21", "2024-04-21T09:30:00.5", "09:30:00"; a zone suffix is
// ignored) as a sheet date serial; false for any other text.
bool IsoDateSerial(const char* Text, double& Serial);
// An ISO duration of hours, minutes and seconds ("PT27H03M04.5S", "-PT1H") in days; false for any
// other text.
bool IsoDurationDays(const char* Text, double& Days);
