#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <random>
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

// ---- Numbers of every length, against exact decimal arithmetic.

// A decimal of any length: Digits * 10^Exponent, Digits without leading zeros (empty for 0).
struct ExactNumber {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

std::string WithoutLeadingZeros(const std::string& Digits) {
  const size_t first = Digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : Digits.substr(first);
}

ExactNumber Normalised(ExactNumber N) {
  N.Digits = WithoutLeadingZeros(N.Digits);
  while (!N.Digits.empty() && N.Digits.back() == '0') {
    N.Digits.pop_back();
    ++N.Exponent;
  }
  return N;
}

// Digits * Factor, for a factor up to 10^17.
std::string Times(const std::string& Digits, uint64_t Factor) {
  std::string reversed;
  uint64_t carry = 0;
  for (size_t i = Digits.size(); i-- > 0;) {
    const uint64_t total = static_cast<uint64_t>(Digits[i] - '0') * Factor + carry;
    reversed += static_cast<char>('0' + total % 10);
    carry = total / 10;
  }
  for (; carry != 0; carry /= 10) reversed += static_cast<char>('0' + carry % 10);
  return WithoutLeadingZeros(std::string(reversed.rbegin(), reversed.rend()));
}

std::string PlusOne(std::string Digits) {
  size_t i = Digits.size();
  while (i > 0 && Digits[i - 1] == '9') Digits[--i] = '0';
  if (i == 0) return "1" + Digits;
  ++Digits[i - 1];
  return Digits;
}

// A decimal as typed: "-12.50" is -1250 * 10^-2.
ExactNumber Written(const std::string& Typed) {
  ExactNumber n{Typed[0] == '-', {}, 0};
  const size_t point = Typed.find('.');
  if (point != std::string::npos) n.Exponent = -static_cast<int>(Typed.size() - point - 1);
  for (const char c : Typed) {
    if (c >= '0' && c <= '9') n.Digits += c;
  }
  return Normalised(n);
}

// The exact binary value of a double: its 53-bit mantissa times a power of two, written out.
ExactNumber BinaryValue(double X) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(X), &exponent);
  ExactNumber n{X < 0, std::to_string(static_cast<uint64_t>(std::ldexp(fraction, 53))), 0};
  for (exponent -= 53; exponent > 0;) {
    const int step = std::min(exponent, 30);
    n.Digits = Times(n.Digits, uint64_t{1} << step);
    exponent -= step;
  }
  for (; exponent < 0;) {
    const int step = std::min(-exponent, 13);
    uint64_t five = 1;
    for (int i = 0; i < step; ++i) five *= 5;
    n.Digits = Times(n.Digits, five);
    n.Exponent -= step;
    exponent += step;
  }
  return Normalised(n);
}

std::string DecimalText(const ExactNumber& N) {
  return (N.Negative ? "-" : "") + (N.Digits.empty() ? "0" : N.Digits) + "e" + std::to_string(N.Exponent);
}

double NearestTo(const ExactNumber& N) { return std::strtod(DecimalText(N).c_str(), nullptr); }

// The number at fifteen significant digits, halves up.
ExactNumber AtFifteenDigits(ExactNumber N) {
  if (N.Digits.size() <= 15) return N;
  const bool up = N.Digits[15] >= '5';
  N.Exponent += static_cast<int>(N.Digits.size()) - 15;
  N.Digits.resize(15);
  if (up) N.Digits = PlusOne(N.Digits);
  return Normalised(N);
}

// What a double stands for: the decimal of fifteen digits that reads back as it when there is one
// (a typed number), else its exact binary value.
ExactNumber StandsFor(double X) {
  const ExactNumber exact = BinaryValue(X);
  const ExactNumber typed = AtFifteenDigits(exact);
  return NearestTo(typed) == X ? typed : exact;
}

// What a double is written as: its fifteen significant digits.
ExactNumber WrittenAs(double X) { return AtFifteenDigits(BinaryValue(X)); }

// The number rounded at the given decimals.
ExactNumber RoundedAt(const ExactNumber& N, int Decimals, Direction Way) {
  if (N.Exponent >= -Decimals) return N;
  // The digits that stay, counted from the left; the rest is the fraction below the place.
  const int staying = static_cast<int>(N.Digits.size()) + N.Exponent + Decimals;
  std::string whole = staying > 0 ? N.Digits.substr(0, staying) : std::string();
  const std::string fraction = staying >= 0 ? N.Digits.substr(staying) : std::string(-staying, '0') + N.Digits;
  const bool up = Way == Direction::Away ? fraction.find_first_not_of('0') != std::string::npos
                                         : Way == Direction::HalfAway && fraction[0] >= '5';
  if (up) whole = PlusOne(whole);
  return {N.Negative, WithoutLeadingZeros(whole), -Decimals};
}

// X / S in whole steps (S of at most fifteen digits), and where the rest of the quotient lies.
struct Steps {
  std::string Whole;
  bool Exact = false;
  bool HalfOrMore = false;
};

Steps StepsOf(const ExactNumber& X, const ExactNumber& S) {
  // X / S = (X.Digits * 10^(X.Exponent - S.Exponent)) / S.Digits: a whole part I, a fraction F.
  const int shift = X.Exponent - S.Exponent;
  std::string whole = X.Digits, fraction;
  if (shift >= 0) {
    if (!whole.empty()) whole += std::string(shift, '0');
  } else if (-shift >= static_cast<int>(whole.size())) {
    fraction = std::string(-shift - whole.size(), '0') + whole;
    whole.clear();
  } else {
    fraction = whole.substr(whole.size() + shift);
    whole.resize(whole.size() + shift);
  }
  const uint64_t divisor = std::stoull(S.Digits);
  Steps steps;
  uint64_t rest = 0;
  for (const char digit : whole) {
    rest = rest * 10 + static_cast<uint64_t>(digit - '0');
    steps.Whole += static_cast<char>('0' + rest / divisor);
    rest %= divisor;
  }
  steps.Whole = WithoutLeadingZeros(steps.Whole);
  const bool fractionZero = fraction.find_first_not_of('0') == std::string::npos;
  steps.Exact = rest == 0 && fractionZero;
  // (rest + 0.F) / divisor >= 1/2
  steps.HalfOrMore = 2 * rest >= divisor || (2 * rest + 1 == divisor && !fraction.empty() && fraction[0] >= '5');
  return steps;
}

ExactNumber MultipleOf(const ExactNumber& X, const ExactNumber& S, Direction Way) {
  const Steps steps = StepsOf(X, S);
  if (steps.Exact) return X;
  const bool up = Way == Direction::Away || (Way == Direction::HalfAway && steps.HalfOrMore);
  const std::string count = up ? PlusOne(steps.Whole) : steps.Whole;
  return {S.Negative, Times(count, std::stoull(S.Digits)), S.Exponent};
}

// The decimal power of the number's leading digit.
int LeadingPower(const ExactNumber& N) { return static_cast<int>(N.Digits.size()) + N.Exponent - 1; }

class ExactRounding : public FunctionTestGrid {
 protected:
  double Value(const std::string& Formula) {
    Variant result;
    expression.Evaluate(AnsiToWide(Formula), nullptr, result);
    EXPECT_TRUE(VarIsNumeric(result)) << Formula << " gives " << Shown(result);
    return VarIsNumeric(result) ? result.AsDouble() : 0;
  }
  void Check(const std::string& Formula, const ExactNumber& Expected) {
    const double value = Value(Formula);
    EXPECT_EQ(value, NearestTo(Expected))
        << Formula << " gives " << std::setprecision(17) << value << ", not " << DecimalText(Expected);
  }
  // Every rounding function on the number that Argument gives, against the decimal it is written
  // as; QUOTIENT against the decimal it stands for.
  void CheckAll(const std::string& Argument) {
    const double x = Value(Argument);
    const ExactNumber n = StandsFor(x);
    (n.Digits.size() <= 15 ? typedNumbers : binaryNumbers)++;
    const int power = n.Digits.empty() ? 0 : LeadingPower(n);
    const struct {
      const char* Name;
      Direction Way;
    } rounding[] = {{"ROUND", Direction::HalfAway},
                    {"ROUNDUP", Direction::Away},
                    {"ROUNDDOWN", Direction::TowardZero},
                    {"TRUNC", Direction::TowardZero}};
    for (const auto& f : rounding) {
      // At fixed places, and at the 1st, 8th and 13th to 17th significant digit.
      for (const int decimals : {0, 2, -power, 7 - power, 12 - power, 13 - power, 14 - power, 15 - power, 16 - power}) {
        // Nothing below the place: the number stays; else it rounds as written.
        Check(std::string(f.Name) + "(" + Argument + "," + std::to_string(decimals) + ")",
              n.Exponent >= -decimals ? n : RoundedAt(WrittenAs(x), decimals, f.Way));
      }
    }
    std::vector<std::string> multiples = {"0.1", "0.2", "0.25", "0.3", "0.05", "1", "2", "5", "7", "3.7"};
    for (const char* digit : {"1", "2", "5"})
      multiples.push_back(digit + std::string("E") + std::to_string(power - 14));
    for (const std::string& m : multiples) {
      const std::string s = (x < 0 ? "-" : "") + m;
      const ExactNumber step = StandsFor(Value(s));
      const std::string arguments = "(" + Argument + "," + s + ")";
      // A multiple already stays; else the number rounds as written.
      const bool multiple = StepsOf(n, step).Exact;
      const auto expected = [&](Direction Way) {
        return multiple ? n : MultipleOf(WrittenAs(x), WrittenAs(Value(s)), Way);
      };
      Check("FLOOR" + arguments, expected(Direction::TowardZero));
      Check("CEILING" + arguments, expected(Direction::Away));
      Check("MROUND" + arguments, expected(Direction::HalfAway));
    }
    for (const char* b : {"2", "3", "7", "0.3", "-4"}) {
      const ExactNumber divisor = StandsFor(Value(b));
      const ExactNumber whole{n.Negative != divisor.Negative,
                              StepsOf(n, {false, divisor.Digits, divisor.Exponent}).Whole, 0};
      Check("QUOTIENT(" + Argument + "," + b + ")", whole);
    }
  }
  // A random decimal of the given significant digits with its point anywhere from three places
  // before the first digit to four after the last.
  std::string RandomDecimal(int Digits) {
    std::string digits(1, static_cast<char>('1' + random() % 9));
    while (static_cast<int>(digits.size()) < Digits) digits += static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (Digits + 8)) - 3;
    std::string text = point <= 0        ? "0." + std::string(-point, '0') + digits
                       : point >= Digits ? digits + std::string(point - Digits, '0')
                                         : digits.substr(0, point) + "." + digits.substr(point);
    return (random() % 3 == 0 ? "-" : "") + text;
  }

  TTabrixExpression expression{&grid};
  std::mt19937_64 random{20261209};
  int typedNumbers = 0;
  int binaryNumbers = 0;
};

TEST_F(ExactRounding, TypedNumbersUpToFifteenDigitsRoundAsWritten) {
  for (int i = 0; i < 60; ++i) {
    const std::string typed = RandomDecimal(static_cast<int>(11 + random() % 5));
    // The number stands for the decimal as typed.
    const ExactNumber asRead = StandsFor(Value(typed));
    EXPECT_EQ(asRead.Digits, Written(typed).Digits) << typed;
    EXPECT_EQ(asRead.Exponent, Written(typed).Exponent) << typed;
    CheckAll(typed);
  }
  EXPECT_EQ(binaryNumbers, 0);
}

TEST_F(ExactRounding, LongerNumbersRoundAsWrittenInFifteenDigits) {
  for (int i = 0; i < 60; ++i) CheckAll(RandomDecimal(static_cast<int>(16 + random() % 2)));
  EXPECT_GT(binaryNumbers, 50);
}

TEST_F(ExactRounding, QuotientsAndProductsRoundAsWritten) {
  const char* divisors[] = {"2", "3", "7", "0.1", "0.3", "9.7"};
  for (int i = 0; i < 60; ++i) {
    const std::string dividend = RandomDecimal(static_cast<int>(3 + random() % 13));
    CheckAll(dividend + (i % 4 == 3 ? "*" : "/") + divisors[random() % 6]);
  }
  // Both kinds occur: quotients that are typed decimals (0.7/0.1 is 7) and quotients that are not.
  EXPECT_GT(typedNumbers, 5);
  EXPECT_GT(binaryNumbers, 5);
}

// An amount computed from decimals rounds as it is written: the product 1234.5*1.19 falls a binary
// unit short of 1469.055, which is what it shows.
TEST_F(RoundingFunctions, ComputedAmountsRoundAsWritten) {
  const struct {
    const char16_t* Formula;
    double Expected;
  } cases[] = {
      {u"ROUND(1234.5*1.19,2)", 1469.06},
      {u"ROUND(-1234.5*1.19,2)", -1469.06},
      {u"ROUNDUP(1234.5*1.19,3)", 1469.055},
      {u"ROUNDDOWN(1469.06-0.005,2)", 1469.05},
      {u"ROUND(0.1+0.2,16)", 0.3},
      {u"ROUND(1.005*1000,0)", 1005},
      {u"MROUND(1234.5*1.19,0.01)", 1469.06},
      {u"FIXED(1234.5*1.19,2)", 0},
      {u"ROUND(12345678901234567,0)", 12345678901234567.0},
  };
  for (const auto& c : cases) {
    if (c.Expected == 0) {
      EXPECT_EQ(Text(c.Formula), "1,469.06");
      continue;
    }
    const double value = Number(c.Formula);
    EXPECT_EQ(value, c.Expected) << WideToAnsi(c.Formula) << " gives " << std::setprecision(17) << value;
  }
}

// Beyond fifteen digits: none gives a non-multiple, and a whole number stays whole.
TEST_F(RoundingFunctions, BeyondFifteenDigits) {
  const struct {
    const char16_t* Formula;
    double Expected;
  } cases[] = {
      {u"QUOTIENT(999999999999999,2)", 499999999999999},
      // Numbers of more digits round as written in fifteen, as they show.
      {u"TRUNC(999999999999999/2)", 500000000000000},
      {u"INT(999999999999999/2)", 499999999999999},
      {u"TRUNC(123456789012345.67)", 123456789012346},
      {u"ROUNDDOWN(123456789012345.6,2)", 123456789012346},
      {u"TRUNC(0.99999999999999989)", 1},
      {u"ROUNDDOWN(-0.99999999999999989,3)", -1},
      {u"TRUNC(12345678901234567)", 12345678901234567.0},
      {u"CEILING(950509307564923,5)", 950509307564925},
      {u"FLOOR(90917995598800.3,0.2)", 90917995598800.2},
      {u"MROUND(58133860812584.9,0.25)", 58133860812585},
      {u"CEILING(0.7/0.1,1)-7", 0},
      {u"FLOOR(0.3/0.1,1)", 3},
      {u"MROUND(6.1*3,0.3)-18.3", 0},
      {u"ROUND(2.675,2)", 2.68},
      {u"ROUNDDOWN(1.13,2)", 1.13},
      {u"FLOOR(0.3,0.1)", 0.3},
  };
  for (const auto& c : cases) {
    const double value = Number(c.Formula);
    EXPECT_EQ(value, c.Expected) << WideToAnsi(c.Formula) << " gives " << std::setprecision(17) << value;
  }
}

}  // namespace
