#include "FunctionTestGrid.h"

namespace {

using RoundingFunctions = FunctionTestGrid;

TEST_F(RoundingFunctions, IntAndMod) {
  EXPECT_EQ(Number(u"INT(2.7)"), 2);
  EXPECT_EQ(Number(u"INT(-2.5)"), -3);
  EXPECT_EQ(Number(u"INT(-0.5)"), -1);
  EXPECT_EQ(Number(u"MOD(7,3)"), 1);
  EXPECT_EQ(Number(u"MOD(-7,3)"), 2);
  EXPECT_EQ(Number(u"MOD(7,-3)"), -2);
  EXPECT_EQ(Number(u"MOD(-4,2)"), 0);
  EXPECT_TRUE(IsError(u"MOD(5,0)", kErrorDiv0));
  EXPECT_EQ(Number(u"QUOTIENT(-7,2)"), -3);
  EXPECT_TRUE(IsError(u"QUOTIENT(TRUE,2)", kErrorValue));
  EXPECT_TRUE(IsError(u"QUOTIENT(7,0)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"QUOTIENT(NA(),0)", kErrorNA));
}

TEST_F(RoundingFunctions, CeilingFloorAndMultiples) {
  EXPECT_EQ(Number(u"CEILING(2.1,1)"), 3);
  EXPECT_EQ(Number(u"CEILING(4,2)"), 4);
  EXPECT_EQ(Number(u"CEILING(-2.5,-1)"), -3);
  EXPECT_EQ(Number(u"CEILING(0.7,0.5)"), 1);
  EXPECT_EQ(Number(u"CEILING(2.5,0.5)"), 2.5);
  EXPECT_EQ(Number(u"CEILING(5,0)"), 0);
  EXPECT_EQ(VarType(Eval(u"CEILING(5,0)")), varInteger);
  EXPECT_TRUE(IsError(u"CEILING(-2.5,1)", kErrorNum));
  EXPECT_EQ(Number(u"FLOOR(7,2)"), 6);
  EXPECT_EQ(Number(u"FLOOR(-2.5,-2)"), -2);
  EXPECT_TRUE(IsError(u"FLOOR(5,0)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"FLOOR(0,0)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"FLOOR(5,-1)", kErrorNum));
  EXPECT_EQ(Number(u"MROUND(10,3)"), 9);
  EXPECT_EQ(Number(u"MROUND(11,3)"), 12);
  EXPECT_EQ(Number(u"MROUND(1.2,0.5)"), 1);
  EXPECT_EQ(Number(u"MROUND(-10,-3)"), -9);
  EXPECT_TRUE(IsError(u"MROUND(-10,3)", kErrorNum));
  EXPECT_EQ(Number(u"MROUND(5,0)"), 0);
}

TEST_F(RoundingFunctions, EvenAndOdd) {
  EXPECT_EQ(Number(u"EVEN(1.5)"), 2);
  EXPECT_EQ(Number(u"EVEN(2.5)"), 2);
  EXPECT_EQ(Number(u"EVEN(0.5)"), 0);
  EXPECT_EQ(Number(u"EVEN(-1)"), -2);
  EXPECT_EQ(VarType(Eval(u"EVEN(3)")), varInteger);
  EXPECT_EQ(Number(u"ODD(0)"), 1);
  EXPECT_EQ(Number(u"ODD(2)"), 3);
  EXPECT_EQ(Number(u"ODD(2.5)"), 3);
  EXPECT_EQ(Number(u"ODD(-2)"), -3);
  EXPECT_EQ(Number(u"ODD(-0.5)"), -1);
  // Beyond 32 bits the value stays whole and of the right parity.
  EXPECT_EQ(Number(u"EVEN(5000000001)"), 5000000002.0);
  EXPECT_EQ(Number(u"ODD(-6000000000.5)"), -6000000001.0);
}

TEST_F(RoundingFunctions, RoundAtDigits) {
  EXPECT_EQ(Number(u"ROUND(2.5,0)"), 3);
  EXPECT_EQ(Number(u"ROUND(-2.5,0)"), -3);
  EXPECT_EQ(Number(u"ROUND(3.5,0)"), 4);
  EXPECT_EQ(Number(u"ROUND(1234.5678,2)"), 1234.57);
  EXPECT_EQ(Number(u"ROUND(1250,-2)"), 1300);
  EXPECT_EQ(Number(u"ROUND(-0.125,2)"), -0.13);
  // Digits round to the nearest whole count, ties to even.
  EXPECT_EQ(Number(u"ROUND(1.23456,1.5)"), 1.23);
  EXPECT_EQ(Number(u"ROUND(1.23456,2.5)"), 1.23);
  // Beyond 32 bits the rounding still holds.
  EXPECT_EQ(Number(u"ROUND(12345678901.5,0)"), 12345678902.0);
  EXPECT_EQ(Number(u"ROUNDUP(3.2,0)"), 4);
  EXPECT_EQ(Number(u"ROUNDUP(-3.2,0)"), -4);
  EXPECT_EQ(Number(u"ROUNDUP(3.14159,3)"), 3.142);
  EXPECT_EQ(Number(u"ROUNDDOWN(-3.7,0)"), -3);
  EXPECT_EQ(Number(u"TRUNC(8.9)"), 8);
  EXPECT_EQ(Number(u"TRUNC(-8.9)"), -8);
  EXPECT_EQ(Number(u"TRUNC(3.14159,2)"), 3.14);
  EXPECT_EQ(Number(u"TRUNC(1234,-2)"), 1200);
  EXPECT_TRUE(IsError(u"TRUNC(1,\"x\")", kErrorValue));
  EXPECT_TRUE(IsError(u"ROUND(NA(),\"x\")", kErrorNA));
  EXPECT_NE(Failure(u"ROUND(1,1E10)"), "");
}

}  // namespace
