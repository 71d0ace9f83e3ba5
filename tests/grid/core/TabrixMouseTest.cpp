/*
 * A shown, active grid is driven with mouse presses, moves, releases and double clicks. Each test
 * checks the current cell, the selection, the grid state during a gesture, column sizing and
 * moving, sorting from headings, button and check-box cells, and hit testing. Gestures are aimed
 * with Inside, which takes a column and row, or at pixel positions worked out from CellRect and
 * the column widths or row heights. Handlers such as OnColumnResized, OnRowResized and
 * OnButtonClicked record what the grid reports, so the count and content of each report can be
 * checked.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/system/TextConvert.h"
#include "tests/grid/core/GridInput.h"

namespace {

// A position with no cell gives an empty string.
AnsiString TextAt(TTabrix& Grid, int ACol, int ARow) {
  TTabrixCell* cell = Grid.ReadCell(ACol, ARow);
  return cell == nullptr ? AnsiString() : VarToStr(cell->GetValue());
}

TEST(TabrixMouse, ClickMakesTheCellCurrentAndSelectsIt) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  int clicks = 0;
  grid.OnClick = [&](TObject*) { ++clicks; };
  const TPoint p = Inside(grid, 3, 2);
  Click(grid, p.X, p.Y);
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(grid.GetRow(), 2);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(3, 2));
  EXPECT_FALSE(grid.GetSelectionObject()->IsCoordSelected(1, 1));
  // The release itself is no click: only the move that took.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  // A press on a heading cell neither moves nor selects.
  const TPoint heading = Inside(grid, 0, 3);
  Click(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetCol(), 3);
  EXPECT_EQ(grid.GetRow(), 2);
}

TEST(TabrixMouse, ShiftExtendsCtrlAddsAndCtrlOnASelectedCellRemovesIt) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  TTabrixSelection* selection = grid.GetSelectionObject();
  TPoint p = Inside(grid, 1, 1);
  Click(grid, p.X, p.Y);
  p = Inside(grid, 2, 3);
  // Shift extends the range from the current cell 1,1 to 2,3, so 1,2 is inside and column 3 is
  // outside. The current cell stays at 1,1.
  Click(grid, p.X, p.Y, Qt::ShiftModifier);
  EXPECT_EQ(grid.GetCol(), 1);
  EXPECT_EQ(grid.GetRow(), 1);
  EXPECT_TRUE(selection->IsCoordSelected(2, 3));
  EXPECT_TRUE(selection->IsCoordSelected(1, 2));
  EXPECT_FALSE(selection->IsCoordSelected(3, 3));
  // Ctrl adds a cell far from the range and makes it current.
  p = Inside(grid, 4, 4);
  Click(grid, p.X, p.Y, Qt::ControlModifier);
  EXPECT_EQ(grid.GetCol(), 4);
  EXPECT_TRUE(selection->IsCoordSelected(4, 4));
  EXPECT_TRUE(selection->IsCoordSelected(2, 3));
  // Ctrl on a selected cell that is not current takes it out of the selection.
  p = Inside(grid, 2, 2);
  Click(grid, p.X, p.Y, Qt::ControlModifier);
  EXPECT_FALSE(selection->IsCoordSelected(2, 2));
  EXPECT_TRUE(selection->IsCoordSelected(1, 1));
  EXPECT_EQ(grid.GetCol(), 4);
  // ... but never the current cell.
  p = Inside(grid, 4, 4);
  Click(grid, p.X, p.Y, Qt::ControlModifier);
  EXPECT_TRUE(selection->IsCoordSelected(4, 4));
}

TEST(TabrixMouse, DraggingOverCellsExtendsTheRange) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  TPoint p = Inside(grid, 2, 1);
  // The press alone enters gsSelecting. After the move the range spans 2,1 to 4,3, and the current
  // cell stays where the press was.
  Press(grid, p.X, p.Y);
  EXPECT_EQ(grid.GetGridState(), gsSelecting);
  p = Inside(grid, 4, 3);
  MoveTo(grid, p.X, p.Y);
  Release(grid, p.X, p.Y);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 1);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(4, 3));
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(3, 2));
  EXPECT_FALSE(grid.GetSelectionObject()->IsCoordSelected(1, 1));
}

TEST(TabrixMouse, DraggingAColumnBorderSizesTheColumn) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  std::vector<std::tuple<int, int, int>> resized;
  grid.OnColumnResized = [&](TObject*, int Index, int OldSize, int NewSize) {
    resized.emplace_back(Index, OldSize, NewSize);
  };
  // The border between columns 1 and 2 is the right edge of column 1.
  const int border = grid.CellRect(1, 0).Left + grid.GetColWidths(1);
  // Sizing tests one point: 2 pixels left of the border is caught, 10 left is not.
  EXPECT_TRUE(grid.Sizing(border - 2, 5));
  EXPECT_FALSE(grid.Sizing(border - 10, 5));
  // Borders are caught only beside the headings, not between data cells.
  EXPECT_FALSE(grid.Sizing(border, grid.CellRect(1, 2).Top + 3));
  // Pressed 1 left of the border and released 20 right of it, the drag is 21, so width 64 becomes
  // 85. That change is reported once as 1, 64, 85.
  Press(grid, border - 1, 5);
  EXPECT_EQ(grid.GetGridState(), gsColSizing);
  MoveTo(grid, border + 20, 5);
  Release(grid, border + 20, 5);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  EXPECT_EQ(grid.GetColWidths(1), 64 + 21);
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0], std::make_tuple(1, 64, 85));
  // Dragged far past the start of the column, the width stops at the column's minimum.
  grid.GetCols(1)->SetMinWidth(10);
  const int newBorder = grid.CellRect(1, 0).Left + grid.GetColWidths(1);
  Press(grid, newBorder, 5);
  // Dragging to x 0 would take the border left of the column's start, so the width stops at
  // MinWidth 10.
  MoveTo(grid, 0, 5);
  Release(grid, 0, 5);
  EXPECT_EQ(grid.GetColWidths(1), 10);
}

TEST(TabrixMouse, ABorderOfAColumnThatIsNotResizableCannotBeDragged) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  // Column 2 cannot be resized, so Sizing rejects its border, a press there starts no sizing, and
  // its width stays 64.
  grid.GetCols(2)->SetResizable(false);
  const int border = grid.CellRect(2, 0).Left + grid.GetColWidths(2);
  EXPECT_FALSE(grid.Sizing(border, 5));
  Press(grid, border, 5);
  EXPECT_NE(grid.GetGridState(), gsColSizing);
  Release(grid, border, 5);
  EXPECT_EQ(grid.GetColWidths(2), 64);
  // No sizing cursor either: the window keeps its ordinary arrow.
  MoveTo(grid, border, 5);
  EXPECT_NE(grid.GetHandle()->cursor().shape(), Qt::SplitHCursor);
  const int resizableBorder = grid.CellRect(1, 0).Left + grid.GetColWidths(1);
  MoveTo(grid, resizableBorder, 5);
  // Column 1's border, which may be dragged, shows the horizontal split cursor, so the difference
  // above comes from the column's setting.
  EXPECT_EQ(grid.GetHandle()->cursor().shape(), Qt::SplitHCursor);
}

TEST(TabrixMouse, DoubleClickOnARowBorderFitsTheRowAndReportsOnlyAChange) {
  TTabrix grid(nullptr);
  grid.SetRowCount(8);
  ShowActive(grid, 324, 200);
  std::vector<std::tuple<int, int, int>> resized;
  grid.OnRowResized = [&](TObject*, int Index, int OldSize, int NewSize) {
    resized.emplace_back(Index, OldSize, NewSize);
  };
  grid.SetRowHeights(2, 60);
  const int border = grid.CellRect(0, 2).Top + grid.GetRowHeights(2);
  // A double click just above row 2's lower border fits row 2. An empty row gets the default
  // height, and OnRowResized fires once with old size 60.
  DoubleClick(grid, 5, border - 1);
  EXPECT_EQ(grid.GetRowHeights(2), grid.GetDefaultRowHeight());
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(std::get<1>(resized[0]), 60);
  const int fitted = grid.CellRect(0, 2).Top + grid.GetRowHeights(2);
  // A second double click on the fitted border changes nothing, so no second report is made.
  DoubleClick(grid, 5, fitted - 1);
  EXPECT_EQ(resized.size(), 1u);
}

// A grid of names in column 1 under a heading row, sortable by a click on the heading.
void FillNames(TTabrix& Grid) {
  Grid.SetRowCount(4);
  const char* names[] = {"Cleo", "Abe", "Bea"};
  for (int row = 1; row <= 3; ++row) Grid.GetCells(1, row)->SetValue(Variant(AnsiString(names[row - 1])));
}

TEST(TabrixMouse, HeadingClicksSortAndASecondClickTurnsTheOrder) {
  TTabrix grid(nullptr);
  FillNames(grid);
  // Column moving is on as well, and a plain heading click must still sort.
  grid.SetOptions(grid.GetOptions().Include(tbxoColMoving));
  grid.SetSortOnClick(true);
  ShowActive(grid);
  const TPoint heading = Inside(grid, 1, 0);
  // The first click sorts column 1 ascending to Abe, Bea, Cleo. A second click on the same heading
  // turns it descending.
  Click(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetSortColumn(), 1);
  EXPECT_FALSE(grid.GetSortDescending());
  EXPECT_EQ(TextAt(grid, 1, 1), "Abe");
  EXPECT_EQ(TextAt(grid, 1, 3), "Cleo");
  Click(grid, heading.X, heading.Y);
  EXPECT_TRUE(grid.GetSortDescending());
  EXPECT_EQ(TextAt(grid, 1, 1), "Cleo");
  EXPECT_EQ(TextAt(grid, 1, 3), "Abe");
}

TEST(TabrixMouse, AHeadingClickThatSelectedLeavesNoSortForALaterClick) {
  TTabrix grid(nullptr);
  grid.SetRowCount(5);
  const char* names[] = {"c", "a", "b", "d"};
  for (int row = 1; row <= 4; ++row) grid.GetCells(1, row)->SetValue(Variant(AnsiString(names[row - 1])));
  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedRows));
  grid.SetSortOnClick(true);
  ShowActive(grid, 324, 160);
  const TPoint heading = Inside(grid, 1, 0);
  Click(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetRow(), 0);  // the heading was selected, nothing sorted
  EXPECT_EQ(TextAt(grid, 1, 1), "c");
  // A press on a row title is no sort click, and the earlier one is gone.
  const TPoint rowTitle = Inside(grid, 0, 2);
  // A click on row 2's title must not run a sort left over from the heading click, so the names
  // stay c, a, b.
  Click(grid, rowTitle.X, rowTitle.Y);
  EXPECT_EQ(TextAt(grid, 1, 1), "c");
  EXPECT_EQ(TextAt(grid, 1, 2), "a");
  EXPECT_EQ(TextAt(grid, 1, 3), "b");
}

TEST(TabrixMouse, AHeadingHeldLessThanHalfASecondNeverShowsAMove) {
  TTestClock clock(100000);
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions().Include(tbxoColMoving));
  ShowActive(grid);
  const TPoint heading = Inside(grid, 2, 0);
  // With column moving on, the press on a heading enters gsColMoving at once. Each WM_TIMER sent
  // with Perform lets the grid look at how long the heading has been held.
  Press(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetGridState(), gsColMoving);
  // 400 after the press the mouse-down time is still set, so the move is not yet shown, and the
  // release ends it unseen.
  clock.Advance(400);
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_NE(grid.GetMouseDownTime(), 0.0);
  Release(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  // Held long enough, the move becomes visible with the next timer tick.
  Press(grid, heading.X, heading.Y);
  // At 499 the move is still held back. 2 more, 501 in all, clear the mouse-down time on the next
  // tick.
  clock.Advance(499);
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_NE(grid.GetMouseDownTime(), 0.0);
  clock.Advance(2);
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_EQ(grid.GetMouseDownTime(), 0.0);
  Release(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
}

TEST(TabrixMouse, AColumnMoveStartsOnlyWhenTheColumnMayBeDragged) {
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions().Include(tbxoColMoving));
  ShowActive(grid);
  // A column that is not movable starts no move. Once OnColumnStartDrag is set, it is asked with
  // the column's index and its CanDrag decides.
  grid.GetCols(3)->SetMovable(false);
  const TPoint heading = Inside(grid, 3, 0);
  Press(grid, heading.X, heading.Y);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  Release(grid, heading.X, heading.Y);
  int asked = -1;
  grid.OnColumnStartDrag = [&](TObject*, int Index, bool& CanDrag) {
    asked = Index;
    CanDrag = true;
  };
  Press(grid, heading.X, heading.Y);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(grid.GetGridState(), gsColMoving);
  Release(grid, heading.X, heading.Y);
}

TEST(TabrixMouse, ButtonCellsClickOnReleaseOverThemAndCheckBoxesToggle) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  grid.GetCells(2, 2)->SetButton(true);
  std::vector<std::pair<int, int>> clicked;
  grid.OnButtonClicked = [&](TObject*, int ACol, int ARow) { clicked.emplace_back(ACol, ARow); };
  const TPoint button = Inside(grid, 2, 2);
  // A press on a button cell shows it pushed. The release over it clears that and fires
  // OnButtonClicked once with 2, 2.
  Press(grid, button.X, button.Y);
  EXPECT_TRUE(grid.ReadCell(2, 2)->ReadFButtonPushed());
  Release(grid, button.X, button.Y);
  EXPECT_FALSE(grid.ReadCell(2, 2)->ReadFButtonPushed());
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], std::make_pair(2, 2));
  // Leaving the button before the release cancels the click.
  Press(grid, button.X, button.Y);
  const TPoint away = Inside(grid, 3, 3);
  // Moving off the button clears the pushed state at once, and the later release elsewhere fires
  // nothing.
  MoveTo(grid, away.X, away.Y);
  EXPECT_FALSE(grid.ReadCell(2, 2)->ReadFButtonPushed());
  Release(grid, away.X, away.Y);
  EXPECT_EQ(clicked.size(), 1u);
  grid.GetCells(3, 1)->SetCheckBox(true);
  const TPoint box = Inside(grid, 3, 1);
  // Each click on a check-box cell flips it, unless the cell is read-only.
  Click(grid, box.X, box.Y);
  EXPECT_TRUE(grid.ReadCell(3, 1)->GetCheckBoxChecked());
  Click(grid, box.X, box.Y);
  EXPECT_FALSE(grid.ReadCell(3, 1)->GetCheckBoxChecked());
  // A read-only check box is not toggled.
  grid.GetCells(3, 1)->SetReadOnly(true);
  Click(grid, box.X, box.Y);
  EXPECT_FALSE(grid.ReadCell(3, 1)->GetCheckBoxChecked());
}

TEST(TabrixMouse, DeletingTheColumnOrRowOfAHeldButtonLeavesNoClickBehind) {
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "row" : "column");
    TTabrix grid(nullptr);
    ShowActive(grid);
    grid.GetCells(2, 2)->SetButton(true);
    int clicks = 0;
    grid.OnButtonClicked = [&](TObject*, int, int) { ++clicks; };
    const TPoint button = Inside(grid, 2, 2);
    Press(grid, button.X, button.Y);
    // The held button's row or column is deleted while the mouse is down. The release just beside
    // the old spot must then report no click.
    ASSERT_TRUE(rows ? grid.DeleteRow(2) : grid.DeleteColumn(2));
    MoveTo(grid, button.X + 1, button.Y);
    Release(grid, button.X + 1, button.Y);
    EXPECT_EQ(clicks, 0);
  }
}

TEST(TabrixMouse, HeadingClickSelectionSelectsWholeRowsAndColumns) {
  TTabrix grid(nullptr);
  // With spreadsheet headers and soColRowHeadingClickSelect, a row title click selects the whole
  // row and Shift extends it to rows 3 and 4. A column heading click then replaces that selection
  // with column 3, and Ctrl adds column 1.
  grid.SetSpreadsheetHeaders(true);
  grid.SetSpreadsheetOptions(grid.GetSpreadsheetOptions().Include(soColRowHeadingClickSelect));
  ShowActive(grid);
  TTabrixSelection* selection = grid.GetSelectionObject();
  TPoint p = Inside(grid, 0, 2);
  Click(grid, p.X, p.Y);
  EXPECT_TRUE(selection->IsEntireRowSelected(2));
  EXPECT_FALSE(selection->IsCoordSelected(1, 1));
  p = Inside(grid, 0, 4);
  Click(grid, p.X, p.Y, Qt::ShiftModifier);
  EXPECT_TRUE(selection->IsEntireRowSelected(3));
  EXPECT_TRUE(selection->IsEntireRowSelected(4));
  p = Inside(grid, 3, 0);
  Click(grid, p.X, p.Y);
  EXPECT_TRUE(selection->IsEntireColSelected(3));
  EXPECT_FALSE(selection->IsCoordSelected(1, 2));
  p = Inside(grid, 1, 0);
  Click(grid, p.X, p.Y, Qt::ControlModifier);
  EXPECT_TRUE(selection->IsEntireColSelected(1));
  EXPECT_TRUE(selection->IsEntireColSelected(3));
}

TEST(TabrixMouse, DesignHitTestAndCellUnderAPoint) {
  TTabrix grid(nullptr);
  ShowActive(grid);
  const int border = grid.CellRect(1, 0).Left + grid.GetColWidths(1);
  // CM_DESIGNHITTEST gets the point packed as y << 16 | x. On the column border in the heading row
  // it answers nonzero, and 20 left of it in a data row it answers zero.
  EXPECT_NE(grid.Perform(CM_DESIGNHITTEST, 0, (5 << 16) | border), 0);
  EXPECT_EQ(grid.Perform(CM_DESIGNHITTEST, 0, (30 << 16) | (border - 20)), 0);
  int col = 0, row = 0;
  // 3 right of column 1's border at y 30 is column 2, row 1. A point left of the grid returns
  // false and sets the column to -1.
  EXPECT_TRUE(grid.MouseToCell(border + 3, 30, col, row));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 1);
  EXPECT_FALSE(grid.MouseToCell(-1, 30, col, row));
  EXPECT_EQ(col, -1);
  EXPECT_FALSE(grid.MouseToCell(5000, 5, col, row));
}

}  // namespace
