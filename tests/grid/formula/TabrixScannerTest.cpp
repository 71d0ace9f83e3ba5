#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/formula/ScannedFormula.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"

namespace {

using TokenList = std::vector<std::pair<TTabrixToken, WideString>>;

// The tokens' kinds, with the texts of identifiers and literals; a scanning failure raises its
// message as the evaluator does when it reaches it.
TokenList Scan(const WideString& Text) {
  const std::shared_ptr<const TScannedFormula> scanned = TScannedFormula::Scan(Text);
  TokenList tokens;
  for (size_t i = 0; i < scanned->TokenCount(); ++i) {
    const TScannedToken& token = scanned->Token(i);
    if (token.Kind == tokenStart) throw Exception(scanned->GetFailure());
    tokens.emplace_back(token.Kind, token.Text >= 0 ? scanned->TextOf(token) : WideString());
  }
  return tokens;
}

// The number tokens' values; NaN for one whose text reads as no number.
std::vector<double> Numbers(const WideString& Text) {
  const std::shared_ptr<const TScannedFormula> scanned = TScannedFormula::Scan(Text);
  std::vector<double> numbers;
  for (size_t i = 0; i < scanned->TokenCount(); ++i) {
    const TScannedToken& token = scanned->Token(i);
    if (token.Kind == tokenNum) numbers.push_back(token.Resolved ? token.Number : std::nan(""));
  }
  return numbers;
}

std::string ScanFailure(const WideString& Text) {
  try {
    Scan(Text);
  } catch (const Exception& e) {
    return e.Message;
  }
  return "";
}

std::vector<TTabrixToken> Kinds(const WideString& Text) {
  std::vector<TTabrixToken> kinds;
  for (const auto& token : Scan(Text)) kinds.push_back(token.first);
  return kinds;
}

TEST(TabrixScanner, ComparisonOperatorsJoinOnlyWhenAdjacent) {
  EXPECT_EQ(Kinds(u"A1>=2"), (std::vector<TTabrixToken>{tokenIdent, tokenGreaterThanOrEqualTo, tokenNum, tokenEol}));
  EXPECT_EQ(Kinds(u"1<>2"), (std::vector<TTabrixToken>{tokenNum, tokenInequality, tokenNum, tokenEol}));
  EXPECT_EQ(Kinds(u"1< =2"), (std::vector<TTabrixToken>{tokenNum, tokenLessThan, tokenEquality, tokenNum, tokenEol}));
  EXPECT_EQ(Kinds(u"1<=2"), (std::vector<TTabrixToken>{tokenNum, tokenLessThanOrEqualTo, tokenNum, tokenEol}));
  // The second character of a joined operator is consumed with it.
  EXPECT_EQ(Kinds(u"1>=2>3"), (std::vector<TTabrixToken>{tokenNum, tokenGreaterThanOrEqualTo, tokenNum,
                                                         tokenGreaterThan, tokenNum, tokenEol}));
  EXPECT_EQ(Kinds(u"(+-*/^&:)"),
            (std::vector<TTabrixToken>{tokenLeftPar, tokenPlus, tokenMinus, tokenTimes, tokenDiv, tokenPower, tokenAnd,
                                       tokenColon, tokenRightPar, tokenEol}));
}

TEST(TabrixScanner, IdentifiersNumbersAndStrings) {
  const TokenList tokens = Scan(u" TABRIX2!B3 $A$1\t#REF! LOG10 1.5E-3 2e+3\r\n\"x\"");
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0], std::make_pair(tokenIdent, WideString(u"TABRIX2!B3")));
  EXPECT_EQ(tokens[1], std::make_pair(tokenIdent, WideString(u"$A$1")));
  EXPECT_EQ(tokens[2], std::make_pair(tokenIdent, WideString(u"#REF!")));
  EXPECT_EQ(tokens[3], std::make_pair(tokenIdent, WideString(u"LOG10")));
  EXPECT_EQ(tokens[4].first, tokenNum);
  EXPECT_EQ(tokens[5].first, tokenNum);
  EXPECT_EQ(tokens[6], std::make_pair(tokenString, WideString(u"x")));
  EXPECT_EQ(Numbers(u" TABRIX2!B3 $A$1\t#REF! LOG10 1.5E-3 2e+3\r\n\"x\""), (std::vector<double>{1.5E-3, 2e+3}));
  // Runs of digits are read in place, longer ones and leading zeros as the general reading does.
  EXPECT_EQ(Numbers(u"007+123456789012345+1234567890123456789+0.25"),
            (std::vector<double>{7, 123456789012345.0, 1234567890123456789.0, 0.25}));
  // A number token that reads as no number fails only when the evaluator reaches it.
  EXPECT_EQ(Scan(u"1.2.3")[0].first, tokenNum);
  EXPECT_TRUE(std::isnan(Numbers(u"1.2.3")[0]));
  // Doubled quotes stand for one quote inside a literal.
  EXPECT_EQ(Scan(u"\"\"\"word\"\"\"")[0], std::make_pair(tokenString, WideString(u"\"word\"")));
  EXPECT_EQ(Scan(u"\"\"")[0], std::make_pair(tokenString, WideString()));
}

TEST(TabrixScanner, ListSeparatorFollowsTheLocale) {
  EXPECT_EQ(Kinds(u"SUM(A1,A2)"), (std::vector<TTabrixToken>{tokenIdent, tokenLeftPar, tokenIdent, tokenListSeparator,
                                                             tokenIdent, tokenRightPar, tokenEol}));
  const char saved = FormatSettings.ListSeparator;
  FormatSettings.ListSeparator = ';';
  EXPECT_EQ(Kinds(u"SUM(A1;A2)")[3], tokenListSeparator);
  EXPECT_EQ(ScanFailure(u"SUM(A1,A2)"), "Unknown character");
  FormatSettings.ListSeparator = saved;
}

TEST(TabrixScanner, Failures) {
  EXPECT_EQ(ScanFailure(u"1EA"), "Error in floating point number");
  EXPECT_EQ(ScanFailure(u"1E"), "Error in floating point number");
  EXPECT_EQ(ScanFailure(u"5%"), "Unknown character");
  EXPECT_EQ(ScanFailure(u"A1?"), "Unknown character");
  EXPECT_EQ(ScanFailure(u"{1}"), "Unknown character");
  EXPECT_EQ(ScanFailure(WideString(u"1+\0", 3)), "Unknown character");
  // An unclosed literal fails instead of reading past the end of the text.
  EXPECT_EQ(ScanFailure(u"\"abc"), "Invalid expression");
  EXPECT_EQ(ScanFailure(u"\"ab\"\""), "Invalid expression");
  // A "!" inside a literal is plain text.
  EXPECT_EQ(Scan(u"\"A!B\"")[0], std::make_pair(tokenString, WideString(u"A!B")));
}

struct TShiftCase {
  const char16_t* Scanned;
  const char16_t* Other;
  bool Shares;
  int32_t ColShift;
  int32_t RowShift;
};

// A formula shares a scan when it is the scanned text with every plain reference moved alike, and
// scans to the same tokens.
const TShiftCase kShiftCases[] = {
    {u"A1*2+SUM(A1:A10)", u"A2*2+SUM(A2:A11)", true, 0, 1},
    {u"A1:B2", u"B1:C2", true, 1, 0},
    {u"Z9+1", u"AA10+1", true, 1, 1},
    {u"1+2", u"1+2", true, 0, 0},
    {u"$A$1+A1", u"$A$1+A2", true, 0, 1},
    {u"\"A1\"&A1", u"\"A1\"&A2", true, 0, 1},
    {u"A1+B2", u"A2+B4", false, 0, 0},
    {u"$A$1+A1", u"$A$2+A2", false, 0, 0},
    {u"\"A1\"&A1", u"\"A2\"&A2", false, 0, 0},
    {u"A1", u"A1 ", false, 0, 0},
    {u"SUM(A1)", u"SUM(A1", false, 0, 0},
    {u"A1", u"a2", false, 0, 0},
    {u"A1", u"A01", false, 0, 0},
    {u"A1", u"A1B", false, 0, 0},
    {u"A1", u"A1!B2", false, 0, 0},
    // The name of a function, a number's exponent, and names too long for plain references.
    {u"LOG9(2)", u"LOG10(2)", false, 0, 0},
    {u"2F1", u"2E1", false, 0, 0},
    {u"A9999999", u"A10000000", false, 0, 0},
    {u"ZZZ1", u"AAAA1", false, 0, 0},
};

class ScansShared : public ::testing::TestWithParam<TShiftCase> {};

TEST_P(ScansShared, WhenOnlyThePlainReferencesMoveAlike) {
  const TShiftCase& c = GetParam();
  int32_t colShift = -1;
  int32_t rowShift = -1;
  EXPECT_EQ(TScannedFormula::Scan(c.Scanned)->ReadsShifted(c.Other, colShift, rowShift), c.Shares);
  if (c.Shares) {
    EXPECT_EQ(colShift, c.ColShift);
    EXPECT_EQ(rowShift, c.RowShift);
  }
}

INSTANTIATE_TEST_SUITE_P(TabrixScanner, ScansShared, ::testing::ValuesIn(kShiftCases));

}  // namespace
