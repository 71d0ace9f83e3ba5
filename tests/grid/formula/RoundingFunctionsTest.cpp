#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FunctionTestGrid.h"
#include "platform/system/TextEncoding.h"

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

// A decimal as typed, Units * 10^-Places, with exact decimal arithmetic to tell what the
// rounding functions must give.
struct Decimal {
  int64_t Units;
  int Places;
};

int64_t PowerOfTen(int Exponent) {
  int64_t power = 1;
  for (int i = 0; i < Exponent; ++i) power *= 10;
  return power;
}

std::string Typed(Decimal D) {
  std::string digits = std::to_string(std::llabs(D.Units));
  if (D.Places > 0) {
    digits.insert(0, std::string(std::max(0, D.Places + 1 - static_cast<int>(digits.size())), '0'));
    digits.insert(digits.size() - D.Places, ".");
  }
  return (D.Units < 0 ? "-" : "") + digits;
}

// The double nearest to the decimal, as reading its text gives it.
double Nearest(Decimal D) { return std::stod(std::to_string(D.Units) + "e" + std::to_string(-D.Places)); }

enum class Direction { HalfAway, Away, TowardZero };

// The whole quotient Units / Unit (Unit positive) moved in the direction by the remainder.
int64_t WholeQuotient(int64_t Units, int64_t Unit, Direction Way) {
  const int64_t whole = Units / Unit;
  const int64_t rest = std::llabs(Units % Unit);
  const int64_t away = Units < 0 ? -1 : 1;
  if (Way == Direction::Away && rest != 0) return whole + away;
  if (Way == Direction::HalfAway && 2 * rest >= Unit) return whole + away;
  return whole;
}

Decimal RoundedAt(Decimal X, int Digits, Direction Way) {
  if (Digits >= X.Places) return X;
  const int64_t whole = WholeQuotient(X.Units, PowerOfTen(X.Places - Digits), Way);
  return Digits >= 0 ? Decimal{whole, Digits} : Decimal{whole * PowerOfTen(-Digits), 0};
}

// X rounded to a multiple of S (of X's sign) in the direction.
Decimal MultipleOf(Decimal X, Decimal S, Direction Way) {
  const int places = std::max(X.Places, S.Places);
  const int64_t unit = std::llabs(S.Units) * PowerOfTen(places - S.Places);
  const int64_t whole = WholeQuotient(X.Units * PowerOfTen(places - X.Places), unit, Way);
  return {std::llabs(whole) * (S.Units < 0 ? -unit : unit), places};
}

// Decimals of 0 to 4 places, both signs: ties, digits binary cannot hold, and the cases users
// met (99.95, 1.45, 1.005, 2.675).
std::vector<Decimal> TypedDecimals() {
  std::vector<Decimal> decimals{{9995, 2}, {145, 2}, {1005, 3}, {2675, 3}, {3, 1}, {25, 1}, {1001, 3}};
  uint32_t seed = 12345;
  for (int places = 0; places <= 4; ++places) {
    for (int i = 0; i < 30; ++i) {
      seed = seed * 1103515245u + 12345u;
      const int64_t units = (seed >> 8) % 2000000 + 1;
      // Every third one ends in 5: a tie for the digit before it.
      decimals.push_back({i % 3 == 0 ? units * 10 + 5 : units, places});
    }
  }
  const size_t positives = decimals.size();
  for (size_t i = 0; i < positives; ++i) decimals.push_back({-decimals[i].Units, decimals[i].Places});
  return decimals;
}

class DecimalRounding : public FunctionTestGrid {
 protected:
  void Check(const std::string& Formula, Decimal Expected) {
    Variant result;
    expression.Evaluate(AnsiToWide(Formula), nullptr, result);
    ASSERT_TRUE(VarIsNumeric(result)) << Formula << " gives " << Shown(result);
    EXPECT_EQ(result.AsDouble(), Nearest(Expected)) << Formula << " should give " << Typed(Expected);
  }
  TTabrixExpression expression{&grid};
};

TEST_F(DecimalRounding, TypedDecimalsRoundAsWritten) {
  const struct {
    const char* Name;
    Direction Way;
  } functions[] = {{"ROUND", Direction::HalfAway}, {"ROUNDUP", Direction::Away}, {"ROUNDDOWN", Direction::TowardZero}};
  for (const Decimal x : TypedDecimals()) {
    for (const auto& function : functions) {
      for (int digits = -2; digits <= 4; ++digits) {
        Check(std::string(function.Name) + "(" + Typed(x) + "," + std::to_string(digits) + ")",
              RoundedAt(x, digits, function.Way));
      }
    }
  }
}

TEST_F(DecimalRounding, TypedDecimalsRoundToTypedMultiples) {
  const Decimal multiples[] = {{1, 1}, {2, 1}, {5, 2}, {1, 2}, {25, 2}, {3, 1}, {1, 3}, {15, 1}, {2, 0}, {7, 1}};
  for (const Decimal x : TypedDecimals()) {
    for (Decimal s : multiples) {
      if (x.Units < 0) s.Units = -s.Units;
      const std::string arguments = "(" + Typed(x) + "," + Typed(s) + ")";
      Check("FLOOR" + arguments, MultipleOf(x, s, Direction::TowardZero));
      Check("CEILING" + arguments, MultipleOf(x, s, Direction::Away));
      Check("MROUND" + arguments, MultipleOf(x, s, Direction::HalfAway));
      const int places = std::max(x.Places, s.Places);
      const int64_t quotient = x.Units * PowerOfTen(places - x.Places) / (s.Units * PowerOfTen(places - s.Places));
      Check("QUOTIENT" + arguments, {quotient, 0});
      Check("QUOTIENT(" + Typed(x) + "," + Typed({-s.Units, s.Places}) + ")", {-quotient, 0});
    }
  }
}

}  // namespace
