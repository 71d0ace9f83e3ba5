#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "FormulaTestSupport.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {

class TabrixEvaluator : public ::testing::Test {
 protected:
  TabrixEvaluator() : grid(nullptr) { PrepareSpreadsheet(grid); }
  Variant Eval(const WideString& Formula) { return Evaluate(grid, Formula); }
  std::string Failure(const WideString& Formula) { return FailureOf(grid, Formula); }
  double Number(const WideString& Formula) { return Eval(Formula).AsDouble(); }
  WideString Text(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_TRUE(VarIsStr(value)) << "not text";
    return VarToWideStr(value);
  }
  bool Boolean(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_EQ(VarType(value), varBoolean);
    return value.AsBoolean();
  }
  void Put(int Col, int Row, const Variant& Value) { grid.GetAbsoluteCells(Col, Row)->SetValue(Value); }
  TTabrix grid;
};

TEST_F(TabrixEvaluator, Precedence) {
  EXPECT_EQ(Number(u"-2^2"), -4);
  EXPECT_EQ(Number(u"2^3^2"), 512);
  EXPECT_EQ(Number(u"2+3*4"), 14);
  EXPECT_EQ(Number(u"(2+3)*4"), 20);
  EXPECT_EQ(Number(u"10-4-3"), 3);
  EXPECT_EQ(Number(u"48/4/2"), 6);
  EXPECT_EQ(Number(u"2*-3"), -6);
  EXPECT_EQ(Number(u"--3"), 3);
  EXPECT_EQ(Number(u"+(1+1)"), 2);
  // "&" shares the level of "+": (1+2)&3.
  EXPECT_EQ(Text(u"1+2&3"), u"33");
  // Left to right on that level: ("12")+3 adds to a text.
  EXPECT_TRUE(IsErrorValue(Eval(u"1&2+3"), kErrorValue));
  // Comparisons bind loosest and take everything to their right: 3=(2<5) compares 3 with TRUE.
  EXPECT_TRUE(Boolean(u"1+1=2"));
  EXPECT_TRUE(Boolean(u"2=1+1"));
  EXPECT_FALSE(Boolean(u"3=2<5"));
  // A boolean sorts after every number.
  EXPECT_FALSE(Boolean(u"(3=2)<5"));
}

// TRUE counts 1 and FALSE 0 in arithmetic, as in SUM.
TEST_F(TabrixEvaluator, BooleansInArithmetic) {
  Put(0, 0, Variant(7));
  const struct {
    const char16_t* Formula;
    double Value;
  } cases[] = {
      {u"TRUE+1", 2},   {u"1-TRUE", 0},    {u"FALSE+FALSE", 0},   {u"(A1>5)*10", 10}, {u"(A1<5)*10", 0},
      {u"10/TRUE", 10}, {u"TRUE*TRUE", 1}, {u"-TRUE", -1},        {u"-FALSE", 0},     {u"TRUE^2", 1},
      {u"2^TRUE", 2},   {u"2^FALSE", 1},   {u"(A1=7)+(A1>1)", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Number(c.Formula), c.Value) << WideToAnsi(c.Formula);
  EXPECT_TRUE(IsErrorValue(Eval(u"1/FALSE"), kErrorDiv0));
}

TEST_F(TabrixEvaluator, ResultsAndTypes) {
  EXPECT_EQ(VarType(Eval(u"1")), varDouble);
  EXPECT_EQ(Number(u"1.5E-3"), 0.0015);
  EXPECT_EQ(Number(u"2e+3"), 2000);
  EXPECT_TRUE(VarIsEmpty(Eval(u"")));
  EXPECT_EQ(Text(u"\"say \"\"hi\"\"\""), u"say \"hi\"");
  // Joining shows numbers as the general format does.
  EXPECT_EQ(Text(u"1/3&\"\""), u"0.333333333333333");
  EXPECT_EQ(Text(u"2.5&\"\""), u"2.5");
  EXPECT_EQ(Text(u"4&\"\""), u"4");
  EXPECT_EQ(Number(u"2^\"3\""), 8);
  EXPECT_EQ(Number(u"-\"2\""), -2);
}

TEST_F(TabrixEvaluator, ErrorValuesAreValues) {
  EXPECT_TRUE(IsErrorValue(Eval(u"1/0"), kErrorDiv0));
  EXPECT_TRUE(IsErrorValue(Eval(u"0/0"), kErrorDiv0));
  EXPECT_TRUE(IsErrorValue(Eval(u"\"3\"+1"), kErrorValue));
  EXPECT_TRUE(IsErrorValue(Eval(u"2*\"x\""), kErrorValue));
  EXPECT_TRUE(IsErrorValue(Eval(u"#REF!+1"), kErrorRef));
  EXPECT_TRUE(IsErrorValue(Eval(u"-#REF!"), kErrorRef));
  // The left operand's error comes first.
  EXPECT_TRUE(IsErrorValue(Eval(u"1/0+#REF!"), kErrorDiv0));
  EXPECT_TRUE(IsErrorValue(Eval(u"#REF!*(1/0)"), kErrorRef));
  EXPECT_TRUE(IsErrorValue(Eval(u"#REF!=1"), kErrorRef));
  EXPECT_TRUE(IsErrorValue(Eval(u"1<>1/0"), kErrorDiv0));
  EXPECT_TRUE(IsErrorValue(Eval(u"#REF!&\"x\""), kErrorRef));
  // Unknown names and their arguments.
  EXPECT_TRUE(IsErrorValue(Eval(u"FOO(1,2)"), kErrorName));
  EXPECT_TRUE(IsErrorValue(Eval(u"FOO"), kErrorName));
  EXPECT_TRUE(IsErrorValue(Eval(u"FOO()+1"), kErrorName));
  EXPECT_EQ(Failure(u"FOO(1+)"), "Operand expected");
  EXPECT_EQ(Failure(u"FOO(1 2)"), "List separator expected");
  // Only #REF! is an error literal.
  EXPECT_TRUE(IsErrorValue(Eval(u"#N"), kErrorName));
}

TEST_F(TabrixEvaluator, ExpressionErrors) {
  EXPECT_EQ(Failure(u"1+"), "Operand expected");
  EXPECT_EQ(Failure(u"*2"), "Operand expected");
  EXPECT_EQ(Failure(u"()"), "Operand expected");
  EXPECT_EQ(Failure(u"1 2"), "Invalid expression");
  EXPECT_EQ(Failure(u"(1+2"), "Invalid expression");
  EXPECT_EQ(Failure(u"1)"), "Invalid expression");
  EXPECT_EQ(Failure(u"1.2.3"), "Error in floating point number");
  EXPECT_EQ(Failure(u"1E999"), "Error in floating point number");
  EXPECT_EQ(Failure(u"SUM(1,2"), "List separator expected");
  EXPECT_EQ(Failure(u"ROUND(1)"), "List separator expected");
  EXPECT_EQ(Failure(u"ABS(1,2)"), "Right parenthesis expected");
  EXPECT_EQ(Failure(u"NOW"), "Left parenthesis expected");
  EXPECT_EQ(Failure(u"LOG10"), "Left parenthesis expected");
  EXPECT_EQ(Failure(u"SUM()"), "Operand expected");
  EXPECT_EQ(Failure(u"A1:5"), "Invalid range");
  EXPECT_EQ(Failure(u"A1:"), "Invalid range");
  // A sum reads the cells of its range before the text after the call is scanned.
  EXPECT_EQ(Failure(u"SUM(A1:A2)@"), "Unknown character");
  EXPECT_EQ(Failure(u"SUM(A1:A99)@"), "Invalid cell reference");
  // A platform failure while an operator is applied carries the platform's message.
  EXPECT_EQ(Failure(u"(-8)^0.5"), "Invalid floating point operation");
  EXPECT_EQ(Failure(u"10^400"), "Floating point overflow");
  EXPECT_EQ(Failure(u"2^\"x\""), "Could not convert variant of type (OleStr) into type (Double)");
}

TEST_F(TabrixEvaluator, PowerOfEmptyCells) {
  EXPECT_TRUE(IsErrorValue(Eval(u"A1^B1"), kErrorNum));
  Put(0, 0, Variant(2));
  EXPECT_EQ(Number(u"A1^B1"), 1);
  EXPECT_EQ(Number(u"B1^A1"), 0);
}

TEST_F(TabrixEvaluator, ReferencesToEmptyCells) {
  // The final result of an empty cell is the integer 0.
  const Variant empty = Eval(u"C3");
  EXPECT_EQ(VarType(empty), varInteger);
  EXPECT_EQ(empty.AsInteger(), 0);
  EXPECT_EQ(Number(u"C3+5"), 5);
  EXPECT_EQ(Number(u"C3*5"), 0);
  EXPECT_EQ(Number(u"-C3"), 0);
  EXPECT_EQ(Text(u"C3&\"x\""), u"x");
  EXPECT_TRUE(IsErrorValue(Eval(u"5/C3"), kErrorDiv0));
}

TEST_F(TabrixEvaluator, ReferencesToValues) {
  Put(0, 0, Variant(3));
  Put(1, 0, Variant(u"text"));
  Put(0, 1, Variant(true));
  EXPECT_EQ(Number(u"A1*2"), 6);
  EXPECT_EQ(Number(u"$A$1+A$1+$A1"), 9);
  EXPECT_EQ(Text(u"B1"), u"text");
  EXPECT_TRUE(IsErrorValue(Eval(u"B1+1"), kErrorValue));
  EXPECT_TRUE(IsErrorValue(Eval(u"A1:B2"), kErrorValue));
  EXPECT_TRUE(IsErrorValue(Eval(u"-A1:B2"), kErrorValue));
  EXPECT_EQ(Number(u"A2+0"), 1);
  EXPECT_EQ(Failure(u"K1"), "Invalid cell reference");
  EXPECT_EQ(Failure(u"A11"), "Invalid cell reference");
  EXPECT_EQ(Failure(u"A99999999999"), "Invalid cell reference");
  EXPECT_EQ(Failure(u"A99999999999999999999"), "Invalid cell reference");
  EXPECT_EQ(Failure(u"SUM(A1:B99999999999999999999)"), "Invalid cell reference");
}

// A merged cell's value stands at its own position only; the positions it covers are empty.
TEST_F(TabrixEvaluator, AMergedCellIsReadOnceAtItsOwnPosition) {
  Put(1, 1, Variant(7));
  grid.DoMergeAbsolute(1, 1, 2, 2);  // B2:C3
  EXPECT_EQ(Number(u"SUM(A1:D4)"), 7);
  EXPECT_EQ(Number(u"SUM((B2:C3))"), 7);
  EXPECT_EQ(Number(u"COUNT(A1:D4)"), 1);
  EXPECT_EQ(Number(u"COUNTA(B1:C3)"), 1);
  EXPECT_EQ(Number(u"B2"), 7);
  EXPECT_EQ(Number(u"C3+1"), 1);
}

// Each cell is looked for first near the one read before it in the store; whatever was read
// before, and however the store is ordered, a reference reads its own cells: across gaps in a
// column, in an empty column, before the first and at the last stored cell, with a row hidden.
TEST_F(TabrixEvaluator, ReferencesReadTheirOwnCellsWhereverTheStoreWasReadBefore) {
  struct TReference {
    const char16_t* Text;
    int FirstCol, FirstRow, LastCol, LastRow;  // A1 numbers
  };
  const TReference references[] = {
      {u"A3", 1, 3, 1, 3},           {u"A5", 1, 5, 1, 5},           {u"A1", 1, 1, 1, 1},
      {u"SUM(A1:A9)", 1, 1, 1, 9},   {u"A4", 1, 4, 1, 4},           {u"A2", 1, 2, 1, 2},
      {u"C2", 3, 2, 3, 2},           {u"SUM(C1:D4)", 3, 1, 4, 4},   {u"A7", 1, 7, 1, 7},
      {u"B3", 2, 3, 2, 3},           {u"SUM(A8:C10)", 1, 8, 3, 10}, {u"D10", 4, 10, 4, 10},
      {u"D1", 4, 1, 4, 1},           {u"SUM(D3:D7)", 4, 3, 4, 7},   {u"A6", 1, 6, 1, 6},
      {u"J10", 10, 10, 10, 10},      {u"A10", 1, 10, 1, 10},        {u"SUM(B1:B10)", 2, 1, 2, 10},
      {u"SUM((A2:A6))", 1, 2, 1, 6}, {u"C4", 3, 4, 3, 4},           {u"SUM(A1:J10)", 1, 1, 10, 10},
      {u"C3", 3, 3, 3, 3},           {u"D5", 4, 5, 4, 5},           {u"A3", 1, 3, 1, 3},
  };
  // Column A with gaps, B empty, C sparse, D full, and the grid's last cell; each value its own.
  std::map<std::pair<int, int>, int> values;
  for (int row : {1, 2, 3, 5, 6, 7, 10}) values[{1, row}] = 100 + row;
  for (int row : {2, 4}) values[{3, row}] = 300 + row;
  for (int row = 1; row <= 10; ++row) values[{4, row}] = 400 + row;
  values[{10, 10}] = 1010;
  for (const auto& [position, value] : values) Put(position.first - 1, position.second - 1, Variant(value));
  const auto sumOf = [&values](const TReference& Reference) {
    int sum = 0;
    for (const auto& [position, value] : values) {
      const bool inside = position.first >= Reference.FirstCol && position.first <= Reference.LastCol &&
                          position.second >= Reference.FirstRow && position.second <= Reference.LastRow;
      sum += inside ? value : 0;
    }
    return sum;
  };
  for (const bool rowByRow : {false, true}) {
    grid.GetUsedCells()->SetSortByID2(rowByRow);
    for (const bool hidden : {false, true}) {
      if (hidden) {
        ASSERT_TRUE(grid.HideRow(3));
      }
      // Every reference after every one before it, in one formula.
      WideString formula;
      int expected = 0;
      for (const TReference& reference : references) {
        formula += (formula.empty() ? u"" : u"+") + WideString(reference.Text);
        expected += sumOf(reference);
        EXPECT_EQ(Number(formula), expected)
            << WideToAnsi(formula) << (rowByRow ? ", row by row" : "") << (hidden ? ", row 4 hidden" : "");
      }
      if (hidden) {
        ASSERT_NE(grid.ShowHiddenRow(0), -1);
      }
    }
  }
}

// A range along one column of a store kept column by column, or along one row of a store kept
// row by row, is read in one walk of the store: whatever it holds (gaps, texts, booleans, error
// values, formula cells, a merged cell, an end beyond the grid, the formula's own cell) reads as
// it does cell by cell, in either order of the store.
TEST_F(TabrixEvaluator, ALineOfCellsReadsAsItsCellsOneByOne) {
  const auto setFormula = [this](int Col, int Row, const char16_t* Text) {
    grid.GetAbsoluteCells(Col, Row)->SetFormula(Text);
  };
  // Column B: 1, gap, "x", TRUE, =B1*10, gap, 4, gap, =SUM(B1:B7), gap; C pairs with it.
  Put(1, 0, Variant(1));
  Put(1, 2, Variant(u"x"));
  Put(1, 3, Variant(true));
  setFormula(1, 4, u"B1*10");
  Put(1, 6, Variant(4));
  setFormula(1, 8, u"SUM(B1:B7)");
  Put(2, 3, Variant(1000));
  Put(2, 4, Variant(200));
  Put(2, 5, Variant(5000));
  Put(2, 8, Variant(300));
  // Row 3: 2, "x", gap, =A3*5, gap, 7, gaps; row 4 pairs with it.
  Put(0, 2, Variant(2));
  setFormula(3, 2, u"A3*5");
  Put(5, 2, Variant(7));
  Put(3, 3, Variant(20));
  Put(5, 3, Variant(30));
  // Column E: an error value, then a number; G6:H7 merged, holding 8; I2 reads itself.
  setFormula(4, 0, u"1/0");
  Put(4, 1, Variant(5));
  Put(6, 5, Variant(8));
  grid.DoMergeAbsolute(6, 5, 7, 6);
  Put(8, 0, Variant(3));
  setFormula(8, 1, u"SUM(I1:I3)");
  setFormula(9, 4, u"SUM(B1:B10)+SUM(A3:J3)");
  struct TCase {
    const char16_t* Formula;
    double Number;
    const char* Failure;  // "" when it evaluates to Number
  };
  const TCase cases[] = {
      {u"SUM(B1:B10)", 30, ""},
      {u"SUM(B10:B1)", 30, ""},
      {u"SUM(B2:B2)+SUM(B9:B9)", 15, ""},
      {u"COUNTBLANK(B1:B10)", 4, ""},
      {u"COUNTA(B1:B10)", 6, ""},
      {u"COUNT(B2:B8)", 2, ""},
      {u"SUMIF(B1:B10,\">=10\",C1:C10)", 500, ""},
      {u"SUM(A3:J3)", 19, ""},
      {u"COUNTBLANK(A3:J3)", 6, ""},
      {u"SUMIF(A3:J3,\">=7\",A4:J4)", 50, ""},
      {u"SUM(G1:G10)+SUM(A6:J6)", 5016, ""},
      {u"SUM(H1:H10)+SUM(A7:J7)+COUNTBLANK(G1:G10)", 13, ""},
      {u"J5", 49, ""},
      {u"SUM(B5:B11)", 0, "Invalid cell reference"},
      {u"SUM(H3:K3)", 0, "Invalid cell reference"},
      {u"SUM(K1:K3)", 0, "Invalid cell reference"},
      {u"SUM(A11:J11)", 0, "Invalid cell reference"},
  };
  for (const bool rowByRow : {false, true}) {
    grid.GetUsedCells()->SetSortByID2(rowByRow);
    grid.Recalculate(nullptr);
    for (const TCase& test : cases) {
      const std::string order = rowByRow ? ", row by row" : ", column by column";
      EXPECT_EQ(Failure(test.Formula), test.Failure) << WideToAnsi(test.Formula) << order;
      if (*test.Failure == '\0') EXPECT_EQ(Number(test.Formula), test.Number) << WideToAnsi(test.Formula) << order;
    }
    EXPECT_TRUE(IsErrorValue(Eval(u"SUM(E1:E2)"), kErrorDiv0));
    EXPECT_TRUE(IsErrorValue(Eval(u"SUM(A1:J1)"), kErrorDiv0));
    EXPECT_EQ(VarToStr(grid.GetAbsoluteCells(8, 1)->GetValue()), "Cyclic reference");
  }
}

}  // namespace
