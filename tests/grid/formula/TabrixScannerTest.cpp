#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/formula/TabrixExpression.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"

namespace {

using TokenList = std::vector<std::pair<TTabrixToken, WideString>>;

TokenList Scan(const WideString& Text) {
  TTabrix grid(nullptr);
  TTabrixExpression expression(&grid);
  expression.BeginScan(Text);
  TokenList tokens;
  do {
    expression.NextToken();
    tokens.emplace_back(expression.GetToken(), expression.GetTokenText());
  } while (expression.GetToken() != tokenEol);
  return tokens;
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
  // The second character of a joined operator is consumed but not part of the text.
  EXPECT_EQ(Scan(u"1>=2")[1].second, u">");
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
  EXPECT_EQ(tokens[4], std::make_pair(tokenNum, WideString(u"1.5E-3")));
  EXPECT_EQ(tokens[5], std::make_pair(tokenNum, WideString(u"2e+3")));
  EXPECT_EQ(tokens[6], std::make_pair(tokenString, WideString(u"x")));
  // A number token is converted only by the evaluator.
  EXPECT_EQ(Scan(u"1.2.3")[0], std::make_pair(tokenNum, WideString(u"1.2.3")));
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

}  // namespace
