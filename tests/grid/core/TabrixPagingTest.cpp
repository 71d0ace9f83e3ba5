/*
 * Checks how TTabrix splits its scrollable columns and rows into pages of the client width or
 * height, and how that page count sizes the horizontal scroll bar's thumb. LayOut fixes the grid's
 * size and column widths before each query, and PageOf wraps CanonicalPageOfColumn so that a whole
 * result can be compared at once. The last test turns to TTabrixHintWindow, which gives every
 * comment hint the same box and draws it with a frame, a shadow and wrapped text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

#include "grid/core/Tabrix.h"
#include "grid/core/view/TabrixHintWindow.h"
#include "tests/grid/core/GridInput.h"

namespace {

// One fixed column 64 wide and a page of 200 pixels beside it.
void LayOut(TTabrix& Grid, std::initializer_list<int> Widths) {
  Grid.SetScrollBars(ssNone);
  // Column 0 is the fixed column; the given widths go to columns 1 onward.
  Grid.SetColCount(1 + static_cast<int>(Widths.size()));
  int col = 1;
  for (int w : Widths) Grid.SetColWidths(col++, static_cast<uint16_t>(w));
  Grid.SetBounds(0, 0, 4 + 64 + 200, 89);
}

// Page is the index CanonicalPageOfColumn returns, Pos the column's place within that page, First
// the page's first column and Count the number of columns on it.
struct TPage {
  int Page, Pos, First, Count;
  friend bool operator==(const TPage&, const TPage&) = default;
};

TPage PageOf(const TTabrix& Grid, int Col) {
  TPage p{};
  p.Page = Grid.CanonicalPageOfColumn(Col, p.Pos, p.First, p.Count);
  return p;
}

TEST(TabrixPaging, AColumnWiderThanThePageHasAPageOfItsOwn) {
  TTabrix grid(nullptr);
  LayOut(grid, {100, 250, 100, 100});
  // Column 2 is 250 wide, more than the 200-pixel page, so it stands alone on page 1, after column
  // 1 on page 0.
  EXPECT_EQ(PageOf(grid, 2), (TPage{1, 0, 2, 1}));
  // The next column starts a further page, with the one after it.
  EXPECT_EQ(PageOf(grid, 3), (TPage{2, 0, 3, 2}));
  EXPECT_EQ(PageOf(grid, 4), (TPage{2, 1, 3, 2}));
  // Three whole pages: column 1, then column 2, then columns 3 and 4 filling exactly 200.
  EXPECT_DOUBLE_EQ(grid.HorzPages(), 3.0);
}

TEST(TabrixPaging, APartlyFilledLastPageGivesAFraction) {
  TTabrix grid(nullptr);
  LayOut(grid, {100, 100, 50});
  EXPECT_EQ(PageOf(grid, 1), (TPage{0, 0, 1, 2}));
  // A new page repeats the column before it.
  EXPECT_EQ(PageOf(grid, 3), (TPage{1, 1, 2, 2}));
  // Columns 1 and 2 fill page 0; page 1 holds column 2 again plus column 3, 150 of 200 pixels,
  // which gives 1 + 0.75.
  EXPECT_DOUBLE_EQ(grid.HorzPages(), 1.75);
  // Rows are paged the same way over the client height.
  grid.SetRowCount(6);
  grid.SetBounds(0, 0, 268, 4 + 17 + 40);
  // Three full pages plus a last page that uses 34 of its 40 pixels.
  EXPECT_DOUBLE_EQ(grid.VertPages(), 3 + 34.0 / 40);
}

TEST(TabrixPaging, FixedColumnsThatFillTheClientLeaveNoRoom) {
  TTabrix grid(nullptr);
  LayOut(grid, {100});
  grid.SetBounds(0, 0, 4 + 64, 89);
  // A client no wider than the fixed column leaves no page width, and both the exact fit and the
  // overflow give the same very large count.
  EXPECT_EQ(grid.HorzPages(), 1.7e+308);
  grid.SetBounds(0, 0, 4 + 60, 89);
  EXPECT_EQ(grid.HorzPages(), 1.7e+308);
}

TEST(TabrixPaging, TheLastPageIsShownWhenTheLastColumnAndRowAreInView) {
  TTabrix grid(nullptr);
  LayOut(grid, {100, 100, 100, 100});
  // Four 100-wide columns need two 200-pixel pages, so the first view is not the last
  // horizontally, while all rows fit the height.
  EXPECT_FALSE(grid.IsLastHorzPage());
  EXPECT_TRUE(grid.IsLastVertPage());
  grid.SetLeftCol(3);
  EXPECT_TRUE(grid.IsLastHorzPage());
}

TEST(TabrixPaging, TheThumbIsAsLongAsOnePageOfTheRange) {
  TTabrix grid(nullptr);
  grid.SetRowCount(2);
  grid.SetColCount(4);
  grid.SetColWidths(1, 100);
  grid.SetColWidths(2, 100);
  grid.SetColWidths(3, 50);
  ShowActive(grid, 4 + 64 + 200, 100);
  ASSERT_TRUE(grid.IsScrollBarShown(sbHorizontal));
  ASSERT_FALSE(grid.IsScrollBarShown(sbVertical));
  const TScrollInfo info = grid.GetScrollInfo(sbHorizontal);
  // These widths match the fraction test, 1.75 pages, so the 128 units from 0 to 127 give a page
  // of 73.1, cut to 73.
  EXPECT_EQ(info.Max, 127);
  EXPECT_EQ(info.Page, 73);  // 128 / 1.75
  QScrollBar* bar = nullptr;
  for (QScrollBar* b : grid.GetHandle()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if (b->orientation() == Qt::Horizontal) bar = b;
  }
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->pageStep(), 73);
  // A QScrollBar's maximum is the last position the thumb can start at, so 128 units minus a page
  // of 73 gives 55.
  EXPECT_EQ(bar->maximum(), 127 - 73 + 1);
}

TEST(TabrixPaging, ACommentHintIsAlwaysTheSameBox) {
  TTabrixHintWindow hint(nullptr);
  EXPECT_EQ(hint.GetBorderWidth(), 15);
  EXPECT_FALSE(hint.GetAnimate());
  // CalcHintRect returns one 159 by 101 box whatever the width limit or text, from empty to 2000
  // characters.
  EXPECT_EQ(hint.CalcHintRect(10, "", nullptr), Rect(0, 0, 159, 101));
  EXPECT_EQ(hint.CalcHintRect(1000, AnsiString(2000, 'x'), nullptr), Rect(0, 0, 159, 101));
  hint.ActivateHint(Rect(0, 0, 159, 101), "A comment long enough to be wrapped inside the box and cut at its end");
  QImage image(159, 101, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  hint.GetHandle()->render(&image);
  // The box line at the top and its two-pixel shadow below are drawn; the shadow leaves the
  // corner beside it free.
  EXPECT_EQ(image.pixelColor(80, 15), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(80, 90), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(80, 91), QColor(Qt::black));
  EXPECT_NE(image.pixelColor(16, 91), QColor(Qt::black));
  // Some text shows inside the box.
  bool ink = false;
  // The search starts two pixels inside the 15-pixel border, clear of the frame and the shadow.
  for (int y = 17; y < 88 && !ink; ++y) {
    for (int x = 17; x < 142 && !ink; ++x) ink = image.pixelColor(x, y) == QColor(Qt::black);
  }
  EXPECT_TRUE(ink);
  hint.ReleaseHandle();
  EXPECT_FALSE(hint.GetHandle()->isVisible());
}

}  // namespace
