/*
 * Checks the grid's text and value helpers through their visible results, one helper family per
 * test. The families are column letters and A1 cell names, wide-string replacement and case
 * mapping, error variants and their default alignment, upper-casing of formula text outside
 * quotes, and an in-place quicksort. A last test draws on a bitmap canvas. Most expectations are
 * worked values, so a changed rule shows up as a single differing string or number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "grid/core/TabrixUtils.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DrawText.h"
#include "platform/system/Exceptions.h"

namespace {

// Letters count in base 26 with no zero digit: 26 is "Z", so 27 carries to "AA", and 702 = 26·26 +
// 26 is "ZZ". Zero and negative numbers give the empty string. The loop starts at 1 and steps by 7
// up to 19996, which crosses into three-letter columns at 703.
TEST(TabrixUtils, ColumnLettersRoundTrip) {
  EXPECT_EQ(ColumnNumberToLetters(1), u"A");
  EXPECT_EQ(ColumnNumberToLetters(26), u"Z");
  EXPECT_EQ(ColumnNumberToLetters(27), u"AA");
  EXPECT_EQ(ColumnNumberToLetters(52), u"AZ");
  EXPECT_EQ(ColumnNumberToLetters(702), u"ZZ");
  EXPECT_EQ(ColumnNumberToLetters(703), u"AAA");
  EXPECT_EQ(ColumnNumberToLetters(0), u"");
  EXPECT_EQ(ColumnNumberToLetters(-4), u"");
  EXPECT_EQ(ColumnLettersToNumber(u"AZ"), 52);
  EXPECT_EQ(ColumnLettersToNumber(u""), 0);
  for (int n = 1; n < 20000; n += 7) EXPECT_EQ(ColumnLettersToNumber(ColumnNumberToLetters(n)), n) << n;
}

// A '$' may stand once before the letters and once before the digits, and a sheet name may come
// before a '!'. Lower-case letters pass. A row must be present and non-zero, and nothing may
// follow the digits.
TEST(TabrixUtils, A1NamesAreRecognised) {
  EXPECT_TRUE(IsA1Name(u"$B$12"));
  EXPECT_TRUE(IsA1Name(u"Sheet1!c7"));
  EXPECT_TRUE(IsA1Name(u"AB100"));
  EXPECT_FALSE(IsA1Name(u"B0"));
  EXPECT_FALSE(IsA1Name(u"12"));
  EXPECT_FALSE(IsA1Name(u"B"));
  EXPECT_FALSE(IsA1Name(u""));
  EXPECT_FALSE(IsA1Name(u"B1x"));
  EXPECT_FALSE(IsA1Name(u"$$B1"));
}

// Both outputs start at -1, so the checks below can show that a refused name leaves them
// untouched.
TEST(TabrixUtils, ParseA1NameReadsColumnAndRow) {
  int col = -1;
  int row = -1;
  ASSERT_TRUE(ParseA1Name(u"$AB$7", col, row));
  EXPECT_EQ(col, 28);
  EXPECT_EQ(row, 7);
  // Lower-case letters read as their upper-case twins, as IsA1Name accepts them.
  ASSERT_TRUE(ParseA1Name(u"Sheet1!c7", col, row));
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 7);
  ASSERT_TRUE(ParseA1Name(u"ab7", col, row));
  EXPECT_EQ(col, 28);
  // Beyond the grid's limits: refused, never wrapped.
  col = row = -1;
  EXPECT_FALSE(ParseA1Name(u"ZZZZZZZZZZ1", col, row));
  EXPECT_FALSE(ParseA1Name(u"A999999999999", col, row));
  EXPECT_FALSE(ParseA1Name(u"A99999999999999999999", col, row));
  EXPECT_EQ(col, -1);
  // Text that is not a cell name at all throws, while a well-formed name that is too large only
  // returns false.
  EXPECT_THROW(ParseA1Name(u"A1B", col, row), EConvertError);
  EXPECT_THROW(ParseA1Name(u"AB", col, row), EConvertError);
}

// With no flags only the first exact match is replaced, so the upper-case 'X' is skipped and the
// lower-case 'x' is changed. rfIgnoreCase alone stops after the first match, which is then the
// 'X'.
TEST(TabrixUtils, WideStringReplaceFlags) {
  WideString result;
  WideStringReplace(u"aXbxc", u"x", u"-", result, 0);
  EXPECT_EQ(result, u"aXb-c");
  WideStringReplace(u"aXbxc", u"x", u"-", result, rfReplaceAll | rfIgnoreCase);
  EXPECT_EQ(result, u"a-b-c");
  WideStringReplace(u"aXbxc", u"x", u"-", result, rfIgnoreCase);
  EXPECT_EQ(result, u"a-bxc");
  WideStringReplace(u"", u"x", u"-", result, rfReplaceAll);
  EXPECT_EQ(result, u"");
  // The result may be the text itself.
  WideString same = u"a-b-c";
  WideStringReplace(same, u"-", u"+", same, rfReplaceAll);
  EXPECT_EQ(same, u"a+b+c");
  // The kept parts come from the given text, not from its upper-case copy.
  WideStringReplace(u"Straße ab", u"AB", u"cd", result, rfIgnoreCase);
  EXPECT_EQ(result, u"Straße cd");
}

// These expectations hold only under the settings the tests run with: a code page that holds '€'
// but not 'ψ', and a point as the decimal separator.
TEST(TabrixUtils, CharactersAndCase) {
  EXPECT_EQ(WideCharUpper(u'é'), u'É');
  EXPECT_EQ(WideCharLower(u'Ä'), u'ä');
  EXPECT_EQ(UpperCaseWide(u"abcÿ"), u"ABCŸ");
  EXPECT_TRUE(WideCharFitsAnsi(u'A'));
  EXPECT_TRUE(WideCharFitsAnsi(u'€'));
  EXPECT_FALSE(WideCharFitsAnsi(u'ψ'));
  EXPECT_EQ(WideCharToAnsiChar(u'ψ'), '?');
  EXPECT_EQ(WideDecimalSeparator(), u'.');
  EXPECT_EQ(WideThousandSeparator(), u',');
  EXPECT_EQ(WideListSeparator(), u',');
}

// A false result from VarIsError leaves the code as it was, which is why 7 survives. Empty and
// null values go left, booleans and errors go centred, and numbers go right.
TEST(TabrixValues, ErrorValuesAndAlignment) {
  uint32_t code = 7;
  EXPECT_FALSE(VarIsError(Variant(), code));
  EXPECT_EQ(code, 7u);
  const Variant div0 = ErrorValue(kErrorDiv0);
  ASSERT_TRUE(VarIsError(div0, code));
  EXPECT_EQ(code, 0x800A07D7u);
  EXPECT_TRUE(VarIsError(div0));
  EXPECT_EQ(DefaultValueAlignment(Variant()), taLeftJustify);
  EXPECT_EQ(DefaultValueAlignment(Variant::Null()), taLeftJustify);
  EXPECT_EQ(DefaultValueAlignment(Variant(true)), taCenter);
  EXPECT_EQ(DefaultValueAlignment(div0), taCenter);
  EXPECT_EQ(DefaultValueAlignment(Variant(3.5)), taRightJustify);
}

// An unclosed quote keeps the rest of the text as it is. 'é' stays lower case, unlike with
// UpperCaseWide.
TEST(TabrixValues, UpperCaseOutsideQuotes) {
  EXPECT_EQ(UpperCaseOutsideQuotes(u"sum(a1;x)"), u"SUM(A1;X)");
  EXPECT_EQ(UpperCaseOutsideQuotes(u"if(a1=\"yes\";b2)"), u"IF(A1=\"yes\";B2)");
  EXPECT_EQ(UpperCaseOutsideQuotes(u"\"open"), u"\"open");
  EXPECT_EQ(UpperCaseOutsideQuotes(u"é"), u"é");
}

// Both bounds are inclusive indices. Twenty distinct values in up to 200 slots force many
// duplicates, and the last case checks that slots outside 1..3 keep their places.
TEST(TabrixValues, QuickSortDoublesSortsAnyInput) {
  std::vector<double> small{3, 1, 2};
  QuickSortDoubles(small, 0, 2);
  EXPECT_EQ(small, (std::vector<double>{1, 2, 3}));
  std::mt19937 random(42);
  for (int round = 0; round < 50; ++round) {
    std::vector<double> values(1 + random() % 200);
    for (double& v : values) v = static_cast<double>(random() % 20) - 10;
    std::vector<double> expected = values;
    std::sort(expected.begin(), expected.end());
    QuickSortDoubles(values, 0, static_cast<int>(values.size()) - 1);
    EXPECT_EQ(values, expected);
  }
  std::vector<double> partial{5, 4, 3, 2, 1};
  QuickSortDoubles(partial, 1, 3);
  EXPECT_EQ(partial, (std::vector<double>{5, 2, 3, 4, 1}));
}

}  // namespace

namespace {

// With DT_CALCRECT the call only measures: it narrows r to the text's width and returns its
// height.
TEST(TabrixUtils, DrawTextWideMeasuresLikeTheCanvas) {
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  TRect r = Rect(0, 0, 200, 100);
  const int height = DrawTextWide(bitmap.GetCanvas(), u"Wide text", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(height, bitmap.GetCanvas()->TextHeight(u"Wide text"));
  EXPECT_EQ(r.Width(), bitmap.GetCanvas()->TextWidth(u"Wide text"));
}

}  // namespace
