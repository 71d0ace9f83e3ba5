/*
 * Checks the routines that turn doubles and currency amounts into text: FormatFloat with its
 * format strings, FloatToStr and FloatToStrF, FloatToDecimal's digits and exponent, and the length
 * MostFloatTextLength tells beforehand. All of them read the global FormatSettings, so each test
 * that changes it first makes a FormatSettingsGuard, whose destructor puts the earlier settings
 * back however the test ends. The random checks use generators with fixed seeds, so a failing
 * value comes back on every run, and it is printed with the failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "FormatSettingsGuard.h"
#include "platform/system/FloatDecimal.h"
#include "platform/system/NumberFormat.h"

// The other tests here that set no separators expect '.' and ',', so these defaults must hold for
// them to pass.
TEST(FormatSettings, DefaultsAreEnglishUnitedStates) {
  const TFormatSettings& s = FormatSettings;
  EXPECT_EQ(s.DecimalSeparator, '.');
  EXPECT_EQ(s.ThousandSeparator, ',');
  EXPECT_EQ(s.DateSeparator, '/');
  EXPECT_EQ(s.ShortDateFormat, "M/d/yyyy");
  EXPECT_EQ(s.LongTimeFormat, "h:mm:ss AMPM");
  EXPECT_EQ(s.CurrencyString, "$");
  EXPECT_EQ(s.LongMonthNames[11], "December");
  EXPECT_EQ(s.ShortDayNames[0], "Sun");
  EXPECT_EQ(s.TwoDigitYearCenturyWindow, 50);
}

// The doubles nearest 2.675 and 1.005 lie just below the halfway point, so "2.68" and "1.01" show
// that the rounding is of the decimal digits, not of the exact binary value.
TEST(FormatFloat, RoundsTheDecimalDigitsHalfAwayFromZero) {
  EXPECT_EQ(FormatFloat("0.00", 0.125), "0.13");
  EXPECT_EQ(FormatFloat("0.00", 2.675), "2.68");
  EXPECT_EQ(FormatFloat("0.00", 1.005), "1.01");
  EXPECT_EQ(FormatFloat("0.00", -0.125), "-0.13");
  EXPECT_EQ(FormatFloat("0", 2.5), "3");
  EXPECT_EQ(FormatFloat("0", 0.5), "1");
  // Rounding can carry into a new place: 9.96 to one decimal is 10.0, two digits before the point
  // where the value had one.
  EXPECT_EQ(FormatFloat("0.0", 9.96), "10.0");
}

TEST(FormatFloat, DigitPlaceholdersAndGrouping) {
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1,234,567.89");
  EXPECT_EQ(FormatFloat("#,##0", 0), "0");
  EXPECT_EQ(FormatFloat("#,##0", 999), "999");
  EXPECT_EQ(FormatFloat("#,##0", 1e15), "1,000,000,000,000,000");
  // Forced zeros are grouped too: 5 fills four places as 0005, and the separator goes in after the
  // first.
  EXPECT_EQ(FormatFloat("0,000", 5), "0,005");
  // A '#' before the point writes nothing for a zero whole part, so 0.5 gives ".5" with no leading
  // zero.
  EXPECT_EQ(FormatFloat("#.##", 0.5), ".5");
  EXPECT_EQ(FormatFloat("#.##", 1), "1");
  EXPECT_EQ(FormatFloat("0.##", 1.5), "1.5");
  EXPECT_EQ(FormatFloat("0.0#", 3.14159), "3.14");
  EXPECT_EQ(FormatFloat("0.0#", 3), "3.0");
  EXPECT_EQ(FormatFloat("000", 7), "007");
  EXPECT_EQ(FormatFloat("0", 123456), "123456");
  // The minus sign goes before the literal '$', not between it and the digits.
  EXPECT_EQ(FormatFloat("$#,##0.00", -5), "-$5.00");
  EXPECT_EQ(FormatFloat("0%", 25), "25%");
}

// Quoted text, in double or single quotes, is copied without its quotes, and neither a ';' nor
// placeholders inside quotes count as format characters.
TEST(FormatFloat, LiteralsAndQuotes) {
  EXPECT_EQ(FormatFloat("\"Total: \"0", 5), "Total: 5");
  EXPECT_EQ(FormatFloat("0 'kg'", 5), "5 kg");
  EXPECT_EQ(FormatFloat("0' a;b'", 5), "5 a;b");
  EXPECT_EQ(FormatFloat("'#0.'0", 5), "#0.5");
}

// The first section is for positive values, the second for negative ones, written without their
// minus sign, and the third for zero.
TEST(FormatFloat, Sections) {
  EXPECT_EQ(FormatFloat("0.00;(0.00)", -5), "(5.00)");
  EXPECT_EQ(FormatFloat("0.00;(0.00)", 5), "5.00");
  EXPECT_EQ(FormatFloat("0;(0);zero", 0), "zero");
  // The zero section is chosen after rounding to the first section's places: 0.4 and -0.4 both
  // round to 0 under "0", so they take "zero".
  EXPECT_EQ(FormatFloat("0;(0);zero", 0.4), "zero");
  EXPECT_EQ(FormatFloat("0;(0);zero", -0.4), "zero");
  EXPECT_EQ(FormatFloat("0.0;;zero", -3), "-3.0");  // empty negative section: first, with sign
  EXPECT_EQ(FormatFloat("0", -0.4), "-0");          // the sign stays when the digits round away
  EXPECT_EQ(FormatFloat("#,##0.0", -0.04), "-0.0");
  EXPECT_EQ(FormatFloat("$#,##0.00;($#,##0.00)", -1234.567), "($1,234.57)");
}

// 'E+' writes the exponent's sign always, 'E-' only when it is negative, and the zeros after it
// give the least number of exponent digits.
TEST(FormatFloat, Scientific) {
  EXPECT_EQ(FormatFloat("0.00E+00", 1234.5), "1.23E+03");
  EXPECT_EQ(FormatFloat("0.00E+00", 0.000123), "1.23E-04");
  EXPECT_EQ(FormatFloat("0.0E-0", 1234.5), "1.2E3");
  EXPECT_EQ(FormatFloat("0.0e-0", 0.05), "5.0e-2");
  EXPECT_EQ(FormatFloat("0.00E+00", 0), "0.00E+00");
  // -9.999 to two decimals rounds to 10.00, which is brought back to one leading digit as 1.00
  // with the exponent raised to 01.
  EXPECT_EQ(FormatFloat("0.00E+00", -9.999), "-1.00E+01");
}

// An empty format writes the value in the plain form, and NaN and the infinities are written
// without the format's placeholders.
TEST(FormatFloat, SpecialValuesAndEmptyFormat) {
  EXPECT_EQ(FormatFloat("", 1.5), "1.5");
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", INFINITY), "INF");
  EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
}

// 1234567.25 is exact in binary, so ffNumber with one decimal rounds a true half away from zero,
// to ",3".
TEST(FormatFloat, UsesTheLocaleSeparators) {
  FormatSettingsGuard guard;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  EXPECT_EQ(FloatToStrF(1234567.25, ffNumber, 15, 1), "1.234.567,3");
}

// Fifteen significant digits are kept and trailing zeros dropped: 0.1 + 0.2 is
// 0.30000000000000004, whose sixteenth and later digits fall away, leaving "0.3".
TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  EXPECT_EQ(FloatToStr(1.5), "1.5");
  EXPECT_EQ(FloatToStr(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(FloatToStr(4), "4");
  EXPECT_EQ(FloatToStr(100), "100");
  EXPECT_EQ(FloatToStr(0), "0");
  EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
  EXPECT_EQ(FloatToStr(-2.5), "-2.5");
  EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
  EXPECT_EQ(FloatToStr(-999999999999999.0), "-999999999999999");
  EXPECT_EQ(FloatToStr(-42), "-42");
  EXPECT_EQ(FloatToStr(-0.0), "0");
  // Plain text is used for decimal exponents from -4 up to 14: 1e15 would need sixteen digits and
  // 0.00001 is below 0.0001, so both take an exponent, written with no '+' and no leading zeros.
  EXPECT_EQ(FloatToStr(1e15), "1E15");
  EXPECT_EQ(FloatToStr(1.5e20), "1.5E20");
  EXPECT_EQ(FloatToStr(0.0001), "0.0001");
  EXPECT_EQ(FloatToStr(0.00001), "1E-5");
  EXPECT_EQ(FloatToStr(-2.5e-7), "-2.5E-7");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// The general form of fifteen digits, whichever way it is found: numbers with few decimals, at
// the edges of the form without an exponent, and of every bit pattern.
TEST(FloatToStr, AgreesWithTheGeneralFormOfFifteenDigits) {
  // A ',' separator makes sure both ways of finding the text read the locale.
  FormatSettingsGuard guard;
  FormatSettings.DecimalSeparator = ',';
  std::mt19937_64 random(16);
  std::vector<double> values = {0.0001,
                                0.00009999999999999999,
                                0.000123,
                                -0.0001,
                                999999999999999.5,
                                99999999999999.95,
                                123456789012345.6,
                                0.1 + 0.2,
                                1.0 / 3,
                                4523.57,
                                -1000.5,
                                999999999.999999,
                                -999999999.999999,
                                999999999.9999995,
                                1e9 - 0.001,
                                123456789.123456,
                                0.000999,
                                0.0001234567,
                                0.1,
                                0.7,
                                1073741823.5,
                                12345.678,
                                -0.4,
                                -0.04};
  // Numbers of up to six places below a billion are written without the library's search.
  constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
  for (int i = 0; i < 20000; ++i) {
    // Each value is a whole number below 10^15 in size divided by a power of ten from 1 to 10^6,
    // such as -123456789 over 1000 giving -123456.789, so most have few decimals.
    const double scale = kScales[random() % 7];
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000000000000000) - 1000000000000000) / scale);
  }
  // Then come doubles of random bit patterns, which can be NaN, infinite or subnormal, numbers of
  // two decimals below ten million in size, and binary fractions m / 2^k with m below a million
  // and k below 60, whose decimal forms run long.
  for (int i = 0; i < 20000; ++i) {
    double bits;
    const uint64_t pattern = random();
    std::memcpy(&bits, &pattern, sizeof bits);
    values.push_back(bits);
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000000000) - 1000000000) / 100);
    values.push_back(std::ldexp(static_cast<double>(random() % 1000000), -static_cast<int>(random() % 60)));
  }
  for (double value : values) EXPECT_EQ(FloatToStr(value), FloatToStrF(value, ffGeneral, 15, 0)) << value;
}

// The length told beforehand is the length of the text of a whole number and of a decimal of few
// places, and bounds every other text it is told for, whose characters are digits, a minus sign
// and the separator; numbers the text of which may take an exponent are told nothing.
TEST(MostFloatTextLength, BoundsTheTextOfEveryNumberItIsToldFor) {
  FormatSettingsGuard guard;
  // Each pair is a value and the length expected: whole numbers and short decimals are told their
  // exact length, such as 3 for "-42"; 1073741823.5 is told 16 though its text has 12 characters;
  // 0 means nothing is told.
  const std::vector<std::pair<double, int>> told = {{0, 1},
                                                    {-0.0, 1},
                                                    {7, 1},
                                                    {-42, 3},
                                                    {1073741823, 10},
                                                    {999999999999999.0, 15},
                                                    {1e14, 15},
                                                    {1.5, 3},
                                                    {-1.5, 4},
                                                    {12345.678, 9},
                                                    {0.5, 3},
                                                    {0.0001, 6},
                                                    {-0.4, 4},
                                                    {999999999.999999, 16},
                                                    {1073741823.5, 16},
                                                    {-1073741823.25, 17},
                                                    {99999999999999.95, 16},
                                                    {1.0 / 3, 0},
                                                    {0.00001, 0},
                                                    {1e15, 0},
                                                    {1.5e20, 0},
                                                    {123456789012345.6, 0},
                                                    {std::numeric_limits<double>::quiet_NaN(), 0},
                                                    {INFINITY, 0}};
  for (const auto& [value, length] : told) EXPECT_EQ(MostFloatTextLength(value), length) << value;
  std::mt19937_64 random(17);
  // An underscore, which no number contains, shows the character check uses whatever separator is
  // set.
  for (const char separator : {'.', ',', '_'}) {
    FormatSettings.DecimalSeparator = separator;
    for (int i = 0; i < 20000; ++i) {
      double bits;
      const uint64_t pattern = random();
      std::memcpy(&bits, &pattern, sizeof bits);
      // Four values per round: a random bit pattern, a number of three decimals below a million in
      // size, m times 2^e with m below 10^8 and e from -20 to 39, and a whole number below 5 times
      // 10^13 in size.
      for (const double value :
           {bits, static_cast<double>(static_cast<int64_t>(random() % 2000000000) - 1000000000) / 1000,
            std::ldexp(static_cast<double>(random() % 100000000), static_cast<int>(random() % 60) - 20),
            static_cast<double>(random() % 100000000000000) - 50000000000000.0}) {
        const int most = MostFloatTextLength(value);
        if (most == 0) continue;
        const AnsiString text = FloatToStr(value);
        EXPECT_LE(static_cast<int>(text.size()), most) << value;
        // A whole number's text must reach the told length exactly, and no text may hold an
        // exponent or letters.
        if (std::trunc(value) == value) EXPECT_EQ(static_cast<int>(text.size()), most) << value;
        EXPECT_EQ(text.find_first_not_of(std::string("0123456789-") + separator), AnsiString::npos) << text;
      }
    }
  }
}

// Fifteen digits are the exact binary value rounded to fifteen places, as the C library prints
// it, for numbers with few digits and for numbers of every bit pattern.
TEST(FloatToDecimal, FifteenDigitsAreTheCorrectlyRoundedOnes) {
  std::mt19937_64 random(15);
  std::vector<double> values = {0.1 + 0.2,
                                1e15,
                                999999999999999.0,
                                9999999999999999.0,
                                0.3,
                                1.0 / 3,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                2.675,
                                1234.56,
                                1e23,
                                8.5e-5};
  for (int i = 0; i < 20000; ++i) {
    double bits;
    const uint64_t pattern = random();
    std::memcpy(&bits, &pattern, sizeof bits);
    if (std::isfinite(bits) && bits != 0) values.push_back(bits);
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000000000) - 1000000000) / 100);
  }
  for (double value : values) {
    char printed[64];
    // "%.14e" prints one digit before the point and fourteen after, the fifteen correctly rounded
    // digits of the C library; those before 'e' are gathered without sign or point.
    ASSERT_GT(std::snprintf(printed, sizeof printed, "%.14e", value), 0);
    const char* exponent = std::strchr(printed, 'e');
    std::string digits;
    for (const char* c = printed; c < exponent; ++c) {
      if (std::isdigit(static_cast<unsigned char>(*c))) digits += *c;
    }
    // Trailing zeros are dropped, so 1e15, printed "1.00000000000000e+15", is expected as the
    // single digit "1".
    digits.erase(digits.find_last_not_of('0') + 1);
    const TFloatRec rec = FloatToDecimal(value, 15);
    ASSERT_EQ(rec.Digits, digits) << printed;
    // Exponent counts the digits before the point: 1234.56 prints e+03, so Exponent is 4, as in
    // 0.123456 times 10^4.
    ASSERT_EQ(rec.Exponent, std::atoi(exponent + 1) + 1) << printed;
    ASSERT_EQ(rec.Negative, value < 0) << printed;
  }
}

TEST(FloatToStrF, Forms) {
  EXPECT_EQ(FloatToStrF(1234567, ffNumber, 18, 0), "1,234,567");
  EXPECT_EQ(FloatToStrF(1234.567, ffNumber, 15, 2), "1,234.57");
  EXPECT_EQ(FloatToStrF(-0.5, ffNumber, 15, 2), "-0.50");
  EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 1), "1234.6");
  EXPECT_EQ(FloatToStrF(-1234.5, ffFixed, 15, 0), "-1235");
  EXPECT_EQ(FloatToStrF(0.004, ffFixed, 15, 2), "0.00");
  EXPECT_EQ(FloatToStrF(1e20, ffFixed, 15, 2), "1E20");
  // With ffExponent the precision is the count of significant digits and the last argument the
  // least number of exponent digits: four digits make 1234.5 into 1.235, and two give "+03".
  EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 4, 2), "1.235E+03");
  EXPECT_EQ(FloatToStrF(-0.00012, ffExponent, 2, 0), "-1.2E-4");
  EXPECT_EQ(FloatToStrF(0, ffExponent, 3, 2), "0.00E+00");
  EXPECT_EQ(FloatToStrF(0.000123, ffGeneral, 2, 0), "0.00012");
  // In the general form 123456 needs six digits, more than the precision 3, so it takes an
  // exponent, padded to two digits when the last argument is 2.
  EXPECT_EQ(FloatToStrF(123456, ffGeneral, 3, 0), "1.23E5");
  EXPECT_EQ(FloatToStrF(123456, ffGeneral, 3, 2), "1.23E05");
}

TEST(FloatToStrF, CurrencyLayouts) {
  FormatSettingsGuard guard;
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "$1,234.50");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "($1,234.50)");
  FormatSettings.NegCurrFormat = 1;
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-$1,234.50");
  FormatSettings.CurrencyFormat = 3;
  FormatSettings.CurrencyString = "EUR";
  EXPECT_EQ(FloatToStrF(2, ffCurrency, 15, 0), "2 EUR");
}

// FromScaled takes the amount in ten-thousandths, so 12345 is 1.2345; the text drops trailing
// zeros, and the int64 extremes come out with all nineteen digits, more than a double holds.
TEST(CurrencyText, ExactDecimals) {
  EXPECT_EQ(CurrToStr(Currency::FromScaled(12345)), "1.2345");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(10000)), "1");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-5000)), "-0.5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(0)), "0");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MAX)), "922337203685477.5807");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(INT64_MIN)), "-922337203685477.5808");
  EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromScaled(12345678)), "1,234.57");
  // 1250 is 0.125, which to two places rounds half away from zero to 0.13.
  EXPECT_EQ(FormatCurr("0.00", Currency::FromScaled(1250)), "0.13");
  EXPECT_EQ(CurrToStrF(Currency::FromScaled(-12345000), ffCurrency, 2), "($1,234.50)");
}
