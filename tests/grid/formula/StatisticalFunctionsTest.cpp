/*
 * Checks the spreadsheet's statistical functions by filling cells of a FunctionTestGrid and
 * evaluating formulas through its Number, IsError and Failure helpers. Each test fills columns
 * first, then evaluates formulas. Later Put calls overwrite cells so that the next expectations
 * see error values. The tests pin down which arguments each function counts (literal texts and
 * booleans versus the same values in cells) and which error an empty or flat input yields. They
 * also check that sums keep their digits when values share a large common part.
 */
#include <cmath>

#include "FunctionTestGrid.h"
#include "platform/system/TextEncoding.h"

namespace {

class StatisticalFunctions : public FunctionTestGrid {
 protected:
  // Writes Values into rows 1, 2, … of column Letter. Rows below the last value are left as they
  // were.
  void Column(const WideString& Letter, std::initializer_list<Variant> Values) {
    int row = 1;
    for (const Variant& value : Values) Put(Letter + AnsiToWide(std::to_string(row++)), value);
  }
};

TEST_F(StatisticalFunctions, AverageTakesLoneTextAndBooleansOnly) {
  Column(u"A", {Variant(1), Variant(2), Variant(3)});
  Column(u"B", {Variant(u"7"), Variant(true), Variant(u"x")});
  EXPECT_EQ(Number(u"AVERAGE(A1:A3)"), 2);
  // A literal TRUE counts as 1: (1+2+3+1)/4 = 1.75.
  EXPECT_EQ(Number(u"AVERAGE(A1:A3,TRUE)"), 1.75);
  // The empty A4 and the text and boolean cells of B are skipped, leaving 1, 2 and 3.
  EXPECT_EQ(Number(u"AVERAGE(A1:A4,B1:B3)"), 2);
  EXPECT_TRUE(IsError(u"AVERAGE(B1:B3)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"AVERAGE(C1:C3)", kErrorDiv0));
  // A lone numeric text is added as its number.
  EXPECT_EQ(Number(u"AVERAGE(2,\"4\")"), 3);
  // A literal text that is not a number fails the evaluation instead of giving an error value.
  EXPECT_NE(Failure(u"AVERAGE(1,\"abc\")"), "");
  Put(u"A2", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"AVERAGE(A1:A3)", kErrorNA));
}

TEST_F(StatisticalFunctions, CountAndCountA) {
  Column(u"A", {Variant(1), Variant(u"2"), Variant(true), Variant(), ErrorValue(kErrorDiv0)});
  // Only the number 1 counts; the text "2", TRUE, the empty cell and the error value do not.
  EXPECT_EQ(Number(u"COUNT(A1:A5)"), 1);
  EXPECT_EQ(Number(u"COUNT(1,\"2\",TRUE,\"x\")"), 3);
  EXPECT_EQ(Number(u"COUNT(\"1/2/2020\")"), 1);
  EXPECT_EQ(Number(u"COUNT(A5)"), 0);
  EXPECT_EQ(Number(u"COUNTA(A1:A5)"), 4);
  // The literal empty text counts, but the empty cell A4 does not: 4+1 = 5.
  EXPECT_EQ(Number(u"COUNTA(A1:A5,\"\",A4)"), 5);
}

TEST_F(StatisticalFunctions, MaxAndMin) {
  Column(u"A", {Variant(9), Variant(-4), Variant(5)});
  Column(u"B", {Variant(u"100"), Variant(true)});
  EXPECT_EQ(Number(u"MAX(A1:A3)"), 9);
  EXPECT_EQ(Number(u"MIN(A1:A3)"), -4);
  // With no number in the range, MAX gives 0 instead of an error.
  EXPECT_EQ(Number(u"MAX(B1:B2)"), 0);
  EXPECT_EQ(Number(u"MIN(A1:A3,B1:B2)"), -4);
  EXPECT_EQ(Number(u"MAX(A1:A3,20)"), 20);
  EXPECT_EQ(Number(u"MIN(A1:A3,FALSE,-10)"), -10);
  EXPECT_EQ(Number(u"MAX(-3,FALSE)"), 0);
  Put(u"A2", ErrorValue(kErrorDiv0));
  EXPECT_TRUE(IsError(u"MAX(A1:A3)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"MIN(A1:A3)", kErrorDiv0));
}

TEST_F(StatisticalFunctions, Median) {
  // An even count averages the middle pair of 1,2,3,4: (2+3)/2 = 2.5.
  EXPECT_EQ(Number(u"MEDIAN(4,1,3,2)"), 2.5);
  EXPECT_EQ(Number(u"MEDIAN(5,1,3)"), 3);
  Column(u"A", {Variant(u"x"), Variant(true)});
  // No numbers gives #NUM! here, where AVERAGE gives #DIV/0!.
  EXPECT_TRUE(IsError(u"MEDIAN(A1:A3)", kErrorNum));
  EXPECT_EQ(Number(u"MEDIAN(A1:A3,8)"), 8);
  Put(u"A3", ErrorValue(kErrorRef));
  EXPECT_TRUE(IsError(u"MEDIAN(1,A1:A3)", kErrorRef));
}

TEST_F(StatisticalFunctions, VariancesAndDeviations) {
  // The mean is 2.5 and the squared deviations add to 5, so VAR is 5/3 and VARP is 5/4.
  EXPECT_NEAR(Number(u"VAR(1,2,3,4)"), 5.0 / 3, 1e-15);
  EXPECT_EQ(Number(u"VARP(1,2,3,4)"), 1.25);
  EXPECT_NEAR(Number(u"STDEV(2,4,4,4,5,5,7,9)"), std::sqrt(32.0 / 7), 1e-15);
  EXPECT_EQ(Number(u"STDEVP(2,4,4,4,5,5,7,9)"), 2);
  // The sample forms divide by n-1, which is 0 for a single value.
  EXPECT_TRUE(IsError(u"STDEV(5)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"VAR(5)", kErrorDiv0));
  EXPECT_EQ(Number(u"STDEVP(5)"), 0);
  EXPECT_TRUE(IsError(u"VARP(A1:A3)", kErrorDiv0));
  // Equal values have no spread at all.
  EXPECT_EQ(Number(u"STDEV(0.1,0.1,0.1)"), 0);
  EXPECT_EQ(Number(u"STDEV(0.3,0.3,0.3,0.3,0.3)"), 0);
  EXPECT_EQ(Number(u"VARP(0.9,0.9,0.9,0.9,0.9,0.9)"), 0);
  // Values with a large common part keep their digits.
  EXPECT_DOUBLE_EQ(Number(u"VAR(1E9+1,1E9+2,1E9+3,1E9+4,1E9+5,1E9+6,1E9+7,1E9+8,1E9+9,1E9+10)"), 55.0 / 6);
  EXPECT_DOUBLE_EQ(Number(u"STDEVP(1E9+1,1E9+2,1E9+3,1E9+4)"), std::sqrt(1.25));
  // The sums are held in extended precision; a variance beyond the double range overflows.
  EXPECT_EQ(Number(u"STDEVP(1E200,-1E200)"), 1E200);
  EXPECT_EQ(Failure(u"VARP(1E200,-1E200)"), "Floating point overflow");
}

TEST_F(StatisticalFunctions, LargeAndSmallTakeNumbersOnly) {
  Column(u"A", {Variant(7), Variant(), Variant(3)});
  Column(u"B", {Variant(5), Variant(true), Variant(7), Variant(u"3"), Variant(u"x"), ErrorValue(kErrorNA)});
  EXPECT_EQ(Number(u"LARGE(A1:A3,1)"), 7);
  EXPECT_EQ(Number(u"SMALL(A1:A3,1)"), 3);
  EXPECT_TRUE(IsError(u"LARGE(A1:A3,3)", kErrorNum));
  // Only 5 and 7 are counted; the #N/A cell does not stop SMALL.
  EXPECT_EQ(Number(u"SMALL(B1:B6,1)"), 5);
  EXPECT_EQ(Number(u"LARGE(B1:B6,1)"), 7);
  EXPECT_TRUE(IsError(u"SMALL(B1:B6,3)", kErrorNum));
  // k goes to the nearest whole number, halves to the even one.
  EXPECT_EQ(Number(u"SMALL(B1:B6,2.5)"), 7);
  EXPECT_EQ(Number(u"SMALL(B1:B6,1.5)"), 7);
  EXPECT_TRUE(IsError(u"SMALL(A1:A3,0)", kErrorNum));
  EXPECT_TRUE(IsError(u"LARGE(B5:B6,1)", kErrorNum));
  EXPECT_NE(Failure(u"LARGE(5,1)"), "");
}

TEST_F(StatisticalFunctions, SlopeAndIntercept) {
  Column(u"A", {Variant(3), Variant(5), Variant(7), Variant(100)});
  Column(u"B", {Variant(1), Variant(2), Variant(3), Variant()});
  // A = 2B+1 on these rows.
  EXPECT_EQ(Number(u"SLOPE(A1:A3,B1:B3)"), 2);
  EXPECT_EQ(Number(u"INTERCEPT(A1:A3,B1:B3)"), 1);
  // The pair with an empty side is left out.
  EXPECT_EQ(Number(u"SLOPE(A1:A4,B1:B4)"), 2);
  EXPECT_EQ(Number(u"INTERCEPT(A1:A4,B1:B4)"), 1);
  // Ranges of different sizes give #N/A.
  EXPECT_TRUE(IsError(u"SLOPE(A1:A3,B1:B4)", kErrorNA));
  EXPECT_TRUE(IsError(u"INTERCEPT(A1:A3,B1:B4)", kErrorNA));
  EXPECT_TRUE(IsError(u"SLOPE(A1:A3,C1:C3)", kErrorDiv0));
  Column(u"C", {Variant(4), Variant(4), Variant(4)});
  // Constant x values have zero spread.
  EXPECT_TRUE(IsError(u"SLOPE(A1:A3,C1:C3)", kErrorDiv0));
  Put(u"B2", ErrorValue(kErrorRef));
  Put(u"A3", ErrorValue(kErrorNull));
  // The #REF! of pair 2 comes before the #NULL! of pair 3.
  EXPECT_TRUE(IsError(u"SLOPE(A1:A3,B1:B3)", kErrorRef));
  EXPECT_NE(Failure(u"SLOPE(A1:A3,3)"), "");
}

// Data with a large common part: numbers near 1e9, and the times of day 9:01 to 9:10.
TEST_F(StatisticalFunctions, SlopeAndInterceptKeepTheirDigits) {
  // C = 1440·D − 540 and A = 0.1·B + constant.
  for (int i = 1; i <= 10; ++i) {
    const WideString row = AnsiToWide(std::to_string(i));
    Put(u"A" + row, Variant(1E6 + 0.1 * i));
    Put(u"B" + row, Variant(1E9 + i));
    Put(u"C" + row, Variant(i));
    Put(u"D" + row, VarFromDateTime((540.0 + i) / 1440));
  }
  EXPECT_NEAR(Number(u"SLOPE(A1:A10,B1:B10)"), 0.1, 1E-9);
  EXPECT_NEAR(Number(u"SLOPE(C1:C10,D1:D10)"), 1440, 1E-9);
  EXPECT_NEAR(Number(u"INTERCEPT(C1:C10,D1:D10)"), -540, 1E-9);
}

TEST_F(StatisticalFunctions, CovarianceAndCorrelation) {
  Column(u"A", {Variant(1), Variant(2), Variant(3)});
  Column(u"B", {Variant(1), Variant(2), Variant(3)});
  Column(u"C", {Variant(3), Variant(2), Variant(1)});
  Column(u"D", {Variant(2), Variant(2), Variant(2)});
  // The products of the deviations -1,0,1 add to 2, divided by n = 3.
  EXPECT_NEAR(Number(u"COVAR(A1:A3,B1:B3)"), 2.0 / 3, 1e-15);
  EXPECT_NEAR(Number(u"CORREL(A1:A3,B1:B3)"), 1, 1e-15);
  EXPECT_NEAR(Number(u"CORREL(A1:A3,C1:C3)"), -1, 1e-15);
  EXPECT_EQ(Number(u"COVAR(A1:A3,D1:D3)"), 0);
  EXPECT_TRUE(IsError(u"CORREL(A1:A3,D1:D3)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"COVAR(A1:A3,B1:B2)", kErrorNA));
  EXPECT_TRUE(IsError(u"CORREL(E1:E3,B1:B3)", kErrorDiv0));
  Put(u"C2", ErrorValue(kErrorNum));
  EXPECT_TRUE(IsError(u"CORREL(A1:A3,C1:C3)", kErrorNum));
  // Deviations whose squares lie beyond the double range, but whose products do not.
  Column(u"E", {Variant(1E160), Variant(-1E160)});
  Column(u"F", {Variant(-5E39), Variant(5E39)});
  EXPECT_EQ(Number(u"COVAR(E1:E2,F1:F2)"), -5E199);
}

}  // namespace
