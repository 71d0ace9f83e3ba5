#include "FunctionTestGrid.h"

namespace {

class LookupFunctions : public FunctionTestGrid {
 protected:
  LookupFunctions() {
    Put(u"A1", Variant(1));
    Put(u"A2", Variant(3));
    Put(u"A3", Variant(7));
    Put(u"B1", Variant(u"x"));
    Put(u"B2", Variant(u"y"));
    Put(u"B3", Variant(u"z"));
  }
};

TEST_F(LookupFunctions, Choose) {
  EXPECT_EQ(Text(u"CHOOSE(2,\"a\",\"b\",\"c\")"), "b");
  EXPECT_EQ(Text(u"CHOOSE(2.9,\"a\",\"b\",\"c\")"), "b");
  EXPECT_EQ(Text(u"CHOOSE(\"3\",\"a\",\"b\",\"c\")"), "c");
  EXPECT_EQ(Number(u"CHOOSE(A1,A2,1/0)"), 3);
  EXPECT_TRUE(IsError(u"CHOOSE(0,\"a\",\"b\",\"c\")", kErrorValue));
  EXPECT_TRUE(IsError(u"CHOOSE(4,\"a\",\"b\",\"c\")", kErrorValue));
  EXPECT_TRUE(IsError(u"CHOOSE(1E20,\"a\")", kErrorValue));
  EXPECT_TRUE(IsError(u"CHOOSE(1,A1:A2)", kErrorValue));
  EXPECT_TRUE(IsError(u"CHOOSE(2,\"a\",1/0)", kErrorDiv0));
  Put(u"C1", ErrorValue(kErrorNA));
  EXPECT_TRUE(IsError(u"CHOOSE(C1,\"a\")", kErrorNA));
}

TEST_F(LookupFunctions, LookupExactAndApproximate) {
  EXPECT_EQ(Text(u"LOOKUP(5,A1:A3,B1:B3)"), "y");
  EXPECT_EQ(Text(u"LOOKUP(7,A1:A3,B1:B3)"), "z");
  EXPECT_EQ(Text(u"LOOKUP(100,A1:A3,B1:B3)"), "z");
  EXPECT_TRUE(IsError(u"LOOKUP(0,A1:A3,B1:B3)", kErrorNA));
  // The range need not be sorted: the largest entry below the value wins wherever it stands.
  Put(u"A1", Variant(4));
  Put(u"A2", Variant(9));
  Put(u"A3", Variant(3));
  EXPECT_EQ(Text(u"LOOKUP(5,A1:A3,B1:B3)"), "x");
  EXPECT_EQ(Text(u"LOOKUP(3,A1:A3,B1:B3)"), "z");
  // The first equal entry wins.
  Put(u"A2", Variant(3));
  EXPECT_EQ(Text(u"LOOKUP(3,A1:A3,B1:B3)"), "y");
}

TEST_F(LookupFunctions, LookupTextsAndBlanks) {
  Put(u"C1", Variant(u"Abc"));
  Put(u"C2", Variant(5));
  Put(u"C3", Variant(u"b"));
  Put(u"D2", Variant(u"five"));
  EXPECT_EQ(Text(u"LOOKUP(\"aBC\",C1:C3,B1:B3)"), "x");
  EXPECT_EQ(Text(u"LOOKUP(\"AZ\",C1:C3,B1:B3)"), "x");
  // Entries that cannot be compared with the value are passed over.
  EXPECT_EQ(Text(u"LOOKUP(5,C1:C3,D1:D3)"), "five");
  EXPECT_EQ(Text(u"LOOKUP(6,C1:C3,B1:B3)"), "y");
  // An exact match on an empty result cell gives 0, an approximate one an empty value.
  EXPECT_EQ(Text(u"LOOKUP(\"ABC\",C1:C3,D1:D3)&\"|\""), "0|");
  EXPECT_EQ(Text(u"LOOKUP(\"C\",C1:C3,D1:D3)&\"|\""), "|");
  EXPECT_TRUE(IsError(u"LOOKUP(\"A\",C1:C3,D1:D3)", kErrorNA));
  // Blank lookup cells are skipped.
  EXPECT_TRUE(IsError(u"LOOKUP(5,E1:E3,B1:B3)", kErrorNA));
  EXPECT_EQ(Text(u"LOOKUP(5,A1:A4,B1:B4)"), "y");
}

TEST_F(LookupFunctions, LookupNeedsRanges) {
  EXPECT_NE(Failure(u"LOOKUP(5,3,B1:B3)"), "");
  EXPECT_NE(Failure(u"LOOKUP(7,A1:A3,B1:B2)"), "");
  // The result range is read only at the position found.
  EXPECT_EQ(Text(u"LOOKUP(1,A1:A3,B1)"), "x");
}

TEST_F(LookupFunctions, CountBlank) {
  PutFormula(u"C2", u"\"\"");
  Put(u"C3", Variant(0));
  Put(u"C4", Variant(u"x"));
  Put(u"C5", ErrorValue(kErrorNA));
  EXPECT_EQ(Number(u"COUNTBLANK(C1:C5)"), 2);
  EXPECT_EQ(Number(u"COUNTBLANK(C1)"), 1);
  EXPECT_EQ(Number(u"COUNTBLANK(E1:F3)"), 6);
  EXPECT_NE(Failure(u"COUNTBLANK(5)"), "");
}

}  // namespace
