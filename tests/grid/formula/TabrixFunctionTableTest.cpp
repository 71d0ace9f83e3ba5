/*
 * These tests cover the formula object's table of functions and how registered routines are
 * called. They check the built-in count, name order and argument kinds, and that lookup matches
 * exact names only. They check which argument-count errors the parser reports and which
 * registrations are refused. Each test handler records what it received in the shared gCaptured,
 * which the fixture resets, so the tests can inspect arguments after evaluation. The last test
 * checks the helpers that unwrap and convert single arguments.
 */
#include <gtest/gtest.h>

#include "FormulaTestSupport.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/formula/FunctionArguments.h"
#include "grid/formula/FunctionCatalogue.h"

namespace {

// Holds the arguments of the last handler call; the fixture sets it to Unassigned so a test never
// sees an earlier call's values.
Variant gCaptured;

// The high bound of the argument array is the argument count, because the arrays start at 1:
// ZZOPT(1,2,) returns 3.
void CaptureList(Variant& Arguments, Variant& Result) {
  gCaptured = Arguments;
  Result = Variant(VarArrayHighBound(Arguments));
}

// Packs both arguments into a two-element array starting at 1, matching what a list handler would
// see. It returns a fixed text so a test can tell the result came from this routine.
void CaptureTwo(Variant& A1, Variant& A2, Variant& Result) {
  gCaptured = VarArrayCreate(1, 2);
  gCaptured.PutElement(A1, 1);
  gCaptured.PutElement(A2, 2);
  Result = Variant(u"two");
}

void Raise(Variant&, Variant&) { throw EZeroDivide("Floating point division by zero"); }

TEST(TabrixFunctionTable, HoldsEveryNameInOrder) {
  TTabrix grid(nullptr);
  TTabrixExpression expression(&grid);
  // 124 is the number of built-ins; the registration test expects the same count before and after
  // refused registrations.
  ASSERT_EQ(expression.GetFunctionCount(), 124);
  int byKind[11] = {};
  for (int i = 0; i < expression.GetFunctionCount(); ++i) {
    const TTabrixFunction& function = expression.GetFunction(i);
    if (i > 0) {
      // Names must be strictly ascending, and FindFunction must return each one's own index.
      EXPECT_LT(expression.GetFunction(i - 1).Name, function.Name);
    }
    EXPECT_EQ(expression.FindFunction(function.Name), i);
    // Argument kinds run from -5 to 4, so adding 5 turns them into slots 0 to 9.
    ++byKind[function.ArgumentKind + 5];
  }
  // Kinds -5 .. 4 as the table of built-in functions counts them.
  const int expected[10] = {1, 1, 3, 7, 20, 7, 55, 24, 5, 1};
  // The expected counts add up to 124, the whole table.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(byKind[k], expected[k]) << "kind " << k - 5;
  EXPECT_EQ(expression.GetFunction(expression.FindFunction(u"IF")).ArgumentKind, -3);
  EXPECT_EQ(expression.GetFunction(expression.FindFunction(u"LOG")).ArgumentKind, -2);
  EXPECT_EQ(expression.GetFunction(expression.FindFunction(u"LOG10")).ArgumentKind, 1);
  EXPECT_EQ(expression.GetFunction(expression.FindFunction(u"SUBSTITUTE")).ArgumentKind, -5);
  // REPLACE needs exactly four arguments, so REPLACE(1,2,3) below fails on the missing separator.
  EXPECT_EQ(expression.GetFunction(expression.FindFunction(u"REPLACE")).ArgumentKind, 4);
}

TEST(TabrixFunctionTable, FindsExactNamesOnly) {
  TTabrix grid(nullptr);
  TTabrixExpression expression(&grid);
  EXPECT_NE(expression.FindFunction(u"LOG"), expression.FindFunction(u"LOG10"));
  EXPECT_NE(expression.FindFunction(u"ISERR"), expression.FindFunction(u"ISERROR"));
  const int count = expression.FindFunction(u"COUNT");
  for (const char16_t* name : {u"COUNTA", u"COUNTBLANK", u"COUNTIF"}) EXPECT_NE(expression.FindFunction(name), count);
  // Lookup is case-sensitive, and names before the first entry ("AAA") or after the last ("ZZZ")
  // must return -1 rather than a neighbour.
  EXPECT_EQ(expression.FindFunction(u"Sum"), -1);
  EXPECT_EQ(expression.FindFunction(u"SUMX"), -1);
  EXPECT_EQ(expression.FindFunction(u""), -1);
  EXPECT_EQ(expression.FindFunction(u"AAA"), -1);
  EXPECT_EQ(expression.FindFunction(u"ZZZ"), -1);
  EXPECT_TRUE(IsBuiltInFunctionName(u"ATAN2"));
  EXPECT_FALSE(IsBuiltInFunctionName(u"ATAN3"));
}

TEST(TabrixFunctionTable, ArgumentCountsAreChecked) {
  TTabrix grid(nullptr);
  PrepareSpreadsheet(grid);
  // Too many arguments make the parser want ")"; too few make it want a list separator.
  EXPECT_EQ(FailureOf(grid, u"FIXED(1,2,3,4)"), "Right parenthesis expected");
  EXPECT_EQ(FailureOf(grid, u"SUBSTITUTE(1,2)"), "List separator expected");
  EXPECT_EQ(FailureOf(grid, u"SUBSTITUTE(1,2,3,4,5)"), "Right parenthesis expected");
  EXPECT_EQ(FailureOf(grid, u"LOG(1,2,3)"), "Right parenthesis expected");
  EXPECT_EQ(FailureOf(grid, u"IF(1)"), "List separator expected");
  EXPECT_EQ(FailureOf(grid, u"REPLACE(1,2,3)"), "List separator expected");
  EXPECT_EQ(FailureOf(grid, u"NOW(1)"), "Right parenthesis expected");
}

TEST(TabrixFunctionTable, RegistrationIsChecked) {
  TTabrix grid(nullptr);
  TTabrixExpression expression(&grid);
  EXPECT_THROW(expression.RegisterFunction(u"ABC", akOne, {}), Exception);
  // A name without a routine is refused: every registered function can be called.
  EXPECT_THROW(expression.RegisterFunction(u"ZZA", akOne, TFunctionHandler1{nullptr}), Exception);
  // The handler's shape must suit the kind: a list handler with akOne, or a two-argument handler
  // with akThree, is refused.
  EXPECT_THROW(expression.RegisterFunction(u"ZZA", akOne, TFunctionHandlerList{CaptureList}), Exception);
  EXPECT_THROW(expression.RegisterFunction(u"ZZA", akThree, TFunctionHandler2{CaptureTwo}), Exception);
  EXPECT_EQ(expression.GetFunctionCount(), 124);
  expression.RegisterFunction(u"ZZA", akOneOrMore, TFunctionHandlerList{CaptureList});
  // A new name takes the next index after the existing 124.
  EXPECT_EQ(expression.FindFunction(u"ZZA"), 124);
  // A function registered on one formula object is not seen by others, then or later.
  TTabrixExpression other(&grid);
  EXPECT_EQ(other.GetFunctionCount(), 124);
  EXPECT_EQ(other.FindFunction(u"ZZA"), -1);
  EXPECT_EQ(expression.GetFunctionCount(), 125);
}

class TabrixFunctionCalls : public ::testing::Test {
 protected:
  // The fixture registers one routine of each handler shape. It fills A1=11, A2=12, B1=21, B2=22,
  // using 10*(col+1)+row+1.
  TabrixFunctionCalls() : grid(nullptr), expression(&grid) {
    PrepareSpreadsheet(grid);
    expression.RegisterFunction(u"ZZLIST", akOneOrMore, TFunctionHandlerList{CaptureList});
    expression.RegisterFunction(u"ZZOPT", akTwoOrThree, TFunctionHandlerList{CaptureList});
    expression.RegisterFunction(u"ZZRAISE", akOne, TFunctionHandler1{Raise});
    expression.RegisterFunction(u"ZZTWO", akTwo, TFunctionHandler2{CaptureTwo});
    for (int col = 0; col < 2; ++col) {
      for (int row = 0; row < 2; ++row) grid.GetAbsoluteCells(col, row)->SetValue(Variant(10 * (col + 1) + row + 1));
    }
    gCaptured = Unassigned;
  }
  Variant Eval(const WideString& Formula) {
    Variant result;
    expression.Evaluate(Formula, nullptr, result);
    return result;
  }
  TTabrix grid;
  TTabrixExpression expression;
};

TEST_F(TabrixFunctionCalls, RangesArriveRowByRow) {
  EXPECT_EQ(Eval(u"ZZLIST(A1:B2)").AsInteger(), 1);
  // Element 1 of the argument list is the whole range, itself an array of cell values.
  const Variant range = gCaptured.GetElement(1);
  ASSERT_TRUE(VarIsArray(range));
  ASSERT_EQ(VarArrayHighBound(range), 4);
  // A1, B1, A2, B2 hold 11, 21, 12, 22.
  EXPECT_EQ(range.GetElement(1).AsInteger(), 11);
  EXPECT_EQ(range.GetElement(2).AsInteger(), 21);
  EXPECT_EQ(range.GetElement(3).AsInteger(), 12);
  EXPECT_EQ(range.GetElement(4).AsInteger(), 22);
  // A range written backwards holds the cells between its corners; a position without a cell is
  // Empty.
  Eval(u"ZZLIST(B2:A1,C3)");
  const Variant backwards = gCaptured.GetElement(1);
  ASSERT_TRUE(VarIsArray(backwards));
  ASSERT_EQ(VarArrayHighBound(backwards), 4);
  EXPECT_EQ(backwards.GetElement(1).AsInteger(), 11);
  EXPECT_EQ(backwards.GetElement(4).AsInteger(), 22);
  Eval(u"ZZLIST(A2:B1)");
  // A2:B1 is normalised to A1:B2, so its second element is B1, which holds 21.
  EXPECT_EQ(gCaptured.GetElement(1).GetElement(2).AsInteger(), 21);
  Eval(u"ZZLIST(B2:A1,C3)");
  ASSERT_TRUE(VarIsArray(gCaptured.GetElement(2)));
  // C3 has no cell, so it still arrives as a one-element array, holding Empty.
  EXPECT_TRUE(VarIsEmpty(gCaptured.GetElement(2).GetElement(1)));
}

TEST_F(TabrixFunctionCalls, ArgumentsAsWritten) {
  EXPECT_EQ(VarToWideStr(Eval(u"ZZTWO(1+1,\"b\")")), u"two");
  EXPECT_EQ(gCaptured.GetElement(1).AsDouble(), 2);
  EXPECT_EQ(VarToWideStr(gCaptured.GetElement(2)), u"b");
  // A trailing comma passes a third argument that is Empty, so the count is 3.
  EXPECT_EQ(Eval(u"ZZOPT(1,2,)").AsInteger(), 3);
  EXPECT_TRUE(VarIsEmpty(gCaptured.GetElement(3)));
  EXPECT_EQ(Eval(u"ZZOPT(1,2)").AsInteger(), 2);
  EXPECT_EQ(Eval(u"ZZLIST(1,2,3,4,5)").AsInteger(), 5);
  // The function's result goes on into the formula.
  EXPECT_EQ(Eval(u"ZZLIST(1,1)*10").AsInteger(), 20);
  // An exception from a routine becomes an expression error with its own message.
  Variant result;
  try {
    expression.Evaluate(u"ZZRAISE(1)", nullptr, result);
    ADD_FAILURE() << "no failure";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Floating point division by zero");
  }
  EXPECT_EQ(expression.GetErrorText(), "Floating point division by zero");
  // After the failure the operand stack is left empty.
  EXPECT_EQ(expression.GetOperandCount(), 0);
}

TEST(FunctionArguments, DerefNumericInteger) {
  Variant one = VarArrayCreate(1, 1);
  one.PutElement(Variant(7), 1);
  const Variant two = VarArrayCreate(1, 2);
  Variant value;
  // A one-element array is unwrapped to its element. A two-element array gives #VALUE, and a plain
  // value passes through.
  DerefArgument(one, value);
  EXPECT_EQ(value.AsInteger(), 7);
  DerefArgument(two, value);
  EXPECT_TRUE(IsErrorValue(value, kErrorValue));
  DerefArgument(Variant(5), value);
  EXPECT_EQ(value.AsInteger(), 5);

  Variant result;
  // true counts as 1 and a numeric string is parsed. Text that is not a number gives false with
  // #VALUE, and an incoming error value is passed back unchanged.
  EXPECT_TRUE(NumericArgument(Variant(true), result));
  EXPECT_EQ(result.AsDouble(), 1);
  EXPECT_TRUE(NumericArgument(Variant(u"12"), result));
  EXPECT_EQ(result.AsDouble(), 12);
  EXPECT_FALSE(NumericArgument(Variant(u"abc"), result));
  EXPECT_TRUE(IsErrorValue(result, kErrorValue));
  EXPECT_FALSE(NumericArgument(ErrorValue(kErrorNA), result));
  EXPECT_TRUE(IsErrorValue(result, kErrorNA));
  Variant emptyCell = VarArrayCreate(1, 1);
  // An empty cell counts as the double 0.
  EXPECT_TRUE(NumericArgument(emptyCell, result));
  EXPECT_EQ(VarType(result), varDouble);
  EXPECT_EQ(result.AsDouble(), 0);
  EXPECT_FALSE(NumericArgument(two, result));
  EXPECT_TRUE(IsErrorValue(result, kErrorValue));

  // IntegerArgument refuses booleans. It leaves 2.7 as it is rather than rounding it.
  EXPECT_FALSE(IntegerArgument(Variant(true), result));
  EXPECT_TRUE(IsErrorValue(result, kErrorValue));
  EXPECT_TRUE(IntegerArgument(Variant(2.7), result));
  EXPECT_EQ(result.AsDouble(), 2.7);
}

}  // namespace
