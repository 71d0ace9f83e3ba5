/*
 * Checks the lenient text readers that turn text into a double, a Currency, a date or a boolean,
 * and VariantChangeTypeEx. Each reader returns whether it accepted the text and writes its result
 * into the reference it is given. VariantChangeTypeEx writes the converted value into its first
 * argument on success and leaves it unchanged on failure. Conversion follows the separators in
 * FormatSettings, as the last test shows.
 */
#include <gtest/gtest.h>

#include "FormatSettingsGuard.h"
#include "platform/system/DateTime.h"
#include "platform/system/VariantChangeType.h"
#include "platform/system/VariantTextParse.h"

namespace {

// Today's year, since the date reader completes dates written without a year with it.
int ThisYear() {
  int y, m, d;
  DecodeDate(Date(), y, m, d);
  return y;
}

}  // namespace

// A thousands separator may stand between any two digits, so "1,23" is 123, but it may not come
// before the first digit. A minus may go before or after the dollar sign, the dollar sign may
// trail the number, and parentheses mean negative.
TEST(LenientNumber, ThousandsAnywhereSignsAndSymbols) {
  double v = 0;
  EXPECT_TRUE(VarTextToDouble(u"1,23", v));
  EXPECT_EQ(v, 123);
  EXPECT_TRUE(VarTextToDouble(u"1,234", v));
  EXPECT_EQ(v, 1234);
  EXPECT_TRUE(VarTextToDouble(u" -1,234.5 ", v));
  EXPECT_EQ(v, -1234.5);
  EXPECT_TRUE(VarTextToDouble(u"$5", v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(VarTextToDouble(u"-$5", v));
  EXPECT_EQ(v, -5);
  EXPECT_TRUE(VarTextToDouble(u"$-5", v));
  EXPECT_EQ(v, -5);
  EXPECT_TRUE(VarTextToDouble(u"($5.25)", v));
  EXPECT_EQ(v, -5.25);
  EXPECT_TRUE(VarTextToDouble(u"5 $", v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(VarTextToDouble(u"1e3", v));
  EXPECT_EQ(v, 1000);
  EXPECT_TRUE(VarTextToDouble(u".5", v));
  EXPECT_EQ(v, 0.5);
  // Refused: leftover letters, a second decimal point, date and time shapes, a lone dollar sign,
  // an unclosed parenthesis, a minus combined with parentheses, an exponent with no digits, and
  // boolean words. The length printed with a failure tells which entry it was.
  for (const char16_t* bad :
       {u"", u"abc", u"12a", u",5", u"1.2.3", u"1/5", u"22:10", u"$", u"(5", u"-(5)", u"1e", u"TRUE"})
    EXPECT_FALSE(VarTextToDouble(bad, v)) << WideString(bad).size();
}

TEST(LenientNumber, Currency) {
  Currency c;
  // Currency keeps four decimals and rounds the rest: 1234.56789 × 10000 = 12345678.9, stored as
  // 12345679. A number too large for a Currency is refused.
  EXPECT_TRUE(VarTextToCurrency(u"$1,234.56789", c));
  EXPECT_EQ(c.Scaled, 12345679);
  EXPECT_FALSE(VarTextToCurrency(u"1e20", c));
  EXPECT_FALSE(VarTextToCurrency(u"five", c));
}

// Numeric dates put the month before the day, and a two-digit year 20 reads as 2020. A time alone
// gives just the time value, a missing year is this year, and a missing day is the 1st.
TEST(LenientDate, AcceptedSpellings) {
  const TDateTime jan5 = EncodeDate(2020, 1, 5);
  TDateTime v = -1;
  EXPECT_TRUE(VarTextToDate(u"1/5/2020", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"Jan 5, 2020", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"january 5 2020", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"5-Jan-2020", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"5 January 2020", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"2020-01-05", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"1-5-20", v));
  EXPECT_EQ(v, jan5);
  EXPECT_TRUE(VarTextToDate(u"22:10", v));
  EXPECT_EQ(v, EncodeTime(22, 10, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"5 PM", v));
  EXPECT_EQ(v, EncodeTime(17, 0, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"1/5/2020 10:10 PM", v));
  EXPECT_EQ(v, jan5 + EncodeTime(22, 10, 0, 0));
  EXPECT_TRUE(VarTextToDate(u"Jan 5, 2020 22:10:30", v));
  EXPECT_EQ(v, jan5 + EncodeTime(22, 10, 30, 0));
  EXPECT_TRUE(VarTextToDate(u"1/5", v));
  EXPECT_EQ(v, EncodeDate(ThisYear(), 1, 5));
  EXPECT_TRUE(VarTextToDate(u"Feb 3", v));
  EXPECT_EQ(v, EncodeDate(ThisYear(), 2, 3));
  EXPECT_TRUE(VarTextToDate(u"Mar 2021", v));
  EXPECT_EQ(v, EncodeDate(2021, 3, 1));
}

TEST(LenientDate, RefusedSpellings) {
  TDateTime v;
  // Refused: plain numbers, unknown month names, a weekday before the date, days that do not
  // exist, a second month name, hour 25, trailing words and a five-digit first part.
  for (const char16_t* bad : {u"", u"123", u"1,234", u"1 234", u"1.5", u"abc", u"Foo 5, 2020", u"Sunday, Jan 5, 2020",
                              u"2/30/2020", u"32/1/2020", u"Jan Feb 5", u"25:00", u"1/5/2020 x", u"12345/1/1"})
    EXPECT_FALSE(VarTextToDate(bad, v)) << WideString(bad).size();
}

// Words match in any case with surrounding spaces ignored, "-1" is true and "0" false, and other
// words such as "yes" are refused.
TEST(LenientBoolean, TrueFalseOrNumbers) {
  bool b = false;
  EXPECT_TRUE(VarTextToBoolean(u"true", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(VarTextToBoolean(u" FALSE ", b));
  EXPECT_FALSE(b);
  EXPECT_TRUE(VarTextToBoolean(u"-1", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(VarTextToBoolean(u"0", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(VarTextToBoolean(u"yes", b));
  EXPECT_FALSE(VarTextToBoolean(u"", b));
}

// On success the result takes the target type code and the converted value. A Boolean turned into
// text gives "-1", unlike AsWideString's "True", and a converted Boolean's raw value is 1.
// Currency's raw value is in ten-thousandths, so "$1.50" gives 15000.
TEST(VariantChangeType, BetweenKinds) {
  Variant r;
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(u"12"), varDouble));
  EXPECT_EQ(VarType(r), varDouble);
  EXPECT_EQ(r.RawDouble(), 12);
  ASSERT_TRUE(VariantChangeTypeEx(r, Unassigned, varDouble));
  EXPECT_EQ(r.RawDouble(), 0);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(true), varDouble));
  EXPECT_EQ(r.RawDouble(), -1);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(2.5), varInteger));
  EXPECT_EQ(VarType(r), varInteger);
  EXPECT_EQ(r.RawInteger(), 2);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant("1,234"), varInteger));
  EXPECT_EQ(r.RawInteger(), 1234);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(true), varOleStr));
  EXPECT_EQ(r.AsWideString(), u"-1");
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(1.5), varOleStr));
  EXPECT_EQ(r.AsWideString(), u"1.5");
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(u"Jan 5, 2020"), varDate));
  EXPECT_EQ(VarType(r), varDate);
  EXPECT_EQ(r.RawDouble(), EncodeDate(2020, 1, 5));
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(43831.0), varDate));
  EXPECT_EQ(r.RawDouble(), 43831);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(u"True"), varBoolean));
  EXPECT_EQ(r.RawInteger(), 1);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(u"$1.50"), varCurrency));
  EXPECT_EQ(r.RawInteger(), 15000);
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(int64_t{1} << 40), varInt64));
  EXPECT_EQ(r.RawInteger(), int64_t{1} << 40);
}

// Each failure returns false and leaves r as the Integer 7. Null converts to nothing, not even
// text, 300 does not fit a byte, and numbers out of Currency or date range fail.
TEST(VariantChangeType, FailuresLeaveTheResultAlone) {
  Variant r(7);
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(u"abc"), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant::Null(), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant::Null(), varOleStr));
  EXPECT_FALSE(VariantChangeTypeEx(r, VarAsError(0x800A07DF), varDouble));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(1e10), varInteger));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(300), varByte));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(u"123"), varDate));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(u"x"), varBoolean));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(1e300), varCurrency));
  EXPECT_FALSE(VariantChangeTypeEx(r, Variant(1e10), varDate));
  EXPECT_FALSE(VariantChangeTypeEx(r, VarArrayCreate(1, 1), varDouble));
  EXPECT_EQ(VarType(r), varInteger);
  EXPECT_EQ(r.RawInteger(), 7);
}

// With the separators swapped, "1.234,5" reads as 1234.5, so the conversion takes the separators
// from FormatSettings rather than fixed characters.
TEST(VariantChangeType, ReadsTheLocale) {
  FormatSettingsGuard guard;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  Variant r;
  ASSERT_TRUE(VariantChangeTypeEx(r, Variant(u"1.234,5"), varDouble));
  EXPECT_EQ(r.RawDouble(), 1234.5);
}
