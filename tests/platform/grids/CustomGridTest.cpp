/*
 * Tests TCustomGrid through TTestGrid, a subclass that makes the protected moves public, records
 * each ColumnMoved call and can make SelectCell refuse. The tests cover default geometry, cells
 * scrolled out of view, per-line size arrays, moving lines for both axes, how shrinking counts
 * clamps the current cell, and clamping of huge sizes. The last test shows a grid whose
 * TopLeftChanged throws while its scroll bar is clicked. It checks that the exception text goes
 * through MessageBoxHook and that the scroll still takes effect.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "platform/controls/Application.h"
#include "platform/controls/MessageBox.h"
#include "platform/grids/CustomGrid.h"
#include "platform/system/Exceptions.h"

namespace {

// Inherits the constructors and lifts MoveColumn, MoveCurrent and MoveRow to public so tests can
// call them directly.
class TTestGrid : public TCustomGrid {
 public:
  using TCustomGrid::MoveColumn;
  using TCustomGrid::MoveCurrent;
  using TCustomGrid::MoveRow;
  using TCustomGrid::TCustomGrid;
  // One (From, To) pair per ColumnMoved call, in call order; the column test expects exactly one.
  std::vector<std::pair<int, int>> Moves;
  // While true, SelectCell answers false, so MoveCurrent leaves the current cell where it is.
  bool Refuse = false;

 protected:
  void ColumnMoved(int From, int To) override { Moves.emplace_back(From, To); }
  bool SelectCell(int, int) override { return !Refuse; }
};

// A fresh grid has 5 columns and 5 rows with one fixed column, so the current column starts at 1,
// the first column that is not fixed.
TEST(CustomGrid, DefaultsAndGeometry) {
  TTestGrid grid(nullptr);
  EXPECT_EQ(grid.GetColCount(), 5);
  EXPECT_EQ(grid.GetRowCount(), 5);
  EXPECT_EQ(grid.GetFixedCols(), 1);
  EXPECT_EQ(grid.GetCol(), 1);
  grid.SetBounds(0, 0, 400, 200);
  // Lines of one pixel separate the cells.
  EXPECT_EQ(grid.CellRect(0, 0), Rect(0, 0, 64, 24));
  // With the default width 64, height 24 and a one-pixel line, cell (1,1) starts at 64+1=65,
  // 24+1=25 and ends at 65+64=129, 25+24=49.
  EXPECT_EQ(grid.CellRect(1, 1), Rect(65, 25, 129, 49));
  // Two cells and the line between them: right edge 65+64+1+64=194, bottom edge 25+24+1+24=74.
  EXPECT_EQ(grid.BoxRect(1, 1, 2, 2), Rect(65, 25, 194, 74));
  // The point (70,30) falls inside 65..129 by 25..49, so it maps to (1,1); x=1000 lies past the
  // 400-pixel width and maps to (-1,-1).
  EXPECT_EQ(grid.MouseCoord(70, 30), (TGridCoord{1, 1}));
  EXPECT_EQ(grid.MouseCoord(1000, 30), (TGridCoord{-1, -1}));
  // Without line options there are no lines between cells.
  grid.SetOptions(TGridOptions{});
  // With no lines, cell (1,1) starts right after cell 0, at 64 and 24.
  EXPECT_EQ(grid.CellRect(1, 1), Rect(64, 24, 128, 48));
}

TEST(CustomGrid, ScrolledAwayCellsHaveNoRectangle) {
  TTestGrid grid(nullptr);
  grid.SetBounds(0, 0, 200, 200);
  grid.SetRowCount(100);
  grid.SetTopRow(50);
  EXPECT_EQ(grid.GetTopRow(), 50);
  // With row 50 at the top, row 10 is not shown, so its rectangle is empty.
  EXPECT_TRUE(IsRectEmpty(grid.CellRect(1, 10)));
  // A range that starts above the view begins at the first row shown.
  const TRect box = grid.BoxRect(1, 10, 1, 51);
  // Fixed row 0 covers 0..24 and row 50 follows at 25, so the box is clipped to start there.
  EXPECT_EQ(box.Top, 25);
  // Row 51 comes after row 50 (25..49) and a line, covering 50..74.
  EXPECT_EQ(box.Bottom, 74);
  EXPECT_GE(grid.GetVisibleRowCount(), 1);
}

TEST(CustomGrid, WidthArrayAppearsAndDisappears) {
  TTestGrid grid(nullptr);
  EXPECT_FALSE(grid.HasColWidthArray());
  // A width equal to the default does not create a per-column array.
  grid.SetColWidths(2, 64);  // unchanged: still no array
  EXPECT_FALSE(grid.HasColWidthArray());
  grid.SetColWidths(2, 30);
  EXPECT_TRUE(grid.HasColWidthArray());
  EXPECT_EQ(grid.GetColWidths(2), 30);
  // A new default width discards the array, so column 2 falls back to 50.
  grid.SetDefaultColWidth(50);
  EXPECT_FALSE(grid.HasColWidthArray());
  EXPECT_EQ(grid.GetColWidths(2), 50);
  // Column 9 lies beyond the five columns, so setting its width throws.
  EXPECT_THROW(grid.SetColWidths(9, 5), EInvalidGridOperation);
}

TEST(CustomGrid, MovingColumnsCarriesWidthsAndTheCurrentCell) {
  TTestGrid grid(nullptr);
  grid.SetColWidths(1, 11);
  grid.SetColWidths(3, 33);
  grid.MoveCurrent(1, 1, true, false);
  // Column 1 moves to index 3 and columns 2 and 3 each shift back one. Width 11 goes with it to 3,
  // width 33 lands on 2, and the current column follows to 3.
  grid.MoveColumn(1, 3);
  EXPECT_EQ(grid.GetColWidths(3), 11);
  EXPECT_EQ(grid.GetColWidths(2), 33);
  EXPECT_EQ(grid.GetCol(), 3);
  ASSERT_EQ(grid.Moves.size(), 1u);
  EXPECT_EQ(grid.Moves[0], std::make_pair(1, 3));
}

// Columns and rows share their code: each direction changes its own lines, sizes and coordinate.
TEST(CustomGrid, EachDirectionKeepsItsOwnSizesFixedCountAndMoves) {
  // The same checks run once per axis; Across gives the other axis, which must stay untouched.
  for (const TGridAxis axis : {TGridAxis::Col, TGridAxis::Row}) {
    const bool columns = axis == TGridAxis::Col;
    SCOPED_TRACE(columns ? "columns" : "rows");
    TTestGrid grid(nullptr);
    const TGridLines& lines = grid.GridLines(axis);
    const TGridLines& across = grid.GridLines(Across(axis));
    auto along = [&] { return columns ? grid.GetCol() : grid.GetRow(); };
    auto other = [&] { return columns ? grid.GetRow() : grid.GetCol(); };
    columns ? grid.SetColWidths(2, 30) : grid.SetRowHeights(2, 30);
    EXPECT_TRUE(lines.HasOwnSizes());
    EXPECT_FALSE(across.HasOwnSizes());
    EXPECT_EQ(lines.GetSize(2), 30);

    grid.MoveCurrent(2, 2, true, false);
    columns ? grid.MoveColumn(2, 4) : grid.MoveRow(2, 4);
    EXPECT_EQ(lines.GetSize(4), 30);
    EXPECT_EQ(lines.GetSize(2), lines.GetDefaultSize());
    EXPECT_EQ(along(), 4);
    EXPECT_EQ(other(), 2);

    grid.MoveCurrent(1, 1, true, false);
    try {
      // A fixed count of 5 equals the count of 5, so it must throw with the message for that axis.
      columns ? grid.SetFixedCols(5) : grid.SetFixedRows(5);
      ADD_FAILURE() << "a fixed count up to the count was taken";
    } catch (const EInvalidGridOperation& e) {
      EXPECT_STREQ(e.what(), columns ? "Fixed column count must be less than column count"
                                     : "Fixed row count must be less than row count");
    }
    // Three fixed lines push the current coordinate from 1 to 3, the first line that is not fixed;
    // the other axis stays at 1.
    columns ? grid.SetFixedCols(3) : grid.SetFixedRows(3);
    EXPECT_EQ(lines.GetFixedCount(), 3);
    EXPECT_EQ(across.GetFixedCount(), 1);
    EXPECT_EQ(along(), 3);
    EXPECT_EQ(other(), 1);

    // Changing the default size drops the own sizes, so every line of this axis reads 40.
    columns ? grid.SetDefaultColWidth(40) : grid.SetDefaultRowHeight(40);
    EXPECT_FALSE(lines.HasOwnSizes());
    EXPECT_EQ(lines.GetSize(4), 40);
    EXPECT_NE(across.GetDefaultSize(), 40);
  }
}

TEST(CustomGrid, CountsClampTheCoordinates) {
  TTestGrid grid(nullptr);
  grid.MoveCurrent(4, 4, true, false);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  // Shrinking the counts pulls the current cell from (4,4) to the last index that remains: column
  // 2 and row 1.
  EXPECT_EQ(grid.GetCol(), 2);
  EXPECT_EQ(grid.GetRow(), 1);
  grid.SetColCount(1);
  // One column leaves no room for a fixed one, so the fixed count drops to 0 and stays less than
  // the count.
  EXPECT_EQ(grid.GetFixedCols(), 0);
  // Two fixed rows out of two rows is not less than the count, so it throws.
  EXPECT_THROW(grid.SetFixedRows(2), EInvalidGridOperation);
  grid.Refuse = true;
  grid.SetRowCount(5);
  grid.MoveCurrent(0, 3, true, false);
  EXPECT_EQ(grid.GetRow(), 1);  // SelectCell refused the move
}

TEST(CustomGrid, HugeSizesAreClampedAndSummedWithoutOverflow) {
  TTestGrid grid(nullptr);
  grid.SetBounds(0, 0, 300, 200);
  grid.SetRowHeights(1, 2147483640);
  grid.SetRowHeights(2, -2147483640);
  grid.SetColWidths(1, INT32_MAX);
  EXPECT_EQ(grid.GetRowHeights(1), TCustomGrid::MaxCellExtent);
  EXPECT_EQ(grid.GetRowHeights(2), 0);
  EXPECT_EQ(grid.GetColWidths(1), TCustomGrid::MaxCellExtent);
  grid.SetDefaultRowHeight(INT32_MAX);
  EXPECT_EQ(grid.GetDefaultRowHeight(), TCustomGrid::MaxCellExtent);
  // Forty thousand fixed rows of the largest height reach far past the range of int: the view
  // still finds its rows and cells.
  grid.SetRowCount(40000);
  // Nearly every row is fixed, so only one row can scroll. The top row is the first row that is
  // not fixed, and the point (10,10) still maps to cell (0,0).
  grid.SetFixedRows(39998);
  EXPECT_EQ(grid.GetVisibleRowCount(), 1);
  EXPECT_EQ(grid.GetTopRow(), 39998);
  EXPECT_EQ(grid.MouseCoord(10, 10), (TGridCoord{0, 0}));
  EXPECT_TRUE(IsRectEmpty(grid.CellRect(1, 39999)));
  // The last row may still scroll to the top, which moves the thumb to the end.
  grid.SetTopRow(39999);
  EXPECT_EQ(grid.GetTopRow(), 39999);
  EXPECT_EQ(grid.GetScrollInfo(sbVertical).Pos, 127);
}

}  // namespace

namespace {

// Its reaction to a scroll fails.
class TFailingScrollGrid : public TCustomGrid {
 public:
  using TCustomGrid::TCustomGrid;
  bool Fail = false;

 protected:
  // The base reaction runs before the throw, so the scroll has already happened when the exception
  // leaves.
  void TopLeftChanged() override {
    TCustomGrid::TopLeftChanged();
    if (Fail) throw EConvertError("scroll failed");
  }
};

TEST(CustomGrid, AFailureWhileTheScrollBarScrollsIsShownAndTheGridGoesOn) {
  // MessageBoxHook collects each shown text and answers IDOK, so no dialog waits for a user.
  TApplication app;
  std::vector<AnsiString> shown;
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    shown.push_back(Text);
    return IDOK;
  };
  TFailingScrollGrid grid(nullptr);
  grid.SetRowCount(100);
  grid.SetBounds(0, 0, 300, 200);
  // The grid must be shown before its scroll bar becomes visible and takes clicks.
  grid.GetHandle()->show();
  QScrollBar* vertical = nullptr;
  // The vertical bar is found among the child widgets by its orientation.
  for (QScrollBar* bar : grid.GetHandle()->findChildren<QScrollBar*>()) {
    if (bar->orientation() == Qt::Vertical) vertical = bar;
  }
  ASSERT_NE(vertical, nullptr);
  ASSERT_TRUE(vertical->isVisible());
  // Failing starts only now, so the scrolling done during setup does not throw.
  grid.Fail = true;
  // A click low on the bar, where its arrow or its page area lies.
  QTest::mouseClick(vertical, Qt::LeftButton, Qt::NoModifier, QPoint(vertical->width() / 2, vertical->height() - 4));
  // The hook is reset before the assertions, so a failing check leaves no hook behind for later
  // tests.
  MessageBoxHook = nullptr;
  // The top row moved despite the exception, and the exception text was shown exactly once.
  EXPECT_GT(grid.GetTopRow(), 1);
  EXPECT_EQ(shown, (std::vector<AnsiString>{"scroll failed"}));
}

}  // namespace
