/*
 * Tests TDateTime as a double whose whole part counts days from 30 December 1899 (day 0) and whose
 * fraction is the time of day. The tests cover encoding and decoding with their limits, day of
 * week, the clock, FormatDateTime specifiers and locale formats, and parsing dates and times with
 * StrToDate, StrToTime and StrToDateTime. Expected text assumes month-first dates and a 12-hour
 * long time. Tests that change FormatSettings first create a FormatSettingsGuard.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FormatSettingsGuard.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"

namespace {

int ThisYear() {
  int y, m, d;
  // The current year is taken from Date(), so expectations that depend on it hold in any year.
  DecodeDate(Date(), y, m, d);
  return y;
}

// Sunday 5 January 2020, 22:10:05.007.
TDateTime Sample() { return EncodeDate(2020, 1, 5) + EncodeTime(22, 10, 5, 7); }

}  // namespace

TEST(DateTime, EncodeCountsDaysFromDayZero) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  // 31 December 1899 is day 1, so 1 January 1900 is day 2.
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2020, 1, 1), 43831);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  // 12:30 is 12.5 / 24 = 0.520833… of a day.
  EXPECT_DOUBLE_EQ(EncodeTime(12, 30, 0, 0), 0.5208333333333334);
  // A year divisible by 4 is a leap year, except that a century year must also be divisible by
  // 400. So 2000 is a leap year and 1900 is not.
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_EQ(DaysInAMonth(2020, 2), 29);
  EXPECT_EQ(DaysInAMonth(2021, 2), 28);
}

TEST(DateTime, EncodeRefusesInvalidParts) {
  TDateTime d;
  // 2021 is not a leap year. Year 10000 is out of range, and so is month 13.
  EXPECT_FALSE(TryEncodeDate(2021, 2, 29, d));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, d));
  EXPECT_FALSE(TryEncodeDate(2020, 13, 1, d));
  try {
    EncodeDate(2021, 2, 29);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Invalid argument to date encode");
  }
  try {
    EncodeTime(24, 0, 0, 0);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "Invalid argument to time encode");
  }
}

TEST(DateTime, DecodeRoundsToTheMillisecondAndCountsNegativeFractionsForward) {
  int y, m, d, h, n, s, ms;
  DecodeDate(0, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991230);
  // -1.25 decodes as day -1, which is 29 December 1899. Its fraction 0.25 is counted forward from
  // that midnight, so the time is 06:00, not 18:00.
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
  // Less than half a millisecond before midnight is the next day.
  const TDateTime almostMidnight = 1 - 0.4 / 86400000.0;
  // 0.4 ms short of day 1 rounds up to exactly 31 December 1899, 00:00:00.000.
  DecodeDate(almostMidnight, y, m, d);
  DecodeTime(almostMidnight, h, n, s, ms);
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h + n + s + ms, 0);
  // Seconds are not rounded by their milliseconds.
  DecodeTime(EncodeTime(10, 0, 59, 600), h, n, s, ms);
  // 59.6 s decodes as 59 s plus 600 ms, not as 60 s.
  EXPECT_EQ(s, 59);
  EXPECT_EQ(ms, 600);
  DecodeDate(EncodeDate(2024, 12, 31), y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20241231);
  // A NaN decodes to zeros for year, month and day.
  DecodeDate(std::nan(""), y, m, d);
  EXPECT_EQ(y + m + d, 0);
}

TEST(DateTime, DayOfWeekStartsOnSunday) {
  // Weekdays run from 1 for Sunday to 7 for Saturday. Day 0 was a Saturday (7), day -1 a Friday
  // (6), and 5 January 2020 a Sunday (1).
  EXPECT_EQ(DayOfWeek(0), 7);
  EXPECT_EQ(DayOfWeek(EncodeDate(2020, 1, 5)), 1);
  EXPECT_EQ(DayOfWeek(-1), 6);
}

TEST(DateTime, ClockIsLocalAndConsistent) {
  const TDateTime n = Now();
  // A tolerance of one minute (1/24/60 of a day) allows for the separate clock readings.
  EXPECT_NEAR(n, Date() + Time(), 1.0 / 24 / 60);
  EXPECT_GT(ThisYear(), 2000);
}

TEST(FormatDateTime, Specifiers) {
  // Sample is day 43835 (2020-01-01 is day 43831, plus 4) plus 22:10:05.007 as a fraction of the
  // day.
  const TDateTime v = Sample();
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v), "2020-01-05 22:10:05.007");
  EXPECT_EQ(FormatDateTime("d/m/yy", v), "5/1/20");
  EXPECT_EQ(FormatDateTime("dddd, mmmm d, yyyy", v), "Sunday, January 5, 2020");
  EXPECT_EQ(FormatDateTime("ddd mmm", v), "Sun Jan");
  // Specifiers are case-insensitive. After an hour, m means minutes, so HH:MM gives 22:10.
  EXPECT_EQ(FormatDateTime("YYYY-MM-DD", v), "2020-01-05");
  EXPECT_EQ(FormatDateTime("HH:MM", v), "22:10");
  // Single-letter specifiers are not padded, so the 7 ms prints as 7.
  EXPECT_EQ(FormatDateTime("h:m:s z", v), "22:10:5 7");
  // Text in single or double quotes is copied as it stands.
  EXPECT_EQ(FormatDateTime("'Date:' yyyy", v), "Date: 2020");
  EXPECT_EQ(FormatDateTime("\"m\"m", v), "m1");
}

TEST(FormatDateTime, TwelveHourClock) {
  const TDateTime v = Sample();
  EXPECT_EQ(FormatDateTime("h:mm am/pm", v), "10:10 pm");
  EXPECT_EQ(FormatDateTime("h:mm AM/PM", v), "10:10 PM");
  EXPECT_EQ(FormatDateTime("h:mm a/p", v), "10:10 p");
  EXPECT_EQ(FormatDateTime("hh:mm AMPM", v), "10:10 PM");
  // Midnight shows as 12 AM and noon (0.5) as 12 PM. The marker keeps the case it is written in.
  EXPECT_EQ(FormatDateTime("h AM/PM", 0), "12 AM");
  EXPECT_EQ(FormatDateTime("h AM/PM", 0.5), "12 PM");
}

TEST(FormatDateTime, LocaleFormats) {
  const TDateTime v = Sample();
  EXPECT_EQ(FormatDateTime("c", v), "1/5/2020 10:10:05 PM");
  EXPECT_EQ(FormatDateTime("", v), "1/5/2020 10:10:05 PM");
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2020, 1, 5)), "1/5/2020");
  // ddddd gives the short date and dddddd the long date, which pads the day to 05.
  EXPECT_EQ(FormatDateTime("ddddd", v), "1/5/2020");
  EXPECT_EQ(FormatDateTime("dddddd", v), "Sunday, January 05, 2020");
  EXPECT_EQ(FormatDateTime("t", v), "10:10 PM");
  EXPECT_EQ(FormatDateTime("tt", v), "10:10:05 PM");
  // -1.25 formats as 29 December 06:00, matching DecodeDate.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2020, 1, 5)), "1/5/2020");
  EXPECT_EQ(DateToStr(v), "1/5/2020");
  EXPECT_EQ(TimeToStr(0.5), "12:00:00 PM");
  FormatSettingsGuard guard;
  FormatSettings.DateSeparator = '-';
  FormatSettings.TimeSeparator = '.';
  // The / and : in a format are replaced by the DateSeparator and TimeSeparator in effect.
  EXPECT_EQ(FormatDateTime("m/d/yyyy h:nn", v), "1-5-2020 22.10");
}

TEST(StrToDate, FollowsTheShortDateOrder) {
  // Fields are read in the order of the short date format, month first by default. A leading
  // four-digit year is also accepted, and a date without a year takes the current one.
  EXPECT_EQ(StrToDate("1/5/2020"), EncodeDate(2020, 1, 5));
  EXPECT_EQ(StrToDate(" 12/31/1999 "), EncodeDate(1999, 12, 31));
  EXPECT_EQ(StrToDate("2020/1/5"), EncodeDate(2020, 1, 5));
  EXPECT_EQ(StrToDate("1/5"), EncodeDate(ThisYear(), 1, 5));
  // Two-digit years fall within 50 years of the current one.
  int y, m, d;
  DecodeDate(StrToDate("1/5/20"), y, m, d);
  EXPECT_EQ(y, 2020);
  DecodeDate(StrToDate("1/5/80"), y, m, d);
  EXPECT_EQ(y, 1980);
  TDateTime value;
  // '-' is not the date separator here. Trailing text, a lone number and an empty string are also
  // rejected.
  EXPECT_FALSE(TryStrToDate("1-5-2020", value));
  EXPECT_FALSE(TryStrToDate("1/5/2020 x", value));
  EXPECT_FALSE(TryStrToDate("2020", value));
  EXPECT_FALSE(TryStrToDate("", value));
  try {
    StrToDate("13/1/2020");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'13/1/2020' is not a valid date");
  }
}

TEST(StrToDate, DayFirstLocale) {
  FormatSettingsGuard guard;
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.DateSeparator = '.';
  // With a day-first short format, 13.1.2020 is read as 13 January.
  EXPECT_EQ(StrToDate("13.1.2020"), EncodeDate(2020, 1, 13));
}

TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
  EXPECT_EQ(StrToTime("22:10"), EncodeTime(22, 10, 0, 0));
  // PM adds 12 hours, with or without a space before the marker. 12 AM is midnight.
  EXPECT_EQ(StrToTime("10:10 PM"), EncodeTime(22, 10, 0, 0));
  EXPECT_EQ(StrToTime("10:10pm"), EncodeTime(22, 10, 0, 0));
  EXPECT_EQ(StrToTime("12:00 AM"), 0);
  EXPECT_EQ(StrToTime("5 PM"), EncodeTime(17, 0, 0, 0));
  // A fractional second is turned into milliseconds, so .5 gives 500.
  EXPECT_EQ(StrToTime("1:02:03.5"), EncodeTime(1, 2, 3, 500));
  TDateTime value;
  EXPECT_FALSE(TryStrToTime("5", value));
  // With a marker the hour must be 1 to 12.
  EXPECT_FALSE(TryStrToTime("13:00 PM", value));
  EXPECT_FALSE(TryStrToTime("10:", value));
  try {
    StrToTime("25:00");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'25:00' is not a valid time");
  }
}

TEST(StrToDateTime, DateTimeOrTimeAlone) {
  EXPECT_EQ(StrToDateTime("1/5/2020 10:10 PM"), EncodeDate(2020, 1, 5) + EncodeTime(22, 10, 0, 0));
  EXPECT_EQ(StrToDateTime("1/5/2020"), EncodeDate(2020, 1, 5));
  // A time alone has date part 0.
  EXPECT_EQ(StrToDateTime("22:10"), EncodeTime(22, 10, 0, 0));
  // Before day 0 the time still counts forward from midnight.
  EXPECT_EQ(StrToDateTime("12/29/1899 6:00"), -1.25);
  try {
    StrToDateTime("1/5/2020x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'1/5/2020x' is not a valid date and time");
  }
}
