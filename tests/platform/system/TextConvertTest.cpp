/*
 * Checks the readers that turn text into integers and doubles, and the trimming and case helpers.
 * The Str forms throw EConvertError with the text quoted in the message where the Try forms return
 * false. PlainTextToDouble is held to std::from_chars, bit for bit, over edge texts and random
 * decimals, and ReadShortDecimal, which reads short decimals, may accept only texts from_chars
 * reads, to the same double.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "FormatSettingsGuard.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"

// Leading blanks are skipped; '$' and '0x' mark hexadecimal, and eight hex digits wrap into the
// 32-bit range, so "$FFFFFFFF" is -1 while a ninth digit fails.
TEST(StrToInt, AcceptsSignsBlanksAndHexadecimal) {
  EXPECT_EQ(StrToInt(" 42"), 42);
  EXPECT_EQ(StrToInt("-42"), -42);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("0x10"), 16);
  EXPECT_EQ(StrToInt("-$10"), -16);
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(IntToStr(-123), "-123");
}

TEST(StrToInt, RefusesEverythingElse) {
  int32_t v;
  // Trailing blanks, decimals past the 32-bit range, a prefix with no digits and group separators
  // all fail.
  for (const char* bad :
       {"", " ", "42 ", "1.5", "abc", "12a", "2147483648", "-2147483649", "$", "0x", "$100000000", "--1", "1,000"})
    EXPECT_FALSE(TryStrToInt(bad, v)) << bad;
  try {
    StrToInt("42 ");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'42 ' is not a valid integer value");
  }
}

TEST(StrToInt64, FullRange) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64("$7FFFFFFFFFFFFFFF"), INT64_MAX);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

// Unlike StrToInt, blanks at both ends are allowed; "0202" is read as decimal, and an exponent
// that underflows gives 0 while one that overflows, as in "1e400", fails.
TEST(StrToFloat, StrictForm) {
  EXPECT_EQ(StrToFloat(" 1.5 "), 1.5);
  EXPECT_EQ(StrToFloat("-1.5e3"), -1500);
  EXPECT_EQ(StrToFloat("+2E-2"), 0.02);
  EXPECT_EQ(StrToFloat(".5"), 0.5);
  EXPECT_EQ(StrToFloat("5."), 5);
  EXPECT_EQ(StrToFloat("0202"), 202);
  EXPECT_EQ(StrToFloat("1e-400"), 0);
  double v;
  for (const char* bad : {"", ".", "1e", "1e400", "1,234", "$5", "1.2.3", "- 1", "abc", "1 2"})
    EXPECT_FALSE(TryStrToFloat(AnsiString(bad), v)) << bad;
  try {
    StrToFloat("1,234");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'1,234' is not a valid floating point value");
  }
}

TEST(StrToFloat, ReadsTheLocaleDecimalSeparator) {
  FormatSettingsGuard guard;
  FormatSettings.DecimalSeparator = ',';
  double v;
  EXPECT_TRUE(TryStrToFloat(WideString(u"1,5"), v));
  EXPECT_EQ(v, 1.5);
  // Only the locale's separator is read: with ',' set, "1.5" fails.
  EXPECT_FALSE(TryStrToFloat(AnsiString("1.5"), v));
}

TEST(TextHelpers, TrimAndCase) {
  EXPECT_EQ(Trim(AnsiString("  a b \t\r\n")), "a b");
  EXPECT_EQ(TrimLeft(AnsiString("  a ")), "a ");
  EXPECT_EQ(TrimRight(AnsiString("  a ")), "  a");
  EXPECT_EQ(Trim(WideString(u"\t x \u00e9 ")), u"x \u00e9");
  EXPECT_EQ(Trim(AnsiString("   ")), "");
  // Only ASCII letters change case; the two UTF-8 bytes of the accented letter pass through
  // unchanged.
  EXPECT_EQ(UpperCase("abc\xc3\xa4z"), "ABC\xc3\xa4Z");
  EXPECT_EQ(LowerCase("ABC"), "abc");
}

TEST(PlainTextToDouble, OverflowFailsUnderflowIsZero) {
  double v = 1;
  EXPECT_FALSE(PlainTextToDouble("1e400", v));
  EXPECT_FALSE(PlainTextToDouble("-123456.7e305", v));
  // An exponent with more digits than any integer holds still counts as an overflow.
  EXPECT_FALSE(PlainTextToDouble("1e99999999999999999999", v));
  EXPECT_TRUE(PlainTextToDouble("0.000123e-400", v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(PlainTextToDouble("-1.5e-2", v));
  EXPECT_EQ(v, -0.015);
  EXPECT_FALSE(PlainTextToDouble("1.5x", v));
}

// Short decimals are read apart from the general reader; every text must still give its double,
// bit for bit (the sign of zero too): texts at the edges of the short form, and random ones.
TEST(PlainTextToDouble, ReadsEveryDecimalAsTheGeneralReader) {
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "-0.000",
                                    "0.1",
                                    "0.3",
                                    "1073741823",
                                    "-1073741824",
                                    "12345.678",
                                    "999999999999999",
                                    "-999999999999999",
                                    "9999999999999999",
                                    "9007199254740993",
                                    "0.000000000000001",
                                    "0.0000000000000001",
                                    "00000000000000000001",
                                    "1.00000000000000000000001",
                                    "8.98846567431158e307",
                                    "4503599627370496.5",
                                    "0.30000000000000004",
                                    "2.2250738585072011e-308",
                                    "5.",
                                    ".5",
                                    "-",
                                    "--1",
                                    "1.2.3",
                                    "1e5",
                                    "1,5",
                                    "",
                                    ".",
                                    "-.5",
                                    "-5.",
                                    "1.-2",
                                    "12a",
                                    "1.5."};
  std::mt19937_64 random(37);
  for (int i = 0; i < 100000; ++i) {
    // Random texts have 1 to 18 digits, an optional minus and a point only strictly inside the
    // digits: with five digits and point 2, "12345" becomes "123.45".
    const int digits = 1 + static_cast<int>(random() % 18);
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (const size_t point = random() % (digits + 1); point > 0 && point < static_cast<size_t>(digits))
      text.insert(text.size() - point, ".");
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    double general = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), general);
    // A text counts as read only if from_chars takes all of it without error, so trailing
    // characters or an out-of-range value must make PlainTextToDouble fail too.
    const bool read = end == text.data() + text.size() && error == std::errc();
    double value = 0;
    ASSERT_EQ(PlainTextToDouble(text, value), read) << text;
    // Bits are compared so that -0 and 0 count as different results.
    if (read) ASSERT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(general)) << text;
    // The short reading takes only texts the general reader takes, to the same double.
    if (double shortValue = 0; ReadShortDecimal(text, shortValue)) {
      ASSERT_TRUE(read) << text;
      ASSERT_EQ(std::bit_cast<uint64_t>(shortValue), std::bit_cast<uint64_t>(general)) << text;
    }
  }
  double ignored = 0;
  // The short form takes at most fifteen digits: sixteen nines, or fifteen places after "0.", are
  // too many, and an exponent, a point at either end or a lone minus is left to the general
  // reader.
  for (const char* shortText : {"0", "-0", "12345.678", "-999999999999999", "0.00000000000001"}) {
    EXPECT_TRUE(ReadShortDecimal(shortText, ignored)) << shortText;
  }
  for (const char* longText : {"9999999999999999", "0.000000000000001", "1e5", ".5", "5.", "-"}) {
    EXPECT_FALSE(ReadShortDecimal(longText, ignored)) << longText;
  }
}
