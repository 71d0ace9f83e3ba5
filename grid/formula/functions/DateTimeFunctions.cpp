#include "grid/formula/functions/DateTimeFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "grid/formula/FunctionArguments.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/DateTime.h"
#include "platform/system/VariantOps.h"

namespace {

// The first year the calendar cannot encode.
constexpr int kYearBeyondCalendar = 10000;
// DATE counts a year below this one from it: 99 is 1999.
constexpr int kDateYearBase = 1900;

// Arguments other than DATE's are converted by the class library, which raises for what does
// not convert (error values, text that is not a number): the formula then fails with its message.
// A date to take apart must lie within the calendar, else the formula fails as its encoding would.
TDateTime DateArgument(const Variant& Argument) {
  Variant value;
  DerefArgument(Argument, value);
  return CheckWithinCalendar(value.AsDouble());
}

// DATEVALUE and TIMEVALUE read a text as the grid reads one typed into a cell: a date or a time
// (in the locale's order) gives its date-time number. Other text is converted as above.
double DateTextArgument(const Variant& Argument) {
  Variant value;
  DerefArgument(Argument, value);
  if (VarIsStr(value)) {
    Variant typed;
    TextToVariant(typed, VarToWideStr(value), varEmpty, false);
    if (VarType(typed) == varDate) return typed.AsDouble();
  }
  return value.AsDouble();
}

int CountArgument(const Variant& Argument) {
  Variant value;
  DerefArgument(Argument, value);
  return value.AsInteger();
}

// Encodes a date whose year may have been carried beyond the calendar; such a year raises the
// encoding error like any other invalid date.
TDateTime EncodeCarriedDate(int64_t Year, int64_t Month, int64_t Day) {
  return EncodeDate(static_cast<int>(std::clamp<int64_t>(Year, 0, kYearBeyondCalendar)), static_cast<int>(Month),
                    static_cast<int>(Day));
}

void CarryMonths(int64_t& Year, int64_t& Month) {
  if (Month <= MonthsPerYear) return;
  Year += (Month - 1) / MonthsPerYear;
  Month = (Month - 1) % MonthsPerYear + 1;
}

struct TCalendarDate {
  int Year = 0, Month = 0, Day = 0;
};

TCalendarDate DecodeCalendarDate(TDateTime Value) {
  TCalendarDate date;
  DecodeDate(Value, date.Year, date.Month, date.Day);
  return date;
}

// The start moved by whole months, its day cut to the length of the month reached.
TCalendarDate ShiftMonths(TDateTime Start, int Months) {
  TCalendarDate date = DecodeCalendarDate(Start);
  const int direction = Months >= 0 ? 1 : -1;
  date.Year += Months / MonthsPerYear;
  date.Month += Months % MonthsPerYear;
  if (date.Month < 1 || date.Month > MonthsPerYear) {
    date.Year += direction;
    date.Month -= MonthsPerYear * direction;
  }
  date.Day = std::min(date.Day, DaysInAMonth(date.Year, date.Month));
  return date;
}

template <typename PartFn>
void DatePart(const Variant& A, Variant& Result, PartFn Part) {
  int year, month, day, hour, minute, second, msec;
  const TDateTime value = DateArgument(A);
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  Result = Variant(Part(year, month, day, hour, minute, second));
}

}  // namespace

void FunctionDate(Variant& Year, Variant& Month, Variant& Day, Variant& Result) {
  Variant parts[3];
  DerefArgument(Year, parts[0]);
  DerefArgument(Month, parts[1]);
  DerefArgument(Day, parts[2]);
  for (const Variant& part : parts) {
    if (VarIsError(part)) {
      Result = part;
      return;
    }
  }
  for (const Variant& part : parts) {
    Variant whole;
    if (!TryVariantChangeType(whole, part, varInteger)) {
      Result = ErrorValue(kErrorValue);
      return;
    }
  }
  // The test passed, so each value reads as a number within 32 bits.
  const double year = parts[0].AsDouble(), month = parts[1].AsDouble(), day = parts[2].AsDouble();
  // Months and days below 1 are refused, not rolled back into earlier months.
  if (year < 0 || year >= kYearBeyondCalendar || day <= 0 || month <= 0) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  int64_t y = static_cast<int64_t>(year), m = static_cast<int64_t>(month), d = static_cast<int64_t>(day);
  if (y < kDateYearBase) y += kDateYearBase;
  // A month between 0 and 1 is no month either; its length would be 0 and the day never fit.
  if (m < 1) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  CarryMonths(y, m);
  // The calendar repeats, so whole cycles carry at once.
  const int64_t cycles = (d - 1) / DaysPerCycle;
  y += YearsPerCycle * cycles;
  d -= DaysPerCycle * cycles;
  while (d > DaysInAMonth(static_cast<int>(y), static_cast<int>(m))) {
    d -= DaysInAMonth(static_cast<int>(y), static_cast<int>(m));
    ++m;
    CarryMonths(y, m);
  }
  Result = VarFromDateTime(EncodeCarriedDate(y, m, d));
}

void FunctionTime(Variant& Hour, Variant& Minute, Variant& Second, Variant& Result) {
  // Each count is taken as a 16-bit unsigned number, so a negative one is out of range.
  const uint16_t hour = static_cast<uint16_t>(CountArgument(Hour));
  const uint16_t minute = static_cast<uint16_t>(CountArgument(Minute));
  const uint16_t second = static_cast<uint16_t>(CountArgument(Second));
  Result = VarFromDateTime(EncodeTime(hour, minute, second, 0));
}

void FunctionNow(Variant& Result) { Result = VarFromDateTime(Now()); }

void FunctionToday(Variant& Result) { Result = VarFromDateTime(Date()); }

void FunctionDateValue(Variant& A, Variant& Result) { Result = Variant(std::trunc(DateTextArgument(A))); }

void FunctionTimeValue(Variant& A, Variant& Result) {
  const double value = DateTextArgument(A);
  Result = Variant(value - std::trunc(value));
}

void FunctionYear(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int y, int, int, int, int, int) { return y; });
}

void FunctionMonth(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int, int m, int, int, int, int) { return m; });
}

void FunctionDay(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int, int, int d, int, int, int) { return d; });
}

void FunctionHour(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int, int, int, int h, int, int) { return h; });
}

void FunctionMinute(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int, int, int, int, int n, int) { return n; });
}

void FunctionSecond(Variant& A, Variant& Result) {
  DatePart(A, Result, [](int, int, int, int, int, int s) { return s; });
}

void FunctionWeekday(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  const int sundayFirst = DayOfWeek(DateArgument(Arguments.GetElement(1)));
  const int numbering = VarArrayHighBound(Arguments) == 2 ? CountArgument(Arguments.GetElement(2)) : 1;
  switch (numbering) {
    case 1:  // Sunday 1 ... Saturday 7
      Result = Variant(sundayFirst);
      break;
    case 2:  // Monday 1 ... Sunday 7
      Result = Variant(sundayFirst == 1 ? 7 : sundayFirst - 1);
      break;
    case 3:  // Monday 0 ... Sunday 6
      Result = Variant(sundayFirst == 1 ? 6 : sundayFirst - 2);
      break;
    default: break;
  }
}

void FunctionEDate(Variant& Start, Variant& Months, Variant& Result) {
  const TDateTime start = DateArgument(Start);
  const TCalendarDate date = ShiftMonths(start, CountArgument(Months));
  const TDateTime day = EncodeDate(date.Year, date.Month, date.Day);
  // The start's time of day comes along, counted away from day 0 as negative dates count it.
  const double timeOfDay = std::fabs(start - std::trunc(start));
  Result = VarFromDateTime(day < 0 ? day - timeOfDay : day + timeOfDay);
}

void FunctionEOMonth(Variant& Start, Variant& Months, Variant& Result) {
  const TCalendarDate date = ShiftMonths(DateArgument(Start), CountArgument(Months));
  Result = VarFromDateTime(EncodeDate(date.Year, date.Month, DaysInAMonth(date.Year, date.Month)));
}

void FunctionDateDif(Variant& Start, Variant& End, Variant& Unit, Variant& Result) {
  Result = Unassigned;
  Variant start, end, unitValue;
  DerefArgument(Start, start);
  DerefArgument(End, end);
  if (VarCompareValue(start, end) == vrGreaterThan) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  DerefArgument(Unit, unitValue);
  const WideString unit = UpperCaseWide(unitValue.AsWideString());
  const double first = CheckWithinCalendar(start.AsDouble()), last = CheckWithinCalendar(end.AsDouble());
  const TCalendarDate from = DecodeCalendarDate(first), to = DecodeCalendarDate(last);
  if (unit == u"Y") {
    const bool beforeAnniversary = to.Month < from.Month || (to.Month == from.Month && to.Day < from.Day);
    Result = Variant(to.Year - from.Year - (beforeAnniversary ? 1 : 0));
  } else if (unit == u"M") {
    Result = Variant(MonthsPerYear * (to.Year - from.Year) + to.Month - from.Month - (to.Day < from.Day ? 1 : 0));
  } else if (unit == u"D") {
    Result = Variant(std::trunc(last - first));
  } else if (unit == u"MD") {
    Result = Variant(to.Day - from.Day);
  } else if (unit == u"YM") {
    Result = Variant(to.Month - from.Month);
  } else if (unit == u"YD") {
    Result = Variant(std::trunc(last - EncodeDate(to.Year, from.Month, from.Day)));
  }
}
