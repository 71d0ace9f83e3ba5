/*
 * Tests of TTabrix structure changes: inserting, deleting, moving and hiding rows and columns,
 * merging, the fixed band and column dragging. Most tests use StructureGrid, where column A holds
 * each row's number so rows can be followed after a change. The checks cover what travels with a
 * moved line: formula references, heights, widths, selection, the sort column, merged cells and
 * events. They also cover refused indexes, which leave the grid unchanged, and hidden lines, which
 * keep their place by absolute number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "tests/grid/core/GridInput.h"

namespace {

// Sets the size first and then clears both fixed bands, so every visible line holds data and cell
// coordinates match the names used in formulas.
void SizeWithoutFixedCells(TTabrix& Grid, int Cols, int Rows) {
  Grid.SetColCount(Cols);
  Grid.SetRowCount(Rows);
  Grid.SetFixedCols(0);
  Grid.SetFixedRows(0);
}

// Ten by ten cells, no fixed ones, formulas on: A1 is cell (0, 0). Column A holds the row
// number of each row, so rows can be followed by their values.
struct StructureGrid : ::testing::Test {
  TTabrix grid{nullptr};
  StructureGrid() {
    SizeWithoutFixedCells(grid, 10, 10);
    grid.SetSpreadsheetEnabled(true);
    for (int row = 0; row < 10; ++row) grid.GetCells(0, row)->SetValue(row);
  }
  int ValueAt(int Col, int Row) { return grid.GetCells(Col, Row)->GetValue().AsInteger(); }
};

TEST_F(StructureGrid, InsertAndDeleteRowMoveReferencesWithTheCells) {
  TTabrixCell* formula = grid.GetCells(3, 0);
  // A5 reads row 4, which holds 4, and $A$6 reads row 5, which holds 5, giving 9. After inserting
  // at row 2, the relative part becomes A6 and still reads 4. $A$6 now reads the row that moved
  // down from 4, giving 4 + 4.
  formula->SetFormula(u"A5+$A$6");
  EXPECT_EQ(ValueAt(3, 0), 4 + 5);
  ASSERT_TRUE(grid.InsertRow(2));
  EXPECT_EQ(grid.GetRowCount(), 11);
  EXPECT_EQ(ValueAt(0, 5), 4);  // the row below the gap moved down
  EXPECT_EQ(grid.ReadCell(0, 2), nullptr);
  // "$" parts stay where they are.
  EXPECT_EQ(formula->GetFormula(), u"A6+$A$6");
  EXPECT_EQ(ValueAt(3, 0), 4 + 4);
  ASSERT_TRUE(grid.DeleteRow(2));
  EXPECT_EQ(grid.GetRowCount(), 10);
  EXPECT_EQ(formula->GetFormula(), u"A5+$A$6");
  EXPECT_EQ(ValueAt(0, 4), 4);
  EXPECT_EQ(ValueAt(3, 0), 4 + 5);
  // Inserting column 0 renames only the relative reference to B5. The formula cell itself moves to
  // column 4.
  ASSERT_TRUE(grid.InsertColumn(0));
  EXPECT_EQ(formula->GetFormula(), u"B5+$A$6");
  EXPECT_EQ(grid.GetCells(4, 0)->GetValue().AsInteger(), 4);
}

TEST_F(StructureGrid, BadIndexesAreRefusedWithoutChange) {
  EXPECT_FALSE(grid.InsertRow(-1));
  // Row 10 is one past the last of ten rows, so each call with it is refused.
  EXPECT_FALSE(grid.InsertRow(10));
  EXPECT_FALSE(grid.InsertRowEx(0, 10, true));
  EXPECT_FALSE(grid.InsertColumn(10));
  EXPECT_FALSE(grid.DeleteRow(10));
  EXPECT_FALSE(grid.MoveRow(0, 10));
  // A move onto its own position is refused as well.
  EXPECT_FALSE(grid.MoveRow(3, 3));
  EXPECT_FALSE(grid.MoveColumn(-1, 2));
  EXPECT_EQ(grid.GetRowCount(), 10);
  EXPECT_EQ(grid.GetColCount(), 10);
  // A one-row grid refuses to delete its only row, and the cell on it survives.
  TTabrix single(nullptr);
  single.SetRowCount(1);
  single.GetCells(1, 0)->SetValue(5);
  EXPECT_FALSE(single.DeleteRow(0));
  EXPECT_EQ(single.GetRowCount(), 1);
  EXPECT_EQ(single.ReadCell(1, 0)->GetValue().AsInteger(), 5);
}

TEST_F(StructureGrid, MoveRowKeepsReferencesHeightsSelectionAndFiresOnce) {
  TTabrixCell* formula = grid.GetCells(3, 9);
  formula->SetFormula(u"A2*10");
  grid.SetRowHeights(1, 40);
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoMultiSelect, tbxoRangeSelect});
  ASSERT_TRUE(grid.SetSelection(2, 1, 2, 1));
  std::vector<std::pair<int, int>> moves;
  grid.OnRowMoved = [&](TObject*, int From, int To) { moves.push_back({From, To}); };
  // Row 1 holding 1 goes to 5, and rows 2 to 5 shift up, so row 1 now holds 2. A2 becomes A6 and
  // still evaluates 1*10. The height of 40, the selection and a single OnRowMoved (1, 5) travel
  // with it.
  ASSERT_TRUE(grid.MoveRow(1, 5));
  EXPECT_EQ(ValueAt(0, 5), 1);
  EXPECT_EQ(ValueAt(0, 1), 2);
  EXPECT_EQ(formula->GetFormula(), u"A6*10");
  EXPECT_EQ(ValueAt(3, 9), 10);
  EXPECT_EQ(grid.GetRowHeights(5), 40);
  EXPECT_NE(grid.GetRowHeights(1), 40);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(2, 5));
  EXPECT_FALSE(grid.GetSelectionObject()->IsCoordSelected(2, 1));
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST_F(StructureGrid, MovesStayOnTheirSideOfTheFixedBand) {
  grid.SetFixedRows(2);
  grid.SetFixedCols(1);
  // With fixed rows 0 and 1 and fixed column 0, moves out of or into the band are refused. A move
  // inside the band is allowed, so after swapping rows 0 and 1, row 0 holds 1.
  EXPECT_FALSE(grid.MoveRow(1, 4));
  EXPECT_FALSE(grid.MoveRow(5, 0));
  EXPECT_FALSE(grid.MoveColumn(0, 3));
  EXPECT_TRUE(grid.MoveRow(0, 1));
  EXPECT_EQ(ValueAt(0, 0), 1);
}

TEST_F(StructureGrid, MoveColumnCarriesTheSortColumnAndWidths) {
  grid.SetSortColumn(2);
  grid.SetColWidths(2, 90);
  grid.GetCells(2, 0)->SetValue(u"sorted");
  ASSERT_TRUE(grid.MoveColumn(2, 4));
  EXPECT_EQ(grid.GetSortColumn(), 4);
  EXPECT_EQ(grid.GetColWidths(4), 90);
  EXPECT_EQ(grid.GetCells(4, 0)->GetValue().AsWideString(), u"sorted");
  // A column moved across the sort column shifts it by one.
  ASSERT_TRUE(grid.MoveColumn(1, 6));
  EXPECT_EQ(grid.GetSortColumn(), 3);
  EXPECT_EQ(grid.GetCells(3, 0)->GetValue().AsWideString(), u"sorted");
}

TEST_F(StructureGrid, MoveColumnKeepsFormulasAndMergedCells) {
  grid.GetCells(1, 0)->SetValue(7);
  TTabrixCell* formula = grid.GetCells(5, 5);
  // B1 holds 7, so the formula gives 8. After column 1 moves to 3, the reference reads D1 and the
  // value is unchanged.
  formula->SetFormula(u"B1+1");
  // The merge of columns 6 and 7 on row 2 is one cell object, which moves with row 2 to row 4 and
  // leaves row 2 empty.
  grid.MergeHoriz(6, 7, 2, u" ");
  TTabrixCell* merged = grid.ReadCell(6, 2);
  ASSERT_TRUE(grid.MoveColumn(1, 3));
  EXPECT_EQ(formula->GetFormula(), u"D1+1");
  EXPECT_EQ(grid.GetCells(5, 5)->GetValue().AsInteger(), 8);
  ASSERT_TRUE(grid.MoveRow(2, 4));
  EXPECT_EQ(grid.ReadCell(6, 4), merged);
  EXPECT_EQ(grid.ReadCell(7, 4), merged);
  EXPECT_EQ(grid.ReadCell(6, 2), nullptr);
}

TEST(StructureHidden, MovingPastAHiddenRowOrColumnMovesTheOneThatShows) {
  for (const bool rows : {true, false}) {
    SCOPED_TRACE(rows ? "rows" : "columns");
    TTabrix grid(nullptr);
    SizeWithoutFixedCells(grid, 7, 7);
    auto cell = [&](int Line) { return rows ? grid.GetCells(1, Line) : grid.GetCells(Line, 1); };
    auto shown = [&](int Line) {
      const TTabrixCell* found = rows ? grid.ReadCell(1, Line) : grid.ReadCell(Line, 1);
      return found != nullptr ? found->GetPlainText() : WideString();
    };
    cell(4)->SetValue(u"hidden");
    ASSERT_TRUE(rows ? grid.HideRow(4) : grid.HideColumn(4));
    cell(4)->SetValue(u"moved");  // absolute number 5
    ASSERT_TRUE(rows ? grid.MoveRow(4, 2) : grid.MoveColumn(4, 2));
    EXPECT_EQ(shown(2), u"moved");
    EXPECT_EQ(shown(4), u"");
    ASSERT_EQ(rows ? grid.ShowHiddenRow(0) : grid.ShowHiddenColumn(0), 5);
    EXPECT_EQ(shown(5), u"hidden");
  }
}

TEST(StructureMerge, AMoveNeverLeavesAValueUnderAMergedCell) {
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "rows" : "columns");
    TTabrix grid(nullptr);
    SizeWithoutFixedCells(grid, 6, 6);
    // Line is the moved axis, Across the other one.
    auto at = [&](int Line, int Across) { return rows ? grid.ReadCell(Across, Line) : grid.ReadCell(Line, Across); };
    TTabrixCell* block = grid.GetCells(1, 1);
    block->SetAddCols(1);
    block->SetAddRows(1);
    (rows ? grid.GetCells(2, 3) : grid.GetCells(3, 2))->SetValue(u"x");
    ASSERT_TRUE(rows ? grid.MoveRow(3, 2) : grid.MoveColumn(3, 2));
    // The moved line splits the block: the value shows in its own cell.
    EXPECT_EQ(rows ? block->GetAddRows() : block->GetAddCols(), 0);
    EXPECT_EQ(rows ? block->GetAddCols() : block->GetAddRows(), 1);
    ASSERT_NE(at(2, 2), block);
    EXPECT_EQ(at(2, 2)->GetPlainText(), u"x");
    EXPECT_EQ(at(1, 2), block);
  }
}

TEST_F(StructureGrid, RowsInsertedAndDeletedInTheFixedBandKeepItsSize) {
  grid.SetFixedRows(2);
  // An insert inside a two-row band grows it to 3, and deleting row 0 shrinks it back. The rows
  // are then the new empty row, followed by rows 1 onward.
  ASSERT_TRUE(grid.InsertRow(1));
  EXPECT_EQ(grid.GetFixedRows(), 3);
  ASSERT_TRUE(grid.DeleteRow(0));
  EXPECT_EQ(grid.GetFixedRows(), 2);
  EXPECT_EQ(grid.GetRowCount(), 10);
  EXPECT_EQ(grid.ReadCell(0, 0), nullptr);  // the inserted row
  EXPECT_EQ(ValueAt(0, 1), 1);
}

TEST_F(StructureGrid, InsertRowExAfterMergesTheFirstColumnsWithTheRowAbove) {
  grid.GetCells(0, 3)->SetValue(u"x");
  // Inserts after row 3 with a count of 2. In the new row 4, columns 0 and 1 are covered while
  // column 2 stays empty, and (0, 4) shares the object holding "x" above it. Old row 4 moves to 5.
  ASSERT_TRUE(grid.InsertRowEx(2, 3, true));
  EXPECT_EQ(grid.GetRowCount(), 11);
  TTabrixCell* first = grid.ReadCell(0, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(grid.ReadCell(0, 4), first);
  EXPECT_EQ(first->GetValue().AsWideString(), u"x");
  EXPECT_NE(grid.ReadCell(1, 4), nullptr);
  EXPECT_EQ(grid.ReadCell(2, 4), nullptr);
  EXPECT_EQ(ValueAt(0, 5), 4);
  // After the last row nothing moves.
  ASSERT_TRUE(grid.InsertRowEx(0, 10, true));
  EXPECT_EQ(grid.GetRowCount(), 12);
  EXPECT_EQ(ValueAt(0, 10), 9);
}

TEST(StructureHidden, ARowInsertedBelowTheBandOverAHiddenFixedRowIsDataWhicheverWayItIsInserted) {
  // Each insert aims at the first data row while heading row 1 of the two-row band is hidden.
  const std::pair<const char*, std::function<bool(TTabrix&)>> inserts[] = {
      {"InsertRow at the first data row", [](TTabrix& G) { return G.InsertRow(1); }},
      {"InsertRowEx after the band's last row", [](TTabrix& G) { return G.InsertRowEx(0, 0, true); }},
      {"InsertRowEx before the first data row", [](TTabrix& G) { return G.InsertRowEx(0, 1, false); }},
  };
  for (const auto& [name, insert] : inserts) {
    SCOPED_TRACE(name);
    TTabrix grid(nullptr);
    grid.SetColCount(2);
    grid.SetRowCount(6);
    grid.SetFixedCols(0);
    grid.SetFixedRows(2);
    const char16_t* const texts[] = {u"title", u"heading", u"b", u"c", u"d", u"a"};
    for (int row = 0; row < 6; ++row) grid.GetCells(0, row)->SetValue(texts[row]);
    ASSERT_TRUE(grid.HideRow(1));
    ASSERT_TRUE(insert(grid));
    grid.GetCells(0, 1)->SetValue(u"e");
    // Only row 0 still shows as fixed, but the band keeps both absolute rows.
    EXPECT_EQ(grid.GetFixedRows(), 1);
    EXPECT_EQ(grid.GetAbsoluteFixedRows(), 2);
    // The new row lies after the hidden heading row, among the rows that scroll.
    EXPECT_EQ(grid.RowAbsoluteNumber(1), 2);
    // Sorting orders rows 1 onward, which include "e" but not the hidden heading.
    grid.SetSortColumn(0);
    ASSERT_TRUE(grid.Sort());
    std::vector<std::u16string> sorted;
    for (int row = 1; row < grid.GetRowCount(); ++row)
      sorted.push_back(grid.GetCells(0, row)->GetValue().AsWideString());
    EXPECT_EQ(sorted, (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
    // The heading row shown again is fixed again.
    EXPECT_EQ(grid.ShowHiddenRow(0), 1);
    EXPECT_EQ(grid.GetFixedRows(), 2);
    EXPECT_EQ(grid.GetCells(0, 1)->GetValue().AsWideString(), u"heading");
  }
}

TEST(StructureDrag, AHeadingDroppedElsewhereMovesItsColumnWhenAllowed) {
  TTestClock clock(100000);
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions().Include(tbxoColMoving));
  ShowActive(grid);
  grid.GetCells(1, 1)->SetValue(u"moved");
  std::vector<std::pair<int, int>> moves;
  grid.OnColumnMoved = [&](TObject*, int From, int To) { moves.push_back({From, To}); };
  bool allow = false;
  grid.OnColumnDragDrop = [&](TObject*, int, int, bool& CanDrop) { CanDrop = allow; };
  // Presses on heading 1 and lets the clock pass 600 before a timer message and the move. The drop
  // on heading 3 is then accepted or refused by OnColumnDragDrop through CanDrop.
  auto drag = [&] {
    const TPoint from = Inside(grid, 1, 0);
    const TPoint to = Inside(grid, 3, 0);
    Press(grid, from.X, from.Y);
    clock.Advance(600);
    grid.Perform(WM_TIMER, 1, 0);
    MoveTo(grid, to.X, to.Y);
    Release(grid, to.X, to.Y);
  };
  // With the drop refused, no move event fires and the cell stays in column 1.
  drag();
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(grid.ReadCell(1, 1)->GetValue().AsWideString(), u"moved");
  allow = true;
  drag();
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 3}}));
  ASSERT_NE(grid.ReadCell(3, 1), nullptr);
  EXPECT_EQ(grid.ReadCell(3, 1)->GetValue().AsWideString(), u"moved");
}

}  // namespace
