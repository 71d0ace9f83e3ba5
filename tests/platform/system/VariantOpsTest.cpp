/*
 * Checks the arithmetic and comparison operators on Variant: which type a result takes, when
 * integers widen, how text, Unassigned and Null operands are treated, and which exception each
 * failure raises, with its message where the test catches it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/VariantOps.h"

TEST(VariantArithmetic, ResultTypes) {
  const Variant sum = Variant(2) + Variant(3);
  EXPECT_EQ(VarType(sum), varInteger);
  EXPECT_EQ(sum.RawInteger(), 5);
  // A 32-bit sum past INT_MAX widens to varInt64 with the exact value; only past the int64 range
  // does it become a double.
  const Variant big = Variant(INT_MAX) + Variant(1);
  EXPECT_EQ(VarType(big), varInt64);
  EXPECT_EQ(big.RawInteger(), 2147483648LL);
  const Variant huge = Variant(int64_t{INT64_MAX}) + Variant(1);
  EXPECT_EQ(VarType(huge), varDouble);
  EXPECT_EQ(VarType(Variant(2) * Variant(0.5)), varDouble);
  EXPECT_EQ((Variant(2) * Variant(0.5)).RawDouble(), 1);
  // True counts as -1, so true + 1 is 0.
  EXPECT_EQ(VarType(Variant(true) + Variant(1)), varInteger);
  EXPECT_EQ((Variant(true) + Variant(1)).RawInteger(), 0);
  // A currency value is held in ten-thousandths: 1.5 + 1 is 2.5, stored as 25000, and 1.5 times 3
  // as 45000.
  const Variant money = Variant(Currency::FromScaled(15000)) + Variant(1);
  EXPECT_EQ(VarType(money), varCurrency);
  EXPECT_EQ(money.RawInteger(), 25000);
  EXPECT_EQ((Variant(Currency::FromScaled(15000)) * Variant(3)).RawInteger(), 45000);
  const TDateTime day = EncodeDate(2020, 1, 5);
  EXPECT_EQ(VarType(VarFromDateTime(day) + Variant(1)), varDate);
  EXPECT_EQ((VarFromDateTime(day) + Variant(1)).RawDouble(), day + 1);
  // A date plus a number stays a date, but the difference of two dates is a plain double of days.
  EXPECT_EQ(VarType(VarFromDateTime(day) - VarFromDateTime(day - 2)), varDouble);
  EXPECT_EQ((VarFromDateTime(day) - VarFromDateTime(day - 2)).RawDouble(), 2);
}

// 32-bit integers and doubles, the commonest operands, follow the same rules as the rest.
TEST(VariantArithmetic, IntegersAndDoubles) {
  // 100000 times 100000 is 10^10, past INT_MAX, so it widens to varInt64.
  const Variant product = Variant(100000) * Variant(100000);
  EXPECT_EQ(VarType(product), varInt64);
  EXPECT_EQ(product.RawInteger(), 10000000000LL);
  const Variant below = Variant(INT_MIN) - Variant(1);
  EXPECT_EQ(VarType(below), varInt64);
  EXPECT_EQ(below.RawInteger(), -2147483649LL);
  EXPECT_EQ(VarType(Variant(-7) * Variant(3)), varInteger);
  EXPECT_EQ((Variant(-7) * Variant(3)).RawInteger(), -21);
  EXPECT_EQ(VarType(Variant(1.5) - Variant(2)), varDouble);
  EXPECT_EQ((Variant(1.5) - Variant(2)).RawDouble(), -0.5);
  EXPECT_EQ(VarType(Variant(0.25) + Variant(0.5)), varDouble);
  // Double overflow raises EOverflow instead of giving infinity.
  EXPECT_THROW(Variant(1e308) * Variant(10), EOverflow);
  EXPECT_THROW(Variant(1e308) + Variant(1e308), EOverflow);
}

TEST(VariantArithmetic, TextEmptyAndNull) {
  const Variant joined = Variant("a") + Variant("b");
  EXPECT_EQ(VarType(joined), varString);
  EXPECT_EQ(joined.RawAnsiView(), "ab");
  // Wide and narrow text together give wide text, and Unassigned joins as empty text.
  EXPECT_EQ(VarType(Variant(u"a") + Variant("b")), varOleStr);
  EXPECT_EQ((Variant("x") + Unassigned).AsAnsiString(), "x");
  // Text with a number is read as a double, so "2" + 3 is the double 5, not an integer.
  const Variant read = Variant("2") + Variant(3);
  EXPECT_EQ(VarType(read), varDouble);
  EXPECT_EQ(read.RawDouble(), 5);
  EXPECT_EQ((Unassigned + Variant(5)).RawInteger(), 5);
  EXPECT_TRUE(VarIsNull(Variant::Null() + Variant(1)));
  EXPECT_TRUE(VarIsNull(Variant(1) / Variant::Null()));
  try {
    Variant("a") + Variant(1);
    FAIL();
  } catch (const EVariantTypeCastError& e) {
    EXPECT_EQ(e.Message, "Could not convert variant of type (String) into type (Double)");
  }
  // Error values and arrays fail with different exception types.
  EXPECT_THROW(VarAsError(1) + Variant(1), EVariantTypeCastError);
  EXPECT_THROW(VarArrayCreate(1, 1) + Variant(1), EVariantInvalidOpError);
}

TEST(VariantArithmetic, DivisionAndFloatingFailures) {
  // '/' gives a double even for two integers: 7 / 2 is 3.5.
  const Variant q = Variant(7) / Variant(2);
  EXPECT_EQ(VarType(q), varDouble);
  EXPECT_EQ(q.RawDouble(), 3.5);
  try {
    Variant(1) / Variant(0);
    FAIL();
  } catch (const EZeroDivide& e) {
    EXPECT_EQ(e.Message, "Floating point division by zero");
  }
  // 0 / 0.0 raises EInvalidOp where 1 / 0 raised EZeroDivide.
  EXPECT_THROW(Variant(0) / Variant(0.0), EInvalidOp);
  EXPECT_THROW(Variant(1e300) * Variant(1e300), EOverflow);
  // VarIntDiv truncates toward zero and VarMod takes the dividend's sign: -7 div 2 is -3, -7 mod 2
  // is -1; 7.6 mod 3 is 2, so 7.6 is rounded to 8 first, not cut to 7.
  EXPECT_EQ(VarIntDiv(Variant(7), Variant(2)).RawInteger(), 3);
  EXPECT_EQ(VarIntDiv(Variant(-7), Variant(2)).RawInteger(), -3);
  EXPECT_EQ(VarMod(Variant(-7), Variant(2)).RawInteger(), -1);
  EXPECT_EQ(VarMod(Variant(7.6), Variant(3)).RawInteger(), 2);
  try {
    VarIntDiv(Variant(1), Variant(0));
    FAIL();
  } catch (const EDivByZero& e) {
    EXPECT_EQ(e.Message, "Division by zero");
  }
  // Unassigned as the divisor counts as zero.
  EXPECT_THROW(VarMod(Variant(1), Unassigned), EDivByZero);
}

TEST(VariantArithmetic, NegationAndConcatenation) {
  EXPECT_EQ((-Variant(5)).RawInteger(), -5);
  // -INT_MIN does not fit in 32 bits, so it widens to varInt64.
  EXPECT_EQ(VarType(-Variant(INT_MIN)), varInt64);
  EXPECT_EQ((-Variant(INT_MIN)).RawInteger(), 2147483648LL);
  EXPECT_EQ((-Variant("2")).RawDouble(), -2);
  EXPECT_EQ((-Variant(1.5)).RawDouble(), -1.5);
  // With true as -1, its negation is 1.
  EXPECT_EQ((-Variant(true)).RawInteger(), 1);
  EXPECT_EQ((-Variant(Currency::FromScaled(5))).RawInteger(), -5);
  EXPECT_TRUE(VarIsNull(-Variant::Null()));
  // VarConcat writes both operands as text and gives wide text even for two numbers; true is
  // written "True".
  EXPECT_EQ(VarConcat(Variant(1), Variant("a")).AsAnsiString(), "1a");
  EXPECT_EQ(VarConcat(Unassigned, Variant(u"x")).AsWideString(), u"x");
  EXPECT_EQ(VarConcat(Variant(2.5), Variant(true)).AsWideString(), u"2.5True");
  EXPECT_EQ(VarType(VarConcat(Variant(1), Variant(2))), varOleStr);
}

TEST(VariantComparison, NumbersAndTexts) {
  EXPECT_TRUE(Variant(2) < Variant(3));
  EXPECT_TRUE(Variant(2.5) > Variant(2));
  EXPECT_TRUE(Variant(5) == Variant(5.0));
  // These int64 values both round to 2^53 as doubles, so the order shows they are compared as
  // integers.
  EXPECT_TRUE(Variant(int64_t{9007199254740993}) > Variant(int64_t{9007199254740992}));
  EXPECT_TRUE(Variant(Currency::FromScaled(1)) > Variant(0));
  EXPECT_TRUE(VarFromDateTime(2) >= Variant(2));
  // Text compares case-sensitively by character code: 'B' sorts before 'a'.
  EXPECT_TRUE(Variant("B") < Variant("a"));
  EXPECT_TRUE(Variant("a") != Variant("A"));
  EXPECT_TRUE(Variant("ab") > Variant(u"a"));
  EXPECT_TRUE(Variant("a") <= Variant("a"));
  // Text against a number is read as a number: "9" is below 10, though as text it would sort after
  // "10".
  EXPECT_TRUE(Variant("10") == Variant(10));
  EXPECT_TRUE(Variant("9") < Variant(10));
  EXPECT_THROW((void)(Variant("abc") < Variant(1)), EVariantTypeCastError);
  // True equals -1, and the text "True" reads as true.
  EXPECT_TRUE(Variant(true) == Variant(-1));
  EXPECT_TRUE(Variant("True") == Variant(true));
  // NaN is reported as not equal even to itself.
  EXPECT_EQ(VarCompareValue(Variant(std::nan("")), Variant(std::nan(""))), vrNotEqual);
}

TEST(VariantComparison, EmptyNullAndErrors) {
  // Unassigned acts as 0 against numbers and as empty text against text.
  EXPECT_TRUE(Unassigned == Unassigned);
  EXPECT_TRUE(Unassigned == Variant(0));
  EXPECT_TRUE(Unassigned == Variant(""));
  EXPECT_TRUE(Unassigned < Variant(5));
  EXPECT_TRUE(Unassigned > Variant(-5));
  EXPECT_TRUE(Unassigned < Variant("a"));
  // Null equals only Null, and orders neither below nor above a number.
  EXPECT_TRUE(Variant::Null() == Variant::Null());
  EXPECT_FALSE(Variant::Null() == Variant(0));
  EXPECT_FALSE(Variant::Null() < Variant(1));
  EXPECT_FALSE(Variant::Null() > Variant(1));
  // Error values compare by their codes, and an error 7 does not equal the integer 7.
  EXPECT_TRUE(VarAsError(7) == VarAsError(7));
  EXPECT_TRUE(VarAsError(7) != VarAsError(8));
  EXPECT_TRUE(VarAsError(7) != Variant(7));
  EXPECT_THROW((void)(VarArrayCreate(1, 1) == Variant(1)), EVariantInvalidOpError);
}
