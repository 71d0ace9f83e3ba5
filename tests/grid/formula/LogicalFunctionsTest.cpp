#include "FunctionTestGrid.h"

namespace {

class LogicalFunctions : public FunctionTestGrid {
 protected:
  // The formula's boolean value; anything else fails the test.
  bool Truth(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_EQ(VarType(value), varBoolean) << VarToStr(value);
    return VarType(value) == varBoolean && value.AsBoolean();
  }
};

TEST_F(LogicalFunctions, GreatestCommonDivisor) {
  EXPECT_EQ(Number(u"GCD(12,18)"), 6);
  EXPECT_EQ(Number(u"GCD(0,8)"), 8);
  EXPECT_EQ(Number(u"GCD(24,36,60)"), 12);
  EXPECT_EQ(Number(u"GCD(\"12\",9)"), 3);
  // No divisor found leaves the result empty.
  EXPECT_TRUE(Truth(u"ISBLANK(GCD(0,0))"));
  EXPECT_TRUE(Truth(u"ISBLANK(GCD(-4,6))"));
  EXPECT_TRUE(Truth(u"ISBLANK(GCD(1.5,3))"));
  EXPECT_EQ(Number(u"GCD(0,0)"), 0);
  // Whole numbers beyond the exact range are tested by the floating division.
  EXPECT_EQ(Number(u"GCD(4,1E20)"), 4);
  Put(u"A1", Variant(21));
  EXPECT_EQ(Number(u"GCD(A1,14)"), 7);
  // Ranges are not walked: #VALUE! is refused by the comparison.
  EXPECT_EQ(Failure(u"GCD(A1:A2,14)"), "Invalid variant operation");
}

TEST_F(LogicalFunctions, LeastCommonMultiple) {
  EXPECT_EQ(Number(u"LCM(4,6)"), 12);
  EXPECT_EQ(Number(u"LCM(3)"), 3);
  EXPECT_EQ(Number(u"LCM(1.5,2)"), 6);
  EXPECT_EQ(Number(u"LCM(0.3,1)"), 3);
  EXPECT_EQ(Number(u"LCM(0.1,1)"), 1);
  // A fraction whose first whole multiple lies beyond the range answers at once.
  EXPECT_TRUE(Truth(u"ISBLANK(LCM(1.000000000001))"));
  // The search starts at the largest argument, so two negatives meet at 0.
  EXPECT_EQ(Number(u"LCM(-3,-6)"), 0);
  EXPECT_EQ(Failure(u"LCM(4,0)"), "Floating point division by zero");
  EXPECT_EQ(Failure(u"LCM(0)"), "Invalid floating point operation");
  // Beyond 2147483647 there is no candidate left.
  EXPECT_TRUE(Truth(u"ISBLANK(LCM(2147483647,2147483646))"));
  EXPECT_NE(Failure(u"LCM(3000000000,2)"), "");
}

TEST_F(LogicalFunctions, AndOr) {
  EXPECT_TRUE(Truth(u"AND(TRUE,1)"));
  EXPECT_TRUE(IsError(u"AND(A1:A3)", kErrorValue));
  EXPECT_FALSE(Truth(u"AND(FALSE,NA())"));
  EXPECT_TRUE(IsError(u"OR(FALSE,NA())", kErrorNA));
  EXPECT_FALSE(Truth(u"OR(A1:A3)"));
  EXPECT_TRUE(Truth(u"OR(FALSE,2)"));
  // TRUE does not end OR: a later error still wins.
  EXPECT_TRUE(IsError(u"OR(TRUE,NA())", kErrorNA));
  Put(u"A1", Variant(true));
  Put(u"A2", Variant(u"text"));
  Put(u"A3", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"AND(A1:A3)", kErrorNA));
  EXPECT_TRUE(Truth(u"AND(A1:A2)"));
  // Inside a range text is skipped; as an argument of its own it must read as a boolean.
  EXPECT_TRUE(Truth(u"AND(\"TRUE\",1)"));
  EXPECT_NE(Failure(u"AND(\"text\")"), "");
}

TEST_F(LogicalFunctions, NotAndIf) {
  EXPECT_FALSE(Truth(u"NOT(1)"));
  EXPECT_TRUE(Truth(u"NOT(A1)"));
  EXPECT_TRUE(IsError(u"NOT(NA())", kErrorNA));
  EXPECT_EQ(Text(u"IF(1,\"a\")"), "a");
  EXPECT_FALSE(Truth(u"IF(0,\"a\")"));
  EXPECT_EQ(Number(u"IF(0,\"a\",)"), 0);
  EXPECT_EQ(Number(u"IF(TRUE,1,)"), 1);
  EXPECT_TRUE(IsError(u"IF(NA(),1,2)", kErrorNA));
  EXPECT_TRUE(IsError(u"IF(TRUE,A1:A2,0)", kErrorValue));
  EXPECT_EQ(Number(u"IF(A1>0,1,2)"), 2);
  // An empty cell as the third argument counts as 0 as well.
  EXPECT_TRUE(Truth(u"ISNUMBER(IF(FALSE,1,B5))"));
  EXPECT_TRUE(Truth(u"TRUE"));
  EXPECT_FALSE(Truth(u"FALSE()"));
  EXPECT_TRUE(IsError(u"NA()", kErrorNA));
}

TEST_F(LogicalFunctions, InformationFunctions) {
  // A formula is the way to leave an empty text in a cell.
  PutFormula(u"A1", u"\"\"");
  Put(u"A2", Variant(2.5));
  EXPECT_TRUE(Truth(u"ISBLANK(B1)"));
  EXPECT_FALSE(Truth(u"ISBLANK(A1)"));
  EXPECT_TRUE(Truth(u"ISERROR(A1:A2)"));
  EXPECT_FALSE(Truth(u"ISERR(NA())"));
  EXPECT_TRUE(Truth(u"ISERR(1/0)"));
  EXPECT_TRUE(Truth(u"ISNA(NA())"));
  EXPECT_FALSE(Truth(u"ISNUMBER(TODAY())"));
  EXPECT_TRUE(Truth(u"ISNUMBER(A2)"));
  EXPECT_FALSE(Truth(u"ISNUMBER(TRUE)"));
  EXPECT_TRUE(Truth(u"ISNONTEXT(B1)"));
  EXPECT_FALSE(Truth(u"ISNONTEXT(A1)"));
  EXPECT_TRUE(Truth(u"ISTEXT(A1)"));
  EXPECT_TRUE(Truth(u"ISLOGICAL(1=1)"));
  EXPECT_FALSE(Truth(u"ISLOGICAL(1)"));
}

TEST_F(LogicalFunctions, NumberOfAValue) {
  Put(u"A1", Variant(7));
  Put(u"B1", Variant(u"x"));
  Put(u"C1", VarFromDateTime(43831.75));
  EXPECT_EQ(Number(u"N(TRUE)"), 1);
  EXPECT_EQ(Number(u"N(\"12\")"), 0);
  EXPECT_EQ(Number(u"N(A1:B2)"), 7);
  EXPECT_EQ(Number(u"N(B1)"), 0);
  EXPECT_EQ(Number(u"N(C1)"), 43831);
  EXPECT_TRUE(IsError(u"N(NA())", kErrorNA));
}

}  // namespace
