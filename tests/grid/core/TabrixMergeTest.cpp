/*
 * A merged cell is one cell whose AddCols and AddRows count the columns and rows it covers beyond
 * its first, and ReadCell at any covered position answers that cell. The tests check that spans
 * are held inside the grid, and that merging a range joins texts and takes in merges it touches.
 * They also check how heights and row fitting treat plain and merged cells, and that lookups stay
 * right as inserts, moves, sorts and deletes shift the merges. Spans too wide for 16 bits are held
 * at 65535.
 */
#include <gtest/gtest.h>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/model/TabrixDualCollection.h"

namespace {

TEST(TabrixMergedCell, SpansNeverReachPastTheLastColumnOrRow) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  TTabrixCell* cell = grid.GetCells(3, 1);
  // The last column of a 6-column grid is 5. From column 3, AddCols 3 would end at 6, so it is
  // refused and stays 0, while 2 ends at 5.
  cell->SetAddCols(3);
  EXPECT_EQ(cell->GetAddCols(), 0);
  cell->SetAddCols(2);
  EXPECT_EQ(cell->GetAddCols(), 2);
  EXPECT_TRUE(cell->GetMerged());
  // AddRows 5 from row 1 would end at row 6 and is refused. 4 ends at row 5, so ReadCell(5, 5)
  // answers this cell.
  cell->SetAddRows(5);
  EXPECT_EQ(cell->GetAddRows(), 0);
  cell->SetAddRows(4);
  EXPECT_EQ(cell->GetEndRow(), 5);
  EXPECT_EQ(grid.ReadCell(5, 5), cell);
  EXPECT_EQ(cell->GetEndingColumn()->GetAbsoluteNumber(), 5);
  EXPECT_EQ(cell->GetStartingColumn()->GetAbsoluteNumber(), 3);
}

TEST(TabrixMergedCell, VisibleExtentSkipsHiddenColumns) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  TTabrixCell* cell = grid.GetCells(1, 1);
  cell->SetAddCols(1);
  ASSERT_TRUE(grid.HideColumn(1));
  // The merged area's first column is hidden; its second column is now visible column 1.
  EXPECT_EQ(cell->GetStartCol(), 1);
  EXPECT_EQ(cell->GetEndCol(), 1);
  EXPECT_TRUE(cell->GetVisible());
  // This hides the merge's second column too. No column of it shows, so start and end read -1 and
  // the cell is not visible.
  ASSERT_TRUE(grid.HideColumn(1));
  EXPECT_EQ(cell->GetStartCol(), -1);
  EXPECT_EQ(cell->GetEndCol(), -1);
  EXPECT_FALSE(cell->GetVisible());
}

TEST(TabrixMergedCell, SplitUndoesOnlyAMerge) {
  TTabrix grid(nullptr);
  TTabrixCell* single = grid.GetCells(1, 1);
  single->SetValue(Variant(1));
  // Split on a cell that was never merged returns false and leaves its value alone.
  EXPECT_FALSE(single->Split());
  EXPECT_EQ(single->GetValue().AsInteger(), 1);

  TTabrixCell* merged = grid.GetCells(2, 2);
  merged->SetAddCols(1);
  merged->SetAddRows(1);
  EXPECT_TRUE(merged->Split());
  EXPECT_FALSE(merged->GetMerged());
  // After the split, position 3,3 has no cell, so ReadCell gives nullptr, and the store keeps no
  // span.
  EXPECT_EQ(grid.ReadCell(3, 3), nullptr);
  EXPECT_TRUE(grid.GetUsedCells()->GetSpanList().empty());
}

TEST(TabrixMergeRange, TextsJoinAndSingleValuesKeepTheirType) {
  TTabrix grid(nullptr);
  grid.GetCells(1, 2)->SetValue(Variant(u"a"));
  grid.GetCells(2, 2)->SetValue(Variant(u"c"));
  // The separator goes between the joined texts, so "a" and "c" become "a c".
  grid.MergeHoriz(1, 2, 2, u" ");
  TTabrixCell* merged = grid.ReadCell(1, 2);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetAddCols(), 1);
  EXPECT_EQ(merged->GetValue().AsWideString(), u"a c");
  EXPECT_EQ(grid.ReadCell(2, 2), merged);

  TTabrix numbers(nullptr);
  numbers.GetCells(2, 1)->SetValue(Variant(5));
  // This makes an empty cell inside the range. With one value among the cells, that value keeps
  // its integer type instead of becoming joined text.
  numbers.GetCells(2, 2);
  numbers.MergeVert(2, 1, 3, u"-");
  TTabrixCell* kept = numbers.ReadCell(2, 1);
  EXPECT_EQ(kept->GetAddRows(), 2);
  EXPECT_EQ(kept->GetValue().Type(), varInteger);
  EXPECT_EQ(kept->GetValue().AsInteger(), 5);

  TTabrix block(nullptr);
  block.GetCells(1, 1)->SetValue(Variant(u"a"));
  block.GetCells(2, 1)->SetValue(Variant(u"b"));
  block.GetCells(1, 2)->SetValue(Variant(u"c"));
  block.GetCells(2, 2)->SetValue(Variant(u"d"));
  // Here each column's texts are joined top to bottom with "/", and the columns with "|", which
  // gives a/c and b/d.
  block.MergeRect(TGridRect{1, 1, 2, 2}, false, u"/", u"|");
  EXPECT_EQ(block.ReadCell(1, 1)->GetValue().AsWideString(), u"a/c|b/d");
}

TEST(TabrixMergeRange, TakesInMergedCellsItTouches) {
  TTabrix grid(nullptr);
  grid.SetRowCount(6);
  TTabrixCell* tall = grid.GetCells(2, 2);
  tall->SetAddRows(1);
  // The tall cell at 2,2 covers rows 2 and 3. Merging columns 1 and 2 on row 3 takes it in, so the
  // result starts at row 2, covers two columns and two rows, and is the only span.
  grid.MergeHoriz(1, 2, 3, u"");
  TTabrixCell* merged = grid.ReadCell(1, 3);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetAbsoluteRow(), 2);
  EXPECT_EQ(merged->GetAddCols(), 1);
  EXPECT_EQ(merged->GetAddRows(), 1);
  EXPECT_EQ(grid.GetUsedCells()->GetSpanList().size(), 1u);
}

TEST(TabrixMergeRange, RefusedRanges) {
  TTabrix grid(nullptr);
  grid.SetFixedRows(1);
  grid.MergeRect(TGridRect{2, 2, 2, 2}, true, u"", u"");
  grid.MergeRect(TGridRect{2, 0, 2, 2}, true, u"", u"");  // crosses the fixed rows
  grid.MergeRect(TGridRect{3, 3, 9, 3}, true, u"", u"");  // outside the grid
  EXPECT_TRUE(grid.GetUsedCells()->GetSpanList().empty());
  grid.MergeHoriz(1, 2, 3, u"");
  grid.MergeHoriz(1, 2, 3, u"");  // already one merged cell
  EXPECT_EQ(grid.ReadCell(1, 3)->GetAddCols(), 1);
}

TEST(TabrixMergeRange, AbsoluteMergeWidensAndClamps) {
  TTabrix grid(nullptr);
  grid.SetColCount(5);
  grid.SetRowCount(5);
  grid.GetCells(3, 3)->SetAddCols(1);
  // The range 2,2 to 3,3 meets the cell at 3,3, which reaches column 4. The merge widens to
  // AddCols 2 and AddRows 1.
  grid.DoMergeAbsolute(2, 2, 3, 3);
  TTabrixCell* merged = grid.ReadAbsoluteCell(2, 2);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetAddCols(), 2);
  EXPECT_EQ(merged->GetAddRows(), 1);
  // The 100 lies past the five-row grid and is clamped, so the merge from 0,0 ends at row 4.
  grid.DoMergeAbsolute(0, 0, 100, 0);
  EXPECT_EQ(grid.ReadAbsoluteCell(0, 0)->GetAddRows(), 4);
}

TEST(TabrixCellHeight, TextMarginsButtonsAndLineBreaks) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  // An empty cell needs no height.
  EXPECT_EQ(cell->CalcHeight(&grid), 0);
  cell->SetValue(Variant(u"a"));
  const int oneLine = cell->CalcHeight(&grid);
  EXPECT_GT(oneLine, 0);
  cell->SetValue(Variant(u"a\r\n"));
  const int withBreak = cell->CalcHeight(&grid);
  EXPECT_GT(withBreak, oneLine);  // the empty last line counts

  cell->SetValue(Variant(u"a"));
  grid.GetCellMargins()->SetTop(10);
  grid.GetCellMargins()->SetBottom(10);
  const int plainWide = cell->CalcHeight(&grid);
  cell->SetButton(true);
  const int button = cell->CalcHeight(&grid);
  // The heights differ by 20 - 6: the plain cell gains the 20 of margin, while the button cell has
  // a fixed 6 instead of any margin.
  EXPECT_EQ(plainWide - button, 20 - 6);
  grid.GetCellMargins()->SetTop(0);
  grid.GetCellMargins()->SetBottom(0);
  EXPECT_EQ(cell->CalcHeight(&grid), button);  // margins never reach a button

  // A column of width 0 gives its cell no height.
  grid.SetColWidths(1, 0);
  EXPECT_EQ(cell->CalcHeight(&grid), 0);
}

TEST(TabrixRowFitting, MergedCellsGiveTheirShortfallToTheirLastRow) {
  TTabrix grid(nullptr);
  grid.SetRowCount(6);
  grid.SetColCount(4);
  TTabrixCell* upper = grid.GetCells(1, 2);
  TTabrixCell* lower = grid.GetCells(1, 3);
  TTabrixCell* tall = grid.GetCells(2, 2);
  // Without the automatic options, ending the batch leaves the fitting to DoResizeRow below.
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  grid.DisableControls();
  upper->SetValue(Variant(u"x"));
  lower->SetValue(Variant(u"x"));
  tall->SetValue(Variant(u"1\r\n2\r\n3\r\n4\r\n5\r\n6"));
  tall->SetAddRows(1);
  grid.EnableControls();
  const int single = upper->CalcHeight(&grid);
  // The six-line text of the tall cell, which covers rows 2 and 3, needs more than two single
  // lines.
  const int needed = tall->CalcHeight(&grid);
  ASSERT_GT(needed, 2 * single);
  // Row 2 is fitted to its one-line cells. The rest of the tall cell's need, needed - single, goes
  // to row 3, the merge's last row.
  EXPECT_TRUE(grid.DoResizeRow(2, true, true));
  EXPECT_EQ(grid.GetRowHeights(2), single);
  EXPECT_EQ(grid.GetRowHeights(3), needed - single);
}

TEST(TabrixRowFitting, EmptyRowsTakeTheDefaultAndHandlersDecide) {
  TTabrix grid(nullptr);
  grid.SetRowHeights(2, 60);
  // The row is empty at height 60. With only the first flag set it stays at 60 and false is
  // returned, and with only the second it drops to the default height.
  EXPECT_FALSE(grid.DoResizeRow(2, true, false));
  EXPECT_EQ(grid.GetRowHeights(2), 60);
  EXPECT_TRUE(grid.DoResizeRow(2, false, true));
  EXPECT_EQ(grid.GetRowHeights(2), grid.GetDefaultRowHeight());

  grid.SetRowHeights(3, 60);
  // OnResizeRow may set the new height, here 33, or refuse through CanResize, which makes
  // DoResizeRow return false.
  grid.OnResizeRow = [](TObject*, int, int& NewHeight, bool&) { NewHeight = 33; };
  grid.DoResizeRow(3, true, true);
  EXPECT_EQ(grid.GetRowHeights(3), 33);
  grid.OnResizeRow = [](TObject*, int, int&, bool& CanResize) { CanResize = false; };
  EXPECT_FALSE(grid.DoResizeRow(3, true, true));
  EXPECT_EQ(grid.GetRowHeights(3), 33);
  // Rows outside 0 to GetRowCount() - 1 are refused.
  EXPECT_FALSE(grid.DoResizeRow(-1, true, true));
  EXPECT_FALSE(grid.DoResizeRow(grid.GetRowCount(), true, true));
}

TEST(TabrixCellRepaint, SilentWhileControlsAreDisabledOrTheCellIsHidden) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  const int before = grid.GetRowHeights(2);
  TTabrixCell* cell = grid.GetCells(1, 2);
  grid.DisableControls();
  // Between DisableControls and EnableControls a four-line value leaves the row height alone.
  // ResizeOrInvalidate afterwards grows the row.
  cell->SetValue(Variant(u"1\r\n2\r\n3\r\n4"));
  EXPECT_EQ(grid.GetRowHeights(2), before);
  grid.EnableControls();
  cell->ResizeOrInvalidate();
  EXPECT_GT(grid.GetRowHeights(2), before);

  TTabrixCell* hidden = grid.GetCells(3, 4);
  // A cell in a hidden column does not grow its row when its text gains lines.
  ASSERT_TRUE(grid.HideColumn(3));
  const int rowBefore = grid.GetRowHeights(4);
  hidden->SetValue(Variant(u"1\r\n2\r\n3\r\n4"));
  EXPECT_EQ(grid.GetRowHeights(4), rowBefore);
}

}  // namespace

namespace {

// The store answers "which merge holds this position" from where the merges are now: after each
// change that moves them far, every position of their corners is asked again. One merge is small,
// one covers a great part of the grid.
TEST(TabrixMergedCell, FoundWhereverChangesMoveThem) {
  TTabrix grid(nullptr);
  grid.SetColCount(300);
  grid.SetRowCount(1500);
  TTabrixCell* small = grid.GetCells(2, 10);
  small->SetAddCols(1);
  small->SetAddRows(1);
  TTabrixCell* wide = grid.GetCells(20, 300);
  wide->SetAddCols(250);
  wide->SetAddRows(1100);
  // For each merge, the far corner and the top-right corner must answer the cell, and one step
  // past the right or bottom edge must not.
  const auto expectCovered = [&](const char* Step) {
    SCOPED_TRACE(Step);
    for (TTabrixCell* cell : {small, wide}) {
      const int col = cell->GetAbsoluteCol();
      const int row = cell->GetAbsoluteRow();
      EXPECT_EQ(grid.ReadAbsoluteCell(col + cell->GetAddCols(), row + cell->GetAddRows()), cell);
      EXPECT_EQ(grid.ReadAbsoluteCell(col + cell->GetAddCols(), row), cell);
      EXPECT_NE(grid.ReadAbsoluteCell(col + cell->GetAddCols() + 1, row), cell);
      EXPECT_NE(grid.ReadAbsoluteCell(col, row + cell->GetAddRows() + 1), cell);
    }
  };
  expectCovered("made");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(grid.InsertRow(5));
  expectCovered("rows inserted above");
  for (int i = 0; i < 70; ++i) ASSERT_TRUE(grid.InsertColumn(1));
  // Seventy columns inserted at 1 move the small merge from column 2 to 72.
  ASSERT_EQ(small->GetAbsoluteCol(), 72);
  expectCovered("columns inserted before");
  // The row just below the small merge moves to row 1, which pushes the small merge down one row.
  ASSERT_TRUE(grid.MoveRow(small->GetAbsoluteRow() + 2, 1));
  expectCovered("a row moved from below to the top");
  // Column 1 gets "b" in the small merge's first row and "a" in the wide one's. The sort must then
  // move the wide merge's rows, as the assert below requires.
  grid.GetCells(1, small->GetAbsoluteRow())->SetValue(Variant(u"b"));
  grid.GetCells(1, wide->GetAbsoluteRow())->SetValue(Variant(u"a"));
  const int wideRow = wide->GetAbsoluteRow();
  grid.SetSortColumn(1);
  ASSERT_TRUE(grid.Sort());
  ASSERT_NE(wide->GetAbsoluteRow(), wideRow);
  expectCovered("sorted");
  // Sixty columns deleted at 1 move both merges left by 60.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(grid.DeleteColumn(1));
  expectCovered("columns deleted before");
}

TEST(TabrixMergeRange, SpansBeyondSixteenBitsAreClampedNotWrapped) {
  TTabrix grid(nullptr);
  grid.SetColCount(70000);
  grid.GetCells(1, 1)->SetValue(Variant(u"wide"));
  // Columns 1 to 69000 would need AddCols 68999, which exceeds 16 bits, so it is held at 65535
  // rather than wrapped.
  grid.MergeHoriz(1, 69000, 1, u"");
  EXPECT_EQ(grid.ReadCell(1, 1)->GetAddCols(), 65535);
  grid.DoMergeAbsolute(0, 3, 3, 69999);
  EXPECT_EQ(grid.ReadAbsoluteCell(0, 3)->GetAddCols(), 65535);
}

}  // namespace
