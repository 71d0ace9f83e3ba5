/*
 * Tests the math built-ins through the shared grid fixture, which sets each formula into J10 and
 * reads it back as a number, an error value or a failure message. Domain errors such as a
 * logarithm of 0 become error values, checked with IsError. Overflow, division by zero and invalid
 * operations raise an exception whose text the cell shows, checked with Failure. The random tests
 * set the global RandSeed themselves and evaluate through an expression of their own, so each draw
 * follows from the seed just set.
 */
#include <cmath>

#include "FunctionTestGrid.h"
#include "platform/system/Random.h"

namespace {

// The double nearest to pi. PI() must equal it exactly, and the trigonometric results are compared
// with it.
constexpr double kPiDouble = 3.14159265358979323846;

using MathFunctions = FunctionTestGrid;

// A text argument is read as a number, a range gives #VALUE!, and an error cell passes its own
// error through.
TEST_F(MathFunctions, ArgumentsAndTheirErrors) {
  Put(u"A1", Variant(-3));
  Put(u"A2", Variant(4));
  Put(u"A3", ErrorValue(kErrorNA));
  EXPECT_EQ(Number(u"ABS(A1)"), 3);
  EXPECT_EQ(Number(u"ABS(\"-2.5\")"), 2.5);
  // ABS(TRUE) gives 1, which also fits TRUE converting to -1, as the LOG test below relies on.
  EXPECT_EQ(Number(u"ABS(TRUE)"), 1);
  EXPECT_TRUE(IsError(u"ABS(A1:A2)", kErrorValue));
  EXPECT_TRUE(IsError(u"ABS(A3)", kErrorNA));
  // An empty text does not read as a number.
  EXPECT_TRUE(IsError(u"SIGN(\"\")", kErrorValue));
  // The first argument's failure wins over the second's.
  EXPECT_TRUE(IsError(u"POWER(A3,\"x\")", kErrorNA));
  EXPECT_TRUE(IsError(u"POWER(2,A3)", kErrorNA));
  EXPECT_EQ(Number(u"SIGN(-0.5)"), -1);
  // SIGN keeps an integer variant rather than a double.
  EXPECT_EQ(VarType(Eval(u"SIGN(7)")), varInteger);
}

TEST_F(MathFunctions, Trigonometry) {
  // ATAN2 takes x first: ATAN2(0,1) is the point (0,1) at pi/2, and ATAN2(-1,0) is the point
  // (-1,0) at pi.
  EXPECT_TRUE(IsError(u"ATAN2(0,0)", kErrorDiv0));
  EXPECT_DOUBLE_EQ(Number(u"ATAN2(0,1)"), kPiDouble / 2);
  EXPECT_DOUBLE_EQ(Number(u"ATAN2(-1,0)"), kPiDouble);
  EXPECT_DOUBLE_EQ(Number(u"ATAN(1)"), kPiDouble / 4);
  EXPECT_EQ(Number(u"ACOS(1)"), 0);
  // There is no clamping: a value just above 1 is outside the domain.
  EXPECT_TRUE(IsError(u"ACOS(1.0000001)", kErrorNum));
  EXPECT_DOUBLE_EQ(Number(u"ASIN(1)"), kPiDouble / 2);
  EXPECT_NEAR(Number(u"SIN(PI()/6)"), 0.5, 1e-15);
  EXPECT_NEAR(Number(u"TAN(PI()/4)"), 1, 1e-15);
  // Arguments beyond 2^63 have no period left.
  EXPECT_EQ(Number(u"SIN(1E19)"), 0);
  EXPECT_DOUBLE_EQ(Number(u"DEGREES(PI())"), 180);
  EXPECT_DOUBLE_EQ(Number(u"RADIANS(180)"), kPiDouble);
  // 1E307 * 180 / pi is about 5.7E308, past the largest double, so this raises rather than giving
  // an error value.
  EXPECT_EQ(Failure(u"DEGREES(1E307)"), "Floating point overflow");
}

TEST_F(MathFunctions, Hyperbolic) {
  EXPECT_EQ(Number(u"ACOSH(1)"), 0);
  EXPECT_TRUE(IsError(u"ACOSH(0.5)", kErrorNum));
  EXPECT_DOUBLE_EQ(Number(u"ACOSH(COSH(2))"), 2);
  // For large x, ACOSH(x) is close to ln(2x), which is ln 2 + ln x.
  EXPECT_NEAR(Number(u"ACOSH(1E12)"), std::log(2.0) + std::log(1e12), 1e-12);
  EXPECT_DOUBLE_EQ(Number(u"ASINH(SINH(-1.5))"), -1.5);
  EXPECT_NEAR(Number(u"ASINH(-1E12)"), -(std::log(2.0) + std::log(1e12)), 1e-12);
  EXPECT_TRUE(IsError(u"ATANH(1)", kErrorNum));
  EXPECT_TRUE(IsError(u"ATANH(-1)", kErrorNum));
  EXPECT_DOUBLE_EQ(Number(u"ATANH(0.5)"), 0.5 * std::log(3.0));
  EXPECT_DOUBLE_EQ(Number(u"SINH(1)"), std::sinh(1.0));
  EXPECT_DOUBLE_EQ(Number(u"TANH(0.5)"), std::tanh(0.5));
  // TANH saturates to exactly 1 without overflowing, while COSH(1000), about e^1000 / 2,
  // overflows.
  EXPECT_EQ(Number(u"TANH(6000)"), 1);
  EXPECT_EQ(Failure(u"COSH(1000)"), "Floating point overflow");
}

// Near 0 the hyperbolic functions keep every digit, as the C library computes them.
TEST_F(MathFunctions, HyperbolicNearZero) {
  EXPECT_DOUBLE_EQ(Number(u"TANH(1E-15)"), std::tanh(1e-15));
  EXPECT_EQ(Number(u"SINH(1E-300)"), 1e-300);
  EXPECT_EQ(Number(u"TANH(1.5E-307)"), 1.5e-307);
  EXPECT_DOUBLE_EQ(Number(u"SINH(-2E-10)"), std::sinh(-2e-10));
  EXPECT_EQ(Number(u"COSH(1E-300)"), 1);
  EXPECT_DOUBLE_EQ(Number(u"ASINH(1E-300)"), 1e-300);
  EXPECT_DOUBLE_EQ(Number(u"ATANH(1E-300)"), 1e-300);
  EXPECT_DOUBLE_EQ(Number(u"ACOSH(1.0000000001)"), std::acosh(1.0000000001));
  EXPECT_EQ(Number(u"TANH(-6000)"), -1);
  EXPECT_EQ(Failure(u"SINH(-1000)"), "Floating point overflow");
}

TEST_F(MathFunctions, ExponentialsAndLogarithms) {
  EXPECT_DOUBLE_EQ(Number(u"EXP(1)"), std::exp(1.0));
  EXPECT_EQ(Failure(u"EXP(1000)"), "Floating point overflow");
  // A large negative exponent underflows quietly to 0, unlike EXP(1000).
  EXPECT_EQ(Number(u"EXP(-1000)"), 0);
  EXPECT_TRUE(IsError(u"LN(0)", kErrorNum));
  EXPECT_TRUE(IsError(u"LOG10(0)", kErrorNum));
  EXPECT_EQ(Number(u"LN(TRUE)"), 0);
  EXPECT_DOUBLE_EQ(Number(u"LOG10(1000)"), 3);
  EXPECT_DOUBLE_EQ(Number(u"LOG(8,2)"), 3);
  EXPECT_DOUBLE_EQ(Number(u"LOG(100)"), 2);
  EXPECT_DOUBLE_EQ(Number(u"LOG(\"27\",3)"), 3);
  // The base 1 has logarithm 0, so the division gives #DIV/0!. A base of 0 is outside the domain
  // and gives #NUM!.
  EXPECT_TRUE(IsError(u"LOG(5,1)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"LOG(5,0)", kErrorNum));
  // The system's conversion makes TRUE -1, so a boolean number is never positive.
  EXPECT_TRUE(IsError(u"LOG(TRUE)", kErrorNum));
  EXPECT_TRUE(IsError(u"LOG(8,TRUE)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"LOG(\"x\")", kErrorValue));
  EXPECT_TRUE(IsError(u"LOG(8,NA())", kErrorNA));
}

TEST_F(MathFunctions, PowersAndRoots) {
  EXPECT_EQ(Number(u"POWER(0,0)"), 1);
  EXPECT_EQ(Number(u"POWER(2,-2)"), 0.25);
  EXPECT_EQ(Number(u"POWER(-2,3)"), -8);
  // 3^13 is 1594323, whole and exact in a double.
  EXPECT_EQ(Number(u"POWER(3,13)"), 1594323);
  EXPECT_DOUBLE_EQ(Number(u"POWER(2,0.5)"), std::sqrt(2.0));
  // A negative base with a fractional power has no real value and raises.
  EXPECT_EQ(Failure(u"POWER(-8,1/3)"), "Invalid floating point operation");
  EXPECT_EQ(Failure(u"POWER(0,-1)"), "Floating point division by zero");
  EXPECT_EQ(Failure(u"POWER(10,400)"), "Floating point overflow");
  EXPECT_EQ(Number(u"SQRT(16)"), 4);
  EXPECT_TRUE(IsError(u"SQRT(-1)", kErrorNum));
  EXPECT_DOUBLE_EQ(Number(u"SQRTPI(1)"), std::sqrt(kPiDouble));
  EXPECT_TRUE(IsError(u"SQRTPI(-1)", kErrorNum));
  EXPECT_EQ(Number(u"PI()"), kPiDouble);
}

TEST_F(MathFunctions, FactorialsAndCombinations) {
  EXPECT_EQ(Number(u"FACT(0)"), 1);
  // The argument is truncated first: 4.9 becomes 4, and 4! is 24.
  EXPECT_EQ(Number(u"FACT(4.9)"), 24);
  EXPECT_EQ(Number(u"FACT(20)"), 2432902008176640000.0);
  EXPECT_TRUE(IsError(u"FACT(-1)", kErrorNum));
  // 170! is about 7.3E306. 171! exceeds the double range.
  EXPECT_EQ(Failure(u"FACT(171)"), "Floating point overflow");
  EXPECT_EQ(Failure(u"FACT(1E300)"), "Floating point overflow");
  // FACTDOUBLE(7) is 7*5*3*1 = 105, and FACTDOUBLE(6) is 6*4*2 = 48.
  EXPECT_EQ(Number(u"FACTDOUBLE(7)"), 105);
  EXPECT_EQ(Number(u"FACTDOUBLE(6)"), 48);
  EXPECT_EQ(Number(u"COMBIN(5,2)"), 10);
  EXPECT_EQ(Number(u"COMBIN(5.9,2.9)"), 10);
  EXPECT_TRUE(IsError(u"COMBIN(2,5)", kErrorNum));
  // Beyond 12 the count is still exact.
  EXPECT_EQ(Number(u"COMBIN(30,15)"), 155117520);
  EXPECT_EQ(Failure(u"COMBIN(1E300,5E299)"), "Floating point overflow");
  // MULTINOMIAL(2,3) is 5!/(2!3!) = 10, and MULTINOMIAL(1,2,3) is 6!/(1!2!3!) = 720/12 = 60.
  EXPECT_EQ(Number(u"MULTINOMIAL(2,3)"), 10);
  EXPECT_EQ(Number(u"MULTINOMIAL(1,2,3)"), 60);
  // A zero argument gives #NUM!, and a boolean or a range gives #VALUE!.
  EXPECT_TRUE(IsError(u"MULTINOMIAL(0,2)", kErrorNum));
  EXPECT_TRUE(IsError(u"MULTINOMIAL(TRUE,2)", kErrorValue));
  EXPECT_TRUE(IsError(u"MULTINOMIAL(A1:A2)", kErrorValue));
}

TEST_F(MathFunctions, RandomNumbers) {
  EXPECT_EQ(Number(u"RANDBETWEEN(5,5)"), 5);
  // Bounds that are not whole still give 5 here.
  EXPECT_EQ(Number(u"RANDBETWEEN(5.2,5.9)"), 5);
  EXPECT_TRUE(IsError(u"RANDBETWEEN(6,5)", kErrorNum));
  EXPECT_TRUE(IsError(u"RANDBETWEEN(TRUE,5)", kErrorValue));
  // Each of the 50 draws must be a whole number from -3 to 3.
  for (int i = 0; i < 50; ++i) {
    const double drawn = Number(u"RANDBETWEEN(-3,3)");
    EXPECT_TRUE(drawn >= -3 && drawn <= 3 && drawn == std::trunc(drawn)) << drawn;
  }
  // The draw after seed s is s * 134775813 + 1 over 2^32; the largest seed is the closest to 1.
  RandSeed = 0;
  // With RandSeed 0, the draw is (0 * 134775813 + 1) / 2^32, which is 1/2^32.
  TTabrixExpression expression(&grid);
  Variant value;
  expression.Evaluate(u"RAND()", nullptr, value);
  EXPECT_EQ(value.AsDouble(), 1 / 4294967296.0);
  // The seed whose successor is 2^32 - 1 gives the largest draw, still below 1.
  RandSeed = static_cast<uint32_t>((0xFFFFFFFEull * 3645876429ull) & 0xFFFFFFFFull);
  expression.Evaluate(u"RAND()", nullptr, value);
  EXPECT_EQ(value.AsDouble(), 4294967295.0 / 4294967296.0);
  RandSeed = static_cast<uint32_t>((0xFFFFFFFEull * 3645876429ull) & 0xFFFFFFFFull);
  // The same seed gives the largest draw, which RANDBETWEEN maps to its upper bound 10 and not
  // beyond it.
  expression.Evaluate(u"RANDBETWEEN(1,10)", nullptr, value);
  EXPECT_EQ(value.AsDouble(), 10);
}

}  // namespace
