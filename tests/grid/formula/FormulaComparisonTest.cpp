/*
 * Checks the formula comparison operators on a spreadsheet-prepared TTabrix, where B1 holds "abc"
 * and E1 stays empty. Compare evaluates a formula, expects a boolean and returns it. The tests pin
 * down the ordering: numbers first, then texts compared ordinally and case-sensitively, then FALSE
 * and then TRUE. An empty cell equals 0, the empty text and FALSE.
 */
#include <gtest/gtest.h>

#include "FormulaTestSupport.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/TextEncoding.h"

namespace {

class FormulaComparison : public ::testing::Test {
 protected:
  FormulaComparison() : grid(nullptr) {
    PrepareSpreadsheet(grid);
    // Absolute column 1, row 0 is B1.
    grid.GetAbsoluteCells(1, 0)->SetValue(Variant(u"abc"));  // B1
  }
  // E1 stays empty throughout.
  bool Compare(const WideString& Formula) {
    const Variant value = Evaluate(grid, Formula);
    EXPECT_EQ(VarType(value), varBoolean) << "for a comparison";
    return value.AsBoolean();
  }
  TTabrix grid;
};

TEST_F(FormulaComparison, TextsAreCaseSensitiveAndOrdinal) {
  EXPECT_FALSE(Compare(u"\"abc\"=\"ABC\""));
  // Ordinal order puts every uppercase letter before every lowercase one, so "B" sorts before "a".
  EXPECT_TRUE(Compare(u"\"ABC\"<\"abc\""));
  EXPECT_TRUE(Compare(u"\"B\"<\"a\""));
  EXPECT_TRUE(Compare(u"\"a\"<>\"A\""));
  // A text sorts before any longer text that starts with it.
  EXPECT_TRUE(Compare(u"\"ab\"<\"abc\""));
  EXPECT_TRUE(Compare(u"B1=\"abc\""));
  EXPECT_TRUE(Compare(u"\"abd\">=B1"));
}

TEST_F(FormulaComparison, TextsSortAfterNonTexts) {
  EXPECT_FALSE(Compare(u"\"a\"<1"));
  EXPECT_TRUE(Compare(u"1<\"a\""));
  EXPECT_TRUE(Compare(u"\"a\">1"));
  EXPECT_TRUE(Compare(u"\"a\">=1"));
  EXPECT_FALSE(Compare(u"1>=\"a\""));
  EXPECT_TRUE(Compare(u"1<=\"a\""));
  // Text and numbers are never converted for comparison, so "1" is unequal to 1 and sorts above
  // it.
  EXPECT_FALSE(Compare(u"\"1\"=1"));
  EXPECT_TRUE(Compare(u"\"1\"<>1"));
}

TEST_F(FormulaComparison, EmptyCellsCountAsBlank) {
  EXPECT_TRUE(Compare(u"E1=0"));
  EXPECT_TRUE(Compare(u"E1=\"\""));
  EXPECT_TRUE(Compare(u"E1=E1"));
  EXPECT_TRUE(Compare(u"0=E1"));
  EXPECT_FALSE(Compare(u"E1=1"));
  // Against 0 an empty cell is equal; against a positive number it is smaller.
  EXPECT_TRUE(Compare(u"E1<5"));
  EXPECT_FALSE(Compare(u"E1<0"));
  // Anything not blank-like counts as more than an empty cell, negative numbers included.
  EXPECT_TRUE(Compare(u"E1<-5"));
  EXPECT_TRUE(Compare(u"5>E1"));
  EXPECT_FALSE(Compare(u"0>E1"));
  EXPECT_FALSE(Compare(u"E1>-5"));
  EXPECT_TRUE(Compare(u"E1>=0"));
  EXPECT_FALSE(Compare(u"E1>=3"));
  EXPECT_TRUE(Compare(u"E1<=-3"));
  EXPECT_TRUE(Compare(u"3>=E1"));
  EXPECT_TRUE(Compare(u"0<=E1"));
  EXPECT_FALSE(Compare(u"3<=E1"));
  EXPECT_FALSE(Compare(u"3<E1"));
  EXPECT_TRUE(Compare(u"E1<>3"));
  EXPECT_FALSE(Compare(u"E1<>\"\""));
  EXPECT_TRUE(Compare(u"\"x\"<>E1"));
  // 1=2 is FALSE, which equals an empty cell.
  EXPECT_TRUE(Compare(u"(1=2)=E1"));
}

TEST_F(FormulaComparison, NumbersCompareByValue) {
  EXPECT_TRUE(Compare(u"2<10"));
  EXPECT_TRUE(Compare(u"2>=2"));
  EXPECT_TRUE(Compare(u"2<=2"));
  EXPECT_FALSE(Compare(u"2<>2"));
  // The doubles are compared with no tolerance, and 0.1+0.2 lands just above 0.3.
  EXPECT_TRUE(Compare(u"0.1+0.2>0.3"));
}

// Numbers, then texts, then booleans, FALSE before TRUE.
TEST_F(FormulaComparison, BooleansSortAfterNumbersAndTexts) {
  const struct {
    const char16_t* Formula;
    bool Holds;
  } cases[] = {
      {u"TRUE>0", true},     {u"TRUE>1", true},      {u"FALSE>100", true},    {u"TRUE=1", false},
      {u"FALSE=0", false},   {u"0<FALSE", true},     {u"1>=TRUE", false},     {u"TRUE<>1", true},
      {u"TRUE>\"z\"", true}, {u"\"z\"<FALSE", true}, {u"FALSE<TRUE", true},   {u"TRUE<=FALSE", false},
      {u"TRUE=TRUE", true},  {u"(2>1)=TRUE", true},  {u"FALSE>=FALSE", true}, {u"E1=FALSE", true},
      {u"E1<TRUE", true},
  };
  // Each case prints its formula when it fails; TRUE=1 and FALSE=0 are false because booleans are
  // never converted to numbers.
  for (const auto& c : cases) EXPECT_EQ(Compare(c.Formula), c.Holds) << WideToAnsi(c.Formula);
}

}  // namespace
