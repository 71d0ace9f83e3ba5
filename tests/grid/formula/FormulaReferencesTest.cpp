#include <gtest/gtest.h>

#include "FormulaTestSupport.h"
#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/formula/FormulaEngine.h"
#include "grid/formula/FormulaReferences.h"
#include "grid/model/FormulaServices.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {

WideString Shift(const WideString& Formula, int ColDelta, int RowDelta, int FirstRow, int FirstCol, bool KeepAbsolute) {
  WideString result;
  ShiftFormulaReferences(Formula, ColDelta, RowDelta, result, FirstRow, FirstCol, KeepAbsolute);
  return result;
}

TEST(ShiftFormulaReferences, InsertingAndDeleting) {
  // A row inserted at A1 row 3.
  EXPECT_EQ(Shift(u"A1+A3+$A$5+A$7", 0, 1, 3, 1, true), u"A1+A4+$A$5+A$7");
  // A column inserted before column B.
  EXPECT_EQ(Shift(u"SUM(A1:C1)", 1, 0, 1, 2, true), u"SUM(A1:D1)");
  EXPECT_EQ(Shift(u"LOG10(B2)+ATAN2(1,Z9)", 1, 0, 1, 2, true), u"LOG10(C2)+ATAN2(1,AA9)");
  EXPECT_EQ(Shift(u"$B2+B$2", 1, 1, 1, 1, true), u"$B3+C$2");
  // Numbers and string literals are never references.
  EXPECT_EQ(Shift(u"2.5E3+B1", 1, 1, 1, 1, true), u"2.5E3+C2");
  EXPECT_EQ(Shift(u"\"B1\"&B1&\"say \"\"B1\"\"\"", 1, 0, 1, 1, true), u"\"B1\"&C1&\"say \"\"B1\"\"\"");
  // An earlier deletion's #REF! does not stop later shifts.
  EXPECT_EQ(Shift(u"FOO(B1)+#REF!", 1, 0, 1, 1, true), u"FOO(C1)+#REF!");
  // A deleted column or row leaves references that name no cell.
  EXPECT_EQ(Shift(u"A1+B1", -1, 0, 1, 1, true), u"#REF!+A1");
  EXPECT_EQ(Shift(u"A1+A2", 0, -1, 1, 1, true), u"#REF!+A1");
  EXPECT_EQ(Shift(u"A3+A2+A4+B3", 0, -1, 3, 1, true), u"#REF!+A2+A3+#REF!");
  EXPECT_EQ(Shift(u"C1+B1+D7", -1, 0, 1, 3, true), u"#REF!+B1+C7");
  // Absolute parts stay where they are, also on the deleted line.
  EXPECT_EQ(Shift(u"$A$3+A$3", 0, -1, 3, 1, true), u"$A$3+A$3");
  // An unclosed literal runs to the end; nothing inside it moves.
  EXPECT_EQ(Shift(u"A1&\"B1", 1, 0, 1, 1, true), u"B1&\"B1");
}

TEST(ShiftFormulaReferences, ARangeKeepsWhatIsLeftOfIt) {
  struct Case {
    const char16_t* Formula;
    int ColDelta;
    int RowDelta;
    int FirstRow;
    int FirstCol;
    const char16_t* Shifted;
  };
  const Case cases[] = {
      // The first column or row deleted (or, with the headings switched on, become a heading).
      {u"SUM(A1:A5)", 0, -1, 1, 1, u"SUM(A1:A4)"},
      {u"SUM(A1:B1)", -1, 0, 1, 1, u"SUM(A1:A1)"},
      {u"SUM(B3:A1)", -1, 0, 1, 1, u"SUM(A1:A3)"},
      {u"SUM(A1 : C3)", -1, -1, 1, 1, u"SUM(A1 : B2)"},
      {u"SUM(A1:B2)+A1", 0, -1, 1, 1, u"SUM(A1:B1)+#REF!"},
      // Row 3 deleted: at the range's start, inside it, at its end, before it.
      {u"SUM(A3:A5)", 0, -1, 3, 1, u"SUM(A3:A4)"},
      {u"SUM(A1:B5)", 0, -1, 3, 1, u"SUM(A1:B4)"},
      {u"SUM(A1:A3)", 0, -1, 3, 1, u"SUM(A1:A2)"},
      {u"SUM(A4:A6)", 0, -1, 3, 1, u"SUM(A3:A5)"},
      {u"SUM(A5:A2)", 0, -1, 3, 1, u"SUM(A2:A4)"},
      {u"SUM($A$3:A5)", 0, -1, 3, 1, u"SUM($A$3:A4)"},
      // Column C deleted.
      {u"SUM(B2:D9)", -1, 0, 1, 3, u"SUM(B2:C9)"},
      {u"SUM(C2:E2)", -1, 0, 1, 3, u"SUM(C2:D2)"},
      {u"SUM(A1:C1)", -1, 0, 1, 3, u"SUM(A1:B1)"},
      // Nothing of the range is left.
      {u"SUM(A1:C1)", 0, -1, 1, 1, u"SUM(#REF!)"},
      {u"SUM(A1:A1)*2", -1, 0, 1, 1, u"SUM(#REF!)*2"},
      {u"SUM(B3:D3)+1", 0, -1, 3, 1, u"SUM(#REF!)+1"},
      {u"SUM(C1:C9)", -1, 0, 1, 3, u"SUM(#REF!)"},
      // Absolute parts stay, so the range stays whole.
      {u"SUM($A$1:$A$5)", 0, -1, 1, 1, u"SUM($A$1:$A$5)"},
      // Only the corners' parts that move do, and the corners stay in order.
      {u"SUM(A2:A$3)", 0, 3, 1, 1, u"SUM(A$3:A5)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shift(c.Formula, c.ColDelta, c.RowDelta, c.FirstRow, c.FirstCol, c.ColDelta != c.RowDelta), c.Shifted)
        << WideToAnsi(c.Formula);
  }
}

TEST(ShiftFormulaReferences, HeadingsMoveEveryPart) {
  EXPECT_EQ(Shift(u"$B$2+C3", -1, -1, 1, 1, false), u"$A$1+B2");
  EXPECT_EQ(Shift(u"$A$1+B2", 1, 1, 1, 1, false), u"$B$2+C3");
}

// References into other grids never move; the grid's own references beside them do.
TEST(ShiftFormulaReferences, OtherGridsReferencesStayWhileOwnOnesMove) {
  EXPECT_EQ(Shift(u"TABRIX2!A1+A1", 1, 1, 1, 1, true), u"TABRIX2!A1+B2");
  EXPECT_EQ(Shift(u"MY_GRID!B3*B3", 1, 1, 1, 1, false), u"MY_GRID!B3*C4");
  // The second corner of another grid's range belongs to that grid.
  EXPECT_EQ(Shift(u"SUM(TABRIX2!A1:B2)+B2", 0, 1, 1, 1, true), u"SUM(TABRIX2!A1:B2)+B3");
  EXPECT_EQ(Shift(u"SUM(TABRIX2!A1 : B2,A1:B2)", 0, -1, 1, 1, true), u"SUM(TABRIX2!A1 : B2,A1:B1)");
  EXPECT_EQ(Shift(u"TABRIX2!A1+A1", 0, -1, 1, 1, true), u"TABRIX2!A1+#REF!");
  // A "!" inside a string literal is text, not a grid prefix.
  EXPECT_EQ(Shift(u"\"Hi!\"&A1", 1, 1, 1, 1, true), u"\"Hi!\"&B2");
}

TEST(AdjustClipboardFormula, MovesRelativePartsByTheDistance) {
  TTabrix grid(nullptr);
  PrepareSpreadsheet(grid);
  WideString result;
  TTabrixClipboardCell clip(nullptr);
  // Copied from C3 (absolute 2, 2), pasted into D5.
  clip.SetFormula(u"A1+$B$1");
  clip.SetAbsoluteCol(2);
  clip.SetAbsoluteRow(2);
  AdjustClipboardFormula(&clip, grid.CellByName(u"D5"), result);
  EXPECT_EQ(result, u"B3+$B$1");
  clip.SetFormula(u"B2");
  clip.SetAbsoluteCol(3);
  clip.SetAbsoluteRow(3);
  AdjustClipboardFormula(&clip, grid.CellByName(u"A1"), result);
  EXPECT_EQ(result, u"#REF!");
}

class TabrixCellLinksTest : public ::testing::Test {
 protected:
  TabrixCellLinksTest() : grid(nullptr), links(&grid) { PrepareSpreadsheet(grid); }
  TTabrix grid;
  TTabrixCellLinks links;
};

TEST_F(TabrixCellLinksTest, LinksFollowMovedCells) {
  const WideString linked = links.FormulaNamesToLinks(u"A2+$B$6+A$2+\"A2\"+TABRIX2!A2+Z99");
  // Three links of 11 characters; the literal, the foreign reference and the name beyond the
  // grid stay as written.
  EXPECT_EQ(linked.substr(0, 3), (WideString{27, u'0', u'0'}));
  EXPECT_EQ(linked.substr(12, 3), (WideString{27, u'1', u'1'}));
  EXPECT_EQ(linked.substr(24, 3), (WideString{27, u'0', u'1'}));
  EXPECT_EQ(linked.size(), size_t{3} * 11 + WideString(u"+++\"A2\"+TABRIX2!A2+Z99").size());
  EXPECT_NE(linked.find(u"+\"A2\"+TABRIX2!A2+Z99"), WideString::npos);
  // Row 2 moves below row 5: the cells of rows 3 to 5 move up one, row 6 stays.
  grid.GetUsedCells()->MoveID2(1, 4, grid.GetAbsoluteColCount() - 1, grid.GetAbsoluteRowCount() - 1);
  EXPECT_EQ(links.FormulaLinksToNames(linked), u"A5+$B$6+A$5+\"A2\"+TABRIX2!A2+Z99");
}

TEST_F(TabrixCellLinksTest, AnotherGridsRangeIsNoLink) {
  const WideString linked = links.FormulaNamesToLinks(u"SUM(TABRIX2!A1:A2)+A2");
  EXPECT_EQ(linked.substr(0, 20), u"SUM(TABRIX2!A1:A2)+" + WideString{27});
  grid.GetUsedCells()->MoveID2(1, 4, grid.GetAbsoluteColCount() - 1, grid.GetAbsoluteRowCount() - 1);
  EXPECT_EQ(links.FormulaLinksToNames(linked), u"SUM(TABRIX2!A1:A2)+A5");
}

TEST_F(TabrixCellLinksTest, ForeignLinksStayAsTheyAre) {
  const WideString bogus = WideString{27, u'0', u'1'} + u"000000FF+" + WideString{27} + u"xy";
  EXPECT_EQ(links.FormulaLinksToNames(bogus), bogus);
  EXPECT_EQ(links.FormulaLinksToNames(u"A1+1"), u"A1+1");
}

TEST_F(TabrixCellLinksTest, WholeGridRoundTrip) {
  grid.CellByName(u"A1")->WriteFFormula(u"B1+$C$2");
  grid.CellByName(u"B1")->WriteFFormula(u"C2*2");
  links.LinkAllFormulas();
  EXPECT_EQ(grid.CellByName(u"A1")->ReadFFormula().size(), 2 * 11 + 1u);
  // Column C moves in front of column A.
  grid.GetUsedCells()->MoveID1(2, 0, grid.GetAbsoluteColCount() - 1, grid.GetAbsoluteRowCount() - 1);
  links.NameAllFormulas();
  EXPECT_EQ(grid.CellByName(u"B1")->ReadFFormula(), u"C1+$A$2");
  EXPECT_EQ(grid.CellByName(u"C1")->ReadFFormula(), u"A2*2");
}

class TabrixStructureChanges : public ::testing::Test {
 protected:
  TabrixStructureChanges() : grid(nullptr) { PrepareSpreadsheet(grid); }
  void WithHeadings() {
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetSpreadsheetHeaders(true);
  }
  TTabrix grid;
};

// A formula's value never changes through an insert or a delete that touches none of its cells;
// a range written backwards holds the cells between its corners.
TEST_F(TabrixStructureChanges, ABackwardsRangeKeepsItsValueThroughAnInsert) {
  grid.SetRowCount(30);
  for (int row = 1; row <= 4; ++row) grid.GetCells(1, row)->SetValue(Variant(row));
  TTabrixCell* count = grid.CellByName(u"D1");
  TTabrixCell* sum = grid.CellByName(u"D2");
  TTabrixCell* both = grid.CellByName(u"D3");
  count->SetFormula(u"COUNTIF(B5:B2,\">0\")");
  sum->SetFormula(u"SUM(B5:B2)");
  both->SetFormula(u"SUM(C5:A2)+MAX((B5:B2))");
  EXPECT_EQ(count->GetValue().AsDouble(), 4);
  EXPECT_EQ(sum->GetValue().AsDouble(), 10);
  EXPECT_EQ(both->GetValue().AsDouble(), 14);
  ASSERT_TRUE(grid.InsertRow(20));
  EXPECT_EQ(count->ReadFFormula(), u"COUNTIF(B2:B5,\">0\")");
  EXPECT_EQ(count->GetValue().AsDouble(), 4);
  EXPECT_EQ(sum->GetValue().AsDouble(), 10);
  EXPECT_EQ(both->GetValue().AsDouble(), 14);
}

TEST_F(TabrixStructureChanges, DeletingAColumnKeepsReferencesOnTheirCells) {
  grid.CellByName(u"A1")->SetValue(Variant(1));
  grid.CellByName(u"C1")->SetValue(Variant(3));
  grid.CellByName(u"E1")->SetFormula(u"A1+C1");
  grid.CellByName(u"E2")->SetFormula(u"$C$1*10");
  ASSERT_TRUE(grid.DeleteColumn(1));
  EXPECT_EQ(grid.CellByName(u"D1")->ReadFFormula(), u"A1+B1");
  EXPECT_EQ(grid.CellByName(u"D1")->GetValue().AsDouble(), 4);
  // Absolute parts stay where they are, so this one now names the next column's cell.
  EXPECT_EQ(grid.CellByName(u"D2")->ReadFFormula(), u"$C$1*10");
}

TEST_F(TabrixStructureChanges, DeletingTheFirstRowOrColumnOfARangeShrinksIt) {
  for (int row = 0; row < 5; ++row) grid.GetCells(0, row)->SetValue(Variant(row + 1));
  grid.CellByName(u"B2")->SetValue(Variant(10));
  grid.CellByName(u"E7")->SetFormula(u"SUM(A1:A5)");
  grid.CellByName(u"E8")->SetFormula(u"SUM(A1:B1)");
  ASSERT_TRUE(grid.DeleteRow(0));
  EXPECT_EQ(grid.CellByName(u"E6")->ReadFFormula(), u"SUM(A1:A4)");
  EXPECT_EQ(grid.CellByName(u"E6")->GetValue().AsDouble(), 2 + 3 + 4 + 5);
  EXPECT_EQ(grid.CellByName(u"E7")->ReadFFormula(), u"SUM(#REF!)");
  EXPECT_TRUE(IsErrorValue(grid.CellByName(u"E7")->GetValue(), kErrorRef));
  grid.CellByName(u"E7")->SetFormula(u"SUM(A1:B1)");
  ASSERT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.CellByName(u"D7")->ReadFFormula(), u"SUM(A1:A1)");
  EXPECT_EQ(grid.CellByName(u"D7")->GetValue().AsDouble(), 10);
}

TEST_F(TabrixStructureChanges, DeletingAReferencedRowOrColumn) {
  for (int row = 0; row < 6; ++row) grid.GetCells(0, row)->SetValue(Variant(row + 1));
  TTabrixCell* single = grid.CellByName(u"E10");
  single->SetFormula(u"A3*2");
  TTabrixCell* range = grid.CellByName(u"F10");
  range->SetFormula(u"SUM(A3:A5)");
  TTabrixCell* whole = grid.CellByName(u"G10");
  whole->SetFormula(u"SUM(A3:C3)");
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(single->ReadFFormula(), u"#REF!*2");
  EXPECT_TRUE(IsErrorValue(single->GetValue(), kErrorRef));
  EXPECT_EQ(range->ReadFFormula(), u"SUM(A3:A4)");
  EXPECT_EQ(range->GetValue().AsDouble(), 4 + 5);
  EXPECT_EQ(whole->ReadFFormula(), u"SUM(#REF!)");

  grid.CellByName(u"B1")->SetValue(Variant(10));
  grid.CellByName(u"C1")->SetValue(Variant(20));
  range->SetFormula(u"SUM(A1:C1)");
  single->SetFormula(u"B1+C1");
  ASSERT_TRUE(grid.DeleteColumn(1));
  EXPECT_EQ(range->ReadFFormula(), u"SUM(A1:B1)");
  EXPECT_EQ(range->GetValue().AsDouble(), 1 + 20);
  EXPECT_EQ(single->ReadFFormula(), u"#REF!+B1");
}

TEST_F(TabrixStructureChanges, AMovedRowKeepsRangesInOrder) {
  for (int row = 0; row < 9; ++row) grid.GetCells(0, row)->SetValue(Variant(row + 1));
  TTabrixCell* sum = grid.CellByName(u"B10");
  sum->SetFormula(u"SUM(A2:A5)");
  // Row 2 goes below row 9; the cells of A3 to A5 move up one.
  ASSERT_TRUE(grid.MoveRow(1, 8));
  EXPECT_EQ(sum->ReadFFormula(), u"SUM(A4:A9)");
  EXPECT_EQ(sum->GetValue().AsDouble(), 5 + 6 + 7 + 8 + 9 + 2);
}

TEST_F(TabrixStructureChanges, DeletingAColumnAfterTheHeadings) {
  WithHeadings();
  grid.CellByName(u"C2")->SetValue(Variant(6));
  grid.CellByName(u"D3")->SetFormula(u"C2/2+A1");
  ASSERT_TRUE(grid.DeleteColumn(2));  // "B"
  EXPECT_EQ(grid.CellByName(u"C3")->ReadFFormula(), u"B2/2+A1");
  EXPECT_EQ(grid.CellByName(u"C3")->GetValue().AsDouble(), 3);
}

TEST_F(TabrixStructureChanges, HidingTheLastHeadingColumnOrRowKeepsReferences) {
  WithHeadings();
  grid.CellByName(u"B2")->SetValue(Variant(5));
  TTabrixCell* formula = grid.CellByName(u"C3");
  formula->SetFormula(u"B2*2");
  ASSERT_TRUE(grid.HideColumn(0));
  EXPECT_EQ(grid.GetSpreadsheetHeaders(), 0);
  // The same cell now counts the former heading row and column.
  EXPECT_EQ(formula->ReadFFormula(), u"C3*2");
  grid.Recalculate(nullptr);
  EXPECT_EQ(formula->GetValue().AsDouble(), 10);

  TTabrix rows(nullptr);
  PrepareSpreadsheet(rows);
  rows.SetFixedCols(1);
  rows.SetFixedRows(1);
  rows.SetSpreadsheetHeaders(true);
  rows.CellByName(u"A1")->SetValue(Variant(8));
  TTabrixCell* sum = rows.CellByName(u"B2");
  sum->SetFormula(u"A1+1");
  ASSERT_TRUE(rows.HideRow(0));
  EXPECT_EQ(sum->ReadFFormula(), u"B2+1");
  rows.Recalculate(nullptr);
  EXPECT_EQ(sum->GetValue().AsDouble(), 9);
}

// A merged cell whose first row is the heading row covers E1 ("[Unions] 5 0=6 1"). Moving a row
// or a column must leave no link text in formulas that name E1: the merged cell has no name, and
// references to it become what references to a heading become when the headings are switched on.
// A single one is #REF!, a range keeps what is left of it.
TEST_F(TabrixStructureChanges, MovesOverAMergeReachingIntoTheHeadingRow) {
  const struct {
    bool ByColumn;
    int From, To;
    const char16_t* Range;
  } moves[] = {{true, 3, 1, u"SUM(E1:G3)"}, {false, 1, 2, u"SUM(E1:G3)"}, {true, 8, 7, u"SUM(E1:H3)"}};
  for (const auto& move : moves) {
    TTabrix g(nullptr);
    PrepareSpreadsheet(g);
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SetSpreadsheetHeaders(true);
    g.DoMergeAbsolute(5, 0, 1, 6);
    g.CellByName(u"G3")->SetValue(Variant(4));
    TTabrixCell* range = g.CellByName(u"I9");
    range->SetFormula(u"SUM(E1:G3)");
    TTabrixCell* single = g.CellByName(u"B5");
    single->SetFormula(u"E1+1");
    ASSERT_TRUE(move.ByColumn ? g.MoveColumn(move.From, move.To) : g.MoveRow(move.From, move.To));
    EXPECT_EQ(range->ReadFFormula(), move.Range);
    EXPECT_EQ(range->GetValue().AsDouble(), 4);
    EXPECT_EQ(single->ReadFFormula(), u"#REF!+1");
    EXPECT_TRUE(IsErrorValue(single->GetValue(), kErrorRef)) << VarToStr(single->GetValue());
  }
}

}  // namespace

// A program that forgot to install the engine hears of it as soon as a grid of formulas needs
// one, instead of keeping its formulas as text and its references on the old cells. A grid
// without formulas goes on as before.
TEST_F(TabrixStructureChanges, WithoutTheEngineAGridOfFormulasRaises) {
  TTabrix plain(nullptr);
  PrepareSpreadsheet(plain);
  plain.CellByName(u"A1")->SetValue(Variant(1));
  grid.CellByName(u"A1")->SetValue(Variant(1));
  grid.CellByName(u"B1")->SetFormula(u"A1*2");
  InstallFormulaServices(nullptr);
  const struct TReinstall {
    ~TReinstall() { InstallFormulaEngine(); }
  } reinstall;
  EXPECT_TRUE(plain.InsertRow(0));
  EXPECT_TRUE(plain.MoveRow(3, 5));
  EXPECT_THROW(grid.InsertRow(0), EInvalidOperation);
  EXPECT_THROW(grid.MoveRow(3, 5), EInvalidOperation);
  EXPECT_THROW(grid.Recalculate(nullptr), EInvalidOperation);
}
