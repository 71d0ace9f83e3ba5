/*
 * Pins how cell text is typed into Variants by TextToVariant and how numbers format under percent
 * and thousands scaling. Typed starts from a non-empty integer Variant, so each result also shows
 * the old value was replaced. Tests that change FormatSettings hold a FormatSettingsGuard while
 * they alter separators and date formats. Cases cover format scaling, lenient type changes, and
 * which of number, currency, date, boolean or text wins when a text could be read several ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "grid/model/ValueConversion.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettingsGuard.h"
#include "platform/system/TextEncoding.h"

namespace {

// Preferred of varEmpty asks for no particular type; Apostrophe true lets a leading apostrophe
// mark the text as a string.
Variant Typed(const WideString& Text, int Preferred = varEmpty, bool Apostrophe = true) {
  Variant v(12345);  // any leftover must be replaced
  TextToVariant(v, Text, Preferred, Apostrophe);
  return v;
}

}  // namespace

TEST(FormatWithPercent, PercentFormatsScaleByHundred) {
  // A trailing % multiplies by 100, so 0.25 shows as 25%.
  EXPECT_EQ(FormatFloatWithPercent(u"0%", 0.25), u"25%");
  EXPECT_EQ(FormatFloatWithPercent(u"0.0%", 0.125), u"12.5%");
  EXPECT_EQ(FormatFloatWithPercent(u"0.00", 0.25), u"0.25");
  EXPECT_EQ(FormatFloatWithPercent(u"% 0", 0.25), u"% 0");  // only a final % scales
  // An empty format shows the plain value.
  EXPECT_EQ(FormatFloatWithPercent(u"", 0.25), u"0.25");
  // Currency is scaled by 10000 here: 2500 is 0.25, shown as 25%, and 12345000 is 1234.5.
  EXPECT_EQ(FormatCurrWithPercent(u"0%", Currency::FromScaled(2500)), u"25%");
  EXPECT_EQ(FormatCurrWithPercent(u"#,##0.00", Currency::FromScaled(12345000)), u"1,234.50");
}

// Each comma right after the last digit placeholder divides by 1000: 1234567.891 over a million is
// 1.23, shown as 1.2M.
TEST(FormatWithPercent, SeparatorsAfterTheLastDigitDivideByAThousand) {
  const struct {
    const char16_t* Format;
    double Value;
    const char16_t* Shown;
  } cases[] = {
      {u"0.0,,\"M\"", 1234567.891, u"1.2M"},
      {u"#,##0,\"K\"", 1234567.891, u"1,235K"},
      {u"#,##0", 1234567.891, u"1,234,568"},
      {u"0,;(0,)", -2500, u"(3)"},
      {u"\"a,\"0", 5, u"a,5"},  // a quoted comma is text
  };
  // In the negative section, -2500 over 1000 is 2.5, shown rounded as 3 inside the brackets.
  for (const auto& c : cases) EXPECT_EQ(FormatFloatWithPercent(c.Format, c.Value), c.Shown);
}

TEST(TryVariantChangeType, UsesTheLenientReading) {
  Variant r;
  // The lenient reading turns the string "12" into the double 12 and reports failure on "abc".
  ASSERT_TRUE(TryVariantChangeType(r, Variant(u"12"), varDouble));
  EXPECT_EQ(r.RawDouble(), 12);
  EXPECT_FALSE(TryVariantChangeType(r, Variant(u"abc"), varDouble));
  // Converting 2.5 to an integer gives 2.
  ASSERT_TRUE(TryVariantChangeType(r, Variant(2.5), varInteger));
  EXPECT_EQ(r.RawInteger(), 2);
}

TEST(TextToVariant, EmptyApostropheAndLineFeeds) {
  EXPECT_TRUE(VarIsEmpty(Typed(u"")));
  // The leading apostrophe forces a string and is stripped from it.
  const Variant quoted = Typed(u"'123");
  EXPECT_EQ(VarType(quoted), varOleStr);
  EXPECT_EQ(quoted.AsWideString(), u"123");
  // With Apostrophe false the mark is kept as part of the text.
  EXPECT_EQ(Typed(u"'123", varEmpty, false).AsWideString(), u"'123");
  // A line feed keeps text as a string even when the rest would read as a number.
  EXPECT_EQ(VarType(Typed(u"1\n2")), varOleStr);
}

TEST(TextToVariant, Numbers) {
  const Variant plain = Typed(u"123");
  EXPECT_EQ(VarType(plain), varDouble);
  EXPECT_EQ(plain.RawDouble(), 123);
  // Leading zeros and surrounding blanks do not stop a number.
  EXPECT_EQ(Typed(u"0202").RawDouble(), 202);
  EXPECT_EQ(Typed(u"-1.5e2").RawDouble(), -150);
  EXPECT_EQ(Typed(u" 7 ").RawDouble(), 7);
  const Variant grouped = Typed(u"1,234");
  EXPECT_EQ(VarType(grouped), varDouble);
  EXPECT_EQ(grouped.RawDouble(), 1234);
  EXPECT_EQ(Typed(u"1,234,567.5").RawDouble(), 1234567.5);
  // Groups after a thousands separator must be three digits, so "1,23" and "12,34,567" stay text.
  EXPECT_EQ(Typed(u"1,23").AsWideString(), u"1,23");
  EXPECT_EQ(Typed(u"12,34,567").AsWideString(), u"12,34,567");
}

TEST(TextToVariant, NumbersNearThePlainDecimalShape) {
  FormatSettingsGuard guard;
  struct TCase {
    const char16_t* Text;
    char Decimal;
    int Type;
    double Number;  // for a double
  };
  const TCase cases[] = {
      {u"-12", '.', varDouble, -12},
      {u"00012.50", '.', varDouble, 12.5},
      {u"-0.25", '.', varDouble, -0.25},
      {u"1.", '.', varDouble, 1},
      {u".5", '.', varDouble, 0.5},
      {u"+7", '.', varDouble, 7},
      {u"1.2.3", '.', varOleStr, 0},
      {u"-", '.', varOleStr, 0},
      {u"1--2", '.', varOleStr, 0},
      {u"2,75", ',', varDouble, 2.75},
      {u"2.75", ',', varOleStr, 0},
      // A thousands separator stands before a group of exactly three digits.
      {u"1,234", '.', varDouble, 1234},
      {u"1,234,567", '.', varDouble, 1234567},
      {u"1,2345", '.', varOleStr, 0},
      {u"-1,234.5", '.', varDouble, -1234.5},
      {u"1,234567", '.', varOleStr, 0},
      {u"1.2345", ',', varOleStr, 0},
      // Short decimals are read at once, longer ones by the general reader: alike.
      {u"123456789012345", '.', varDouble, 123456789012345},
      {u"-12345678.9012345", '.', varDouble, -12345678.9012345},
      {u"1234567890123456", '.', varDouble, 1234567890123456},
      {u"0.0000000000000001", '.', varDouble, 1e-16},
      {u"12.5.", '.', varOleStr, 0},
      {u"-.5", '.', varDouble, -0.5},
  };
  for (const TCase& c : cases) {
    // Each case sets its decimal separator and the opposite thousands separator, so "2,75" is a
    // number only when comma is decimal.
    FormatSettings.DecimalSeparator = c.Decimal;
    FormatSettings.ThousandSeparator = c.Decimal == ',' ? '.' : ',';
    const Variant v = Typed(c.Text);
    // The length is printed because the UTF-16 text cannot be streamed directly.
    EXPECT_EQ(VarType(v), c.Type) << std::u16string(c.Text).size() << " chars, decimal " << c.Decimal;
    if (c.Type == varDouble) EXPECT_EQ(v.RawDouble(), c.Number);
    // The reading of 8-bit entries takes only texts typed as that very double.
    const std::u16string wide(c.Text);
    // Whenever the plain reader accepts a text, the full typing must have produced that same
    // double.
    if (double plain; ReadPlainDecimalEntry(std::string(wide.begin(), wide.end()), plain)) {
      EXPECT_EQ(VarType(v), varDouble);
      EXPECT_EQ(plain, v.RawDouble());
    }
  }
  double ignored;
  EXPECT_FALSE(ReadPlainDecimalEntry("", ignored));
  for (const char* plain : {"-12", "00012.50", "123456789012345", "-12345678.9012345", "1234567890123456"}) {
    EXPECT_TRUE(ReadPlainDecimalEntry(plain, ignored)) << plain;
  }
  // The sign of negative zero survives the conversion.
  EXPECT_TRUE(std::signbit(Typed(u"-0").RawDouble()));
  // Beyond the range of a double the digits stay text.
  const WideString huge(400, u'9');
  EXPECT_EQ(Typed(huge).AsWideString(), huge);
}

TEST(TextToVariant, Currency) {
  const Variant money = Typed(u"$1,234.50");
  EXPECT_EQ(VarType(money), varCurrency);
  // The raw value is scaled by 10000: 1234.50 gives 12345000.
  EXPECT_EQ(money.RawInteger(), 12345000);
  const Variant preferred = Typed(u"5", varCurrency);
  EXPECT_EQ(VarType(preferred), varCurrency);
  // A preferred type of varCurrency makes plain "5" a currency of 50000.
  EXPECT_EQ(preferred.RawInteger(), 50000);
  EXPECT_EQ(VarType(Typed(u"$abc")), varOleStr);
}

TEST(TextToVariant, Dates) {
  // These readings use the default format settings, since no guard changes them here.
  const TDateTime jan5 = EncodeDate(2020, 1, 5);
  const Variant shortDate = Typed(u"1/5/2020");
  EXPECT_EQ(VarType(shortDate), varDate);
  EXPECT_EQ(shortDate.RawDouble(), jan5);
  const Variant withDay = Typed(u"Sunday, January 05, 2020");
  EXPECT_EQ(VarType(withDay), varDate);
  EXPECT_EQ(withDay.RawDouble(), jan5);
  EXPECT_EQ(Typed(u"Sun, Jan 5, 2020").RawDouble(), jan5);
  const Variant time = Typed(u"22:10");
  EXPECT_EQ(VarType(time), varDate);
  EXPECT_EQ(time.RawDouble(), EncodeTime(22, 10, 0, 0));
  const Variant iso = Typed(u"2020-01-05");
  EXPECT_EQ(VarType(iso), varDate);
  EXPECT_EQ(iso.RawDouble(), jan5);
  // Date and time combine by adding the time fraction to the day value.
  EXPECT_EQ(Typed(u"1/5/2020 10:10 PM").RawDouble(), jan5 + EncodeTime(22, 10, 0, 0));
  // A month name without a weekday is readable but not strict: it stays text.
  EXPECT_EQ(VarType(Typed(u"Jan 5, 2020")), varOleStr);
  EXPECT_EQ(VarType(Typed(u"Sunday")), varOleStr);
}

TEST(TextToVariant, BooleansAndText) {
  const Variant flag = Typed(u"TRUE");
  EXPECT_EQ(VarType(flag), varBoolean);
  EXPECT_TRUE(flag.AsBoolean());
  EXPECT_FALSE(Typed(u"false").AsBoolean());
  EXPECT_EQ(Typed(u"abc").AsWideString(), u"abc");
  EXPECT_EQ(Typed(u"12a").AsWideString(), u"12a");
  // Text without a digit is a truth value or stays text, whatever words of dates it holds.
  EXPECT_EQ(VarType(Typed(u" False ")), varBoolean);
  for (const char16_t* text : {u"January", u"Sunday, PM", u"$", u"- / ,", u"Kestrava Pacevane"}) {
    EXPECT_EQ(Typed(text).AsWideString(), text);
  }
  // Words of the lengths of the truth words, which only "True" and "False" are, blanks around.
  for (const auto& [text, truth] : std::vector<std::pair<const char16_t*, int>>{{u"tRuE", 1},
                                                                                {u"\ttrue ", 1},
                                                                                {u"  FALSE", 0},
                                                                                {u"fAlse\r", 0},
                                                                                {u"Trues", -1},
                                                                                {u"Troll", -1},
                                                                                {u"Fals", -1},
                                                                                {u"Fred", -1},
                                                                                {u"Kalun", -1},
                                                                                {u"-INF", -1},
                                                                                {u"true\n", -1},
                                                                                {u"Tru e", -1},
                                                                                {u"\u00DFalse", -1}}) {
    // A negative truth value means the text must come back unchanged; "true\n" stays text because
    // of its line feed, while a trailing carriage return is trimmed.
    const Variant typed = Typed(text);
    if (truth < 0) {
      EXPECT_EQ(typed.AsWideString(), text);
    } else {
      ASSERT_EQ(VarType(typed), varBoolean) << WideToAnsi(text);
      EXPECT_EQ(typed.AsBoolean(), truth == 1) << WideToAnsi(text);
    }
  }
}

TEST(TextToVariant, NumberAndDateTogether) {
  FormatSettingsGuard guard;
  // With "/" grouping thousands, "1/5" reads both as 15 and as a date.
  FormatSettings.ThousandSeparator = '/';
  // With "/" grouping thousands, "1/5" could be a number or a date, and the date wins.
  EXPECT_EQ(VarType(Typed(u"1/5")), varDate);
  // "1/500" has a valid three-digit group, so it reads as 1500.
  const Variant grouped = Typed(u"1/500");
  EXPECT_EQ(VarType(grouped), varDouble);
  EXPECT_EQ(grouped.RawDouble(), 1500);
  FormatSettings.ThousandSeparator = ',';
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "d.M.yyyy";
  // "5.1" reads as 5.1 and as 5 January; the strict float reading keeps the number.
  EXPECT_EQ(VarType(Typed(u"5-1")), varDate);
  // The plain float reading keeps "5.1" a number, while "5-1" is a date.
  EXPECT_EQ(Typed(u"5.1").RawDouble(), 5.1);
}
