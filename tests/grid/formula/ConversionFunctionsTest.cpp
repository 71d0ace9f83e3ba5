/*
 * Checks DOLLAR, YEN, FIXED, TEXT and VALUE through the FunctionTestGrid helpers: Text and Number
 * read a formula's result, IsError and Failure check error values and raised messages, and Put
 * fills cells that stay filled for the rest of that test. One test changes the shared
 * FormatSettings and puts them back itself.
 */
#include "FunctionTestGrid.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"

namespace {

using ConversionFunctions = FunctionTestGrid;

const std::string kYen = "\u00A5";

TEST_F(ConversionFunctions, Dollar) {
  EXPECT_EQ(Text(u"DOLLAR(1234.567)"), "$1,234.57");
  EXPECT_EQ(Text(u"DOLLAR(-1234.567)"), "($1,234.57)");
  EXPECT_EQ(Text(u"DOLLAR(1234.567,0)"), "$1,235");
  // Negative decimals round to the left of the point: 1234.567 at -2 is 1200.
  EXPECT_EQ(Text(u"DOLLAR(1234.567,-2)"), "$1,200");
  // The decimal count is truncated, so 3.9 gives three places.
  EXPECT_EQ(Text(u"DOLLAR(0.5,3.9)"), "$0.500");
  EXPECT_EQ(VarType(Eval(u"DOLLAR(1)")), varString);
  Put(u"A1", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"DOLLAR(A1)", kErrorNA));
  EXPECT_TRUE(IsError(u"DOLLAR(1,\"x\")", kErrorValue));
  // The number formatter takes no pattern beyond its limit, however many decimals are asked for.
  EXPECT_EQ(Number(u"LEN(DOLLAR(0,100))"), 103);
  // 104 decimals is the first count that fails.
  EXPECT_EQ(Failure(u"DOLLAR(1,104)"), "Format string too long");
  EXPECT_EQ(Failure(u"DOLLAR(1,1E12)"), "Format string too long");
}

TEST_F(ConversionFunctions, Yen) {
  EXPECT_EQ(Text(u"YEN(1234.5)"), kYen + "1,235");
  // The minus sign follows the symbol here, where DOLLAR uses parentheses.
  EXPECT_EQ(Text(u"YEN(-1234.5)"), kYen + "-1,235");
  EXPECT_EQ(Text(u"YEN(1234.5,2)"), kYen + "1,234.50");
  EXPECT_TRUE(IsError(u"YEN(\"abc\")", kErrorValue));
}

TEST_F(ConversionFunctions, Fixed) {
  EXPECT_EQ(Text(u"FIXED(1234.567)"), "1,234.57");
  // A true third argument drops the thousands separator; 0 and the text "TRUE" are read as
  // booleans too.
  EXPECT_EQ(Text(u"FIXED(1234.567,1,TRUE)"), "1234.6");
  EXPECT_EQ(Text(u"FIXED(1234.567,1,0)"), "1,234.6");
  EXPECT_EQ(Text(u"FIXED(1234.567,-1)"), "1,230");
  // Halves round away from zero.
  EXPECT_EQ(Text(u"FIXED(-0.5,0)"), "-1");
  EXPECT_EQ(Text(u"FIXED(1234.567,1,\"TRUE\")"), "1234.6");
  EXPECT_TRUE(IsError(u"FIXED(1234.567,1,\"abc\")", kErrorValue));
  Put(u"A1", ErrorValue(kErrorRef));
  EXPECT_TRUE(IsError(u"FIXED(1,A1)", kErrorRef));
  EXPECT_TRUE(IsError(u"FIXED(1,2,A1)", kErrorRef));
}

TEST_F(ConversionFunctions, Text) {
  EXPECT_EQ(Text(u"TEXT(0.25,\"0%\")"), "25%");
  EXPECT_EQ(Text(u"TEXT(1234.5,\"#,##0.00\")"), "1,234.50");
  EXPECT_EQ(Text(u"TEXT(\"12\",\"0.0\")"), "12.0");
  EXPECT_EQ(Text(u"TEXT(\"abc\",\"0.00\")"), "abc");
  EXPECT_EQ(Text(u"TEXT(TRUE,\"0\")"), "TRUE");
  // An empty cell formats to empty text.
  EXPECT_EQ(Text(u"TEXT(A1,\"0\")"), "");
  EXPECT_EQ(Text(u"TEXT(\"1/2/2020\",\"yyyy-mm-dd\")"), "2020-01-02");
  EXPECT_EQ(Text(u"TEXT(\"$1,234.50\",\"0.0\")"), "1234.5");
  // A number under date and time codes is the date and time it stands for.
  Put(u"A3", VarFromDateTime(EncodeDate(2020, 1, 15) + 0.75));
  EXPECT_EQ(Text(u"TEXT(INT(A3),\"dd/mm/yyyy\")"), "15/01/2020");
  EXPECT_EQ(Text(u"TEXT(A3,\"yyyy-mm-dd hh:nn\")"), "2020-01-15 18:00");
  // "[h]" counts elapsed hours: 1.25 days is 30 hours.
  EXPECT_EQ(Text(u"TEXT(1.25,\"[h]:nn\")"), "30:00");
  // A date under a number format is its serial number.
  EXPECT_EQ(Text(u"TEXT(DATE(2020,1,1),\"0\")"), "43831");
  // A3 is 43845.75, which rounds to 43,846 with no decimals.
  EXPECT_EQ(Text(u"TEXT(A3,\"#,##0\")"), "43,846");
  EXPECT_EQ(Text(u"TEXT(A3,\"0.00\")"), "43845.75");
  // The date text reads as 43832, and "0%" multiplies it by 100.
  EXPECT_EQ(Text(u"TEXT(\"1/2/2020\",\"0%\")"), "4383200%");
  // "@" is the value's own text.
  EXPECT_EQ(Text(u"TEXT(1234.5,\"@\")"), "1234.5");
  EXPECT_EQ(Text(u"TEXT(\"abc\",\"@\")"), "abc");
  Put(u"A2", ErrorValue(kErrorNum));
  EXPECT_TRUE(IsError(u"TEXT(A2,\"0\")", kErrorNum));
  EXPECT_TRUE(IsError(u"TEXT(1,A2)", kErrorNum));
}

TEST_F(ConversionFunctions, TextReadsTheLocaleDecimalSeparator) {
  // The saved settings are restored before the check, so a failing check still leaves later tests
  // with the original separators.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  FormatSettings.ListSeparator = ';';
  Put(u"A1", Variant(0.5));
  // With these settings ";" separates the arguments and "," is the decimal point in the pattern.
  const std::string text = Text(u"TEXT(A1;\"0,00\")");
  FormatSettings = saved;
  EXPECT_EQ(text, "0,50");
}

TEST_F(ConversionFunctions, Value) {
  EXPECT_EQ(Number(u"VALUE(\"12.5\")"), 12.5);
  EXPECT_EQ(Number(u"VALUE(\"1,234\")"), 1234);
  EXPECT_EQ(Number(u"VALUE(\"$1,234.50\")"), 1234.5);
  EXPECT_EQ(Number(u"VALUE(7)"), 7);
  EXPECT_EQ(Number(u"VALUE(A1)"), 0);
  EXPECT_EQ(Number(u"VALUE(\"1/2/2020\")"), EncodeDate(2020, 1, 2));
  EXPECT_TRUE(IsError(u"VALUE(\"abc\")", kErrorValue));
  EXPECT_TRUE(IsError(u"VALUE(TRUE)", kErrorValue));
  EXPECT_TRUE(IsError(u"VALUE(\"TRUE\")", kErrorValue));
  Put(u"A2", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"VALUE(A2)", kErrorNA));
  // A2 holds #N/A, yet the range gives #VALUE!, so taking a range is refused before any error
  // inside it is passed on.
  EXPECT_TRUE(IsError(u"VALUE(A1:A2)", kErrorValue));
}

}  // namespace
