#include "FunctionTestGrid.h"
#include "platform/system/TextEncoding.h"

namespace {

class SumFunctions : public FunctionTestGrid {
 protected:
  void Column(const WideString& Letter, std::initializer_list<Variant> Values) {
    int row = 1;
    for (const Variant& value : Values) {
      Put(Letter + static_cast<char16_t>(u'0' + row), value);
      ++row;
    }
  }
};

TEST_F(SumFunctions, SingleValuesCountUnlikeRangeCells) {
  Column(u"A", {Variant(1), Variant(u"2"), Variant(true)});
  EXPECT_EQ(Number(u"SUM(1,\"2\",TRUE)"), 4);
  EXPECT_EQ(Number(u"SUM(A1:A3)"), 1);
  // A one-cell reference is walked like a range.
  EXPECT_EQ(Number(u"SUM(A2)"), 0);
  EXPECT_EQ(Number(u"SUM(B1:B3)"), 0);
  EXPECT_EQ(Number(u"PRODUCT(B1:B3)"), 0);
  EXPECT_EQ(Number(u"SUM(B2:B1)"), 0);
  EXPECT_EQ(VarType(Eval(u"SUM(A1,A1)")), varInteger);
  EXPECT_EQ(Number(u"SUM(A1:A3,0.5)"), 1.5);
  EXPECT_TRUE(IsError(u"SUM(2,\"x\")", kErrorValue));
}

TEST_F(SumFunctions, TheTotalTakesTheTypeAddingMakes) {
  struct TCase {
    std::initializer_list<Variant> Values;
    uint16_t Type;
    double Total;
  };
  const TCase cases[] = {
      {{Variant(2), Variant(3)}, varInteger, 5},
      {{Variant(2147483647), Variant(-2)}, varInteger, 2147483645},
      // Beyond 32 bits the total stays a 64-bit integer, also when it comes back.
      {{Variant(2147483647), Variant(1)}, varInt64, 2147483648.0},
      {{Variant(2147483647), Variant(1), Variant(-1)}, varInt64, 2147483647},
      {{Variant(-2147483647 - 1), Variant(-1)}, varInt64, -2147483649.0},
      {{Variant(1), Variant(0.5), Variant(2)}, varDouble, 3.5},
      {{Variant(0.25), Variant(1)}, varDouble, 1.25},
      {{Variant(2147483647), Variant(1), Variant(0.5)}, varDouble, 2147483648.5},
      {{Variant(static_cast<long long>(5)), Variant(1)}, varInt64, 6},
      {{Variant(1), VarFromDateTime(2), Variant(0.5)}, varDate, 3.5},
      {{Variant(0.5), VarFromDateTime(2)}, varDate, 2.5},
      {{Variant(1), Variant(Currency::FromDouble(1.5))}, varCurrency, 2.5},
  };
  for (const TCase& sum : cases) {
    Column(u"A", sum.Values);
    // The shortcut for a single range, and the general walk over the arguments.
    for (const char16_t* formula : {u"SUM(A1:A3)", u"SUM((A1:A3))", u"SUM(A1:A2,A3)"}) {
      const Variant total = Eval(formula);
      EXPECT_EQ(VarType(total), sum.Type) << WideToAnsi(formula) << " = " << Shown(total);
      EXPECT_EQ(total.AsDouble(), sum.Total) << WideToAnsi(formula);
    }
    Column(u"A", {Variant(), Variant(), Variant()});
  }
  Column(u"A", {Variant(1E308), Variant(1E308)});
  EXPECT_EQ(Failure(u"SUM(A1:A2)"), "Floating point overflow");
}

TEST_F(SumFunctions, FirstErrorStops) {
  Column(u"A", {Variant(1), ErrorValue(kErrorDiv0), Variant(3)});
  Column(u"B", {Variant(1), Variant(2)});
  EXPECT_TRUE(IsError(u"SUM(A1:A3)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"SUM(B1:B2,NA())", kErrorNA));
  EXPECT_TRUE(IsError(u"SUM(NA(),A1:A3)", kErrorNA));
  EXPECT_TRUE(IsError(u"PRODUCT(B1:B2,A1:A3)", kErrorDiv0));
  EXPECT_TRUE(IsError(u"SUMSQ(A1:A3)", kErrorDiv0));
}

TEST_F(SumFunctions, EveryCellOfTheRangeIsReadBeforeTheSumIsTaken) {
  // A cell outside the grid fails the sum also after an error value or an addition that failed.
  Column(u"A", {ErrorValue(kErrorDiv0), Variant(1)});
  Column(u"B", {Variant(1E308), Variant(1E308)});
  for (const char16_t* formula : {u"SUM(A1:A99)", u"SUM(B1:B99)", u"SUM((A1:A99))", u"SUM((B1:B99))"}) {
    EXPECT_EQ(Failure(formula), "Invalid cell reference") << WideToAnsi(formula);
  }
}

TEST_F(SumFunctions, SquaresAndProducts) {
  Column(u"A", {Variant(5), Variant(), Variant(2)});
  EXPECT_EQ(Number(u"SUMSQ(3,4)"), 25);
  EXPECT_EQ(Number(u"SUMSQ(A1:A3,\"1\")"), 30);
  EXPECT_EQ(Number(u"PRODUCT(2,3,4)"), 24);
  EXPECT_EQ(Number(u"PRODUCT(A1:A3)"), 10);
  EXPECT_EQ(Failure(u"PRODUCT(1E200,1E200)"), "Floating point overflow");
}

TEST_F(SumFunctions, SumIf) {
  Column(u"A", {Variant(1), Variant(2), Variant(3), Variant(4)});
  Column(u"B", {Variant(10), Variant(20), Variant(30), Variant(40)});
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\">2\")"), 7);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\"<>2\",B1:B4)"), 80);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,3,B1:B4)"), 30);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\">=5\")"), 0);
  // An empty cell never contributes, whatever the criterion.
  EXPECT_EQ(Number(u"SUMIF(A1:A5,\"<>2\",B1:B5)"), 80);
  // A range written backwards holds the same cells.
  EXPECT_EQ(Number(u"SUMIF(A4:A1,\">2\")"), 7);
  // A sum range too short for a meeting cell.
  EXPECT_NE(Failure(u"SUMIF(A1:A4,\">2\",B1:B2)"), "");
  // A heading and an error value cannot be compared with a number: they are unequal to it.
  Put(u"A2", ErrorValue(kErrorNA));
  Put(u"A1", Variant(u"Time"));
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\">2\")"), 7);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,3,B1:B4)"), 30);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\"<>3\",B1:B4)"), 70);
}

TEST_F(SumFunctions, CountIf) {
  Column(u"A", {Variant(1), Variant(2), Variant(3), Variant(3)});
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,3)"), 2);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"=3\")"), 2);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"<3\")"), 2);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"> 2\")"), 2);
  EXPECT_EQ(Number(u"COUNTIF(B5:B2,\">0\")"), 0);
  // No number is equal to the empty text.
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"<>\")"), 4);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"=\")"), 0);
  Column(u"B", {Variant(u"x"), Variant(u""), Variant(u"=3"), Variant(u"y")});
  EXPECT_EQ(Number(u"COUNTIF(B1:B4,\"<>\")"), 3);
  // "==3" compares each cell with the text "=3".
  EXPECT_EQ(Number(u"COUNTIF(B1:B4,\"==3\")"), 1);
  EXPECT_EQ(Number(u"COUNTIF(B1:B4,\"X\")"), 0);
  Column(u"C", {VarFromDateTime(43831), Variant(true)});
  EXPECT_EQ(Number(u"COUNTIF(C1:C1,\"1/1/2020\")"), 1);
  EXPECT_EQ(Number(u"COUNTIF(C2:C2,\"TRUE\")"), 1);
  // A heading and an error value are unequal to a number.
  Column(u"D", {Variant(u"Time"), Variant(5), ErrorValue(kErrorDiv0), Variant(7)});
  EXPECT_EQ(Number(u"COUNTIF(D1:D4,5)"), 1);
  EXPECT_EQ(Number(u"COUNTIF(D1:D4,\">4\")"), 2);
  EXPECT_EQ(Number(u"COUNTIF(D1:D4,\"<>5\")"), 3);
}

// A boolean meets a criterion as TRUE 1 and FALSE 0 against a number, and SUMIF adds no boolean,
// as SUM skips them in ranges.
TEST_F(SumFunctions, BooleansInCriteria) {
  Column(u"A", {Variant(7), Variant(true), Variant(false), Variant(1), Variant(u"TRUE")});
  Column(u"B", {Variant(true), Variant(2), Variant(3), Variant(4), Variant(5)});
  EXPECT_EQ(Number(u"SUMIF(A1:A5,\"7\")"), 7);
  EXPECT_EQ(Number(u"COUNTIF(A1:A5,\"7\")"), 1);
  EXPECT_EQ(Number(u"COUNTIF(A1:A5,\"<0\")"), 0);
  EXPECT_EQ(Number(u"COUNTIF(A2:A3,\">0\")"), 1);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,1)"), 2);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,TRUE)"), 2);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"TRUE\")"), 1);
  EXPECT_EQ(Number(u"COUNTIF(A1:A4,\"=FALSE\")"), 1);
  EXPECT_EQ(Number(u"SUMIF(A1:A4,\">0\",B1:B4)"), 6);
  EXPECT_EQ(Number(u"SUMIF(B1:B2,TRUE)"), 0);
}

}  // namespace
