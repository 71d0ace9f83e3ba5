#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "tests/grid/core/GridInput.h"

namespace {

QScrollBar* BarOf(TTabrix& Grid, Qt::Orientation Orientation) {
  for (QScrollBar* b : Grid.GetHandle()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if (b->orientation() == Orientation) return b;
  }
  return nullptr;
}

TEST(TabrixScroll, BarsShowOnlyWhenTheCellsExceedTheClientAndTakeRoomFromIt) {
  TTabrix grid(nullptr);
  ShowActive(grid, 400, 89);
  EXPECT_FALSE(grid.IsScrollBarShown(sbHorizontal));
  EXPECT_FALSE(grid.IsScrollBarShown(sbVertical));
  EXPECT_EQ(grid.GetClientWidth(), 396);
  grid.SetRowCount(30);
  ASSERT_TRUE(grid.IsScrollBarShown(sbVertical));
  EXPECT_FALSE(grid.IsScrollBarShown(sbHorizontal));
  QScrollBar* bar = BarOf(grid, Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  // The bar stands at the right edge inside the frame and the client area ends where it starts.
  EXPECT_EQ(grid.GetClientWidth(), 396 - bar->width());
  EXPECT_EQ(bar->geometry().left(), 2 + grid.GetClientWidth());
  EXPECT_FALSE(BarOf(grid, Qt::Horizontal)->isVisible());
  // Without the style's bar nothing shows, however many rows there are.
  grid.SetScrollBars(ssHorizontal);
  EXPECT_FALSE(grid.IsScrollBarShown(sbVertical));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(grid.GetClientWidth(), 396);
  // Fewer rows again: the bar goes.
  grid.SetScrollBars(ssBoth);
  grid.SetRowCount(3);
  EXPECT_FALSE(grid.IsScrollBarShown(sbVertical));
}

TEST(TabrixScroll, ActionsOnTheBarScrollTheGrid) {
  TTabrix grid(nullptr);
  grid.SetRowCount(30);
  ShowActive(grid, 400, 120);
  QScrollBar* bar = BarOf(grid, Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(grid.GetTopRow(), 1);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid.GetTopRow(), 2);
  EXPECT_EQ(bar->value(), grid.GetScrollInfo(sbVertical).Pos);
  EXPECT_GT(bar->value(), 0);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid.GetTopRow(), 1);
  EXPECT_EQ(bar->value(), 0);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(grid.GetTopRow(), 1 + grid.GetVisibleRowCount());
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_TRUE(grid.IsLastVertPage());
  EXPECT_EQ(grid.GetTopRow() + grid.GetVisibleRowCount(), 30);
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(grid.GetTopRow(), 1);
}

TEST(TabrixScroll, AThumbDroppedAtTheEndOfTheBarReachesTheLastRow) {
  TTabrix grid(nullptr);
  grid.SetRowCount(30);
  ShowActive(grid, 400, 120);
  const TScrollInfo info = grid.GetScrollInfo(sbVertical);
  ASSERT_GT(info.Page, 1);
  const int endOfBar = info.Max - info.Page + 1;
  grid.Perform(WM_VSCROLL, (endOfBar << 16) | SB_THUMBPOSITION, 0);
  EXPECT_TRUE(grid.IsLastVertPage());
  // Halfway along the bar is halfway down the rows.
  grid.Perform(WM_VSCROLL, (64 << 16) | SB_THUMBPOSITION, 0);
  EXPECT_GT(grid.GetTopRow(), 5);
  EXPECT_FALSE(grid.IsLastVertPage());
  // The thumb stands where the top row's page puts it, not where it was dropped.
  int pos = 0, first = 0, count = 0;
  const int page = grid.CanonicalPageOfRow(grid.GetTopRow(), pos, first, count);
  const TScrollInfo now = grid.GetScrollInfo(sbVertical);
  EXPECT_EQ(now.Pos, static_cast<int>(std::lround(128 / grid.VertPages() * page)) +
                         static_cast<int>(std::lround(static_cast<double>(now.Page) * pos / count)));
}

TEST(TabrixScroll, ARangeDraggedPastTheEdgeScrollsOnlyAfterHalfASecond) {
  TTestClock clock(200000);
  TTabrix grid(nullptr);
  grid.SetRowCount(30);
  ShowActive(grid, 400, 120);
  const int lastShown = grid.GetTopRow() + grid.GetVisibleRowCount() - 1;
  const TPoint start = Inside(grid, 2, lastShown);
  Press(grid, start.X, start.Y);
  ASSERT_EQ(grid.GetGridState(), gsSelecting);
  MoveTo(grid, start.X, grid.GetClientHeight() + 10);
  clock.Advance(300);
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_FALSE(grid.GetSelectionObject()->IsCoordSelected(2, lastShown + 1));
  EXPECT_EQ(grid.GetTopRow(), 1);
  clock.Advance(250);
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(2, lastShown + 1));
  EXPECT_EQ(grid.GetTopRow(), 2);
  // Every further tick goes one row on.
  grid.Perform(WM_TIMER, 1, 0);
  EXPECT_TRUE(grid.GetSelectionObject()->IsCoordSelected(2, lastShown + 2));
  Release(grid, start.X, grid.GetClientHeight() + 10);
  EXPECT_EQ(grid.GetGridState(), gsNormal);
  EXPECT_EQ(grid.GetRow(), lastShown);
}

TEST(TabrixScroll, MovingTheCurrentCellOutOfViewScrollsAndHeadingsBringTheirRowBack) {
  TTabrix grid(nullptr);
  grid.SetRowCount(30);
  ShowActive(grid, 400, 120);
  EXPECT_TRUE(grid.FocusCell(2, 25));
  EXPECT_GE(grid.GetTopRow() + grid.GetVisibleRowCount() - 1, 25);
  // A heading beside the scrolling area is reached with its row brought into view.
  grid.SetOptions(grid.GetOptions().Include(tbxoSelectFixedCols));
  EXPECT_TRUE(grid.FocusCell(0, 3));
  EXPECT_LE(grid.GetTopRow(), 3);
  EXPECT_EQ(grid.GetCol(), 0);
  EXPECT_EQ(grid.GetRow(), 3);
}

// The thumb position the base grid gives a first scrolled row or column: the scrolled part of the
// range of 0..127.
int BaseThumb(int First, int Fixed, int MaxFirst) { return (First - Fixed) * 127 / (MaxFirst - Fixed); }

// A shown 400 by 300 grid that counts the scrolls it reports.
struct TScrolledGrid {
  TScrolledGrid(int Cols, int Rows) {
    Grid.SetColCount(Cols);
    Grid.SetRowCount(Rows);
    Grid.OnTopLeftChanged = [this](TObject*) { ++TopLeftChanges; };
    ShowActive(Grid, 400, 300);
  }
  TTabrix Grid{nullptr};
  int TopLeftChanges = 0;
};

TEST(TabrixScroll, MovingTheCurrentCellForwardMovesTheThumbAndReportsTheScroll) {
  TScrolledGrid s(5, 520);
  TTabrix& grid = s.Grid;
  QScrollBar* bar = BarOf(grid, Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(grid.FocusCell(1, 500));
  EXPECT_EQ(grid.GetTopRow(), 485);
  EXPECT_EQ(s.TopLeftChanges, 1);
  EXPECT_EQ(grid.GetScrollInfo(sbVertical).Pos, 122);
  EXPECT_EQ(bar->value(), 122);
  // Back to the top and forward again with the keyboard: the thumb follows every time.
  grid.SetFocus();
  QTest::keyClick(grid.GetHandle(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid.GetTopRow(), 1);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(grid.GetHandle(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_TRUE(grid.IsLastVertPage());
  EXPECT_EQ(bar->value(), 127 - bar->pageStep() + 1);
  EXPECT_EQ(s.TopLeftChanges, 3);
}

TEST(TabrixScroll, TheHorizontalThumbFollowsTheCurrentColumn) {
  TScrolledGrid s(60, 3);
  TTabrix& grid = s.Grid;
  ASSERT_TRUE(grid.FocusCell(40, 1));
  EXPECT_EQ(s.TopLeftChanges, 1);
  QScrollBar* bar = BarOf(grid, Qt::Horizontal);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(grid.GetLeftCol() + grid.TCustomGrid::GetVisibleColCount() - 1, 40);
  const int maxLeft = 60 - grid.TCustomGrid::GetVisibleColCount();
  EXPECT_EQ(grid.GetScrollInfo(sbHorizontal).Pos, BaseThumb(grid.GetLeftCol(), 1, maxLeft));
  EXPECT_GT(bar->value(), 0);
  EXPECT_EQ(bar->value(), grid.GetScrollInfo(sbHorizontal).Pos);
}

TEST(TabrixScroll, TheThumbFollowsInAHundredThousandRows) {
  TScrolledGrid s(5, 100000);
  TTabrix& grid = s.Grid;
  ASSERT_TRUE(grid.FocusCell(1, 50000));
  EXPECT_EQ(s.TopLeftChanges, 1);
  const int maxTop = 100000 - grid.GetVisibleRowCount();
  EXPECT_EQ(grid.GetScrollInfo(sbVertical).Pos, BaseThumb(grid.GetTopRow(), 1, maxTop));
  EXPECT_EQ(BarOf(grid, Qt::Vertical)->value(), 63);
}

TEST(TabrixScroll, TheApplicationChoosesTheBarsShownWithoutChangingTheStyle) {
  TTabrix grid(nullptr);
  std::vector<std::pair<bool, bool>> asked;
  bool allowBars = false;
  grid.OnShowScrollBars = [&](TObject* Sender, bool& Horizontal, bool& Vertical) {
    EXPECT_EQ(Sender, &grid);
    asked.emplace_back(Horizontal, Vertical);
    if (!allowBars) Horizontal = Vertical = false;
  };
  // The last column reaches under the place of the vertical bar.
  grid.SetColWidths(4, 130);
  ShowActive(grid, 400, 89);
  // The window's first frame: no bar is needed yet.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(false, false));
  grid.SetRowCount(30);
  // The rows need the vertical bar, which then needs the horizontal one; the application keeps
  // both away.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], std::make_pair(true, true));
  EXPECT_FALSE(grid.IsScrollBarShown(sbVertical));
  EXPECT_FALSE(grid.IsScrollBarShown(sbHorizontal));
  EXPECT_FALSE(BarOf(grid, Qt::Vertical)->isVisible());
  EXPECT_EQ(grid.GetScrollBars(), ssBoth);
  EXPECT_EQ(grid.GetClientWidth(), 396);
  // Where the bar would stand the cells go on: the last column's grid line shows there.
  QImage image(grid.GetHandle()->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  grid.GetHandle()->render(&image);
  const int lineX = grid.CellRect(4, 1).Right;
  ASSERT_GT(lineX, 396 - BarOf(grid, Qt::Vertical)->width());
  EXPECT_EQ(QColor(image.pixel(2 + lineX, 30)), QColor(192, 192, 192));
  // Once the application allows them, the next change of the frame shows the bars again.
  allowBars = true;
  grid.SetRowCount(3);
  grid.SetRowCount(40);
  EXPECT_TRUE(grid.IsScrollBarShown(sbVertical));
  EXPECT_TRUE(BarOf(grid, Qt::Vertical)->isVisible());
  EXPECT_EQ(asked.back(), std::make_pair(true, true));
}

}  // namespace
