/*
 * Checks the date and time functions against EncodeDate and EncodeTime, and against the messages
 * raised when a date cannot be encoded. DateOf also requires the result to be a date Variant.
 * IsBlankResult wraps a formula in ISBLANK, so an empty result can be told apart from 0. The tests
 * cover carrying of months and days, truncation of fractional arguments, how errors and
 * conversions rank, rounding to the millisecond, and values outside the calendar.
 */
#include <cmath>

#include "FunctionTestGrid.h"
#include "platform/system/DateTime.h"
#include "platform/system/TextEncoding.h"

namespace {

class DateTimeFunctions : public FunctionTestGrid {
 protected:
  // The formula's value, which must be a date Variant.
  TDateTime DateOf(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_EQ(VarType(value), varDate) << VarToStr(value);
    // -1 makes the caller's comparison fail as well, after the type check has already printed the
    // value.
    return VarType(value) == varDate ? value.AsDouble() : -1;
  }
  // True when the formula leaves its value empty (as a whole formula it would show 0).
  bool IsBlankResult(const WideString& Formula) {
    const Variant value = Eval(u"ISBLANK(" + Formula + u")");
    return VarType(value) == varBoolean && value.AsBoolean();
  }
};

constexpr const char* kDateEncode = "Invalid argument to date encode";
constexpr const char* kTimeEncode = "Invalid argument to time encode";

TEST_F(DateTimeFunctions, DateCarriesMonthsAndDays) {
  // 2020 is a leap year, so day 30 of February is one past the 29th: 1 March.
  EXPECT_EQ(DateOf(u"DATE(2020,2,30)"), EncodeDate(2020, 3, 1));
  EXPECT_EQ(DateOf(u"DATE(2021,13,1)"), EncodeDate(2022, 1, 1));
  EXPECT_EQ(DateOf(u"DATE(2020,24,1)"), EncodeDate(2021, 12, 1));
  // 2020 has 366 days, so day 367 is 1 January 2021 and day 400 is 33 days later, 3 February.
  EXPECT_EQ(DateOf(u"DATE(2020,1,400)"), EncodeDate(2021, 2, 3));
  EXPECT_EQ(DateOf(u"DATE(99,1,1)"), EncodeDate(1999, 1, 1));
  // Years under 1900 get 1900 added: 99 becomes 1999 and 1899 becomes 3799.
  EXPECT_EQ(DateOf(u"DATE(1899,1,1)"), EncodeDate(3799, 1, 1));
  // Fractions are truncated and text is converted: 2020.9 becomes 2020, "3" becomes 3 and 1.7
  // becomes 1.
  EXPECT_EQ(DateOf(u"DATE(2020.9,\"3\",1.7)"), EncodeDate(2020, 3, 1));
  // Large day counts carry through whole 400-year cycles.
  EXPECT_EQ(DateOf(u"DATE(2000,1,1000000)"), EncodeDate(2000, 1, 1) + 999999);
  EXPECT_EQ(Failure(u"DATE(9999,12,32)"), kDateEncode);
  // A day count of 2000000000 reaches the encoder and fails there, while 3E9 below is refused
  // earlier as #VALUE!.
  EXPECT_EQ(Failure(u"DATE(2000,1,2000000000)"), kDateEncode);
}

TEST_F(DateTimeFunctions, DateRefusesBadParts) {
  EXPECT_TRUE(IsError(u"DATE(2020,0,1)", kErrorNum));
  EXPECT_TRUE(IsError(u"DATE(2020,1,0)", kErrorNum));
  EXPECT_TRUE(IsError(u"DATE(-1,1,1)", kErrorNum));
  EXPECT_TRUE(IsError(u"DATE(TRUE,1,1)", kErrorNum));
  // A month between 0 and 1 is no month either.
  EXPECT_TRUE(IsError(u"DATE(2020,0.4,1)", kErrorNum));
  EXPECT_TRUE(IsError(u"DATE(\"abc\",1,1)", kErrorValue));
  EXPECT_TRUE(IsError(u"DATE(2020,1,3E9)", kErrorValue));
  // Errors come before conversions.
  EXPECT_TRUE(IsError(u"DATE(\"abc\",NA(),1)", kErrorNA));
  EXPECT_TRUE(IsError(u"DATE(A1:A2,1,1)", kErrorValue));
}

TEST_F(DateTimeFunctions, TimeAndClock) {
  // 12:30 is 12.5 / 24 of a day.
  EXPECT_DOUBLE_EQ(DateOf(u"TIME(12,30,0)"), 0.5208333333333334);
  EXPECT_DOUBLE_EQ(DateOf(u"TIME(\"6\",0,30)"), (6 * 3600 + 30) / 86400.0);
  // Hours are not carried into days; 24 fails like a negative hour.
  EXPECT_EQ(Failure(u"TIME(24,0,0)"), kTimeEncode);
  EXPECT_EQ(Failure(u"TIME(-1,0,0)"), kTimeEncode);
  EXPECT_NE(Failure(u"TIME(NA(),0,0)"), "");
  const TDateTime before = Now();
  const TDateTime now = DateOf(u"NOW()");
  // One millisecond of slack, as 1 / 86400000 of a day.
  EXPECT_GE(now, before - 1.0 / 86400000);
  EXPECT_LT(now - before, 1.0 / 24);
  EXPECT_EQ(DateOf(u"TODAY()"), std::floor(DateOf(u"NOW()")));
}

TEST_F(DateTimeFunctions, Parts) {
  EXPECT_EQ(Number(u"YEAR(0)"), 1899);
  EXPECT_EQ(Number(u"MONTH(0)"), 12);
  EXPECT_EQ(Number(u"DAY(0)"), 30);
  // For -1.25 the day is -1, 29 December 1899, and the time comes from the 0.25 fraction, so HOUR
  // gives 6.
  EXPECT_EQ(Number(u"DAY(-1.25)"), 29);
  EXPECT_EQ(Number(u"HOUR(-1.25)"), 6);
  EXPECT_EQ(Number(u"HOUR(0.75)"), 18);
  Put(u"A1", VarFromDateTime(EncodeDate(2020, 2, 29) + EncodeTime(10, 0, 59, 600)));
  // 59.6 seconds gives 59: seconds are truncated, not rounded.
  EXPECT_EQ(Number(u"SECOND(A1)"), 59);
  EXPECT_EQ(Number(u"YEAR(A1)"), 2020);
  EXPECT_EQ(Number(u"DAY(A1)"), 29);
  EXPECT_EQ(VarType(Eval(u"MONTH(A1)")), varInteger);
  // Less than half a millisecond before midnight is the next day.
  EXPECT_EQ(Number(u"DAY(1.9999999999)"), 1);
  // The 1E-5 day left over is about 0.86 seconds, which is too much to round up, so the date stays
  // 31 December 1899.
  EXPECT_EQ(Number(u"DAY(1.99999)"), 31);
  // Serial 0 is a Saturday: 7 when counting from Sunday as 1, 6 from Monday as 1, 5 from Monday as
  // 0.
  EXPECT_EQ(Number(u"WEEKDAY(0)"), 7);
  EXPECT_EQ(Number(u"WEEKDAY(0,2)"), 6);
  EXPECT_EQ(Number(u"WEEKDAY(0,3)"), 5);
  EXPECT_EQ(Number(u"WEEKDAY(1,2)"), 7);
  EXPECT_TRUE(IsBlankResult(u"WEEKDAY(0,4)"));
  // Unconvertible input fails with the conversion message.
  EXPECT_NE(Failure(u"YEAR(\"1/1/2020\")").find("Could not convert variant"), std::string::npos);
  EXPECT_NE(Failure(u"MONTH(NA())").find("Could not convert variant"), std::string::npos);
}

// A value outside the years 1 to 9999 has no date to take apart: every function that decodes one
// fails as the encoding of such a date does.
TEST_F(DateTimeFunctions, PartsOfValuesBeyondTheCalendar) {
  for (const char16_t* formula :
       {u"YEAR(1E15)", u"MONTH(-1E15)", u"YEAR(3000000)", u"DAY(-700000)", u"HOUR(1E15)", u"MINUTE(-1E15)",
        u"SECOND(3000000)", u"WEEKDAY(EVEN(999999999999999),2)", u"WEEKDAY(-1E15)", u"EDATE(1E15,1)",
        u"EOMONTH(-1E15,0)", u"DATEDIF(0,1E15,\"D\")", u"DATEDIF(-1E15,0,\"Y\")"}) {
    EXPECT_EQ(Failure(formula), kDateEncode) << WideToAnsi(formula);
  }
  // The first and the last day of the calendar still decode.
  EXPECT_EQ(Number(u"YEAR(-693593)"), 1);
  // The fraction of the last calendar day still decodes.
  EXPECT_EQ(Number(u"YEAR(2958465.99)"), 9999);
  EXPECT_EQ(Number(u"DAY(2958465)"), 31);
}

TEST_F(DateTimeFunctions, DateAndTimeValues) {
  // DATEVALUE drops the time of day and TIMEVALUE keeps only it; the sign stays, so -1.25 gives
  // -0.25.
  EXPECT_EQ(Number(u"DATEVALUE(43831.75)"), 43831);
  EXPECT_EQ(Number(u"TIMEVALUE(43831.75)"), 0.75);
  EXPECT_EQ(Number(u"TIMEVALUE(-1.25)"), -0.25);
  EXPECT_EQ(Number(u"DATEVALUE(\"12.5\")"), 12);
  // A numeric argument comes back as a double, not as a date Variant.
  EXPECT_EQ(VarType(Eval(u"DATEVALUE(1.5)")), varDouble);
  // Date and time texts as the grid reads them.
  const struct {
    const char16_t* Formula;
    double Value;
  } texts[] = {
      {u"DATEVALUE(\"1/15/2020\")", EncodeDate(2020, 1, 15)},
      {u"DATEVALUE(\"1/15/2020 18:00\")", EncodeDate(2020, 1, 15)},
      {u"TIMEVALUE(\"18:00\")", 0.75},
      {u"TIMEVALUE(\"1/15/2020 6:00\")", 0.25},
  };
  for (const auto& c : texts) EXPECT_DOUBLE_EQ(Number(c.Formula), c.Value) << WideToAnsi(c.Formula);
  EXPECT_NE(Failure(u"DATEVALUE(\"Time\")").find("Could not convert variant"), std::string::npos);
  EXPECT_NE(Failure(u"TIMEVALUE(\"TRUE\")").find("Could not convert variant"), std::string::npos);
}

TEST_F(DateTimeFunctions, MonthShifts) {
  Put(u"A1", VarFromDateTime(EncodeDate(2021, 1, 31)));
  Put(u"A2", VarFromDateTime(EncodeDate(2020, 3, 31)));
  Put(u"A3", VarFromDateTime(EncodeDate(2021, 1, 15) + 0.25));
  // The day is clamped to the end of a shorter month: 31 January becomes 28 February 2021, and 31
  // March 2020 becomes the leap-day 29 February.
  EXPECT_EQ(DateOf(u"EDATE(A1,1)"), EncodeDate(2021, 2, 28));
  EXPECT_EQ(DateOf(u"EDATE(A2,-1)"), EncodeDate(2020, 2, 29));
  EXPECT_EQ(DateOf(u"EDATE(A1,-13)"), EncodeDate(2019, 12, 31));
  EXPECT_EQ(DateOf(u"EDATE(A1,23)"), EncodeDate(2022, 12, 31));
  // EDATE keeps the time of day, while EOMONTH below gives a bare date.
  EXPECT_EQ(DateOf(u"EDATE(A3,1)"), EncodeDate(2021, 2, 15) + 0.25);
  EXPECT_EQ(DateOf(u"EOMONTH(A3,1)"), EncodeDate(2021, 2, 28));
  EXPECT_EQ(DateOf(u"EOMONTH(A3,0)"), EncodeDate(2021, 1, 31));
  // 100000 months is over 8000 years, which goes past year 9999.
  EXPECT_EQ(Failure(u"EDATE(A1,100000)"), kDateEncode);
}

TEST_F(DateTimeFunctions, Differences) {
  Put(u"A1", VarFromDateTime(EncodeDate(2019, 3, 15)));
  Put(u"A2", VarFromDateTime(EncodeDate(2020, 3, 14)));
  Put(u"B1", VarFromDateTime(EncodeDate(2020, 1, 31)));
  Put(u"B2", VarFromDateTime(EncodeDate(2020, 3, 1)));
  Put(u"C1", VarFromDateTime(EncodeDate(2020, 2, 29)));
  Put(u"C2", VarFromDateTime(EncodeDate(2021, 3, 1)));
  // One day short of a year gives 0 years, 11 months and 365 days, since the span holds 29
  // February 2020. Unit letters match in any case.
  EXPECT_EQ(Number(u"DATEDIF(A1,A2,\"Y\")"), 0);
  EXPECT_EQ(Number(u"DATEDIF(A1,A2,\"m\")"), 11);
  EXPECT_EQ(Number(u"DATEDIF(A1,A2,\"D\")"), 365);
  // MD subtracts the days of the month, 1 minus 31, and YM subtracts the months, 3 minus 1, with
  // no borrowing.
  EXPECT_EQ(Number(u"DATEDIF(B1,B2,\"MD\")"), -30);
  EXPECT_EQ(Number(u"DATEDIF(B1,B2,\"YM\")"), 2);
  EXPECT_EQ(Number(u"DATEDIF(A1,B2,\"yd\")"), -14);
  EXPECT_EQ(Number(u"DATEDIF(B1,C2,\"Y\")"), 1);
  // A start after the end gives #NUM!, and an unknown unit leaves the result blank.
  EXPECT_TRUE(IsError(u"DATEDIF(A2,A1,\"D\")", kErrorNum));
  EXPECT_TRUE(IsBlankResult(u"DATEDIF(A1,A2,\"W\")"));
  // The start is 29 February and the end year 2021 has no such day, so the result is the encoding
  // failure.
  EXPECT_EQ(Failure(u"DATEDIF(C1,C2,\"YD\")"), kDateEncode);
}

}  // namespace
