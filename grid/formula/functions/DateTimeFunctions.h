#pragma once
// The date and time functions of formulas. Dates are date-time numbers: whole days since
// 30 December 1899 plus the time of day as a fraction.
#include "platform/system/Variant.h"

void FunctionDate(Variant& Year, Variant& Month, Variant& Day, Variant& Result);
void FunctionTime(Variant& Hour, Variant& Minute, Variant& Second, Variant& Result);
void FunctionNow(Variant& Result);
void FunctionToday(Variant& Result);
// The whole-day part of a value, as a double (N uses it for dates).
void FunctionDateValue(Variant& A, Variant& Result);
void FunctionTimeValue(Variant& A, Variant& Result);
void FunctionYear(Variant& A, Variant& Result);
void FunctionMonth(Variant& A, Variant& Result);
void FunctionDay(Variant& A, Variant& Result);
void FunctionHour(Variant& A, Variant& Result);
void FunctionMinute(Variant& A, Variant& Result);
void FunctionSecond(Variant& A, Variant& Result);
void FunctionWeekday(Variant& Arguments, Variant& Result);
void FunctionEDate(Variant& Start, Variant& Months, Variant& Result);
void FunctionEOMonth(Variant& Start, Variant& Months, Variant& Result);
void FunctionDateDif(Variant& Start, Variant& End, Variant& Unit, Variant& Result);
