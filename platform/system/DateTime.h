#pragma once
// Calendar arithmetic and date-time text of the class library. A TDateTime counts days since
// 30 December 1899; its fraction is the time of day. A negative value is a date before day 0
// whose fraction still counts forward from midnight: -1.25 is 29 December 1899, 6:00.
// Calendar dates are proleptic Gregorian, years 1 to 9999.
#include <cstdint>

#include "platform/system/SysTypes.h"

// The calendar's and the clock's units, as the class library names them.
constexpr int MonthsPerYear = 12;
// The calendar repeats every 400 years, which are 146097 days.
constexpr int YearsPerCycle = 400;
constexpr int DaysPerCycle = 146097;
constexpr int DaysPerWeek = 7;
constexpr int HoursPerDay = 24;
constexpr int MinsPerHour = 60;
constexpr int SecsPerMin = 60;
constexpr int MSecsPerSec = 1000;
constexpr int SecsPerHour = MinsPerHour * SecsPerMin;
constexpr int MSecsPerMin = SecsPerMin * MSecsPerSec;
constexpr int MSecsPerHour = MinsPerHour * MSecsPerMin;
constexpr int MSecsPerDay = HoursPerDay * MSecsPerHour;

bool IsLeapYear(int Year);
// Days of the month, or 0 for an invalid month.
int DaysInAMonth(int Year, int Month);

// True for a value within years 1 to 9999 (to the millisecond), the dates a calendar date and its
// text can hold.
bool IsWithinCalendar(TDateTime Value);
// The value itself; outside the calendar it raises the date encoding error below, as a date
// taken apart there has no year, month or day to give.
TDateTime CheckWithinCalendar(TDateTime Value);

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
// Raise EConvertError "Invalid argument to date encode" / "Invalid argument to time encode".
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);

// The value is rounded to the millisecond first, so a value less than half a millisecond
// before midnight is the next day at 0:00.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Value);

// The system clock in local time.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// The pattern language, letters in any case:
//   c        short date, then the long time when the time is not midnight
//   d dd     day; ddd dddd short and long day name; ddddd short date; dddddd long date
//   m mm     month, or minutes right after an hour; mmm mmmm short and long month name
//   yy yyyy  year in two or four digits
//   h hh     hour (12-hour clock when an am/pm specifier follows); n nn minutes; s ss seconds
//   z zzz    milliseconds; t tt short and long time
//   am/pm a/p (case as written), ampm (the locale's strings); / date separator; : time separator
//   '...' "..." literal text; every other character is copied.
// An empty format means "c".
AnsiString FormatDateTime(const AnsiString& Format, TDateTime Value);
AnsiString DateTimeToStr(TDateTime Value);  // "c"
AnsiString DateToStr(TDateTime Value);      // the short date
AnsiString TimeToStr(TDateTime Value);      // the long time

// Strict readings. A date is one to three numbers separated by the locale's date separator in
// the order of its short date format (M/d/y here): two numbers give a day of the current year;
// a first number of more than two digits starts a year-month-day date; a year of one or two
// digits falls in the century window. A time is h[:mm[:ss[.zzz]]] with an optional AM or PM,
// the hour alone only with AM or PM. A date and time is a date, optionally followed by blanks
// and a time, or a time alone. Blanks around are allowed.
bool TryStrToDate(const AnsiString& S, TDateTime& Value);
bool TryStrToTime(const AnsiString& S, TDateTime& Value);
bool TryStrToDateTime(const AnsiString& S, TDateTime& Value);
// Raise EConvertError "'%s' is not a valid date", "... valid time", "... valid date and time".
TDateTime StrToDate(const AnsiString& S);
TDateTime StrToTime(const AnsiString& S);
TDateTime StrToDateTime(const AnsiString& S);

// A year of one or two digits moved into the locale's century window.
int ExpandTwoDigitYear(int Year);
// A date and a time of day joined into one value (the time counts forward from the date).
TDateTime CombineDateAndTime(TDateTime Date, TDateTime Time);
